// Which copies of the USB serial driver and its information file the
// installer puts into the Windows folder, by Windows release and bitness.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace installer {

struct WindowsRelease {
    bool is64Bit = false;
    unsigned major = 0, minor = 0; // 0 when the query failed
    unsigned build = 0;            // 0 when the query failed
};

struct FileCopy {
    std::wstring source;
    std::wstring target;
    bool operator==(const FileCopy&) const = default;
};

// The folder below the installation root that holds the copies for this
// release: "OvaloZP75\x32\" + bitness folder + letter folder (if any).
std::wstring DriverSourceFolder(const std::wstring& root, const WindowsRelease& release);

// Attributes of a file as GetFileAttributesW reports them.
using AttributesOf = std::function<uint32_t(const std::wstring& path)>;
constexpr uint32_t kArchiveAttribute = 0x20;

// The two copies (driver, information file), in this order. A build-specific
// file is used only when its attributes are exactly the archive attribute
// (as every extracted file's are); otherwise the letter folder's own file.
std::vector<FileCopy> PlanDriverCopies(const std::wstring& root, const std::wstring& windowsFolder,
                                       const WindowsRelease& release,
                                       const AttributesOf& attributesOf);

// The driver package installer that matches the bitness.
std::wstring DriverPackagePath(const std::wstring& root, bool is64Bit);

} // namespace installer
