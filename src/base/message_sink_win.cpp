#include "base/message_sink.h"

#include <windows.h>

namespace {
// A plain OK box captioned with the program's name; an empty caption leaves
// the user guessing who speaks.
class CMessageBoxSink : public IMessageSink {
  public:
    void Show(const std::wstring& text) override {
        MessageBoxW(nullptr, text.c_str(), MessageCaption().c_str(), MB_OK);
    }
};
} // namespace

IMessageSink& DefaultMessageSink() {
    static CMessageBoxSink sink;
    return sink;
}
