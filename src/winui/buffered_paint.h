// Drawing off screen and copying the result in one piece, so that a window
// whose background is drawn in layers does not flicker.
#pragma once

#include "winui/handles.h"

namespace winui {

// Calls draw(memoryDc) on a bitmap of the client size, then copies it to dc.
// False when the memory bitmap cannot be had; nothing is drawn then.
template <class Draw> bool PaintBuffered(HDC dc, const RECT& client, Draw&& draw) {
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    UniqueDc memory(::CreateCompatibleDC(dc));
    UniqueBitmap bitmap(::CreateCompatibleBitmap(dc, width, height));
    if (!memory || !bitmap)
        return false;
    ScopedSelect select(memory.get(), bitmap.get());
    draw(memory.get());
    ::BitBlt(dc, 0, 0, width, height, memory.get(), 0, 0, SRCCOPY);
    return true;
}

} // namespace winui
