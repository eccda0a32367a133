/*
 * Tests the update page helpers against a NullPageHost. The package list is wanted only for a
 * connected host with a known model. CTransferRecord marks the host busy between Begin and End or
 * Abandon, and on success writes the version into the [Update] section of a configuration file.
 * HostCatalogue filters package files in a folder by the host's model and language. File-based
 * tests work in a per-process temporary folder that they remove afterwards.
 */
#include "update/update_page_state.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "config/profile.h"

namespace fs = std::filesystem;

namespace {

TEST(WantsPackageList, OnlyForAnIdentifiedHandheld) {
    struct Case {
        bool connected;
        const wchar_t* model;
        bool wanted;
    } cases[] = {{true, L"zp75", true}, {true, L"", false}, {false, L"zp75", false}};
    for (const Case& c : cases) {
        NullPageHost host;
        host.connected = c.connected;
        host.model = c.model;
        EXPECT_EQ(WantsPackageList(host), c.wanted) << c.connected << " " << c.model;
    }
}

class TransferRecordTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps parallel test processes from sharing the folder.
        m_folder = fs::path(testing::TempDir()) / ("transfer_record_" + std::to_string(getpid()));
        fs::create_directories(m_folder);
        // Writes a CRLF file with an entry for another model, to prove that End adds a key and
        // keeps the existing ones.
        std::ofstream(m_folder / "ovalo.cfg", std::ios::binary) << "[Update]\r\nzp70 = V1.00\r\n";
        host.model = L"zp75";
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::wstring Config() const { return (m_folder / "ovalo.cfg").wstring(); }
    std::string ConfigBytes() const {
        std::ifstream file(m_folder / "ovalo.cfg", std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    NullPageHost host;
    CTransferRecord record;
    fs::path m_folder;
};

TEST_F(TransferRecordTest, SuccessRecordsTheVersionUnderTheModelOfTheStart) {
    record.Begin(host, L"V3.08");
    EXPECT_TRUE(host.busy);
    // End must use the model captured at Begin; the host's current model is empty here.
    host.model = L""; // a device check during the transfer lost the model
    EXPECT_TRUE(record.End(host, true, Config()));
    EXPECT_FALSE(host.busy);
    EXPECT_EQ(CProfile::GetString(Config(), L"Update", L"zp75", L""), L"V3.08");
    EXPECT_EQ(CProfile::GetString(Config(), L"Update", L"zp70", L""), L"V1.00");
}

TEST_F(TransferRecordTest, FailureOrAbandonRecordsNothingAndEndsBusy) {
    const std::string before = ConfigBytes();
    record.Begin(host, L"V3.08");
    // A failed transfer still returns true, because there was nothing to record.
    EXPECT_TRUE(record.End(host, false, Config())) << "nothing was to be recorded";
    EXPECT_FALSE(host.busy);

    record.Begin(host, L"V3.09");
    record.Abandon(host);
    EXPECT_FALSE(host.busy);
    // Neither the failure nor the abandon changed a single byte of the file.
    EXPECT_EQ(ConfigBytes(), before);
}

// A written package whose version cannot be recorded (no configuration file)
// is said so instead of passing as recorded.
TEST_F(TransferRecordTest, AVersionThatCannotBeRecordedIsReported) {
    fs::remove(m_folder / "ovalo.cfg");
    record.Begin(host, L"V3.08");
    // With the file gone, End reports failure rather than creating the file.
    EXPECT_FALSE(record.End(host, true, Config()));
    EXPECT_FALSE(host.busy);
    EXPECT_FALSE(fs::exists(m_folder / "ovalo.cfg")) << "the file is never created";
}

TEST(HostCatalogue, ListsWhatFitsTheHostsModelAndLanguage) {
    const fs::path folder =
        fs::path(testing::TempDir()) / ("host_catalogue_" + std::to_string(getpid()));
    fs::create_directories(folder);
    // File names carry the model, the version and a '#'-separated list of languages. Only the
    // first file matches both zp75 and FR.
    std::ofstream(folder / "zp75_V1_EN#FR_20200101.bin") << "1";
    std::ofstream(folder / "zp75_V2_EN_20200101.bin") << "1";
    std::ofstream(folder / "zp70_V3_FR_20200101.bin") << "1";

    NullPageHost host;
    host.model = L"zp75";
    host.languageCode = L"FR";
    const std::vector<CatalogueRow> rows = HostCatalogue(host, folder.wstring());
    // The folder is removed before the asserts, so a failing assert leaves no files behind.
    fs::remove_all(folder);

    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].version, L"V1");
}

} // namespace
