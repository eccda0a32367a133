/*
 * Tests for the uninstaller's shortcut cleanup. They cover taking the installation folder from the
 * uninstaller's command line, deciding whether a shortcut's target lies directly in that folder,
 * and recognising shortcut files by their extension. The walk tests build a temporary tree of
 * ".lnk" files whose first line is their target. TextShortcutReader reads those lines, and
 * RemoveSuiteShortcuts runs over the real file system through SystemFileTree. Desktop walks skip
 * subfolders. Start menu walks search them and remove a folder only when taking shortcuts out of
 * it left it empty.
 */
#include "uninstall/uninstaller/installation_folder.h"
#include "uninstall/uninstaller/shortcut_removal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The suite's installation folder, with no trailing backslash, so it compares equal to what
// InstallationFolderFromCommandLine returns.
const std::wstring kSuite = L"C:\\Program Files\\Tavrin\\OvaloZP75";

// The folder is the program path without its final file name, quoted or not, with trailing blanks
// dropped.
TEST(InstallationFolder, ComesOutTheSameHoweverTheUninstallerIsStarted) {
    const struct {
        const wchar_t* commandLine;
        const wchar_t* folder;
    } cases[] = {
        // The uninstall entry's quoted path, and the shell's form of it.
        {L"\"C:\\Program Files\\Tavrin\\OvaloZP75\\Uninstall.exe\"", kSuite.c_str()},
        {L"\"C:\\Program Files\\Tavrin\\OvaloZP75\\Uninstall.exe\" ", kSuite.c_str()},
        // Unquoted, with blanks in the path.
        {L"C:\\Program Files\\Tavrin\\OvaloZP75\\Uninstall.exe", kSuite.c_str()},
        {L"C:\\Program Files\\Tavrin\\OvaloZP75\\Uninstall.exe  ", kSuite.c_str()},
        // No folder in the command line.
        {L"Uninstall.exe", L""},
        {L"\"\"", L""},
        {L"", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InstallationFolderFromCommandLine(c.commandLine), c.folder)
            << testing::PrintToString(std::wstring(c.commandLine));
    }
}

