#include "app/message_sink.h"

#include <windows.h>

namespace {
class CMessageBoxSink : public IMessageSink {
  public:
    void Show(const std::wstring& text) override { MessageBoxW(nullptr, text.c_str(), L"", MB_OK); }
};
} // namespace

IMessageSink& DefaultMessageSink() {
    static CMessageBoxSink sink;
    return sink;
}
