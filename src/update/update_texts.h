// Text numbers NN of the update texts, identifiers FF 00 00 00 00 NN. The
// program looks the texts up; the portable code passes numbers only.
#pragma once

#include "device/device_texts.h" // TextNumber

// Package reading.
constexpr TextNumber kTextPackageUnreadable = 0x3F;
// Bad part numbering, and every other package that cannot be split into pieces.
constexpr TextNumber kTextPackageInvalid = 0x53;
constexpr TextNumber kTextPackageWritten = 0x40;

// Transfer.
constexpr TextNumber kTextLinkUnavailable = 0x42;
constexpr TextNumber kTextLinkFailed = 0x43;
constexpr TextNumber kTextFrameRefused = 0x1A;     // first half of the refusal message
constexpr TextNumber kTextRefusalDetail = 0x3D;    // second half, followed by the detail code
constexpr TextNumber kTextTransferRefused = 0x41;  // row status after the refusal
constexpr TextNumber kTextTransferStarting = 0x44; // "%d%% / %s" label before the first block
constexpr TextNumber kTextTransferProgress = 0x45; // "%d%% / %s" label during the blocks

// Catalogue.
constexpr TextNumber kTextSearchingPackages = 0x4A;
constexpr TextNumber kTextNoPackages = 0x4F;
