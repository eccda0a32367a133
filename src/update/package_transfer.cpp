/*
 * Reads a whole package file into memory, checks its part table with SplitPackage, and hands the
 * two pieces to WritePackage. The user gets an alert when the file cannot be read or split.
 */
#include "update/package_transfer.h"

#include <new>

#include "base/readfile.h"
#include "device/device_check.h"
#include "update/package_format.h"
#include "update/transfer_protocol.h"

std::optional<std::vector<std::uint8_t>> ReadPackageFile(const std::wstring& path) {
    std::unique_ptr<CReadFile> file = OpenReadFile(path);
    if (!file)
        return std::nullopt;
    const std::int64_t length = file->GetLength();
    std::vector<std::uint8_t> bytes;
    // A negative length, or one larger than a vector can hold, counts as unreadable instead of
    // being cut short by the size_t cast.
    if (length < 0 || static_cast<std::uint64_t>(length) > bytes.max_size())
        return std::nullopt;
    try {
        bytes.resize(static_cast<std::size_t>(length));
    } catch (const std::bad_alloc&) {
        return std::nullopt; // a 32-bit process cannot hold every file
    }
    // A short read fails the whole load, so a package is never split from partial bytes.
    if (file->ReadAt(0, bytes.data(), bytes.size()) != bytes.size())
        return std::nullopt;
    return bytes;
}

int TransferPackage(const TransferServices& services, const std::wstring& path, int row) {
    const std::optional<std::vector<std::uint8_t>> package = ReadPackageFile(path);
    if (!package) {
        services.alerts.Alert(kTextPackageUnreadable);
        return -1;
    }
    const PackageSplit split = SplitPackage(*package);
    if (split.check != PackageCheck::Ok) {
        services.alerts.Alert(kTextPackageInvalid);
        return -1;
    }
    // Without the USB device seen, this returns -1 with no alert of its own.
    if (g_nLinkMode != kLinkModeUsbSeen)
        return -1;

    const PackagePieces& pieces = split.pieces;
    // WritePackage takes the second piece from the bytes right after the first, which matches the
    // split: the second piece runs from the end of the first to the end of the file.
    if (WritePackage(services, package->data() + pieces.firstOffset, pieces.firstLength,
                     pieces.secondLength, row) < 0)
        return -1;
    // The row is shown at 100 percent with the written text only after WritePackage returned 0.
    services.progress.Progress(row, 100);
    services.progress.Status(row, kTextPackageWritten);
    return 0;
}
