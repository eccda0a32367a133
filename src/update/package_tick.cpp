/*
 * Turns a list-view item state change into a transfer decision: CheckOfState reads the check-box
 * image, and DecideTick acts only when an empty box becomes ticked in a filled list, then refuses
 * if a transfer is already running.
 */
#include "update/package_tick.h"

#include <algorithm>

int CheckOfState(unsigned state) {
    const int image = static_cast<int>((state >> 12) & 0xF);
    // State image 2 (a ticked box) gives 1, while images 1 and 0 both give 0.
    return std::max(image - 1, 0);
}

TickDecision DecideTick(unsigned oldState, unsigned newState, bool listReady, bool busy) {
    if (oldState == 0 && newState == 0)
        return TickDecision::Ignore;
    const int oldCheck = CheckOfState(oldState);
    const int newCheck = CheckOfState(newState);
    if (oldCheck == newCheck || !listReady || oldCheck != 0 || newCheck == 0)
        return TickDecision::Ignore;
    // One link to the handheld: a second transfer would interleave frames.
    return busy ? TickDecision::RefuseBusy : TickDecision::Confirm;
}
