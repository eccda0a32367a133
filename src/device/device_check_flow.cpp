/*
 * Tracks overlapping device checks and the package list changes they cause. OnEvent starts a check
 * unless one is running; an event during a running check only marks another check as pending, and
 * Finish ends the check and reports that pending mark. CPackageListGate holds back list changes
 * while a transfer runs, and AfterTransfer applies them afterwards.
 */
#include "device/device_check_flow.h"

#include "device/device_check.h"

CheckStep CDeviceCheckFlow::OnEvent(std::uint32_t now, bool busy) {
    if (m_running) {
        m_pending = true;
        return CheckStep::None;
    }
    m_running = true;
    m_keepKnown = NoteDeviceCheck(m_lastEvent, now);
    return busy ? CheckStep::PresenceOnly : CheckStep::Identify;
}

bool CDeviceCheckFlow::Finish() {
    m_running = false;
    const bool again = m_pending;
    m_pending = false;
    return again;
}

ListChange CPackageListGate::AfterCheck(bool refresh, bool busy) {
    const ListChange change = refresh ? ListChange::Refresh : ListChange::Clear;
    if (busy) {
        // A refresh during a transfer becomes Keep rather than a deferred Refresh, so
        // AfterTransfer empties the list only for a check that asked for clearing.
        m_deferred = refresh ? ListChange::Keep : ListChange::Clear;
        return ListChange::Keep;
    }
    // Without a transfer, the change applies at once, so a change held back from an earlier busy
    // check is dropped.
    m_deferred.reset();
    return change;
}

ListChange CPackageListGate::AfterTransfer() {
    const ListChange change = m_deferred.value_or(ListChange::Keep);
    m_deferred.reset();
    return change;
}
