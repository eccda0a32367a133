/*
 * Turns the simulator's command line into SimOptions. Every option except --verbose takes the next
 * argument as its value, and numbers are checked against a range. Fault options parse a frame
 * selector followed by up to two colon-separated numbers. The first unknown option or bad value
 * stops parsing and leaves a message in error. Fault lists grow each time their option is
 * repeated, while the single-valued options keep the last value given.
 */
#include "sim_options.h"

#include <cstdlib>

#include "standins/hxusbdev/usb_wire.h"

namespace {

// Base 0 lets strtol accept decimal, 0x hexadecimal or leading-zero octal, so "0x10" gives 16 and
// "010" gives 8. Empty input needs its own check because strtol would leave end on the terminator
// and report 0.
bool ParseInt(const std::string& text, long low, long high, long& value) {
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 0);
    return !text.empty() && *end == '\0' && value >= low && value <= high;
}

// "FRAME[:A[:B]]": the selector and up to two numbers.
bool ParseFault(const std::string& text, FrameSelector& frame, std::vector<long>& numbers) {
    std::vector<std::string> parts;
    // Splits at every colon and keeps empty parts: "01@2:3:" gives "01@2", "3" and "", and the
    // empty part then fails ParseInt. A text without a colon gives one part, so parts[0] always
    // exists.
    for (std::size_t start = 0;;) {
        const std::size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon - start));
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    const std::optional<FrameSelector> selector = ParseFrameSelector(parts[0]);
    if (!selector)
        return false;
    frame = *selector;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        long number = 0;
        if (!ParseInt(parts[i], 0, 0xFFFF, number))
            return false;
        numbers.push_back(number);
    }
    return true;
}

// Numbers reach this point already limited to 0..0xFFFF by ParseFault, so only the upper bound of
// a byte is checked.
bool ParseDetail(long value, std::uint8_t& detail) {
    if (value > 0xFF)
        return false;
    detail = static_cast<std::uint8_t>(value);
    return true;
}

} // namespace

std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& arguments,
                                          std::string& error) {
    SimOptions options;
    options.server.port = usbwire::kDefaultPort;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--verbose") {
            options.verbose = true;
            continue;
        }
        // Every option except --verbose needs a value after it, so a lone unknown option at the
        // end, such as "--foo", is reported here.
        if (i + 1 >= arguments.size()) {
            error = "unknown option or missing value: " + option;
            return std::nullopt;
        }
        // Pre-incrementing consumes the value, so the loop resumes at the next option.
        const std::string& value = arguments[++i];
        long number = 0;
        FrameSelector frame;
        std::vector<long> numbers;
        bool valid = true;
        if (option == "--port") {
            valid = ParseInt(value, 0, 65535, number);
            options.server.port = static_cast<std::uint16_t>(number);
        } else if (option == "--out-dir") {
            options.outDir = value;
        } else if (option == "--read-wait-cap") {
            valid = ParseInt(value, 0, 600000, number);
            options.server.readWaitCapMs = static_cast<int>(number);
        } else if (option == "--busy") {
            BusyFault busy;
            // TIMES is the first number and DETAIL the second: "01@60:3:5" gives times 3 and
            // detail 5, while "01@60" keeps times 1 and detail 5.
            valid = ParseFault(value, busy.frame, numbers) && numbers.size() <= 2 &&
                    (numbers.size() < 2 || ParseDetail(numbers[1], busy.detail));
            if (!numbers.empty())
                busy.times = static_cast<int>(numbers[0]);
            options.faults.busy.push_back(busy);
        } else if (option == "--refuse") {
            RefusalFault refusal;
            valid = ParseFault(value, refusal.frame, numbers) && numbers.size() <= 1 &&
                    (numbers.empty() || ParseDetail(numbers[0], refusal.detail));
            options.faults.refusals.push_back(refusal);
        } else if (option == "--silent") {
            valid = ParseFault(value, frame, numbers) && numbers.empty();
            options.faults.silences.push_back(frame);
        } else if (option == "--drop-after") {
            // The lower bound is 1 because 0 in dropAfterFrames means never.
            valid = ParseInt(value, 1, 0x7FFFFFFF, number);
            options.faults.dropAfterFrames = static_cast<int>(number);
        } else if (option == "--id-text") {
            options.faults.identificationText = value;
        } else if (option == "--id-length") {
            valid = ParseInt(value, 0, static_cast<long>(usbwire::kMaxPayload), number);
            options.faults.identificationLength = static_cast<int>(number);
        } else if (option == "--hold") {
            const std::size_t colon = value.find(':');
            const std::optional<FrameSelector> from = ParseFrameSelector(value.substr(0, colon));
            // A hold needs a valid selector, a colon and a non-empty file name, so "03:" and "03"
            // are rejected. Everything after the first colon is the file name, including any
            // further colons.
            valid = from && colon != std::string::npos && colon + 1 < value.size();
            if (valid)
                options.faults.hold = HoldFault{*from, value.substr(colon + 1)};
        } else {
            error = "unknown option: " + option;
            return std::nullopt;
        }
        if (!valid) {
            error = "bad value for " + option + ": " + value;
            return std::nullopt;
        }
    }
    return options;
}
