// When ticking a row of the package list starts a transfer. A row's check
// box is its state image: 1 an empty box, 2 a ticked one, 0 none yet.
#pragma once

enum class TickDecision {
    Ignore,     // not an empty box becoming ticked, or the list not filled yet
    Confirm,    // ask, then write the row's package
    RefuseBusy, // a transfer runs already: untick the row and say why
};

// 1 for a ticked box, 0 for an empty one or none (bits 12 to 15 of the item state).
int CheckOfState(unsigned state);

TickDecision DecideTick(unsigned oldState, unsigned newState, bool listReady, bool busy);
