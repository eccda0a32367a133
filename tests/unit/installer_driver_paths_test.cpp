/*
 * Tests where the driver install copies its files from. PlanDriverCopies picks a source below x32
 * by bitness: folder 1 for 32-bit and 2 for 64-bit. It then picks a release letter folder, and for
 * the driver alone an optional build folder. The destinations are fixed files under the Windows
 * folder. The test also checks the driver package path, the shortcut fields and the uninstall
 * registry values built from the install root.
 */
#include "installer/driver_paths.h"
#include "installer/registration.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using installer::FileCopy;
using installer::WindowsRelease;

// Ends in a backslash; every expected path is made by plain concatenation onto it.
const std::wstring kRoot = L"C:\\Program Files (x86)\\Tavrin\\";
const std::wstring kWindows = L"C:\\windows";
// The destinations are the Windows folder plus fixed subpaths, whatever the release.
const std::wstring kDriver = L"C:\\windows\\system32\\drivers\\usbser.sys";
const std::wstring kInf = L"C:\\windows\\inf\\mdmcpq.inf";
const std::wstring kX32 = kRoot + L"OvaloZP75\\x32\\";

// The extracted tree below x32: every file carries the archive attribute
// alone; other paths do not exist.
uint32_t PayloadAttributes(const std::wstring& path) {
    // Built once on first call. It lists every payload file the planner may choose, so any other
    // path reads as absent.
    static const std::set<std::wstring> files = [] {
        std::set<std::wstring> all;
        for (const wchar_t* bits : {L"1\\", L"2\\"}) {
            for (const wchar_t* letter : {L"A\\", L"B\\", L"C\\", L"D\\"}) {
                all.insert(kX32 + bits + letter + L"4931.SYS");
                all.insert(kX32 + bits + letter + L"5931.INF");
            }
            all.insert(kX32 + bits + L"E\\4931.SYS");
            for (const wchar_t* build : {L"A\\7600\\", L"A\\7601\\", L"C\\10240\\", L"C\\10586\\",
                                         L"C\\14393\\", L"C\\15063\\"})
                all.insert(kX32 + bits + build + L"4931.SYS");
        }
        return all;
    }();
    // 0xFFFFFFFF is the value Windows reports for the attributes of a path that does not exist.
    return files.count(path) ? installer::kArchiveAttribute : 0xFFFFFFFFu;
}

// 5.1 maps to E, 6.1 to A, 6.2 to B, 6.3 to D and 10.x to C. 6.0 and a failed query use the
// bitness folder alone. A build folder is used only if it holds the driver: 7 build 9200 falls
// back to 2\A\4931.SYS. The INF always comes from the letter folder.
TEST(DriverCopies, SourceFollowsReleaseBitnessAndBuild) {
    struct Case {
        const char* release;
        WindowsRelease windows;
        std::wstring driver, inf;
    } cases[] = {
        {"XP 32", {false, 5, 1, 2600}, L"1\\E\\4931.SYS", L"1\\E\\5931.INF"},
        {"XP 64", {true, 5, 1, 2600}, L"2\\E\\4931.SYS", L"2\\E\\5931.INF"},
        {"7 build 7600", {false, 6, 1, 7600}, L"1\\A\\7600\\4931.SYS", L"1\\A\\5931.INF"},
        {"7 build 7601, 64", {true, 6, 1, 7601}, L"2\\A\\7601\\4931.SYS", L"2\\A\\5931.INF"},
        {"7 build 9200", {true, 6, 1, 9200}, L"2\\A\\4931.SYS", L"2\\A\\5931.INF"},
        {"8", {false, 6, 2, 9200}, L"1\\B\\4931.SYS", L"1\\B\\5931.INF"},
        {"8.1 64", {true, 6, 3, 9600}, L"2\\D\\4931.SYS", L"2\\D\\5931.INF"},
        {"10.0 build 15063", {true, 10, 0, 15063}, L"2\\C\\15063\\4931.SYS", L"2\\C\\5931.INF"},
        {"10.3 build 10240", {false, 10, 3, 10240}, L"1\\C\\10240\\4931.SYS", L"1\\C\\5931.INF"},
        {"10 build 19045", {true, 10, 0, 19045}, L"2\\C\\4931.SYS", L"2\\C\\5931.INF"},
        {"10 without build", {false, 10, 0, 0}, L"1\\C\\4931.SYS", L"1\\C\\5931.INF"},
        {"Vista", {false, 6, 0, 6002}, L"1\\4931.SYS", L"1\\5931.INF"},
        {"query failed", {true, 0, 0, 0}, L"2\\4931.SYS", L"2\\5931.INF"},
    };
    for (const Case& c : cases) {
        std::vector<FileCopy> expected = {{kX32 + c.driver, kDriver}, {kX32 + c.inf, kInf}};
        EXPECT_EQ(installer::PlanDriverCopies(kRoot, kWindows, c.windows, PayloadAttributes),
                  expected)
            << c.release;
    }
}

