/*
 * Implements the shared byte buffer: handles point to one DATA record, and each copy only bumps
 * its reference count. Any write first goes through Reserve, which makes the record private to
 * this handle, copying it when other handles share it, and grows it in steps of nGrowBy. Release
 * drops the count and frees the record and bytes at zero. All sizes are capped at kMaxSize.
 */
#include "textlib/binary.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <new>

namespace {

// The step of every record created here; a record's step never changes afterwards.
constexpr std::int16_t kFirstGrowBy = 8;

// The capacity for nWanted bytes in whole steps of nGrowBy. The last step is
// cut at kMaxSize because a 16-bit capacity cannot hold 32768.
std::int16_t RoundedCapacity(int nWanted, int nGrowBy) {
    // For 10 bytes in steps of 8 this gives 16; for 32767 it gives 32768, which min cuts to 32767.
    const int nRounded = (nWanted + nGrowBy - 1) / nGrowBy * nGrowBy;
    return static_cast<std::int16_t>(std::min(nRounded, CBinary::kMaxSize));
}

CBinary::DATA* NewRecord(std::int16_t nCapacity, std::int16_t nGrowBy) {
    // A new record has size 0 and one reference, the handle that receives it.
    auto* pData = new (std::nothrow) CBinary::DATA{nullptr, 0, nCapacity, nGrowBy, 1};
    if (!pData) {
        return nullptr;
    }
    pData->pBytes = new (std::nothrow) unsigned char[nCapacity];
    if (!pData->pBytes) {
        delete pData;
        return nullptr;
    }
    return pData;
}

void DeleteRecord(CBinary::DATA* pData) {
    delete[] pData->pBytes;
    delete pData;
}

} // namespace

CBinary::CBinary(const void* pBytes, int nLength) {
    Append(pBytes, nLength);
}

CBinary::CBinary(const CBinary& other) {
    if (!other.m_pData) {
        return;
    }
    // At the count's limit a shared copy would overflow nRefs, so the bytes are duplicated
    // instead.
    if (other.m_pData->nRefs == std::numeric_limits<std::int16_t>::max()) {
        // The 16-bit count is full: this handle gets bytes of its own.
        Append(other.GetBuffer(), other.GetSize());
        return;
    }
    m_pData = other.m_pData;
    ++m_pData->nRefs;
}

CBinary::CBinary(CBinary&& other) noexcept : m_pData(other.m_pData) {
    other.m_pData = nullptr;
}

CBinary::~CBinary() {
    Release();
}

// Takes its argument by value, so copy and move assignment both swap, and the old record is
// released by the parameter's destructor.
CBinary& CBinary::operator=(CBinary other) noexcept {
    std::swap(m_pData, other.m_pData);
    return *this;
}

void CBinary::Release() {
    if (m_pData && --m_pData->nRefs == 0) {
        DeleteRecord(m_pData);
    }
    m_pData = nullptr;
}

unsigned char CBinary::GetAt(int iPosition) const {
    if (iPosition < 0 || iPosition >= GetSize()) {
        return 0;
    }
    return m_pData->pBytes[iPosition];
}

std::int16_t CBinary::SetAt(int iPosition, unsigned char byte) {
    if (iPosition < 0 || iPosition >= GetSize()) {
        return kNoData;
    }
    // Writing an equal byte leaves a shared record shared.
    if (m_pData->pBytes[iPosition] == byte) {
        return kOk;
    }
    // Reserve(-1) keeps the size but ensures this handle alone owns the record.
    if (const std::int16_t nResult = Reserve(-1); nResult != kOk) {
        return nResult;
    }
    m_pData->pBytes[iPosition] = byte;
    return kOk;
}

