// What a page may ask of the window that hosts it. The main window implements
// it; tests and benchmarks use NullPageHost. Pages never see the main window
// or the application object, only this.
#pragma once

#include <string>

class CFont;
class CWnd;

enum class SharedFont { Bold16, Bold20, BoldItalic20 };

class IPageHost {
  public:
    virtual ~IPageHost() = default;

    // The hidden status line of the main window.
    virtual void SetStatusText(const std::wstring& text) = 0;
    // Set while a package transfer runs.
    virtual bool IsBusy() const = 0;
    virtual void SetBusy(bool busy) = 0;
    // The identified handheld's model key ("zp75"), empty when none is known.
    virtual std::wstring ModelKey() const = 0;
    virtual void SetModelKey(const std::wstring& model) = 0;
    virtual bool DeviceConnected() const = 0;
    // Interface language index (0-10) and its two-letter code.
    virtual int LanguageIndex() const = 0;
    virtual std::wstring LanguageCode() const = 0;
    // Created at start-up; null in tests.
    virtual const CFont* Font(SharedFont font) const = 0;
    virtual void SetLabelBackground() = 0;
    // Hands a language chosen on the settings page to every page (the search
    // page loads its trouble-code list).
    virtual void LoadTroubleCodes(int language) = 0;
    // Owner for message boxes that must stay in front of the main window.
    virtual CWnd* OwnerWindow() const = 0;
    // Closes the main window and so ends the program.
    virtual void CloseMainWindow() = 0;
};

// Does nothing and remembers what it was told, for tests and benchmarks.
class NullPageHost : public IPageHost {
  public:
    void SetStatusText(const std::wstring& text) override { status = text; }
    bool IsBusy() const override { return busy; }
    void SetBusy(bool value) override { busy = value; }
    std::wstring ModelKey() const override { return model; }
    void SetModelKey(const std::wstring& value) override { model = value; }
    bool DeviceConnected() const override { return connected; }
    int LanguageIndex() const override { return language; }
    std::wstring LanguageCode() const override { return languageCode; }
    const CFont* Font(SharedFont) const override { return nullptr; }
    void SetLabelBackground() override {}
    void LoadTroubleCodes(int value) override { loadedLanguage = value; }
    CWnd* OwnerWindow() const override { return nullptr; }
    void CloseMainWindow() override { closed = true; }

    std::wstring status;
    bool busy = false;
    std::wstring model;
    bool connected = false;
    int language = 0;
    std::wstring languageCode = L"EN";
    int loadedLanguage = -1;
    bool closed = false;
};
