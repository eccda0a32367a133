// The code-page object of the main program: built before WinMain, it reads
// the Language key of the configuration in the program folder and settles
// the interface language for the whole run.
#pragma once

class CCodePage {
  public:
    CCodePage();
    virtual ~CCodePage() = default;
};