TEST(ShortcutDecision, OnlyTargetsDirectlyInTheInstallationFolder) {
    const struct {
        const wchar_t* target;
        bool matches;
    } cases[] = {
        {L"C:\\Program Files\\Tavrin\\OvaloZP75\\OvaloHD.exe", true},
        {L"C:\\Program Files\\Tavrin\\OvaloZP75\\Uninstall.exe", true},
        // Letter case does not change which folder a Windows path names.
        {L"c:\\program files\\tavrin\\OVALOZP75\\OvaloHD.exe", true},
        // In a subfolder of it, above it, beside it, elsewhere.
        {L"C:\\Program Files\\Tavrin\\OvaloZP75\\manual\\Manual.pdf", false},
        {L"C:\\Program Files\\Tavrin\\OvaloHD.exe", false},
        {L"C:\\Program Files\\Tavrin\\OvaloZP75 old\\OvaloHD.exe", false},
        {L"C:\\Windows\\notepad.exe", false},
        {L"OvaloHD.exe", false},
        {L"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TargetLiesDirectlyIn(c.target, kSuite), c.matches)
            << testing::PrintToString(std::wstring(c.target));
    }
    // An empty installation folder does not match a target that has no folder part either.
    EXPECT_FALSE(TargetLiesDirectlyIn(L"OvaloHD.exe", L""));
}

TEST(ShortcutDecision, ShortcutFilesByTheirExtension) {
    EXPECT_TRUE(IsShortcutFile(L"C:\\Desktop\\OvaloHD.lnk"));
    EXPECT_TRUE(IsShortcutFile(L"C:\\Desktop\\OvaloHD.LNK"));
    // Only the final extension counts, in any letter case; a bare "lnk" has no extension at all.
    EXPECT_FALSE(IsShortcutFile(L"C:\\Desktop\\OvaloHD.lnk.txt"));
    EXPECT_FALSE(IsShortcutFile(L"lnk"));
}

// Shortcut files of the fixture hold their target path as text.
class TextShortcutReader : public ShortcutReader {
  public:
    // The first line of the file is the target; an unreadable file or the line "broken" yields
    // nullopt, as for a shortcut whose target cannot be read.
    std::optional<std::wstring> Target(const std::wstring& shortcut) override {
        std::ifstream file{fs::path(shortcut)};
        std::string target;
        if (!std::getline(file, target) || target == "broken")
            return std::nullopt;
        // Widens byte by byte, which is enough for the ASCII paths the tests write.
        return std::wstring(target.begin(), target.end());
    }
};

class ShortcutWalk : public testing::Test {
  protected:
    ShortcutWalk() {
        // mkdtemp replaces the XXXXXX with a unique suffix and creates the folder, so each test
        // gets a fresh tree.
        std::string pattern = (fs::temp_directory_path() / "shortcuts-XXXXXX").string();
        m_root = ::mkdtemp(pattern.data());
    }
    // Deletes the whole tree, so no files carry over to the next test.
    ~ShortcutWalk() override { fs::remove_all(m_root); }

    // Creates any missing parent folders and writes the target as the file's only content.
    fs::path Put(const std::string& relative, const std::string& target) {
        const fs::path path = m_root / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << target;
        return path;
    }
    bool Has(const std::string& relative) const { return fs::exists(m_root / relative); }
    // Runs the removal over one folder below the temporary root, with kSuite as the installation
    // folder.
    void Walk(const std::string& folder, Subfolders subfolders) {
        RemoveSuiteShortcuts(*m_tree, m_reader, (m_root / folder).wstring(), kSuite, subfolders);
    }

    fs::path m_root;
    std::unique_ptr<FileTree> m_tree = SystemFileTree();
    TextShortcutReader m_reader;
};

// Target of the suite's main program, used by most shortcuts in the walks.
const std::string kMain = "C:\\Program Files\\Tavrin\\OvaloZP75\\OvaloHD.exe";

TEST_F(ShortcutWalk, DesktopLosesOnlyTheSuitesShortcutsAndKeepsItsSubfolders) {
    Put("Desktop/OvaloHD.lnk", kMain);
    // The file name plays no part: the target decides, and the upper-case extension still counts
    // as a shortcut.
    Put("Desktop/Renamed by the user.LNK", kMain);
    Put("Desktop/Notepad.lnk", "C:\\Windows\\notepad.exe");
    // Its target is in a subfolder of the suite, not directly in it, so it stays.
    Put("Desktop/Manual.lnk", "C:\\Program Files\\Tavrin\\OvaloZP75\\manual\\Manual.pdf");
    // The reader fails on this one, so the walk leaves it in place.
    Put("Desktop/Broken.lnk", "broken");
    Put("Desktop/notes.txt", kMain);
    // Stays because this walk uses Subfolders::Skip.
    Put("Desktop/Tools/OvaloHD.lnk", kMain);

    Walk("Desktop", Subfolders::Skip);

    EXPECT_FALSE(Has("Desktop/OvaloHD.lnk"));
    EXPECT_FALSE(Has("Desktop/Renamed by the user.LNK"));
    for (const char* stays : {"Desktop/Notepad.lnk", "Desktop/Manual.lnk", "Desktop/Broken.lnk",
                              "Desktop/notes.txt", "Desktop/Tools/OvaloHD.lnk"})
        EXPECT_TRUE(Has(stays)) << stays;
}

TEST_F(ShortcutWalk, StartMenuLosesTheSuitesFolderButKeepsTavrinAndOtherFolders) {
    Put("Programs/Tavrin/OvaloZP75/OvaloHD.lnk", kMain);
    Put("Programs/Tavrin/OvaloZP75/Uninstall.lnk",
        "C:\\Program Files\\Tavrin\\OvaloZP75\\Uninstall.exe");
    // A copy the user made into a folder of their own, which holds more.
    Put("Programs/Mine/OvaloHD copy.lnk", kMain);
    Put("Programs/Mine/Notepad.lnk", "C:\\Windows\\notepad.exe");
    // A copy that was the only thing in its folder.
    Put("Programs/Solo/Deep/OvaloHD.lnk", kMain);
    Put("Programs/Accessories/Notepad.lnk", "C:\\Windows\\notepad.exe");
    // A folder that was empty before the walk is left alone.
    fs::create_directories(m_root / "Programs/Empty");
    // Directly in the programs folder: the shortcut goes, the folder never.
    Put("Programs/OvaloHD.lnk", kMain);

    // Search descends into every subfolder of Programs.
    Walk("Programs", Subfolders::Search);

    for (const char* gone : {"Programs/Tavrin/OvaloZP75", "Programs/Mine/OvaloHD copy.lnk",
                             "Programs/Solo/Deep", "Programs/OvaloHD.lnk"})
        EXPECT_FALSE(Has(gone)) << gone;
    // Solo held no shortcut itself, only its emptied subfolder did.
    for (const char* stays :
         {"Programs", "Programs/Tavrin", "Programs/Mine/Notepad.lnk", "Programs/Solo",
          "Programs/Accessories/Notepad.lnk", "Programs/Empty"})
        EXPECT_TRUE(Has(stays)) << stays;
}

} // namespace
