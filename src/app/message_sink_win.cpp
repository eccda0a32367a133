#include "app/message_sink.h"

#include <windows.h>

namespace {
// A plain OK box captioned with the program's name, as framework message
// boxes are; an empty caption leaves the user guessing who speaks.
class CMessageBoxSink : public IMessageSink {
  public:
    void Show(const std::wstring& text) override {
        MessageBoxW(nullptr, text.c_str(), L"OvaloHD", MB_OK);
    }
};
} // namespace

IMessageSink& DefaultMessageSink() {
    static CMessageBoxSink sink;
    return sink;
}