TEST(DriverCopies, BuildFileWithMoreThanTheArchiveAttributeIsNotUsed) {
    const std::wstring readOnlyBuild = kX32 + L"2\\A\\7601\\4931.SYS";
    // Adds the read-only bit, 0x01, to the archive attribute of the 7601 build file.
    auto attributes = [&](const std::wstring& path) {
        return path == readOnlyBuild ? installer::kArchiveAttribute | 0x01
                                     : PayloadAttributes(path);
    };
    auto copies = installer::PlanDriverCopies(kRoot, kWindows, {true, 6, 1, 7601}, attributes);
    // The first copy is the driver. It falls back to the letter folder because the build file
    // carries more than the archive attribute.
    EXPECT_EQ(copies[0].source, kX32 + L"2\\A\\4931.SYS");
}

TEST(DriverPackage, MatchesBitness) {
    EXPECT_EQ(installer::DriverPackagePath(kRoot, true),
              kRoot + L"OvaloZP75\\driver\\hxUSBDrv(x64).exe");
    EXPECT_EQ(installer::DriverPackagePath(kRoot, false),
              kRoot + L"OvaloZP75\\driver\\hxUSBDrv(x86).exe");
}

// The uninstall string is quoted. The size passed in is stored unchanged, and NoModify and
// NoRepair are both 1.
TEST(Registration, LinksAndUninstallValues) {
    auto program = installer::ProgramLink(kRoot);
    EXPECT_EQ(program.target, kRoot + L"OvaloZP75\\OvaloHD.exe");
    EXPECT_EQ(program.workingFolder, kRoot + L"OvaloZP75");
    EXPECT_EQ(program.description, L"Launch OvaloZP75");
    auto uninstall = installer::UninstallLink(kRoot);
    EXPECT_EQ(uninstall.target, kRoot + L"OvaloZP75\\Uninstall.exe");
    EXPECT_EQ(uninstall.workingFolder, kRoot + L"OvaloZP75");
    EXPECT_EQ(uninstall.description, L"Uninstall OvaloZP75");

    using V = installer::RegistryValue;
    std::vector<V> expected = {
        {L"DisplayIcon", kRoot + L"OvaloZP75\\OvaloHD.exe"},
        {L"UninstallString", L"\"" + kRoot + L"OvaloZP75\\Uninstall.exe\""},
        {L"DisplayVersion", std::wstring(L"1.00")},
        {L"DisplayName", std::wstring(L"OvaloZP75")},
        {L"Publisher", std::wstring(L"Tavrin")},
        {L"InstallLocation", kRoot + L"OvaloZP75"},
        {L"EstimatedSize", 12345u},
        {L"NoModify", 1u},
        {L"NoRepair", 1u},
    };
    EXPECT_EQ(installer::UninstallValues(kRoot, 12345), expected);
}

} // namespace
