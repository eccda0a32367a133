/*
 * Builds the trouble-code tables row by row and answers the page's two searches. As rows arrive,
 * the first row of each letter P, C, B and U is marked; completion scans only the rows between
 * these marks, and lookup goes through the two code maps.
 */
#include "dtc/dtc_database.h"

#include <array>

int CDtcDatabase::AddDtcRow(const std::wstring& code, const std::wstring& description) {
    const int row = static_cast<int>(m_aDtcCode.size());
    m_aDtcCode.push_back(code);
    // An empty code still takes a row and map entries but marks no letter.
    if (!code.empty()) {
        int* first = nullptr;
        switch (code[0]) {
        case L'P':
            first = &m_nFirstP;
            break;
        case L'C':
            first = &m_nFirstC;
            break;
        case L'B':
            first = &m_nFirstB;
            break;
        case L'U':
            first = &m_nFirstU;
            break;
        }
        // Only a letter's first row is kept, so the letter turning up again after others does not
        // move its mark.
        if (first && *first == -1)
            *first = row;
    }
    m_mapDesc[code] = description;
    m_mapRow[code] = row;
    m_nDtcCount = row + 1;
    return row;
}

// A letter's rows end where the next letter present in the list begins, so a
// list that lacks one letter still completes the codes of the letter before it.
CDtcDatabase::RowRange CDtcDatabase::LetterRange(wchar_t letter) const {
    const std::array<int, 4> firsts = {m_nFirstP, m_nFirstC, m_nFirstB, m_nFirstU};
    const std::wstring letters = L"PCBU";
    const size_t index = letters.find(letter);
    if (index == std::wstring::npos || firsts[index] < 0)
        return {};
    // Example: P first at 0, C absent, B first at 40, 60 rows: the P range is rows 0 to 39.
    RowRange range{firsts[index], m_nDtcCount};
    for (size_t next = index + 1; next < firsts.size(); ++next) {
        if (firsts[next] >= 0) {
            range.end = firsts[next];
            break;
        }
    }
    // Marks out of P, C, B, U order give end ≤ begin, and such a letter completes nothing.
    if (range.end <= range.begin)
        return {};
    return range;
}

std::wstring CDtcDatabase::CompleteDtcCode(const std::wstring& text) const {
    if (text.empty())
        return text;
    const RowRange range = LetterRange(text[0]);
    for (int row = range.begin; row < range.end; ++row) {
        if (m_aDtcCode[row].starts_with(text))
            return m_aDtcCode[row];
    }
    return text;
}

int CDtcDatabase::FindDtcRow(const std::wstring& code) const {
    const auto desc = m_mapDesc.find(code);
    // A code listed with an empty description counts as absent.
    if (desc == m_mapDesc.end() || desc->second.empty())
        return -1;
    const auto row = m_mapRow.find(code);
    if (row == m_mapRow.end() || row->second < 0)
        return -1;
    return row->second;
}
