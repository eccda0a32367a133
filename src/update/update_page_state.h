// What the update page decides through its host, apart from its windows:
// when the package list is wanted, which rows it shows, and the busy flag
// and the version record around one transfer.
#pragma once

#include <string>
#include <vector>

#include "config/config_names.h"
#include "pagehost/page_host.h"
#include "update/package_catalogue.h"

// True for an identified handheld (connected, model key known): the list is
// rebuilt; otherwise it is emptied.
bool WantsPackageList(const IPageHost& host);

// The rows of the packages in the folder that fit the host's model key and
// interface language.
std::vector<CatalogueRow> HostCatalogue(const IPageHost& host, const std::wstring& folder);

// One transfer as the page sees it. The model key is taken when the transfer
// starts: a device check during the transfer may change the host's.
class CTransferRecord {
  public:
    // Notes the model key and the row's version and marks the host busy.
    void Begin(IPageHost& host, const std::wstring& version);
    // The worker did not start: the host is no longer busy, nothing is recorded.
    void Abandon(IPageHost& host);
    // The transfer has ended. On success the version is written under the
    // model key in section Update of the configuration file, before the host
    // stops being busy (which lets the main window close unasked). False when
    // a written package's version could not be recorded: the user is told.
    bool End(IPageHost& host, bool succeeded, const std::wstring& configFile = kConfigFile);

    const std::wstring& Model() const { return m_strModel; }
    const std::wstring& Version() const { return m_strVersion; }

  private:
    std::wstring m_strModel;
    std::wstring m_strVersion;
};
