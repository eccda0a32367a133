/*
 * Construction reads the Language setting from the program folder's configuration and settles the
 * interface language.
 */
#include "app/codepage_instance.h"

#include "base/programfolder.h"
#include "config/config_names.h"
#include "textlib/codepage.h"

CCodePage::CCodePage() {
    SettleInterfaceLanguage(ReadLanguageSetting(GetProgramFolder() + kConfigFile));
}
