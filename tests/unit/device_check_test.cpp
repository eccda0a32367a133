/*
 * Tests the device-check helpers one by one. NoteDeviceCheck keeps the tick of the last check and
 * says whether the known model may be kept. IsHandheldInterfacePath and FindHandheldInterface pick
 * the handheld's USB interface out of device paths. DecideDeviceView turns presence, model and
 * library state into status texts and a package-refresh flag.
 */
#include "device/device_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

TEST(NoteDeviceCheck, KeepsKnownModelOnlyWithinOneSecond) {
    std::uint32_t last = kNoDeviceEvent;
    // Each call stores the new tick in last, so the next gap is measured from this check.
    EXPECT_TRUE(NoteDeviceCheck(last, 50'000)); // first check counts as gap 0
    EXPECT_EQ(last, 50'000u);
    EXPECT_TRUE(NoteDeviceCheck(last, 51'000));
    // 52'001 minus 51'000 is 1'001 ms, one past the limit, so the model is dropped; exactly 1'000
    // at 76 still keeps it.
    EXPECT_FALSE(NoteDeviceCheck(last, 52'001));
    EXPECT_EQ(last, 52'001u);

    // The gap is an unsigned subtraction across the wrap: 0x000000E8 minus 0xFFFFFF00 is 0x1E8,
    // that is 488 ms, well within the limit.
    last = 0xFFFFFF00; // tick count wraps between the checks
    EXPECT_TRUE(NoteDeviceCheck(last, 0x000000E8));
}

TEST(IsHandheldInterfacePath, MatchesVendorAndProductInAnyCase) {
    struct Case {
        const wchar_t* path;
        bool expected;
    };
    // Only the '#'-separated form with VID_0471&PID_1700 matches, in any letter case; a longer
    // product id or backslash separators do not, and neither does an empty path.
    const Case cases[] = {
        {L"\\\\?\\usb#vid_0471&pid_1700#5&1a2b#{a5dcbf10-6530-11d2-901f-00c04fb951ed}", true},
        {L"\\\\?\\USB#VID_0471&PID_1700#5&1A2B#{A5DCBF10-6530-11D2-901F-00C04FB951ED}", true},
        {L"\\\\?\\USB#Vid_0471&Pid_1700#X", true},
        {L"\\\\?\\USB#VID_0471&PID_1701#X", false},
        {L"\\\\?\\USB#VID_0471&PID_17000#X", false},
        {L"\\\\?\\USB\\VID_0471&PID_1700\\X", false},
        {L"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsHandheldInterfacePath(c.path), c.expected);
}

TEST(FindHandheldInterface, FindsTheHandheldAmongOthersAndLeavesLinkModeAlone) {
    // g_nLinkMode is reset before the finds and checked after them, so FindHandheldInterface must
    // only report a match and leave this global untouched.
    g_nLinkMode = 0;
    EXPECT_FALSE(FindHandheldInterface({L"\\\\?\\USB#VID_046D&PID_C52B#1#{x}"}));
    EXPECT_TRUE(FindHandheldInterface(
        {L"\\\\?\\USB#VID_046D&PID_C52B#1#{x}", L"\\\\?\\USB#VID_0471&PID_1700#7#{x}"}));
    EXPECT_FALSE(FindHandheldInterface({})); // unplugged
    EXPECT_EQ(g_nLinkMode.load(), 0) << "the caller decides what a find means";
}

TEST(DecideDeviceView, ShowsPresenceAndModel) {
    // A known model asks for a package refresh; with an empty model the status adds
    // kTextModelUnknown and no refresh is asked for.
    const DeviceView known = DecideDeviceView(true, L"zp75");
    EXPECT_TRUE(known.connected);
    EXPECT_THAT(known.status, ElementsAre(kTextHandheldConnected));
    EXPECT_TRUE(known.refreshPackages);

    const DeviceView unknown = DecideDeviceView(true, L"");
    EXPECT_TRUE(unknown.connected);
    EXPECT_THAT(unknown.status, ElementsAre(kTextHandheldConnected, kTextModelUnknown));
    EXPECT_FALSE(unknown.refreshPackages);

    // The third argument marks the USB library as missing; its text replaces the unknown-model
    // text, and with a known model (125) it adds nothing.
    const DeviceView noLibrary = DecideDeviceView(true, L"", true);
    EXPECT_THAT(noLibrary.status, ElementsAre(kTextHandheldConnected, kTextUsbLibraryMissing));
    EXPECT_FALSE(noLibrary.refreshPackages);
    EXPECT_THAT(DecideDeviceView(true, L"zp75", true).status, ElementsAre(kTextHandheldConnected));

    const DeviceView absent = DecideDeviceView(false, L"zp75");
    EXPECT_FALSE(absent.connected);
    EXPECT_THAT(absent.status, ElementsAre(kTextHandheldAbsent));
    EXPECT_FALSE(absent.refreshPackages);
}
