/*
 * Reads item text, column headings and cell rectangles from a list-view control in another
 * process, and sets item state on it. Each call builds a CRemoteBlock, which opens the owner's
 * process and commits memory there. The call writes the request structure into that memory and
 * sends the message with the remote address as lParam. It reads the answer back before the
 * destructor frees the block. AskForText places the text buffer right behind the structure, so one
 * block serves both.
 */
#include "remote_listview.h"

#include "winui/handles.h"

#include <vector>

namespace {

constexpr int kTextCapacity = 4096;

// A block of the list owner's memory: a structure followed by a text buffer.
class CRemoteBlock {
  public:
    // If the process cannot be opened or the allocation fails, m_base stays null, and every later
    // Write, Read or ReadText reports failure or returns empty text.
    CRemoteBlock(HWND wnd, size_t size) {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(wnd, &pid);
        m_process.reset(
            ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid));
        if (m_process)
            m_base = static_cast<BYTE*>(
                ::VirtualAllocEx(m_process.get(), nullptr, size, MEM_COMMIT, PAGE_READWRITE));
    }
    ~CRemoteBlock() {
        if (m_base)
            ::VirtualFreeEx(m_process.get(), m_base, 0, MEM_RELEASE);
    }
    // A copy would release the same remote memory a second time.
    CRemoteBlock(const CRemoteBlock&) = delete;
    CRemoteBlock& operator=(const CRemoteBlock&) = delete;

    BYTE* Base() const { return m_base; }
    // Leaves the memory to the owner, which may still read it after a time-out.
    void Abandon() { m_base = nullptr; }
    bool Write(const void* data, size_t size) const {
        return m_base && ::WriteProcessMemory(m_process.get(), m_base, data, size, nullptr);
    }
    bool Read(void* data, size_t size) const {
        return m_base && ::ReadProcessMemory(m_process.get(), m_base, data, size, nullptr);
    }
    std::wstring ReadText(size_t offset) const {
        // The vector holds one zero element more than is read, so the string ends after at most
        // kTextCapacity characters even when the owner leaves no terminator.
        std::vector<wchar_t> text(kTextCapacity + 1, L'\0');
        if (!m_base || !::ReadProcessMemory(m_process.get(), m_base + offset, text.data(),
                                            kTextCapacity * sizeof(wchar_t), nullptr))
            return {};
        return text.data();
    }

  private:
    winui::UniqueKernelHandle m_process;
    BYTE* m_base = nullptr;
};

// Sends msg with a copy of the structure in the owner's memory, its text
// pointer aimed at the buffer behind it, and returns that buffer's text.
template <class Struct> std::wstring AskForText(HWND list, UINT msg, WPARAM wp, Struct request) {
    CRemoteBlock block(list, sizeof(Struct) + (kTextCapacity + 1) * sizeof(wchar_t));
    if (!block.Base())
        return {};
    // The text buffer starts at offset sizeof(Struct), inside the block sized above. This address
    // means something only in the owner's process.
    request.pszText = reinterpret_cast<wchar_t*>(block.Base() + sizeof(Struct));
    request.cchTextMax = kTextCapacity;
    if (!block.Write(&request, sizeof request))
        return {};
    ::SendMessageW(list, msg, wp, reinterpret_cast<LPARAM>(block.Base()));
    // The reply of SendMessageW is not checked. Pages committed by VirtualAllocEx start zeroed, so
    // a list that wrote nothing yields empty text.
    return block.ReadText(sizeof(Struct));
}

} // namespace

std::wstring RemoteListItemText(HWND list, int row, int column) {
    LVITEMW item{};
    item.iSubItem = column;
    return AskForText(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), item);
}

std::wstring RemoteListColumnHeading(HWND list, int column) {
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT;
    return AskForText(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column), col);
}

RECT RemoteListSubItemRect(HWND list, int row, int column) {
    // The message reads its inputs from the rectangle itself: the portion flag in left and the
    // column in top. The list then overwrites all four fields with the result.
    RECT rc{LVIR_BOUNDS, column, 0, 0};
    CRemoteBlock block(list, sizeof rc);
    if (!block.Write(&rc, sizeof rc) ||
        !::SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(block.Base())) ||
        !block.Read(&rc, sizeof rc))
        return RECT{};
    return rc;
}

bool RemoteListSetItemState(HWND list, int row, UINT state, UINT mask, DWORD waitMs) {
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    CRemoteBlock block(list, sizeof item);
    if (!block.Write(&item, sizeof item))
        return false;
    DWORD_PTR result = 0;
    // On time-out or failure the block is left allocated, because the list may still handle the
    // queued message later and write into it.
    if (!::SendMessageTimeoutW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                               reinterpret_cast<LPARAM>(block.Base()), SMTO_NORMAL, waitMs,
                               &result))
        block.Abandon(); // still queued or inside a modal loop of the owner
    return true;
}
