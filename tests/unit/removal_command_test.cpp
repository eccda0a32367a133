#include "uninstall/dovuz/removal_command.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const wchar_t* commandLine;
    std::optional<std::wstring> folder;
};

TEST(RemovalCommand, ReadsTheFolderAfterTheCommand) {
    const Case cases[] = {
        // As the shell starts it.
        {L"\"C:\\Temp\\Dovuz.exe\" flcfpm_kyylmiwmm C:\\Program Files\\Tavrin\\OvaloZP75",
         L"c:\\program files\\tavrin\\ovalozp75"},
        // Started by hand: no argument, or another word.
        {L"\"C:\\Temp\\Dovuz.exe\"", std::nullopt},
        {L"\"C:\\Temp\\Dovuz.exe\" ", std::nullopt},
        {L"\"C:\\Temp\\Dovuz.exe\" remove C:\\Data", std::nullopt},
        {L"", std::nullopt},
        // The command in capitals: the whole line is lower-cased first.
        {L"\"C:\\TEMP\\DOVUZ.EXE\" FLCFPM_KYYLMIWMM D:\\Suite", L"d:\\suite"},
        // Nothing after the command: an empty folder.
        {L"\"C:\\Temp\\Dovuz.exe\" flcfpm_kyylmiwmm ", L""},
        // Without its trailing blank the command is not there.
        {L"\"C:\\Temp\\Dovuz.exe\" flcfpm_kyylmiwmm", std::nullopt},
        // Everything after the command is the folder, blanks and all.
        {L"\"C:\\Temp\\Dovuz.exe\" flcfpm_kyylmiwmm C:\\My Apps\\Ovalo ZP ",
         L"c:\\my apps\\ovalo zp "},
        // ".exe" in a folder of the helper's path comes first and moves the argument.
        {L"\"C:\\Old.exec\\Dovuz.exe\" flcfpm_kyylmiwmm C:\\Suite", std::nullopt},
        // An unquoted path leaves one character fewer between ".exe" and the argument.
        {L"C:\\Temp\\Dovuz.exe flcfpm_kyylmiwmm C:\\Suite", std::nullopt},
        // A second blank before the command.
        {L"\"C:\\Temp\\Dovuz.exe\"  flcfpm_kyylmiwmm C:\\Suite", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FolderToRemove(c.commandLine), c.folder) << testing::PrintToString(c.commandLine);
}

} // namespace
