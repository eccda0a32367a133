#include "app/codepage_instance.h"

// Constructed during static initialisation, so the interface language is
// settled before the application object or any window exists.
CCodePage g_CodePage;
