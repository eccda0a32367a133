/*
 * Binds the portable TransferPackage to Windows for one call: a CUsbLink, the system clock, a
 * progress sink that sends messages to the package list, and an alert sink that shows message
 * boxes. All of them live on the worker's stack. Each sink call is a SendMessageW or a
 * MessageBoxW, so the worker waits until the list has handled the message or the user has closed
 * the box.
 */
#include "update/package_transfer_win.h"

#include "base/message_sink.h"
#include "controls/prolist_messages.h"
#include "textlib/textlookup.h"
#include "update/package_transfer.h"
#include "update/status_format.h"
#include "update/transfer_clock_win.h"

namespace {

// Forwards row progress and status texts to the list as UM_LIST_PROGRESS and UM_LIST_STATUS
// messages, with the row in WPARAM.
class CListProgressSink : public IProgressSink {
  public:
    explicit CListProgressSink(HWND list) : m_list(list) {}

    void Progress(int row, int percent) override {
        // The percentage travels in LPARAM, as a plain number.
        SendMessageW(m_list, UM_LIST_PROGRESS, static_cast<WPARAM>(row), percent);
    }
    void Status(int row, TextNumber text) override { SendStatus(row, StdText(text)); }
    void PercentStatus(int row, int percent, TextNumber label) override {
        SendStatus(row, FormatPercentStatus(percent, StdText(label)));
    }

  private:
    // The list copies the text before SendMessage returns.
    void SendStatus(int row, const std::wstring& text) {
        // The LPARAM points at a string on this stack frame, so the message has to be sent, not
        // posted: a posted message could reach the list after the string is gone.
        SendMessageW(m_list, UM_LIST_STATUS, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&text));
    }

    HWND m_list;
};

// Owned by the main window: an unowned box falls behind it after a minimise
// and restore, while the row stays ticked and the busy flag set.
class CMessageBoxAlerts : public IAlertSink {
  public:
    explicit CMessageBoxAlerts(HWND owner) : m_owner(owner) {}

    void Alert(TextNumber text) override { Show(StdText(text)); }
    void RefusalAlert(int detail) override {
        // Joins the two looked-up texts and the detail code: detail 7 gives the refused text, a
        // tab, the detail label and " : 7".
        Show(FormatRefusalMessage(StdText(kTextFrameRefused), StdText(kTextRefusalDetail), detail));
    }

  private:
    void Show(const std::wstring& text) {
        ::MessageBoxW(m_owner, text.c_str(), MessageCaption().c_str(), MB_OK);
    }

    HWND m_owner;
};

} // namespace

// The link, the sinks and the services are destroyed when this returns, so TransferPackage must
// not keep references to them beyond the call.
int TransferPackage(HWND list, const std::wstring& path, int row, HWND owner) {
    CUsbLink link;
    CListProgressSink progress(list);
    CMessageBoxAlerts alerts(owner);
    const TransferServices services{link, SystemTransferClock(), progress, alerts};
    return TransferPackage(services, path, row);
}
