/*
 * Checks how the manual folder's file names are sorted into documents and one viewer program. It
 * also checks how paths into the manual folder are built for the shell and for the viewer's
 * command line, and how a shell-execute result and last error are read as "no program for this
 * file type".
 */
#include "pages/manual_listing.h"

#include <gtest/gtest.h>

using Names = std::vector<std::wstring>;

// From the cases: names shorter than five characters are dropped. A name ending in .exe in any
// letter case is the viewer, and the last such name wins. Every other name is a document, listed
// in reverse folder order, so "runexe" and "setup.exe.pdf" count as documents.
TEST(ManualListingTest, DocumentsAndViewerOfAFolder) {
    struct Case {
        const char* what;
        Names folder;
        Names documents;
        std::wstring viewer;
    } cases[] = {
        {"installed folder",
         {L"(English) OvaloZP75  User_Manual_V2.0.pdf", L"PDF Reader.exe"},
         {L"(English) OvaloZP75  User_Manual_V2.0.pdf"},
         L"PDF Reader.exe"},
        {"five characters listed, four and fewer skipped",
         {L"a.pdf", L"x.md", L"b", L"", L".exe"},
         {L"a.pdf"},
         L""},
        {"viewer found whatever its letter case",
         {L"SETUP.EXE", L"guide.txt"},
         {L"guide.txt"},
         L"SETUP.EXE"},
        {"the last program is the viewer",
         {L"first.exe", L"manual.pdf", L"second.Exe"},
         {L"manual.pdf"},
         L"second.Exe"},
        {"documents in reverse order",
         {L"one.pdf", L"two.pdf", L"three.pdf"},
         {L"three.pdf", L"two.pdf", L"one.pdf"},
         L""},
        {"program-like names that are documents",
         {L"setup.exe.pdf", L"notes.exe~", L"runexe"},
         {L"runexe", L"notes.exe~", L"setup.exe.pdf"},
         L""},
        {"empty folder", {}, {}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ManualListing listing = ListManualFolder(c.folder);
        EXPECT_EQ(listing.documents, c.documents);
        EXPECT_EQ(listing.viewer, c.viewer);
    }
}

TEST(ManualListingTest, PathsGivenToTheShellAndTheViewer) {
    const std::wstring manual = L"(English) OvaloZP75  User_Manual_V2.0.pdf";
    EXPECT_EQ(ManualDocumentPath(manual), L"manual\\(English) OvaloZP75  User_Manual_V2.0.pdf");
    // Both the viewer and the document are quoted because either name may contain spaces.
    EXPECT_EQ(ViewerCommandLine(L"PDF Reader.exe", manual),
              L"\"manual\\PDF Reader.exe\" \"manual\\(English) OvaloZP75  User_Manual_V2.0.pdf\"");
}

// Shell-execute results above 32 mean success, so 42 and 33 never count as "no program", whatever
// the last error is. 31 always counts, and error 1155 counts only alongside a failure result.
TEST(ManualListingTest, NoProgramForTypeBySystemOrWineAnswer) {
    struct Case {
        std::intptr_t result;
        std::uint32_t error;
        bool noProgram;
    } cases[] = {
        {31, 1155, true},                   // Windows: SE_ERR_NOASSOC with ERROR_NO_ASSOCIATION
        {31, 193, true},                    // Wine: SE_ERR_NOASSOC with another last error
        {31, 0, true},     {5, 1155, true}, // a failure that names the missing association
        {2, 2, false},                      // file not found
        {5, 5, false},                      // access denied
        {42, 1155, false},                  // started; the last error is stale
        {33, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.result << " " << c.error);
        EXPECT_EQ(NoProgramForType(c.result, c.error), c.noProgram);
    }
}
