// Search history of the trouble-code page, kept in section DTC of the
// configuration file as HistoryNum (entries written so far) and HistoryNum01,
// HistoryNum02, ... (one code each, in the order found).
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

// Texts of 4 characters or fewer are partial codes: never loaded, chosen or recorded.
bool IsDtcHistoryLength(size_t length);

class CDtcHistory {
  public:
    static constexpr int kMaxEntries = 20;

    explicit CDtcHistory(std::wstring strConfigFile);

    // Entries for the code box's list, in file order. Only the first 20 keys are
    // read; a value that stands twice is listed twice.
    std::vector<std::wstring> Load();

    // Records a code found by typing typedLength characters. True when the code
    // belongs at the end of the box's list, also when writing the file failed.
    bool Record(const std::wstring& code, size_t typedLength);

  private:
    std::wstring m_strConfigFile;
    std::set<std::wstring> m_setHistory;
};

// "HistoryNum%.2d"
std::wstring DtcHistoryKey(int number);
