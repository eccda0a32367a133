// Dialog base: created from a resource template, modal (with its own message
// loop, so that PreTranslateMessage sees every message first) or as a child.
// One static procedure binds the object on WM_INITDIALOG and dispatches to
// OnMessage, whose default switch calls the small virtual handlers.
#pragma once

#include "winui/wnd.h"

#include <optional>

class CDialog : public CWnd {
  public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    INT_PTR DoModal();
    // Creates the dialog as a child (or modeless) window of parent.
    bool Create(UINT templateId, CWnd* parent);
    void EndDialog(INT_PTR result);
    UINT TemplateId() const { return m_nIDTemplate; }

    bool PreTranslateMessage(MSG* msg) override;

  protected:
    virtual BOOL OnInitDialog() { return TRUE; }
    virtual void DoDataExchange() {}
    virtual void OnOK();
    virtual void OnCancel();

    // Returns the message's result when handled; nullopt passes it to the
    // default dialog handling.
    virtual std::optional<LRESULT> OnMessage(UINT msg, WPARAM wp, LPARAM lp);

    virtual bool OnCommand(WORD id, WORD code, HWND control);
    virtual std::optional<LRESULT> OnNotify(NMHDR*) { return std::nullopt; }
    virtual void OnSize(UINT, int, int) {}
    virtual bool OnPaint() { return false; }
    virtual bool OnEraseBkgnd(HDC) { return false; }
    virtual void OnTimer(UINT_PTR) {}
    virtual bool OnLButtonDown(UINT, POINT) { return false; }
    virtual bool OnClose() { return false; }
    virtual void OnDestroy() {}

    // Minimised, a dialog shows its icon centred on the icon background. For
    // OnPaint: false, and nothing painted, while the window is not minimised.
    bool PaintMinimisedIcon(HICON icon);

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

  private:
    static INT_PTR CALLBACK DialogProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
    bool PumpMessage(MSG& msg);

    bool m_bModal = false;
    bool m_bEnded = false;
    INT_PTR m_nResult = IDCANCEL;
};
