// Reading the per-language trouble-code lists ("CODE description" lines) into
// a CDtcDatabase, handing every row to the caller's list as it is added.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "dtc/dtc_database.h"

// Longest line piece taken at once, its line end included; a longer line is
// read as several pieces, each one a line of its own.
constexpr size_t kDtcLinePieceMax = 2599;

using DtcRowSink =
    std::function<void(int nRow, const std::wstring& code, const std::wstring& description)>;

// "dtc/<file code>_OBDII.txt" of a Language number; unknown numbers give English.
std::string DtcListFileName(int nLanguage);

// Loads the bytes of a list, read with codePage.
void LoadDtcText(std::string_view bytes, int codePage, CDtcDatabase& database,
                 const DtcRowSink& addRow);

enum class DtcListHealth {
    Sound,
    Damaged, // cut short or out of order: the user is told, the rows stay
    Empty,   // missing, or without a single row
};

// Whether the loaded bytes look like a whole list: they end with a line end,
// hold codes of all four systems and run in the order the lists are written
// (P, C, B, U, each by code).
DtcListHealth CheckDtcList(std::string_view bytes, const CDtcDatabase& database);

// Loads a list file; a file that cannot be read leaves the database empty.
DtcListHealth LoadDtcFile(const std::string& path, int codePage, CDtcDatabase& database,
                          const DtcRowSink& addRow);

// Loads the list of the Language number with the interface code page; returns 1.
int LoadDtcDatabase(int nLanguage, CDtcDatabase& database, const DtcRowSink& addRow,
                    DtcListHealth* health = nullptr);
