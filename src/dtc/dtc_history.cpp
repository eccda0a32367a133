/*
 * Keeps the code box's history in the configuration file through CProfile. Load reads up to 20
 * keys into the list and the in-memory set; Record appends a new code under the next numbered key
 * and raises the stored count. Load has to fill the set first, or Record treats codes already
 * stored as new.
 */
#include "dtc/dtc_history.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <utility>

#include "config/config_names.h"
#include "config/profile.h"

namespace {
const std::wstring kCountKey = L"HistoryNum";
} // namespace

bool IsDtcHistoryLength(size_t length) {
    return length > 4;
}

std::wstring DtcHistoryKey(int number) {
    wchar_t key[32];
    // %.2d pads to two digits: 7 gives HistoryNum07, and 123 gives HistoryNum123.
    std::swprintf(key, std::size(key), L"HistoryNum%.2d", number);
    return key;
}

CDtcHistory::CDtcHistory(std::wstring strConfigFile) : m_strConfigFile(std::move(strConfigFile)) {}

std::vector<std::wstring> CDtcHistory::Load() {
    std::vector<std::wstring> entries;
    const int count =
        std::min(CProfile::GetInt(m_strConfigFile, kDtcSection, kCountKey, 0), kMaxEntries);
    for (int i = 1; i <= count; ++i) {
        std::wstring value =
            CProfile::GetString(m_strConfigFile, kDtcSection, DtcHistoryKey(i), L"");
        if (!IsDtcHistoryLength(value.size()))
            continue;
        m_setHistory.insert(value);
        entries.push_back(std::move(value));
    }
    return entries;
}

// The count in the file may exceed what is loaded; new entries go after it,
// so a code recorded past the 20th key is not listed at the next start.
bool CDtcHistory::Record(const std::wstring& code, size_t typedLength) {
    if (!IsDtcHistoryLength(typedLength) || !m_setHistory.insert(code).second)
        return false;
    // The set already holds the new code here, so the 21st distinct code is refused now, and again
    // at the insert on any later try.
    if (m_setHistory.size() > static_cast<size_t>(kMaxEntries))
        return false;
    // The stored count is read each time rather than the set's size, since the file may count
    // entries that Load skipped.
    const int written = CProfile::GetInt(m_strConfigFile, kDtcSection, kCountKey, 0);
    CProfile::WriteInt(m_strConfigFile, kDtcSection, kCountKey, written + 1);
    CProfile::WriteString(m_strConfigFile, kDtcSection, DtcHistoryKey(written + 1), code);
    return true;
}
