// Builds the bytes of a text-library file: the counterpart of CDataSheet, used
// by the build-time text-library compiler.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "textlib/binary.h"
#include "textlib/sheetformat.h"

struct SheetRecord {
    CBinary id;
    std::vector<std::string> fields; // 8-bit text or raw bytes
};

struct SheetOptions {
    std::uint16_t nVersion = sheet::kShippedVersion;
    std::uint8_t nIdLength = sheet::kShippedIdLength;
    // Required, 255 to 400 bytes, when the version is an enciphered one.
    std::vector<unsigned char> key;
};

struct SheetImage {
    std::vector<unsigned char> bytes;
    std::string error; // set when the records or options cannot make a file
};

// The records go into the index sorted by identifier, whatever their order here.
SheetImage BuildSheet(std::vector<SheetRecord> records, const SheetOptions& options);
