// The update page: the packages that fit the identified handheld, one row
// each, and the writing of a ticked package into the handheld on a worker
// thread, one at a time.
#pragma once

#include "controls/prolistctrl_win.h"
#include "device/device_check_flow.h"
#include "pagehost/hosted_page_win.h"
#include "update/package_columns.h"
#include "update/update_page_state.h"
#include "update/updatepage_ids.h"

#include <array>
#include <cstdint>
#include <string>

class CUpdatePage : public CHostedPage, private IProListOwner {
  public:
    enum { IDD = IDD_UPDATE_PAGE };
    explicit CUpdatePage(IPageHost& host) : CHostedPage(IDD, host) {}

    // Rebuilds the list for an identified handheld, empties it otherwise.
    void OnDeviceStateChanged() override;

    // Lists the packages of the update folder that fit the handheld and the
    // interface language; says so when none does.
    void RefreshPackageList();
    // Empties the list while no handheld is identified.
    void ClearPackageList();

  protected:
    void DoDataExchange() override;
    BOOL OnInitDialog() override;
    void OnSize(UINT type, int cx, int cy) override;
    std::optional<LRESULT> OnNotify(NMHDR* header) override;
    std::optional<LRESULT> OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void AddRow(const CatalogueRow& row);
    void InsertColumns();
    void FitProgressColumn();
    void OnPackageItemChanged(const NMLISTVIEW& change);
    void StartTransfer(int row);
    void ApplyListChange(ListChange change);

    // Called by the package list when a transfer has ended.
    void OnTransferEnded(bool succeeded) override;

    CTransferRecord m_transfer;
    int m_nListState = 0; // 2 once the first refresh has filled the list
    // The rows of a running transfer stay until it has ended.
    CPackageListGate m_listGate;
    CProListCtrl m_listPackages;
    std::array<int, kPackageColumns.size()> m_aColumnWidth{};
};
