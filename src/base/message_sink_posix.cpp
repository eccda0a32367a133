#include "base/message_sink.h"

namespace {
// The native build has no one to show a box to.
class CSilentSink : public IMessageSink {
  public:
    void Show(const std::wstring&) override {}
};
} // namespace

IMessageSink& DefaultMessageSink() {
    static CSilentSink sink;
    return sink;
}
