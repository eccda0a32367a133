// The text lookup functions that every window uses. The main program exports
// them under these names (app/entry/ovalohd.def) so that other modules can
// use its text library.
#pragma once

#include <string>

#include "textlib/binary.h"
#include "textlib/text_number.h"

extern "C" {

// The text of an identifier in the interface language's code page, through a
// cache of the 21 texts most recently read; empty when not found.
std::string adsGetStdText(CBinary id);
// adsGetStdText widened with the interface language's code page.
std::wstring adsGetStdText_CString(CBinary id);
// The text of an identifier from the shared sheet, opened in the program folder.
std::string adsGetTextFromTextLib(CBinary id);
// As adsGetTextFromTextLib, with each identifier written in hexadecimal
// between separators replaced by its own text.
std::string adsGetTextFromTextLibEx(CBinary id, const std::string& separator);
}

// The standard text identifier FF 00 00 00 00 nNumber.
CBinary StdTextId(TextNumber nNumber);
// The text of that identifier in the interface language.
std::wstring StdText(TextNumber nNumber);

// True when the interface language's text library opens and reads at both
// ends of the program's texts: a cut, damaged or empty file counts as missing.
bool TextLibraryUsable();

// Forgets the cached texts and closes the shared sheet, as at process start.
void ResetTextLookup();
