/*
 * Holds the installed message sink; MessageSink falls back to the platform default while none is
 * set.
 */
#include "app/message_sink.h"

namespace {
IMessageSink* g_pMessageSink = nullptr;
}

IMessageSink& MessageSink() {
    return g_pMessageSink ? *g_pMessageSink : DefaultMessageSink();
}

void SetMessageSink(IMessageSink* sink) {
    g_pMessageSink = sink;
}
