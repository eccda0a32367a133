// Reader of the enciphered text-library files: finds a record by binary search
// over the sorted identifier index, reading only the bytes a lookup needs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/readfile.h"
#include "textlib/binary.h"
#include "textlib/binarygroup.h"

class CDataSheet {
  public:
    // One entry of the text cache of the lookup functions.
    struct TEXT_RES {
        CBinary Id;
        std::string Text;
    };

    CDataSheet() = default;
    CDataSheet(const CDataSheet&) = delete;
    CDataSheet& operator=(const CDataSheet&) = delete;
    virtual ~CDataSheet() = default;

    // true: files are looked for in the program folder; false: in its
    // "language" subfolder.
    void SetProgramFolder(bool bProgramFolder) { m_bProgramFolder = bProgramFolder; }
    // Opens the file of a type (0 = texts) in the current text language.
    bool OpenSheet(std::int16_t nType);
    bool Open(const std::string& name);
    void Close();

    // Empty when there is no such record or no file is open.
    CBinaryGroup GetRecord(const CBinary& id);
    // The first field (or the first two joined) up to its first zero byte.
    std::string GetText(const CBinary& id);

  private:
    std::wstring Folder() const;
    bool ReadHeader();
    bool ReadKeyTable(std::int64_t& nDataEnd);
    // Reads nCount bytes at nOffset and deciphers them as one element.
    bool ReadElement(std::int64_t nOffset, unsigned char* pBytes, std::size_t nCount);
    bool FindIndex(const CBinary& id, int& nIndex);
    CBinaryGroup ReadRecord(std::int64_t nOffset);

    std::unique_ptr<CReadFile> m_TextFile;
    std::uint16_t m_nVersion = 0;
    std::uint8_t m_nIdLength = 0;
    int m_nCount = 0;
    int m_nIndexStart = 0;
    int m_nOpenType = -1;
    CBinary m_LastId;
    int m_nLastIndex = 0;
    bool m_bProgramFolder = true;
    // Key table; the buffer outlives closing and serves the next file.
    std::unique_ptr<unsigned char[]> m_pKey;
};
