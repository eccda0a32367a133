/*
 * Keeps the sink in use, falling back to the platform's own while none is installed, and the
 * caption of the platform's boxes, which is read and written under a lock.
 */
#include "base/message_sink.h"

#include <mutex>

namespace {
IMessageSink* g_pMessageSink = nullptr;

std::mutex g_captionLock;
std::wstring g_caption;
} // namespace

IMessageSink& MessageSink() {
    return g_pMessageSink ? *g_pMessageSink : DefaultMessageSink();
}

void SetMessageSink(IMessageSink* sink) {
    g_pMessageSink = sink;
}

void SetMessageCaption(const std::wstring& caption) {
    std::lock_guard lock(g_captionLock);
    g_caption = caption;
}

std::wstring MessageCaption() {
    std::lock_guard lock(g_captionLock);
    return g_caption;
}
