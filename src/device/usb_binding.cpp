/*
 * Reference-counts the links to the USB library under m_lock. The first Acquire loads the library
 * and resolves both functions, later ones only count and copy the cached pointers, and the last
 * Release frees the library.
 */
#include "device/usb_library.h"

std::optional<UsbFunctions> CUsbBinding::Acquire() {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_openLinks == 0) {
        m_module = m_loader.Load(kUsbLibraryName);
        if (!m_module)
            return std::nullopt;
        m_functions.read = m_loader.Resolve(m_module, kUsbReadExport);
        // The write export is looked up only when the read export resolved.
        m_functions.write =
            m_functions.read ? m_loader.Resolve(m_module, kUsbWriteExport) : nullptr;
        if (!m_functions.read || !m_functions.write) {
            // No link holds the library, so it must not stay loaded.
            m_loader.Free(m_module);
            m_module = nullptr;
            m_functions = {};
            return std::nullopt;
        }
    }
    ++m_openLinks;
    return m_functions;
}

void CUsbBinding::Release() {
    std::lock_guard<std::mutex> guard(m_lock);
    // A Release at count zero is ignored rather than driving the count negative.
    if (m_openLinks == 0 || --m_openLinks > 0)
        return;
    m_loader.Free(m_module);
    m_module = nullptr;
    m_functions = {};
}
