/*
 * Turns the text values of the serial-device registry key into port numbers. The names
 * \Device\USBSER000 to 199 are tried in turn, each compared without regard to ASCII case. The port
 * number is read from the digits after the first three characters of the matching value's text.
 */
#include "device/handheld_ports.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

constexpr int kUsbSerialNumbers = 200;
constexpr std::size_t kPortPrefixLength = 3; // "COM"
constexpr std::size_t kMaxPortDigits = 9;    // keeps the number inside an int

wchar_t AsciiLower(wchar_t c) {
    // Only ASCII letters are folded, and any other character compares as it is.
    return (c >= L'A' && c <= L'Z') ? c - L'A' + L'a' : c;
}

// Registry value names compare without regard to letter case.
bool SameValueName(std::wstring_view a, std::wstring_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](wchar_t x, wchar_t y) { return AsciiLower(x) == AsciiLower(y); });
}

std::wstring UsbSerialValueName(int number) {
    std::wstring digits = std::to_wstring(number);
    // The number is padded to three digits, so 7 gives USBSER007. Below 200 it never has more than
    // three digits.
    digits.insert(0, 3 - digits.size(), L'0');
    return L"\\Device\\USBSER" + digits;
}

std::optional<int> PortNumber(std::wstring_view portName) {
    if (portName.size() <= kPortPrefixLength)
        return std::nullopt;
    portName.remove_prefix(kPortPrefixLength);
    int number = 0;
    std::size_t digits = 0;
    // Only the leading digits count, so "COM12x" gives 12.
    while (digits < portName.size() && portName[digits] >= L'0' && portName[digits] <= L'9') {
        // A tenth digit rejects the name. Nine digits reach at most 999999999, which fits in an
        // int.
        if (digits == kMaxPortDigits)
            return std::nullopt;
        number = number * 10 + (portName[digits] - L'0');
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    return number;
}

} // namespace

std::vector<int> SelectHandheldPorts(const std::vector<RegistryTextValue>& serialComm) {
    std::vector<int> ports;
    for (int number = 0; number < kUsbSerialNumbers; ++number) {
        const std::wstring name = UsbSerialValueName(number);
        const auto value =
            std::find_if(serialComm.begin(), serialComm.end(),
                         [&](const RegistryTextValue& v) { return SameValueName(v.first, name); });
        if (value == serialComm.end())
            continue;
        // A matching value whose text has no number after the first three characters is skipped
        // and adds no port.
        if (const std::optional<int> port = PortNumber(value->second))
            ports.push_back(*port);
    }
    return ports;
}
