// Text numbers NN of the update texts, identifiers FF 00 00 00 00 NN. The
// program looks the texts up; the portable code passes numbers only.
#pragma once

#include "textlib/text_number.h"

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
constexpr TextNumber kTextTransferRefused = 0x41;  // row status after a refusal or silence
constexpr TextNumber kTextNoAnswer = 0x57;         // the handheld stopped answering
constexpr TextNumber kTextTransferStarting = 0x44; // "%d%% / %s" label before the first block
constexpr TextNumber kTextTransferProgress = 0x45; // "%d%% / %s" label during the blocks

// Catalogue.
constexpr TextNumber kTextSearchingPackages = 0x4A;
constexpr TextNumber kTextNoPackages = 0x4F;

// Update page.
constexpr TextNumber kTextColumnVersion = 0x07;
constexpr TextNumber kTextColumnLanguages = 0x08;
constexpr TextNumber kTextColumnDate = 0x09;
constexpr TextNumber kTextColumnSize = 0x0A;
constexpr TextNumber kTextColumnProgress = 0x18;
constexpr TextNumber kTextConfirmUpdate = 0x50;
constexpr TextNumber kTextUpdateRunning = 0x55;      // a row ticked while a transfer runs
constexpr TextNumber kTextUpdateNotStarted = 0x56;   // the worker thread could not be started
constexpr TextNumber kTextVersionNotRecorded = 0x5C; // written, but ovalo.cfg not updated
