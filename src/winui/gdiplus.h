// GDI+ for the project: the headers, a session owner, and PNG resources.
#pragma once

#include "winui/win32.h"

#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
} // namespace Gdiplus
// GDI+ needs the OLE types, which the lean Windows headers leave out.
#include <ole2.h>
// (keep after ole2.h)
#include <gdiplus.h>

#include <memory>

namespace winui {

// GdiplusStartup ... GdiplusShutdown.
class GdiplusSession {
  public:
    GdiplusSession() = default;
    ~GdiplusSession() { Stop(); }
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

    bool Start();
    void Stop();
    bool Started() const { return m_token != 0; }

  private:
    ULONG_PTR m_token = 0;
};

// Decodes a resource of type "PNG" from the program file; null when it is
// missing or cannot be decoded.
std::unique_ptr<Gdiplus::Bitmap> LoadPngResource(UINT id);

} // namespace winui
