// Byte-string value type: a handle to a shared, reference-counted buffer with
// copy on write. Carries text identifiers, text-library fields and device frames.
#pragma once

#include <cstdint>

class CBinary {
  public:
    // Result codes of the operations that can fail.
    static constexpr std::int16_t kOk = 0;
    static constexpr std::int16_t kOutOfMemory = -2;
    static constexpr std::int16_t kInvalidArgument = -3;
    static constexpr std::int16_t kNoData = -7;
    static constexpr int kMaxSize = 32767;

    // The shared buffer record. Sizes are signed 16-bit so one value holds at
    // most kMaxSize bytes.
    struct DATA {
        unsigned char* pBytes;
        std::int16_t nSize;
        std::int16_t nCapacity;
        std::int16_t nGrowBy;
        std::int16_t nRefs;
    };

    CBinary() = default;
    // Lengths and positions are taken as int so that an oversized argument is
    // refused instead of silently wrapping to a small 16-bit number.
    CBinary(const void* pBytes, int nLength);
    CBinary(const CBinary& other);
    CBinary(CBinary&& other) noexcept;
    virtual ~CBinary();
    CBinary& operator=(CBinary other) noexcept;

    std::int16_t GetSize() const { return m_pData ? m_pData->nSize : 0; }
    std::int16_t GetCapacity() const { return m_pData ? m_pData->nCapacity : 0; }
    // Null for the empty value.
    const unsigned char* GetBuffer() const { return m_pData ? m_pData->pBytes : nullptr; }

    // 0 when the position holds no byte.
    unsigned char GetAt(int iPosition) const;
    unsigned char operator[](int iPosition) const { return GetAt(iPosition); }
    std::int16_t SetAt(int iPosition, unsigned char byte);

    std::int16_t Append(const void* pBytes, int nLength);
    std::int16_t Append(unsigned char byte);
    std::int16_t Append(CBinary other);
    bool Assign(const void* pBytes, int nLength);
    void Empty();
    // Makes room for nWanted bytes and makes the record private; nWanted <= 0
    // stands for the current size.
    std::int16_t Reserve(int nWanted);

    std::int16_t Compare(const CBinary& other) const;
    bool operator==(const CBinary& other) const { return Compare(other) == 0; }

  private:
    void Release();
    bool IsOwnStorage(const void* pBytes) const;

    DATA* m_pData = nullptr;
};
