// Reads shortcut targets through the system's shell-link objects. COM must be
// initialised on the calling thread.
#pragma once

#include "uninstall/uninstaller/shortcut_removal.h"

class ShellLinkReader : public ShortcutReader {
  public:
    std::optional<std::wstring> Target(const std::wstring& shortcut) override;
};
