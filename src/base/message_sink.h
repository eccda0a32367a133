// Where plain message boxes go: a fixed-text box with an OK button on Windows,
// nothing in the native build. Tests install a sink that records the texts.
#pragma once

#include <string>

class IMessageSink {
  public:
    virtual ~IMessageSink() = default;
    virtual void Show(const std::wstring& text) = 0;
};

// The platform's own sink.
IMessageSink& DefaultMessageSink();

// The sink in use; SetMessageSink(nullptr) returns to the platform's own.
IMessageSink& MessageSink();
void SetMessageSink(IMessageSink* sink);

// The caption of the platform's boxes: the program's name, set once at start
// by each program (as framework message boxes carry the application's name).
// Empty until set.
void SetMessageCaption(const std::wstring& caption);
std::wstring MessageCaption();
