// A page of the main window: a page dialog that knows its host and is told
// of the events that concern every page. The host creates each page with
// itself as host and calls these virtuals; a page overrides what it needs.
#pragma once

#include "pagehost/page_host.h"
#include "winui/font.h"
#include "winui/page.h"

class CHostedPage : public CPageDialog {
  public:
    CHostedPage(UINT templateId, IPageHost& host) : CPageDialog(templateId), m_host(host) {}

    // The device check has settled the device state and the model key.
    virtual void OnDeviceStateChanged() {}
    // A language (Language index) has been chosen on the settings page; the
    // interface texts stay as they are until the program starts again.
    virtual void OnLanguageChanged(int /*language*/) {}
    // The page has become the shown page (true) or stopped being it (false).
    virtual void OnShown(bool /*shown*/) {}

  protected:
    IPageHost& Host() const { return m_host; }
    // The shared font's handle, or null where the host has none (tests).
    HFONT SharedFontHandle(SharedFont font) const {
        const CFont* shared = m_host.Font(font);
        return shared ? shared->GetSafeHandle() : nullptr;
    }

  private:
    IPageHost& m_host;
};
