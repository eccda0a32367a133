// The system's shell-link objects and the shortcut files saved from them.
#pragma once

#include "installer/registration.h"
#include "winui/com_ptr.h"
#include "winui/win32.h"

#include <shobjidl.h>

namespace installer {

class ShellLink {
  public:
    bool Create();
    void Set(const ShortcutFields& fields);
    void Release() { m_link.reset(); }
    IShellLinkW* get() const { return m_link.get(); }

  private:
    winui::ComPtr<IShellLinkW> m_link;
};

// Saves link as name in the special folder (below "Tavrin\OvaloZP75" when
// withSubfolder); false when the link cannot be saved at all.
bool SaveShortcut(int specialFolder, const ShellLink& link, const wchar_t* name,
                  bool withSubfolder);

} // namespace installer
