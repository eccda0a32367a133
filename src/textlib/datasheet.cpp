/*
 * Reads one text-library file at a time: Open finds it under its plain or hidden name, and
 * ReadHeader checks the magic, the entry count and, for enciphered versions, the key table at the
 * end. GetRecord binary-searches the sorted index of fixed-size entries (identifier and record
 * offset), and ReadRecord reads the fields at that offset, each element deciphered on its own by
 * ReadElement. The last identifier found and its index are kept, so that a lookup of the next
 * identifier probes a single entry.
 */
#include "textlib/datasheet.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "base/programfolder.h"
#include "textlib/codepage.h"
#include "textlib/hiddenname.h"
#include "textlib/sheetformat.h"

namespace {

// File-name prefixes by text-library language index (g_nTextLanguage).
constexpr const char* kLanguagePrefixes[] = {
    "en_", "pt_", "hu_", "hk_", "ru_", "jp_", "pl_", "it_",
    "cn_", "kr_", "es_", "de_", "fr_", "nl_", "ir_", "se_",
};

// bLanguagePrefix tells whether the name takes the prefix of the current text language.
struct SheetType {
    const char* pszName;
    bool bLanguagePrefix;
};

// By the type number of OpenSheet.
constexpr SheetType kSheetTypes[] = {
    {"text.cbf", true},  {"menu.cbf", false},   {"dtc.cbf", true},      {"ds.cbf", true},
    {"mask.cbf", false}, {"dtchelp.cbf", true}, {"ds_short.cbf", true},
};

// A g_nTextLanguage outside the list falls back to the first prefix, "en_".
std::string LanguagePrefix() {
    const int nIndex = g_nTextLanguage;
    const bool bKnown = nIndex >= 0 && nIndex < static_cast<int>(std::size(kLanguagePrefixes));
    return kLanguagePrefixes[bKnown ? nIndex : 0];
}

std::uint32_t ReadBigEndian(const unsigned char* pBytes, int nCount) {
    std::uint32_t nValue = 0;
    for (int i = 0; i < nCount; ++i) {
        nValue = (nValue << 8) | pBytes[i];
    }
    return nValue;
}

std::uint16_t ReadLittleEndian16(const unsigned char* pBytes) {
    return static_cast<std::uint16_t>(pBytes[0] | (pBytes[1] << 8));
}

// True when id is the identifier right after last: same size above 1, same
// bytes but the last, whose value is one more (without wrap-around).
bool IsSuccessor(const CBinary& last, const CBinary& id) {
    const int nSize = id.GetSize();
    // An empty m_LastId, as after Close, never gives a hint.
    if (last.GetSize() != nSize || nSize <= 1) {
        return false;
    }
    for (int i = 0; i < nSize - 1; ++i) {
        if (last[i] != id[i]) {
            return false;
        }
    }
    // The byte is promoted to int, so 0xFF plus one is 256 and matches no byte: {0x10, 0xFF} has
    // no successor.
    return id[nSize - 1] == last[nSize - 1] + 1;
}

// Adds one field as one value, or as two when it is longer than a value may hold.
bool AddField(CBinaryGroup& group, const unsigned char* pBytes, std::size_t nLength) {
    while (nLength > 0) {
        // Pieces hold at most kFieldSplit bytes: a 40000-byte field becomes 32700 and 7300.
        const int nPart = static_cast<int>(std::min<std::size_t>(nLength, sheet::kFieldSplit));
        CBinary value(pBytes, nPart);
        if (value.GetSize() != nPart) {
            return false;
        }
        group.Add(value);
        pBytes += nPart;
        nLength -= nPart;
    }
    return true;
}

std::string UpToFirstZero(const unsigned char* pBytes, std::size_t nLength) {
    const auto* pEnd = std::find(pBytes, pBytes + nLength, 0);
    return std::string(reinterpret_cast<const char*>(pBytes), pEnd - pBytes);
}

} // namespace

bool CDataSheet::OpenSheet(std::int16_t nType) {
    if (nType < 0 || nType >= static_cast<int>(std::size(kSheetTypes))) {
        return false;
    }
    if (nType == m_nOpenType) {
        return true;
    }
    const SheetType& type = kSheetTypes[nType];
    // Example: type 0 with g_nTextLanguage 4 opens "ru_text.cbf"; type 1 opens "menu.cbf" in any
    // language.
    const std::string name = (type.bLanguagePrefix ? LanguagePrefix() : "") + type.pszName;
    const bool bOpened = Open(name);
    // Open has already reset m_nOpenType through Close, so it is set only here, after success.
    m_nOpenType = bOpened ? nType : -1;
    return bOpened;
}

