/*
 * Reads the Language key of the Setting section, 0 when absent.
 */
#include "config/config_names.h"

#include "config/profile.h"

int ReadLanguageSetting(const std::wstring& file) {
    return CProfile::GetInt(file, kSettingSection, kLanguageKey, 0);
}