std::int16_t CBinary::Reserve(int nWanted) {
    // Any request above kMaxSize is refused before touching the record.
    if (nWanted > kMaxSize) {
        return kInvalidArgument;
    }
    if (!m_pData) {
        if (nWanted <= 0) {
            return kOk;
        }
        m_pData = NewRecord(RoundedCapacity(nWanted, kFirstGrowBy), kFirstGrowBy);
        return m_pData ? kOk : kOutOfMemory;
    }
    // On an existing record, the current size is the request for "no growth, just make private".
    if (nWanted <= 0) {
        nWanted = m_pData->nSize;
    }
    if (m_pData->nRefs == 1) {
        if (m_pData->nCapacity >= nWanted) {
            return kOk;
        }
        const std::int16_t nCapacity = RoundedCapacity(nWanted, m_pData->nGrowBy);
        auto* pBytes = new (std::nothrow) unsigned char[nCapacity];
        if (!pBytes) {
            return kOutOfMemory;
        }
        std::memcpy(pBytes, m_pData->pBytes, m_pData->nSize);
        delete[] m_pData->pBytes;
        m_pData->pBytes = pBytes;
        m_pData->nCapacity = nCapacity;
        return kOk;
    }
    // The private copy keeps at least the shared capacity, so it never ends up smaller than the
    // record it copies.
    const std::int16_t nCapacity =
        std::max(m_pData->nCapacity, RoundedCapacity(nWanted, m_pData->nGrowBy));
    DATA* pPrivate = NewRecord(nCapacity, m_pData->nGrowBy);
    if (!pPrivate) {
        return kOutOfMemory;
    }
    std::memcpy(pPrivate->pBytes, m_pData->pBytes, m_pData->nSize);
    pPrivate->nSize = m_pData->nSize;
    // Other handles keep the old record; this handle's reference moves to the copy.
    --m_pData->nRefs;
    m_pData = pPrivate;
    return kOk;
}

bool CBinary::IsOwnStorage(const void* pBytes) const {
    if (!m_pData) {
        return false;
    }
    const auto* p = static_cast<const unsigned char*>(pBytes);
    // std::less gives a total order on pointers, so comparing against an unrelated buffer is well
    // defined.
    return std::less_equal<>()(m_pData->pBytes, p) &&
           std::less<>()(p, m_pData->pBytes + m_pData->nCapacity);
}

std::int16_t CBinary::Append(const void* pBytes, int nLength) {
    // The size limit is tested as a subtraction, so size plus length is never formed past
    // kMaxSize.
    if (nLength < 0 || (nLength > 0 && !pBytes) || nLength > kMaxSize - GetSize()) {
        return kInvalidArgument;
    }
    if (nLength == 0) {
        return kOk;
    }
    // The temporary copy is taken before Reserve can reallocate or unshare the bytes the pointer
    // refers to.
    if (IsOwnStorage(pBytes)) {
        // Growing may free the source; append from a copy of it.
        return Append(CBinary(pBytes, nLength));
    }
    if (const std::int16_t nResult = Reserve(GetSize() + nLength); nResult != kOk) {
        return nResult;
    }
    std::memcpy(m_pData->pBytes + m_pData->nSize, pBytes, nLength);
    m_pData->nSize = static_cast<std::int16_t>(m_pData->nSize + nLength);
    return kOk;
}

std::int16_t CBinary::Append(unsigned char byte) {
    return Append(&byte, 1);
}

std::int16_t CBinary::Append(CBinary other) {
    return Append(other.GetBuffer(), other.GetSize());
}

bool CBinary::Assign(const void* pBytes, int nLength) {
    // Builds the new value first, since Empty could free the bytes being assigned.
    if (IsOwnStorage(pBytes)) {
        *this = CBinary(pBytes, nLength);
        return true;
    }
    Empty();
    Append(pBytes, nLength);
    return true;
}

void CBinary::Empty() {
    // A private record keeps its storage for reuse; a shared one is left to the other handles.
    if (m_pData && m_pData->nRefs == 1) {
        m_pData->nSize = 0;
    } else {
        Release();
    }
}

std::int16_t CBinary::Compare(const CBinary& other) const {
    // A null record has size 0, so the loop never dereferences it; a proper prefix compares lower.
    const int nCommon = std::min(GetSize(), other.GetSize());
    for (int i = 0; i < nCommon; ++i) {
        const unsigned char a = m_pData->pBytes[i];
        const unsigned char b = other.m_pData->pBytes[i];
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    if (GetSize() == other.GetSize()) {
        return 0;
    }
    return GetSize() > other.GetSize() ? 1 : -1;
}
