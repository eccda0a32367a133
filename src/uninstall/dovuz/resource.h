/*
 * Resource numbers of the helper's icon and of its dialog template.
 */
#pragma once

#define IDR_MAINFRAME 128
#define IDD_DOVUZ_DIALOG 102
