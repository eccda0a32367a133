/*
 * Runs the payload extraction off the UI thread. StartExtractionThread hands a heap ExtractionJob
 * to the new thread. The thread loads the ZIP resource, makes a writer for the target and calls
 * ExtractPayload. Its listener turns each report into a copy code posted to the dialog. Posting
 * returns at once, so the worker never waits on the UI thread.
 */
#include "installer/extraction_thread_win.h"

#include "installer/extraction.h"
#include "installer/installcopydlg_win.h"
#include "installer/resource.h"
#include "installer/target_writer.h"

#include <memory>

namespace installer {

namespace {

struct ExtractionJob {
    HWND window;
    UINT message;
    std::wstring target;
};

class PostingListener : public ExtractionListener {
  public:
    PostingListener(HWND window, UINT message) : m_window(window), m_message(message) {}
    void Opened(int step) override { Post(kCopyOpened, step); }
    void EntryDone() override { Post(kCopyEntryDone, 0); }
    void AllDone(int position) override { Post(kCopyAllDone, position); }
    void Ending() override { Post(kCopyEnding, 0); }
    void Failed() override { Post(kCopyFailed, 0); }

  private:
    // The post's result is not checked, so a post that fails is simply lost.
    void Post(WPARAM code, LPARAM value) { ::PostMessageW(m_window, m_message, code, value); }
    HWND m_window;
    UINT m_message;
};

DWORD WINAPI ExtractionMain(void* parameter) {
    // The job is ours from here on.
    std::unique_ptr<ExtractionJob> job(static_cast<ExtractionJob*>(parameter));
    PostingListener listener(job->window, job->message);
    // The span points into the loaded module image, so it stays valid for the whole thread.
    std::span<const uint8_t> payload = PayloadResource();
    std::unique_ptr<EntryWriter> writer = MakeTargetWriter(job->target);
    ExtractPayload(payload.data(), payload.size(), *writer, listener);
    return 0;
}

} // namespace

std::span<const uint8_t> PayloadResource() {
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(IDR_PAYLOAD), L"ZIP");
    if (!found)
        return {};
    HGLOBAL loaded = ::LoadResource(module, found);
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    if (!data)
        return {};
    // Data from LockResource needs no unlocking or freeing; SizeofResource gives its byte count.
    return {static_cast<const uint8_t*>(data), ::SizeofResource(module, found)};
}

bool StartExtractionThread(HWND window, UINT message, const std::wstring& target) {
    auto job = std::make_unique<ExtractionJob>(ExtractionJob{window, message, target});
    // Only the raw pointer goes to the thread; job still owns it until CreateThread has succeeded.
    HANDLE thread = ::CreateThread(nullptr, 0, ExtractionMain, job.get(), 0, nullptr);
    if (!thread)
        return false;
    // Released only after success, so a failed start frees the job here while a started thread
    // frees it in ExtractionMain. The handle is closed at once, as nothing waits for the thread.
    job.release();
    ::CloseHandle(thread);
    return true;
}

} // namespace installer