std::wstring CDataSheet::Folder() const {
    std::wstring folder = GetProgramFolder();
    if (!m_bProgramFolder) {
        folder += L"language";
        folder += kPathSeparator;
    }
    return folder;
}

bool CDataSheet::Open(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    // Closing first drops the earlier file and the identifier hint that belonged to it.
    Close();
    const std::wstring folder = Folder();
    const std::wstring wideName = ToWideAnsi(name);
    m_TextFile = OpenReadFile(folder + wideName);
    if (!m_TextFile) {
        // The hidden name is tried only when the plain one cannot be opened; it is empty for names
        // not ending in .cbf.
        const std::wstring hidden = HiddenFileName(wideName);
        if (!hidden.empty()) {
            m_TextFile = OpenReadFile(folder + hidden);
        }
    }
    // Any failure closes again, so m_TextFile is null afterwards.
    if (!m_TextFile || !ReadHeader()) {
        Close();
        return false;
    }
    return true;
}

void CDataSheet::Close() {
    m_TextFile.reset();
    m_nOpenType = -1;
    m_LastId.Empty();
}

bool CDataSheet::ReadHeader() {
    unsigned char header[sheet::kIndexStart];
    // The header is read plain; only the elements after it are enciphered.
    if (m_TextFile->ReadAt(0, header, sizeof header) != sizeof header ||
        std::memcmp(header, sheet::kMagic, sizeof sheet::kMagic) != 0) {
        return false;
    }
    m_nVersion = ReadLittleEndian16(header + sheet::kVersionOffset);
    m_nIdLength = header[sheet::kIdLengthOffset];
    m_nIndexStart = sheet::kIndexStart;
    // A stored count with its top bit set becomes negative and is refused below.
    m_nCount = static_cast<std::int32_t>(ReadBigEndian(header + sheet::kCountOffset, 4));

    std::int64_t nDataEnd = m_TextFile->GetLength();
    // For enciphered versions nDataEnd shrinks to where the key table starts.
    if (sheet::IsEnciphered(m_nVersion) && !ReadKeyTable(nDataEnd)) {
        return false;
    }
    // A count that the file cannot hold marks a corrupt or truncated file.
    const std::int64_t nEntrySize = m_nIdLength + sheet::kOffsetSize;
    // Example: identifier length 6 and 100 entries need 20 + 100 * 10 = 1020 bytes before
    // nDataEnd; the product is computed in 64 bits.
    return m_nCount >= 0 && m_nIndexStart + m_nCount * nEntrySize <= nDataEnd;
}

bool CDataSheet::ReadKeyTable(std::int64_t& nDataEnd) {
    const std::int64_t nFileLength = m_TextFile->GetLength();
    unsigned char lengthBytes[sheet::kKeyLengthSize];
    if (nFileLength < sheet::kIndexStart + sheet::kKeyLengthSize ||
        m_TextFile->ReadAt(nFileLength - sheet::kKeyLengthSize, lengthBytes, sizeof lengthBytes) !=
            sizeof lengthBytes) {
        return false;
    }
    const int nKeyLength = ReadLittleEndian16(lengthBytes);
    // Example: a 5000-byte file whose length bytes say 300 keeps its key at 4698 to 4997.
    const std::int64_t nKeyStart = nFileLength - sheet::kKeyLengthSize - nKeyLength;
    if (nKeyLength < sheet::kKeyMinLength || nKeyLength > sheet::kKeyMaxLength ||
        nKeyStart < sheet::kIndexStart) {
        return false;
    }
    // Allocated once at the largest key length, so any later file's key fits; a failed allocation
    // fails the open instead of throwing.
    if (!m_pKey) {
        m_pKey.reset(new (std::nothrow) unsigned char[sheet::kKeyMaxLength]);
        if (!m_pKey) {
            return false;
        }
    }
    std::memset(m_pKey.get(), 0, nKeyLength);
    if (m_TextFile->ReadAt(nKeyStart, m_pKey.get(), nKeyLength) !=
        static_cast<std::size_t>(nKeyLength)) {
        return false;
    }
    nDataEnd = nKeyStart;
    return true;
}

bool CDataSheet::ReadElement(std::int64_t nOffset, unsigned char* pBytes, std::size_t nCount) {
    if (m_TextFile->ReadAt(nOffset, pBytes, nCount) != nCount) {
        return false;
    }
    // Each call deciphers from key position 0, so every element must be read whole from its first
    // byte, as BuildSheet enciphered it.
    if (sheet::IsEnciphered(m_nVersion)) {
        sheet::Decipher(pBytes, nCount, m_pKey.get());
    }
    return true;
}

