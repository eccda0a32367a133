/*
 * Tests SelectHandheldPorts, which picks serial ports from registry name/value pairs. It keeps
 * names that are "\Device\USBSER" in any case followed by exactly three digits up to 199. It
 * returns the number after "COM" in each value, ordered by the USBSER number.
 */
#include "device/handheld_ports.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(SelectHandheldPorts, TakesUsbSerialValuesInNumberOrder) {
    const std::vector<RegistryTextValue> values = {
        {L"\\Device\\USBSER002", L"COM3"},
        {L"\\Device\\Serial0", L"COM1"},
        {L"\\Device\\USBSER000", L"COM7"},
    };
    // USBSER000 maps to COM7 and USBSER002 to COM3, so the order follows the device number rather
    // than the port number.
    EXPECT_THAT(SelectHandheldPorts(values), ElementsAre(7, 3));
}

TEST(SelectHandheldPorts, MatchesOnlyTheNumberedNamesInAnyCase) {
    const std::vector<RegistryTextValue> values = {
        {L"\\device\\usbser199", L"COM12"},
        {L"\\Device\\USBSER200", L"COM13"}, // past the last number looked at
        {L"\\Device\\USBSER5", L"COM14"},   // not three digits
        {L"\\Device\\USBSER0050", L"COM15"},
        {L"\\Device\\USBSER010", L"COM211"},
    };
    // USBSER010 comes before USBSER199, giving 211 and then 12. The four-digit and one-digit names
    // and USBSER200 are dropped.
    EXPECT_THAT(SelectHandheldPorts(values), ElementsAre(211, 12));
}

TEST(SelectHandheldPorts, LeavesOutPortNamesWithoutNumber) {
    const std::vector<RegistryTextValue> values = {
        {L"\\Device\\USBSER000", L"COM"},   {L"\\Device\\USBSER001", L"CO"},
        {L"\\Device\\USBSER002", L"COMX"},  {L"\\Device\\USBSER003", L"COM99999999999"},
        {L"\\Device\\USBSER004", L"COM4x"}, // the number ends at the first non-digit
    };
    // Only "COM4x" survives, as 4. A missing or non-numeric number drops the value, and so does a
    // number as long as 99999999999. An empty input gives an empty result.
    EXPECT_THAT(SelectHandheldPorts(values), ElementsAre(4));
    EXPECT_THAT(SelectHandheldPorts({}), IsEmpty());
}
