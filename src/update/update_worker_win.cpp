/*
 * Runs one package transfer on its own thread. StartUpdateWorker hands a heap UpdateJob to
 * CreateThread. UpdateWorker then marks the row, calls TransferPackage, reports done or failed and
 * unticks the row, all by SendMessageW to the list.
 */
#include "update/update_worker_win.h"

#include "controls/prolist_messages.h"
#include "update/package_transfer_win.h"

#include <memory>

namespace {

// Handed to the worker, which owns it from the start.
struct UpdateJob {
    HWND list;
    int row;
    std::wstring path;
    HWND owner;
};

DWORD WINAPI UpdateWorker(void* parameter) {
    // The unique_ptr frees the job right after its fields are copied, whatever the worker does
    // afterwards.
    const UpdateJob job = *std::unique_ptr<UpdateJob>(static_cast<UpdateJob*>(parameter));
    const auto row = static_cast<LPARAM>(job.row);
    ::SendMessageW(job.list, UM_LIST_MARK, 0, row);
    const int result = TransferPackage(job.list, job.path, job.row, job.owner);
    ::SendMessageW(job.list, result < 0 ? UM_LIST_FAILED : UM_LIST_DONE, 0, 0);
    ::SendMessageW(job.list, UM_LIST_UNCHECK, 0, row);
    return 0;
}

} // namespace

bool StartUpdateWorker(HWND list, int row, const std::wstring& path, HWND owner) {
    auto job = std::make_unique<UpdateJob>(UpdateJob{list, row, path, owner});
    HANDLE thread = ::CreateThread(nullptr, 0, UpdateWorker, job.get(), 0, nullptr);
    if (!thread)
        return false;
    // The thread takes ownership only once it exists; when CreateThread fails, the unique_ptr
    // still frees the job.
    job.release();
    ::CloseHandle(thread);
    return true;
}
