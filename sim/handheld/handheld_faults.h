// Misbehaviour the simulated handheld can be asked for, to test how the
// program copes with it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Names a frame by kind and by how many frames of that kind the handheld has
// accepted before it: "01@2" is the third block header of a transfer.
// Kinds: "id" (identification outside a transfer), "0A", "0B", "06", "03",
// "01", "data", "04", "02". Counts restart with each transfer; "id" counts
// from the simulator's start.
struct FrameSelector {
    std::string kind;
    int occurrence = 0;

    bool operator==(const FrameSelector&) const = default;
};

// "01@2" or "0B" (occurrence 0); nothing for an unknown kind.
std::optional<FrameSelector> ParseFrameSelector(const std::string& text);

struct BusyFault {
    FrameSelector frame;
    int times = 1;
    std::uint8_t detail = 5;
};

struct RefusalFault {
    FrameSelector frame;
    std::uint8_t detail = 1;
};

// From this frame of a transfer on, while the file exists, the handheld takes
// its time over every reply: a test can look at a transfer under way for as
// long as it needs, then let it finish by removing the file.
struct HoldFault {
    FrameSelector from;
    std::filesystem::path whileFile;
};

struct HandheldFaults {
    std::vector<BusyFault> busy;         // answered busy this often, then accepted
    std::vector<RefusalFault> refusals;  // refused once
    std::vector<FrameSelector> silences; // never answered during that transfer
    int dropAfterFrames = 0;             // unplug after this many frames of a transfer; 0 never
    std::optional<std::string> identificationText; // instead of the model code
    int identificationLength = 16;                 // bytes of the identification reply
    std::optional<HoldFault> hold;
};
