// An ordered sequence of CBinary values: one text-library record.
#pragma once

#include <cstdint>
#include <vector>

#include "textlib/binary.h"

class CBinaryGroup {
  public:
    CBinaryGroup() = default;
    CBinaryGroup(const CBinaryGroup&) = default;
    CBinaryGroup& operator=(const CBinaryGroup&) = default;
    virtual ~CBinaryGroup() = default;

    // Appends a handle that shares the value's buffer.
    void Add(const CBinary& value) { m_aContain.push_back(value); }
    std::int16_t GetCount() const { return static_cast<std::int16_t>(m_aContain.size()); }
    // Expects 0 <= iSequence < GetCount().
    CBinary& GetAt(int iSequence);
    const CBinary& GetAt(int iSequence) const;
    void RemoveAll() { m_aContain.clear(); }

  private:
    std::vector<CBinary> m_aContain;
};
