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

#include <future>
#include <map>
#include <memory>
#include <vector>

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

// PNG resources decoded on a thread of their own from construction on, so
// that the decoding overlaps what the caller does meanwhile. Needs a started
// GDI+ session.
class PngPreload {
  public:
    explicit PngPreload(std::vector<UINT> ids);
    PngPreload(const PngPreload&) = delete;
    PngPreload& operator=(const PngPreload&) = delete;

    // Waits for the decoding and hands the image over; null when the resource
    // is missing, was not asked for or was taken already.
    std::unique_ptr<Gdiplus::Bitmap> Take(UINT id);

  private:
    using Images = std::map<UINT, std::unique_ptr<Gdiplus::Bitmap>>;
    std::future<Images> m_pending;
    Images m_images;
};

} // namespace winui
