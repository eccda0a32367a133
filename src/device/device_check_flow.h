// The order of the main window's device checks. The identification runs away
// from the window thread, so checks can overlap with new device events and
// with a package transfer:
//   - one check at a time; events that arrive meanwhile are folded into one
//     more check after it;
//   - while a transfer runs, the check does not talk to the handheld (the
//     transfer owns the link): it keeps the known model and looks at presence
//     only;
//   - while a transfer runs, the package list keeps its rows; if the handheld
//     went away meanwhile, the list is emptied once the transfer has ended.
#pragma once

#include <cstdint>
#include <optional>

enum class CheckStep {
    None,         // a check is running: this event is folded into the next one
    Identify,     // identify away from the window thread, then apply
    PresenceOnly, // keep the model, apply presence at once
};

class CDeviceCheckFlow {
  public:
    // A device event, or the first check at start. Notes the time for the
    // 1000 ms rule of the check it starts.
    CheckStep OnEvent(std::uint32_t now, bool busy);
    // keepKnown of the running check.
    bool KeepKnown() const { return m_keepKnown; }
    bool Running() const { return m_running; }
    // The running check has been applied. True when events came meanwhile:
    // the caller runs OnEvent again.
    bool Finish();

  private:
    std::uint32_t m_lastEvent = 0xFFFFFFFF;
    bool m_keepKnown = false;
    bool m_running = false;
    bool m_pending = false;
};

enum class ListChange { Keep, Refresh, Clear };

// The package list's side of the device check while transfers come and go.
class CPackageListGate {
  public:
    // What the list does now after a check that asked for refresh (or else
    // for clearing); Keep while a transfer runs.
    ListChange AfterCheck(bool refresh, bool busy);
    // What the list does once the transfer has ended: Clear when the last
    // check meanwhile found no identified handheld, else Keep. A check during
    // a transfer keeps the model, so a rebuild would list the same rows and
    // only wipe the outcome shown in the transfer's row.
    ListChange AfterTransfer();

  private:
    std::optional<ListChange> m_deferred;
};
