/*
 * Tests two small state machines. CDeviceCheckFlow turns device events into at most one running
 * check at a time, and folds every event that arrives during a check into a single follow-up
 * check. CPackageListGate holds back package-list changes while a transfer runs, then reports the
 * outcome of the last check once. The flow is driven by OnEvent, then KeepKnown and Finish; the
 * gate by AfterCheck, then AfterTransfer.
 */
#include "device/device_check_flow.h"

#include <gtest/gtest.h>

#include <vector>

TEST(DeviceCheckFlow, OneCheckAtATimeWithEventsFoldedIntoOneMore) {
    CDeviceCheckFlow flow;
    EXPECT_EQ(flow.OnEvent(10'000, false), CheckStep::Identify);
    EXPECT_TRUE(flow.KeepKnown()); // the first check
    // Three events while the identification runs (or while a box of the
    // check is open) start nothing now...
    EXPECT_EQ(flow.OnEvent(10'100, false), CheckStep::None);
    EXPECT_EQ(flow.OnEvent(10'200, false), CheckStep::None);
    EXPECT_EQ(flow.OnEvent(10'300, false), CheckStep::None);
    // ...and one check afterwards.
    EXPECT_TRUE(flow.Finish());
    EXPECT_EQ(flow.OnEvent(10'400, false), CheckStep::Identify);
    // KeepKnown tells whether the gap since the previous check is short enough to keep the known
    // model: 400 ms passes, but the 1600 ms gap at 23 does not.
    EXPECT_TRUE(flow.KeepKnown()) << "400 ms after the check before";
    EXPECT_FALSE(flow.Finish());

    EXPECT_EQ(flow.OnEvent(12'000, false), CheckStep::Identify);
    EXPECT_FALSE(flow.KeepKnown()) << "1600 ms after the check before";
    EXPECT_FALSE(flow.Finish());
}

TEST(DeviceCheckFlow, NoIdentificationWhileATransferRuns) {
    CDeviceCheckFlow flow;
    // With a transfer running (second argument true) the flow only checks presence instead of
    // identifying; the event at 5'010 is folded, and a normal Identify returns once the transfer
    // flag is false.
    EXPECT_EQ(flow.OnEvent(5'000, true), CheckStep::PresenceOnly);
    EXPECT_EQ(flow.OnEvent(5'010, true), CheckStep::None);
    EXPECT_TRUE(flow.Finish());
    EXPECT_EQ(flow.OnEvent(5'020, true), CheckStep::PresenceOnly);
    EXPECT_FALSE(flow.Finish());
    EXPECT_EQ(flow.OnEvent(9'000, false), CheckStep::Identify);
}

TEST(PackageListGate, KeepsTheRowsOfARunningTransferAndCatchesUpAfterIt) {
    struct Case {
        const char* name;
        std::vector<bool> refreshDuringTransfer; // what each check asked for
        ListChange afterTransfer;
    };
    const Case cases[] = {
        {"no check meanwhile", {}, ListChange::Keep},
        {"unplugged", {false}, ListChange::Clear},
        {"unplugged and back", {false, true}, ListChange::Keep},
        {"checked again", {true}, ListChange::Keep},
        {"back and unplugged", {true, false}, ListChange::Clear},
    };
    for (const Case& c : cases) {
        CPackageListGate gate;
        // During a transfer every check yields Keep, whatever it found; AfterTransfer then gives
        // Clear if the last check found the device unplugged and Keep otherwise, and Keep on every
        // later call.
        for (bool refresh : c.refreshDuringTransfer)
            EXPECT_EQ(gate.AfterCheck(refresh, true), ListChange::Keep) << c.name;
        EXPECT_EQ(gate.AfterTransfer(), c.afterTransfer) << c.name;
        EXPECT_EQ(gate.AfterTransfer(), ListChange::Keep) << c.name << ": once only";
    }

    CPackageListGate idle;
    // Without a transfer a check takes effect at once: a found device refreshes the list, a
    // missing one clears it, and nothing is left pending for AfterTransfer.
    EXPECT_EQ(idle.AfterCheck(true, false), ListChange::Refresh);
    EXPECT_EQ(idle.AfterCheck(false, false), ListChange::Clear);
    EXPECT_EQ(idle.AfterTransfer(), ListChange::Keep);
}
