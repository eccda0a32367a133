// The payload packer, run as the build runs it.
#include "installer/dos_time.h"
#include "installer/memory_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes. A file that cannot be opened yields an empty string, which the
// first test rules out before it compares two packs.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Each test gets its own scratch tree: a bin folder with the program and a driver one level down,
// a language folder with two files, and a settings file at the top. TearDown deletes all of it.
class PayloadPacker : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp rewrites the six trailing X characters in place, so the pattern must be a
        // writable array rather than a string literal.
        char pattern[] = "/tmp/payload-packer.XXXXXX";
        scratch = mkdtemp(pattern);
        fs::create_directories(scratch / "bin/driver");
        fs::create_directories(scratch / "dist/language");
        std::ofstream(scratch / "bin/OvaloHD.exe") << "program";
        std::ofstream(scratch / "bin/driver/hxUSBDrv(x86).exe") << "driver";
        std::ofstream(scratch / "dist/language/en_TEXT.cbf") << "texts";
        std::ofstream(scratch / "dist/language/de_TEXT.cbf") << "Texte";
        std::ofstream(scratch / "ovalo.cfg") << "[Setting]";
    }
    void TearDown() override { fs::remove_all(scratch); }

    // Runs the built packer through the shell and writes name.zip and name.list into the scratch
    // folder. Every argument is wrapped in single quotes so that the parentheses in the driver
    // name reach the tool unchanged. The closing '' passes one empty name. Uninstall.exe is named
    // here but is never created in SetUp.
    std::string Pack(const std::string& name) {
        const std::string command = std::string("'") + OVALO_BINARY_DIR +
                                    "/tools/payload/ovalo-payload' --out '" +
                                    (scratch / (name + ".zip")).string() + "' --list '" +
                                    (scratch / (name + ".list")).string() +
                                    "' --put 'Ovalo.cfg=" + (scratch / "ovalo.cfg").string() +
                                    "' --put 'language=" + (scratch / "dist/language").string() +
                                    "' --bin '" + (scratch / "bin").string() +
                                    "' OvaloHD.exe Uninstall.exe 'driver/hxUSBDrv(x86).exe' ''";
        // A zero status means the shell ran and the tool exited with 0. On failure the full
        // command is printed, and the zip is still read.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return ReadFile(scratch / (name + ".zip"));
    }

    fs::path scratch;
};

TEST_F(PayloadPacker, SameInputsGiveTheSameBytesInNameOrder) {
    std::string first = Pack("first");
    // Later modification times change nothing.
    fs::last_write_time(scratch / "bin/OvaloHD.exe",
                        fs::file_time_type::clock::now() + std::chrono::hours(5));
    // The program's modification time was moved five hours ahead before this second run, so equal
    // bytes show that the packed time does not come from the file.
    std::string second = Pack("second");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);

    // The first zip is parsed back from memory and walked entry by entry by index.
    installer::MemoryArchive archive;
    ASSERT_TRUE(archive.Open(first.data(), first.size()));
    std::vector<std::string> names;
    for (uint64_t i = 0; i < archive.EntryCount(); ++i) {
        installer::EntryInfo info;
        ASSERT_TRUE(archive.Seek(i) && archive.CurrentInfo(info));
        names.push_back(info.name);
        // Every entry, folder or file, carries the same fixed DOS date and time.
        EXPECT_EQ(info.dosDateTime, installer::JoinDosDateTime({2019, 4, 14, 12, 0, 0}))
            << info.name;
        // 0x10 is the DOS directory attribute and 0x20 the archive attribute.
        EXPECT_EQ(info.attributes, info.isFolder ? 0x10u : 0x20u) << info.name;
    }
    // Uninstall.exe was not built, so it is left out.
    EXPECT_EQ(names,
              (std::vector<std::string>{
                  "OvaloZP75/", "OvaloZP75/Ovalo.cfg", "OvaloZP75/OvaloHD.exe", "OvaloZP75/driver/",
                  "OvaloZP75/driver/hxUSBDrv(x86).exe", "OvaloZP75/language/",
                  "OvaloZP75/language/de_TEXT.cbf", "OvaloZP75/language/en_TEXT.cbf"}));
    // The list file has one line per packed file and none per folder: the archive name, a tab,
    // then the source path, in the same order as the archive entries.
    EXPECT_EQ(ReadFile(scratch / "first.list"),
              "OvaloZP75/Ovalo.cfg\t" + (scratch / "ovalo.cfg").string() + "\n" +
                  "OvaloZP75/OvaloHD.exe\t" + (scratch / "bin/OvaloHD.exe").string() + "\n" +
                  "OvaloZP75/driver/hxUSBDrv(x86).exe\t" +
                  (scratch / "bin/driver/hxUSBDrv(x86).exe").string() + "\n" +
                  "OvaloZP75/language/de_TEXT.cbf\t" +
                  (scratch / "dist/language/de_TEXT.cbf").string() + "\n" +
                  "OvaloZP75/language/en_TEXT.cbf\t" +
                  (scratch / "dist/language/en_TEXT.cbf").string() + "\n");
}

// A --put source that does not exist must make the tool exit non-zero. Its error output is
// discarded.
TEST_F(PayloadPacker, MissingSourceFailsTheBuild) {
    const std::string command =
        std::string("'") + OVALO_BINARY_DIR + "/tools/payload/ovalo-payload' --out '" +
        (scratch / "x.zip").string() + "' --list '" + (scratch / "x.list").string() +
        "' --put 'dtc=" + (scratch / "no-such-folder").string() + "' 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
}

} // namespace
