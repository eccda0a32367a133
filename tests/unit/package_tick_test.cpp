/*
 * Checks two functions of the package list's check boxes: CheckOfState, which reads the tick from
 * a row-state word, and DecideTick, which chooses what a change of row state leads to. Each test
 * passes plain state words and flags, with no window.
 */
#include "update/package_tick.h"

#include <gtest/gtest.h>

namespace {
// The box values sit in bits 12 to 15 and the selection and focus flags in the low bits; cases
// combine them with |.
constexpr unsigned kNoBox = 0x0000;
constexpr unsigned kEmptyBox = 0x1000;
constexpr unsigned kTickedBox = 0x2000;
constexpr unsigned kSelected = 0x0002;
constexpr unsigned kFocused = 0x0001;
} // namespace

// Bits 12 to 15, less one, give the result: 0xF000 gives 15 - 1 = 14 and a ticked box gives 1. An
// empty box and no box both read as 0, and the low flag bits never change the result.
TEST(PackageTick, CheckIsTheStateImageLessOne) {
    EXPECT_EQ(CheckOfState(kNoBox), 0);
    EXPECT_EQ(CheckOfState(kEmptyBox | kSelected), 0);
    EXPECT_EQ(CheckOfState(kTickedBox | kSelected | kFocused), 1);
    EXPECT_EQ(CheckOfState(0xF000), 14);
}

// Confirm needs an empty box before, a ticked box after, ready set and busy clear. The same change
// while busy gives RefuseBusy. Every other pair of states is Ignore, whatever the flags are.
TEST(PackageTick, OnlyAnEmptyBoxBecomingTickedInAFilledListStartsATransfer) {
    struct Case {
        unsigned oldState;
        unsigned newState;
        bool ready;
        bool busy;
        TickDecision decision;
    };
    const Case cases[] = {
        {kEmptyBox, kTickedBox, true, false, TickDecision::Confirm},
        {kEmptyBox | kSelected, kTickedBox | kSelected, true, false, TickDecision::Confirm},
        {kEmptyBox, kTickedBox, false, false, TickDecision::Ignore}, // before the first refresh
        {kEmptyBox, kTickedBox, true, true, TickDecision::RefuseBusy},
        {kTickedBox, kEmptyBox, true, false, TickDecision::Ignore}, // unticking
        {kTickedBox, kEmptyBox, true, true, TickDecision::Ignore},  // unticking during a transfer
        {kNoBox, kEmptyBox, true, false, TickDecision::Ignore},     // a row being inserted
        {kNoBox, kNoBox, true, false, TickDecision::Ignore},
        {kEmptyBox, kEmptyBox | kSelected, true, false, TickDecision::Ignore}, // selection only
        {kTickedBox, kTickedBox | kSelected, true, true, TickDecision::Ignore},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideTick(c.oldState, c.newState, c.ready, c.busy), c.decision)
            << std::hex << c.oldState << " -> " << c.newState << " ready " << c.ready << " busy "
            << c.busy;
}
