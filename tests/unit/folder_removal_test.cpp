/*
 * Tests RemoveFolderTree against real folders made under the system temporary folder. The tree is
 * reached only through the FileTree interface. SystemFileTree does the real work.
 * TreeWithFilesInUse wraps it so that chosen files refuse deletion. UntouchableTree fails the test
 * on any call except KindOf. The cases cover read-only, hidden and nested entries, a locked file,
 * links, an empty path, and the text of ClosingMessage.
 */
#include "uninstall/dovuz/folder_removal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {

// A real folder below the system's temporary folder, removed after the test.
class TempFolder {
  public:
    // mkdtemp rewrites the XXXXXX in place, so it needs the writable buffer of pattern.
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "folder-removal-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    // Owner permissions are first added back to every entry. A test that leaves a read-only folder
    // would otherwise block remove_all. The error_code overloads keep the destructor from
    // throwing.
    ~TempFolder() {
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(m_path, error))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(m_path, error);
    }
    const fs::path& path() const { return m_path; }

  private:
    fs::path m_path;
};

void WriteFile(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "data";
}

// Clears every write bit. On a folder this blocks deleting the entries inside it, so removal has
// to make the folder normal before emptying it.
void MakeReadOnly(const fs::path& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

// The system's tree, except that some files are in use and cannot be deleted.
class TreeWithFilesInUse : public FileTree {
  public:
    explicit TreeWithFilesInUse(std::set<std::wstring> inUse) : m_inUse(std::move(inUse)) {}
    std::wstring Join(const std::wstring& folder, const std::wstring& name) const override {
        return m_system->Join(folder, name);
    }
    std::vector<Entry> List(const std::wstring& folder) override { return m_system->List(folder); }
    Kind KindOf(const std::wstring& path) override { return m_system->KindOf(path); }
    void MakeNormal(const std::wstring& path) override { m_system->MakeNormal(path); }
    // A listed path is refused before the system tree is asked. The check is an exact match
    // against the path that Join built.
    bool RemoveFile(const std::wstring& path) override {
        return !m_inUse.count(path) && m_system->RemoveFile(path);
    }
    bool RemoveEmptyFolder(const std::wstring& path) override {
        return m_system->RemoveEmptyFolder(path);
    }

  private:
    // Initialised before the constructor body runs, so every forwarding method has a system tree
    // to call.
    std::unique_ptr<FileTree> m_system = SystemFileTree();
    std::set<std::wstring> m_inUse;
};

TEST(FolderRemoval, DeletesReadOnlyHiddenAndNestedEntries) {
    TempFolder temp;
    const fs::path suite = temp.path() / "OvaloZP75";
    WriteFile(suite / "OvaloHD.exe");
    WriteFile(suite / ".hidden");
    WriteFile(suite / "readonly.txt");
    MakeReadOnly(suite / "readonly.txt");
    WriteFile(suite / "language" / "deep" / "en_TEXT.cbf");
    MakeReadOnly(suite / "language" / "deep" / "en_TEXT.cbf");
    // Made read-only after its file was written, so the file inside can only go once the folder's
    // permissions are restored.
    MakeReadOnly(suite / "language" / "deep");
    fs::create_directories(suite / "empty");

    const auto tree = SystemFileTree();
    RemoveFolderTree(*tree, suite.wstring());

    EXPECT_FALSE(fs::exists(suite));
    // Only the named folder goes; its parent stays.
    EXPECT_TRUE(fs::exists(temp.path()));
}

// a.txt comes before busy, z.txt follows Uninstall.exe inside busy, and zzz follows busy. Their
// removal shows that one failed deletion does not end the walk. busy and the suite folder stay
// only because they are not empty.
TEST(FolderRemoval, AFileInUseStaysWithItsFoldersAndTheWalkGoesOn) {
    TempFolder temp;
    const fs::path suite = temp.path() / "OvaloZP75";
    WriteFile(suite / "a.txt");
    WriteFile(suite / "busy" / "Uninstall.exe");
    WriteFile(suite / "busy" / "z.txt");
    WriteFile(suite / "zzz" / "last.txt");

    // Built with fs::path so that the string matches the form Join produces.
    TreeWithFilesInUse tree({(suite / "busy" / "Uninstall.exe").wstring()});
    RemoveFolderTree(tree, suite.wstring());

    EXPECT_TRUE(fs::exists(suite / "busy" / "Uninstall.exe"));
    EXPECT_FALSE(fs::exists(suite / "a.txt"));
    EXPECT_FALSE(fs::exists(suite / "busy" / "z.txt"));
    EXPECT_FALSE(fs::exists(suite / "zzz"));
    // Asked through the wrapper, which forwards to the system tree. The suite folder must still be
    // reported as a folder.
    EXPECT_EQ(tree.KindOf(suite.wstring()), FileTree::Kind::Folder);
}

TEST(FolderRemoval, RemovesALinkWithoutWalkingIntoItsTarget) {
    TempFolder temp;
    const fs::path elsewhere = temp.path() / "Documents";
    WriteFile(elsewhere / "letter.txt");
    const fs::path suite = temp.path() / "OvaloZP75";
    WriteFile(suite / "OvaloHD.exe");
    // One link points to a folder outside the suite and one to a file. Following either link would
    // delete letter.txt.
    fs::create_directory_symlink(elsewhere, suite / "documents");
    fs::create_symlink(elsewhere / "letter.txt", suite / "letter.lnk.txt");

    const auto tree = SystemFileTree();
    RemoveFolderTree(*tree, suite.wstring());

    // symlink_status does not follow links, so this also fails if the suite survives as a dangling
    // link.
    EXPECT_FALSE(fs::exists(fs::symlink_status(suite)));
    EXPECT_TRUE(fs::exists(elsewhere / "letter.txt"));
}

// An empty path must not become the current drive's root ("\\*").
TEST(FolderRemoval, AnEmptyPathTouchesNothing) {
    // Every method except KindOf fails the test if it is called. KindOf reports Missing.
    // RemoveFolderTree with an empty path may therefore only ask for the kind of an entry.
    class UntouchableTree : public FileTree {
      public:
        std::wstring Join(const std::wstring&, const std::wstring&) const override {
            ADD_FAILURE() << "Join";
            return {};
        }
        std::vector<Entry> List(const std::wstring&) override {
            ADD_FAILURE() << "List";
            return {};
        }
        Kind KindOf(const std::wstring&) override { return Kind::Missing; }
        void MakeNormal(const std::wstring&) override { ADD_FAILURE() << "MakeNormal"; }
        bool RemoveFile(const std::wstring&) override {
            ADD_FAILURE() << "RemoveFile";
            return false;
        }
        bool RemoveEmptyFolder(const std::wstring&) override {
            ADD_FAILURE() << "RemoveEmptyFolder";
            return false;
        }
    } tree;
    RemoveFolderTree(tree, L"");
}

// With false the message is the complete-removal text word for word. With true that wording is
// gone, and the message names the quoted folder as still present.
TEST(FolderRemoval, ClosingMessageTellsWhetherTheFolderStayed) {
    EXPECT_EQ(ClosingMessage(L"c:\\suite", false),
              L"OvaloZP75 is uninstalled completely from your computer.");
    const std::wstring stayed = ClosingMessage(L"c:\\suite", true);
    EXPECT_EQ(stayed.find(L"completely from"), std::wstring::npos);
    EXPECT_NE(stayed.find(L"\"c:\\suite\" is still there"), std::wstring::npos);
}

} // namespace
