// The manual page: the documents of the manual folder.
#pragma once

#include "winui/page.h"

class CMannualPage : public CPageDialog {
  public:
    enum { IDD = 131 };
    CMannualPage() : CPageDialog(IDD) {}
};
