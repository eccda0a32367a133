/*
 * Builds the driver file paths. The source folder comes from the bitness and from a letter folder
 * picked by the Windows major.minor version. A build-numbered subfolder is preferred when its file
 * exists as a plain archive file. The targets lie under the Windows folder. File attributes come
 * from the caller's function, not from the file system directly.
 */
#include "installer/driver_paths.h"

namespace installer {

namespace {

const wchar_t* LetterFolder(unsigned major, unsigned minor) {
    if (major == 5 && minor == 1)
        return L"E\\";
    if (major == 6 && minor == 1)
        return L"A\\";
    if (major == 6 && minor == 2)
        return L"B\\";
    if (major == 6 && minor == 3)
        return L"D\\";
    if (major == 10)
        return L"C\\";
    // Unlisted versions, a failed query (0.0) among them, get no letter folder, so files come
    // straight from the bitness folder.
    return L"";
}

} // namespace

std::wstring DriverSourceFolder(const std::wstring& root, const WindowsRelease& release) {
    // Example: root C:\X\, 64-bit, version 6.1 gives C:\X\OvaloZP75\x32\2\A\.
    return root + L"OvaloZP75\\x32\\" + (release.is64Bit ? L"2\\" : L"1\\") +
           LetterFolder(release.major, release.minor);
}

std::vector<FileCopy> PlanDriverCopies(const std::wstring& root, const std::wstring& windowsFolder,
                                       const WindowsRelease& release,
                                       const AttributesOf& attributesOf) {
    const std::wstring folder = DriverSourceFolder(root, release);
    const std::wstring driverTarget = windowsFolder + L"\\system32\\drivers\\usbser.sys";
    const std::wstring infTarget = windowsFolder + L"\\inf\\mdmcpq.inf";

    auto source = [&](const wchar_t* file) {
        if (release.build != 0) {
            std::wstring specific = folder + std::to_wstring(release.build) + L"\\" + file;
            // An exact match with 0x20 is needed: a missing file (INVALID_FILE_ATTRIBUTES) or one
            // with any other bit set falls back to the letter folder's file.
            if (attributesOf(specific) == kArchiveAttribute)
                return specific;
        }
        return folder + file;
    };
    return {{source(L"4931.SYS"), driverTarget}, {source(L"5931.INF"), infTarget}};
}

std::wstring DriverPackagePath(const std::wstring& root, bool is64Bit) {
    return root + (is64Bit ? L"OvaloZP75\\driver\\hxUSBDrv(x64).exe"
                           : L"OvaloZP75\\driver\\hxUSBDrv(x86).exe");
}

} // namespace installer