bool CDataSheet::FindIndex(const CBinary& id, int& nIndex) {
    // The index is sorted and no identifier lies between last and its successor, so the successor
    // can only be the entry right after the last one found.
    const bool bHint = IsSuccessor(m_LastId, id);
    // The last entry found was the final one, so its successor is not in the file.
    if (bHint && m_nLastIndex + 1 >= m_nCount) {
        return false;
    }
    if (id.GetSize() != m_nIdLength) {
        return false;
    }
    const std::int64_t nEntrySize = m_nIdLength + sheet::kOffsetSize;
    std::array<unsigned char, 255> entryId;
    int nLow = 0;
    int nHigh = m_nCount - 1;
    while (nLow <= nHigh) {
        // Without the hint this is the middle of the range: with 7 entries the first probe is 3.
        const int nProbe = bHint ? m_nLastIndex + 1 : nLow + (nHigh - nLow) / 2;
        if (!ReadElement(m_nIndexStart + nProbe * nEntrySize, entryId.data(), m_nIdLength)) {
            return false;
        }
        const auto [pId, pEntry] =
            std::mismatch(id.GetBuffer(), id.GetBuffer() + m_nIdLength, entryId.data());
        if (pEntry == entryId.data() + m_nIdLength) {
            nIndex = nProbe;
            return true;
        }
        // The first differing byte decides which half may still hold the identifier.
        if (*pId > *pEntry) {
            nLow = nProbe + 1;
        } else {
            nHigh = nProbe - 1;
        }
        // A hint probe that misses ends the search: the identifier is absent.
        if (bHint) {
            return false;
        }
    }
    return false;
}

CBinaryGroup CDataSheet::GetRecord(const CBinary& id) {
    int nIndex = 0;
    if (!m_TextFile || !FindIndex(id, nIndex)) {
        return {};
    }
    // Own bytes, not a shared record: a shared sheet is used by many threads
    // and the reference count of a record is not atomic.
    m_LastId = CBinary(id.GetBuffer(), id.GetSize());
    // The hint is kept even when reading the record below fails.
    m_nLastIndex = nIndex;
    const std::int64_t nEntry =
        m_nIndexStart + std::int64_t{nIndex} * (m_nIdLength + sheet::kOffsetSize);
    unsigned char offsetBytes[sheet::kOffsetSize];
    if (!ReadElement(nEntry + m_nIdLength, offsetBytes, sizeof offsetBytes)) {
        return {};
    }
    return ReadRecord(ReadBigEndian(offsetBytes, sheet::kOffsetSize));
}

CBinaryGroup CDataSheet::ReadRecord(std::int64_t nOffset) {
    CBinaryGroup group;
    unsigned char nFields = 0;
    if (!ReadElement(nOffset++, &nFields, 1)) {
        return group;
    }
    try {
        for (int i = 0; i < nFields; ++i) {
            unsigned char lengthBytes[2];
            if (!ReadElement(nOffset, lengthBytes, sizeof lengthBytes)) {
                break;
            }
            nOffset += sizeof lengthBytes;
            const std::size_t nLength = ReadBigEndian(lengthBytes, 2);
            // A zero length ends the record; later fields are not read.
            if (nLength == 0) {
                break;
            }
            // A field that the file cannot hold in full is dropped.
            std::unique_ptr<unsigned char[]> field(new (std::nothrow) unsigned char[nLength]);
            // A short read, a failed allocation or a failed AddField stops the loop, keeping the
            // fields already added.
            if (!field || !ReadElement(nOffset, field.get(), nLength) ||
                !AddField(group, field.get(), nLength)) {
                break;
            }
            nOffset += nLength;
        }
    } catch (const std::bad_alloc&) {
        // Out of memory: the fields gathered so far.
    }
    return group;
}

std::string CDataSheet::GetText(const CBinary& id) {
    const CBinaryGroup record = GetRecord(id);
    if (record.GetCount() == 0) {
        return {};
    }
    const CBinary& first = record.GetAt(0);
    std::string text = UpToFirstZero(first.GetBuffer(), first.GetSize());
    // Exactly two values whose first holds no zero byte are taken as one field split by AddField:
    // a 40000-byte text comes back as its 32700 and 7300 bytes joined.
    if (record.GetCount() == 2 && text.size() == static_cast<std::size_t>(first.GetSize())) {
        const CBinary& second = record.GetAt(1);
        try {
            text += UpToFirstZero(second.GetBuffer(), second.GetSize());
        } catch (const std::bad_alloc&) {
            // Out of memory: the first field alone.
        }
    }
    return text;
}
