// Native writer for the tests and the fuzz target: plain files, the stored
// time as modification time; attributes have no native counterpart.
#include "installer/target_writer.h"

#include "installer/dos_time.h"

#include <cstdio>
#include <ctime>
#include <sys/stat.h>
#include <utime.h>

namespace installer {

namespace {

namespace fs = std::filesystem;

// Owns the open FILE; the destructor closes it only when Finish has not already done so.
class PosixFile : public EntryWriter::File {
  public:
    PosixFile(fs::path path, std::FILE* file) : m_path(std::move(path)), m_file(file) {}
    ~PosixFile() override {
        if (m_file)
            std::fclose(m_file);
    }
    bool Write(std::span<const uint8_t> bytes) override {
        return std::fwrite(bytes.data(), 1, bytes.size(), m_file) == bytes.size();
    }
    bool Finish(uint32_t dosDateTime, uint32_t) override {
        // Closing first flushes the remaining bytes, so no later write can change the modification
        // time set below.
        bool ok = std::fclose(m_file) == 0;
        m_file = nullptr;
        DosTime time = SplitDosDateTime(dosDateTime);
        std::tm local{};
        local.tm_year = time.year - 1900;
        local.tm_mon = time.month - 1;
        local.tm_mday = time.day;
        local.tm_hour = time.hour;
        local.tm_min = time.minute;
        local.tm_sec = time.second;
        // -1 lets mktime decide daylight saving for the stored local time; the result serves as
        // both access and modification time.
        local.tm_isdst = -1;
        utimbuf times{};
        times.actime = times.modtime = std::mktime(&local);
        return ok && utime(m_path.c_str(), &times) == 0;
    }

  private:
    fs::path m_path;
    std::FILE* m_file;
};

class PosixWriter : public EntryWriter {
  public:
    explicit PosixWriter(fs::path target) : m_target(std::move(target)) {}

    // Success means the folder exists afterwards, including when it already did, so the error code
    // itself is not needed.
    bool MakeFolder(const std::string& name) override {
        std::error_code error;
        fs::create_directories(m_target / name, error);
        return fs::is_directory(m_target / name, error);
    }

    std::unique_ptr<File> CreateEntryFile(const std::string& name) override {
        fs::path path = m_target / name;
        std::error_code error;
        // Parents are made first because an entry may arrive without its folder entry; a failure
        // here shows up as fopen failing.
        fs::create_directories(path.parent_path(), error);
        // "wb" truncates an existing file.
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file)
            return nullptr;
        return std::make_unique<PosixFile>(path, file);
    }

  private:
    fs::path m_target;
};

} // namespace

std::unique_ptr<EntryWriter> MakeTargetWriter(const std::filesystem::path& target) {
    return std::make_unique<PosixWriter>(target);
}

} // namespace installer
