/*
 * Builds a text-library file image in memory: BuildSheet sorts the records by identifier,
 * CheckRecords refuses what the format cannot store, and CImageWriter appends the plain header,
 * the index entries, the record bodies and, for enciphered versions, the key table with its
 * length. The result carries either the bytes or an error message.
 */
#include "textlib/sheetwriter.h"

#include <algorithm>
#include <limits>

namespace {

// Holds references to the byte vector and the options, so it must not outlive either.
class CImageWriter {
  public:
    CImageWriter(std::vector<unsigned char>& bytes, const SheetOptions& options)
        : m_bytes(bytes), m_options(options) {}

    void Plain(const void* pData, std::size_t nCount) {
        const auto* p = static_cast<const unsigned char*>(pData);
        m_bytes.insert(m_bytes.end(), p, p + nCount);
    }

    // Writes one element, enciphered on its own when the version asks for it.
    void Element(const void* pData, std::size_t nCount) {
        const std::size_t nStart = m_bytes.size();
        Plain(pData, nCount);
        if (sheet::IsEnciphered(m_options.nVersion)) {
            // Enciphered after appending, over just this element's bytes, so its key positions
            // start at 0 as ReadElement expects.
            sheet::Encipher(m_bytes.data() + nStart, nCount, m_options.key.data());
        }
    }

    void BigEndianElement(std::uint32_t nValue, int nSize) {
        unsigned char bytes[4];
        // Fills from the last byte: 0x1234 with nSize 2 gives {0x12, 0x34}.
        for (int i = nSize - 1; i >= 0; --i, nValue >>= 8) {
            bytes[i] = static_cast<unsigned char>(nValue);
        }
        Element(bytes, nSize);
    }

  private:
    std::vector<unsigned char>& m_bytes;
    const SheetOptions& m_options;
};

void AppendLittleEndian16(std::vector<unsigned char>& bytes, std::uint16_t nValue) {
    bytes.push_back(static_cast<unsigned char>(nValue));
    bytes.push_back(static_cast<unsigned char>(nValue >> 8));
}

std::string CheckRecords(const std::vector<SheetRecord>& records, const SheetOptions& options) {
    // The key length is checked only for enciphered versions, the only ones that write a key.
    if (sheet::IsEnciphered(options.nVersion) &&
        (options.key.size() < sheet::kKeyMinLength || options.key.size() > sheet::kKeyMaxLength)) {
        return "key table must hold 255 to 400 bytes";
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        const SheetRecord& record = records[i];
        if (record.id.GetSize() != options.nIdLength) {
            return "identifier of the wrong length";
        }
        // After the sort, identifiers that Compare ranks equal are neighbours; only neighbours are
        // compared.
        if (i > 0 && record.id == records[i - 1].id) {
            return "identifier given twice";
        }
        // The limits match the one-byte field count and the two-byte field length.
        if (record.fields.size() > std::numeric_limits<std::uint8_t>::max()) {
            return "record with more than 255 fields";
        }
        for (const std::string& field : record.fields) {
            if (field.size() > std::numeric_limits<std::uint16_t>::max()) {
                return "field longer than 65535 bytes";
            }
        }
    }
    return {};
}

} // namespace

SheetImage BuildSheet(std::vector<SheetRecord> records, const SheetOptions& options) {
    std::sort(records.begin(), records.end(),
              [](const SheetRecord& a, const SheetRecord& b) { return a.id.Compare(b.id) < 0; });
    SheetImage image;
    image.error = CheckRecords(records, options);
    if (!image.error.empty()) {
        return image;
    }

    std::vector<unsigned char>& bytes = image.bytes;
    CImageWriter writer(bytes, options);
    writer.Plain(sheet::kMagic, sizeof sheet::kMagic);
    AppendLittleEndian16(bytes, options.nVersion);
    AppendLittleEndian16(bytes, sheet::kShippedReserved);
    bytes.push_back(options.nIdLength);
    bytes.push_back(0);
    const unsigned char reserved[] = {0x00, 0x01, 0x00, 0x00};
    writer.Plain(reserved, sizeof reserved);
    const auto nCount = static_cast<std::uint32_t>(records.size());
    // The count is written plain and big-endian, as ReadHeader reads it.
    for (int nShift = 24; nShift >= 0; nShift -= 8) {
        bytes.push_back(static_cast<unsigned char>(nCount >> nShift));
    }

    // Records begin right after the index. Example: two records with identifier length 6 start at
    // 20 + 2 * 10 = 40; a first record with fields "ab" and "xyz" takes 1 + 4 + 5 = 10 bytes, so
    // the second starts at 50.
    std::size_t nRecordOffset =
        sheet::kIndexStart + records.size() * (options.nIdLength + sheet::kOffsetSize);
    for (const SheetRecord& record : records) {
        writer.Element(record.id.GetBuffer(), record.id.GetSize());
        writer.BigEndianElement(static_cast<std::uint32_t>(nRecordOffset), sheet::kOffsetSize);
        // A record is its count byte plus, per field, two length bytes and the body; this sum must
        // agree with the loop below.
        nRecordOffset += 1;
        for (const std::string& field : record.fields) {
            nRecordOffset += 2 + field.size();
        }
    }
    for (const SheetRecord& record : records) {
        const auto nFields = static_cast<unsigned char>(record.fields.size());
        writer.Element(&nFields, 1);
        for (const std::string& field : record.fields) {
            writer.BigEndianElement(static_cast<std::uint32_t>(field.size()), 2);
            writer.Element(field.data(), field.size());
        }
    }
    if (sheet::IsEnciphered(options.nVersion)) {
        // The key table is written plain, followed by its little-endian length, the layout
        // ReadKeyTable reads from the file's end.
        writer.Plain(options.key.data(), options.key.size());
        AppendLittleEndian16(bytes, static_cast<std::uint16_t>(options.key.size()));
    }
    return image;
}
