/*
 * Gives the update page its decisions through IPageHost alone: whether the list is wanted, which
 * catalogue rows fit, and the busy flag and version record around one transfer. Begin, then End or
 * Abandon, must bracket each transfer, because only they set and clear the busy flag.
 */
#include "update/update_page_state.h"

#include "config/profile.h"
#include "device/device_check.h"
#include "update/package_folder.h"

bool WantsPackageList(const IPageHost& host) {
    return DecideDeviceView(host.DeviceConnected(), host.ModelKey()).refreshPackages;
}

std::vector<CatalogueRow> HostCatalogue(const IPageHost& host, const std::wstring& folder) {
    return BuildCatalogue(ListPackageFiles(folder), host.ModelKey(), host.LanguageCode());
}

void CTransferRecord::Begin(IPageHost& host, const std::wstring& version) {
    m_strModel = host.ModelKey();
    m_strVersion = version;
    host.SetBusy(true);
}

void CTransferRecord::Abandon(IPageHost& host) {
    host.SetBusy(false);
}

bool CTransferRecord::End(IPageHost& host, bool succeeded, const std::wstring& configFile) {
    // A failed transfer counts as recorded: the profile is written only on success, and a failed
    // write returns false.
    const bool recorded =
        !succeeded || CProfile::WriteString(configFile, kUpdateSection, m_strModel, m_strVersion);
    host.SetBusy(false);
    return recorded;
}
