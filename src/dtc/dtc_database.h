// In-memory tables of one trouble-code list, and the two searches over them.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class CDtcDatabase {
  public:
    // Appends one row and returns its number. A code seen before keeps only
    // its last description and row in the maps, so a search finds the last line.
    int AddDtcRow(const std::wstring& code, const std::wstring& description);

    // First code of the text's system letter whose leading characters equal
    // the text (case-sensitive); the text itself when none does.
    std::wstring CompleteDtcCode(const std::wstring& text) const;

    // Row of the code's last line; -1 when absent or its description is empty.
    int FindDtcRow(const std::wstring& code) const;

    std::vector<std::wstring> m_aDtcCode;
    int m_nDtcCount = 0;
    int m_nFirstP = -1;
    int m_nFirstC = -1;
    int m_nFirstB = -1;
    int m_nFirstU = -1;
    std::unordered_map<std::wstring, std::wstring> m_mapDesc;
    std::unordered_map<std::wstring, int> m_mapRow;

  private:
    struct RowRange {
        int begin = 0;
        int end = 0;
    };
    RowRange LetterRange(wchar_t letter) const;
};
