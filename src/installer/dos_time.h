// MS-DOS date and time as stored in ZIP entries.
#pragma once

#include <cstdint>

namespace installer {

struct DosTime {
    int year, month, day, hour, minute, second;
};

DosTime SplitDosDateTime(uint32_t dosDateTime);
uint32_t JoinDosDateTime(const DosTime& time);

} // namespace installer
