// The password the installed skin files are locked with. A setting of ours:
// the skin maker and the settings page take it from here, so that they agree.
#pragma once

inline constexpr char kDefaultSkinPassword[] = "q7v";
inline constexpr wchar_t kDefaultSkinPasswordWide[] = L"q7v";
