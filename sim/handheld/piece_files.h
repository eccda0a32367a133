// Where the simulator keeps what a transfer brought: one file per piece.
#pragma once

#include <filesystem>

#include "usb_handheld.h"

constexpr const char* kFirstPieceFile = "first_piece.bin";
constexpr const char* kSecondPieceFile = "second_piece.bin";

// Replaces both files in `folder`; false when one cannot be written.
bool WritePieceFiles(const std::filesystem::path& folder, const ReceivedPackage& package);
