/*
 * Manages GDI+ and turns PNG resources into bitmaps. GdiplusSession holds the startup token
 * between Start and Stop. LoadPngResource copies the resource bytes into global memory, which a
 * stream then owns, and decodes the bitmap from that stream. PngPreload runs these loads as one
 * task started at construction, and the first Take collects the whole result.
 */
#include "winui/gdiplus.h"

#include "winui/com_ptr.h"

#include <cstring>

namespace winui {

bool GdiplusSession::Start() {
    // An already started session returns true without a second startup.
    if (m_token)
        return true;
    Gdiplus::GdiplusStartupInput input; // version 1, no callback, no suppression
    return Gdiplus::GdiplusStartup(&m_token, &input, nullptr) == Gdiplus::Ok;
}

void GdiplusSession::Stop() {
    if (m_token) {
        Gdiplus::GdiplusShutdown(m_token);
        // The token is cleared so that a second Stop does nothing and Start can start again.
        m_token = 0;
    }
}

std::unique_ptr<Gdiplus::Bitmap> LoadPngResource(UINT id) {
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC info = ::FindResourceW(module, MAKEINTRESOURCEW(id), L"PNG");
    if (!info)
        return nullptr;
    DWORD size = ::SizeofResource(module, info);
    HGLOBAL loaded = ::LoadResource(module, info);
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    // An empty resource counts as missing.
    if (!bytes || size == 0)
        return nullptr;

    // GDI+ decodes from a stream; the stream owns the global copy.
    HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (!copy)
        return nullptr;
    void* target = ::GlobalLock(copy);
    if (!target) {
        ::GlobalFree(copy);
        return nullptr;
    }
    std::memcpy(target, bytes, size);
    ::GlobalUnlock(copy);
    ComPtr<IStream> stream;
    // With TRUE the stream frees the copy when it is released; if the stream cannot be made, the
    // copy is still ours and is freed here.
    if (FAILED(::CreateStreamOnHGlobal(copy, TRUE, stream.put()))) {
        ::GlobalFree(copy);
        return nullptr;
    }
    // A bitmap whose status is not Ok is dropped, so the caller only ever sees null or a usable
    // image.
    std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromStream(stream.get()));
    if (bitmap && bitmap->GetLastStatus() != Gdiplus::Ok)
        bitmap.reset();
    return bitmap;
}

// Decoded on the caller's thread at the first Take where no thread can start.
PngPreload::PngPreload(std::vector<UINT> ids)
    : m_pending(std::async(std::launch::async | std::launch::deferred, [ids = std::move(ids)] {
          Images images;
          for (UINT id : ids)
              images[id] = LoadPngResource(id);
          return images;
      })) {}

std::unique_ptr<Gdiplus::Bitmap> PngPreload::Take(UINT id) {
    // get() can be called only once; it leaves the future invalid, so later calls use m_images
    // alone, and an exception from the decoding comes out of this first Take.
    if (m_pending.valid())
        m_images = m_pending.get();
    const auto found = m_images.find(id);
    // Moving the image out leaves null in the map, so a second Take of the same id returns null.
    return found == m_images.end() ? nullptr : std::move(found->second);
}

} // namespace winui
