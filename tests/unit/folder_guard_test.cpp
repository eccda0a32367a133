/*
 * Tests CheckInstallationFolder, which sorts a candidate folder into four results. A folder that
 * is not a plain full path is refused. So is a root, a listed system folder or a folder above one.
 * A folder that does not hold both suite programs is refused too. Only what is left counts as an
 * installation. File existence comes from an exact-match lookup in kFiles. The test also checks
 * that RefusalText words each refusal.
 */
#include "uninstall/folder_guard.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The Temp entry ends in a backslash, but the case without one still matches. The comparison
// therefore ignores a trailing separator. C:\Users is not listed, yet it is refused, because it
// lies above a listed user folder.
const std::vector<std::wstring> kSystemFolders = {
    L"C:\\Windows",     L"C:\\Program Files",        L"C:\\Program Files (x86)",
    L"C:\\Users\\anna", L"C:\\Users\\anna\\Desktop", L"C:\\Users\\anna\\AppData\\Local\\Temp\\",
};

// Folders that hold both of the suite's programs.
const std::set<std::wstring> kFiles = {
    L"C:\\Program Files\\Tavrin\\OvaloZP75\\OvaloHD.exe",
    L"C:\\Program Files\\Tavrin\\OvaloZP75\\Uninstall.exe",
    L"c:\\program files\\tavrin\\ovalozp75\\OvaloHD.exe",
    L"c:\\program files\\tavrin\\ovalozp75\\Uninstall.exe",
    L"\\\\server\\apps\\OvaloZP75\\OvaloHD.exe",
    L"\\\\server\\apps\\OvaloZP75\\Uninstall.exe",
    // Only the main program: a copy of the uninstaller is missing.
    L"C:\\Users\\anna\\Downloads\\OvaloHD.exe",
    // Both, but in folders that are never removed.
    L"C:\\Windows\\OvaloHD.exe",
    L"C:\\Windows\\Uninstall.exe",
    L"C:\\Users\\anna\\OvaloHD.exe",
    L"C:\\Users\\anna\\Uninstall.exe",
    L"C:\\OvaloHD.exe",
    L"C:\\Uninstall.exe",
    L"D:\\OvaloHD.exe",
    L"D:\\Uninstall.exe",
    L"C:\\Users\\OvaloHD.exe",
    L"C:\\Users\\Uninstall.exe",
};

// Matches the exact string, with no case folding. The lower-case copies in kFiles exist because
// the guard appends program names to the folder as it was given.
bool IsFile(const std::wstring& path) {
    return kFiles.count(path) > 0;
}

// C:\Windows and the user folders do hold both programs in kFiles, yet they are refused as
// SystemFolder. The system check must therefore win over the file check. "C:\Windows. " shows that
// trailing dots and spaces are dropped before comparing, as Windows does with names. "C:/" shows
// that forward slashes count as separators.
TEST(FolderGuard, AcceptsOnlyAnInstallationOfTheSuite) {
    const struct {
        const wchar_t* folder;
        FolderCheck expected;
    } cases[] = {
        {L"C:\\Program Files\\Tavrin\\OvaloZP75", FolderCheck::Installation},
        {L"C:\\Program Files\\Tavrin\\OvaloZP75\\", FolderCheck::Installation},
        // As the removal helper gets it, lower-cased.
        {L"c:\\program files\\tavrin\\ovalozp75", FolderCheck::Installation},
        {L"\\\\server\\apps\\OvaloZP75", FolderCheck::Installation},
        // Drive and share roots.
        {L"C:\\", FolderCheck::SystemFolder},
        {L"C:", FolderCheck::SystemFolder},
        {L"D:\\", FolderCheck::SystemFolder},
        {L"\\\\server\\apps", FolderCheck::SystemFolder},
        // System and user folders, in any letter case, and folders above them.
        {L"C:\\Windows", FolderCheck::SystemFolder},
        {L"c:\\WINDOWS\\", FolderCheck::SystemFolder},
        {L"C:\\Windows. ", FolderCheck::SystemFolder},
        {L"C:\\Users\\anna .\\", FolderCheck::SystemFolder},
        {L"C:\\Program Files", FolderCheck::SystemFolder},
        {L"C:/Program Files (x86)", FolderCheck::SystemFolder},
        {L"C:\\Users\\anna", FolderCheck::SystemFolder},
        {L"C:\\Users", FolderCheck::SystemFolder},
        {L"C:\\Users\\anna\\AppData\\Local\\Temp", FolderCheck::SystemFolder},
        // Not the suite's.
        {L"C:\\Users\\anna\\Downloads", FolderCheck::NotInstallation},
        {L"C:\\Program Files\\Tavrin", FolderCheck::NotInstallation},
        // Not a plain full path.
        {L"", FolderCheck::NotFullPath},
        {L"OvaloZP75", FolderCheck::NotFullPath},
        {L"C:OvaloZP75", FolderCheck::NotFullPath},
        {L"\\Program Files\\Tavrin\\OvaloZP75", FolderCheck::NotFullPath},
        {L"C:\\Program Files\\Tavrin\\OvaloZP75\\..", FolderCheck::NotFullPath},
        {L"\\\\?\\C:\\Program Files\\Tavrin\\OvaloZP75", FolderCheck::NotFullPath},
    };
    for (const auto& c : cases) {
        // The folder is printed on failure, because several cases differ only in letter case or a
        // trailing separator.
        EXPECT_EQ(CheckInstallationFolder(c.folder, kSystemFolders, IsFile), c.expected)
            << testing::PrintToString(std::wstring(c.folder));
    }
}

// Every refusal quotes the folder and states that nothing was removed. An accepted installation
// yields empty text.
TEST(FolderGuard, RefusalNamesTheFolderAndSaysNothingWasRemoved) {
    for (FolderCheck check :
         {FolderCheck::NotFullPath, FolderCheck::SystemFolder, FolderCheck::NotInstallation}) {
        const std::wstring text = RefusalText(check, L"C:\\Users\\anna\\Downloads");
        EXPECT_NE(text.find(L"\"C:\\Users\\anna\\Downloads\""), std::wstring::npos);
        EXPECT_NE(text.find(L"Nothing was removed."), std::wstring::npos);
    }
    EXPECT_EQ(RefusalText(FolderCheck::Installation, L"C:\\Suite"), L"");
}

} // namespace
