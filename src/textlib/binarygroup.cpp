/*
 * Checked index access into the record's values; the assert is active only in builds without
 * NDEBUG.
 */
#include "textlib/binarygroup.h"

#include <cassert>

CBinary& CBinaryGroup::GetAt(int iSequence) {
    assert(iSequence >= 0 && static_cast<std::size_t>(iSequence) < m_aContain.size());
    return m_aContain[iSequence];
}

const CBinary& CBinaryGroup::GetAt(int iSequence) const {
    assert(iSequence >= 0 && static_cast<std::size_t>(iSequence) < m_aContain.size());
    return m_aContain[iSequence];
}
