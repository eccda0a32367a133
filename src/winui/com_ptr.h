// A move-only owner of one COM interface reference.
#pragma once

#include <utility>

namespace winui {

template <class Interface> class ComPtr {
  public:
    ComPtr() = default;
    ~ComPtr() { reset(); }
    ComPtr(ComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) {
            reset();
            m_p = std::exchange(other.m_p, nullptr);
        }
        return *this;
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;

    Interface* get() const { return m_p; }
    Interface* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // For a call that hands out a new reference; what was held is released first.
    Interface** put() {
        reset();
        return &m_p;
    }
    void reset() {
        if (m_p)
            std::exchange(m_p, nullptr)->Release();
    }

  private:
    Interface* m_p = nullptr;
};

} // namespace winui
