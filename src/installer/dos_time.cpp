/*
 * Converts between the packed 32-bit MS-DOS date-time of ZIP entries and its fields: the date sits
 * in the high half, the time in the low half, and seconds are stored halved.
 */
#include "installer/dos_time.h"

namespace installer {

// Example: time bits 0x6A2F give hour 13, minute 17, and second 15*2 = 30.
DosTime SplitDosDateTime(uint32_t dosDateTime) {
    uint32_t date = dosDateTime >> 16, time = dosDateTime & 0xFFFF;
    return DosTime{static_cast<int>(1980 + (date >> 9)), static_cast<int>((date >> 5) & 0x0F),
                   static_cast<int>(date & 0x1F),        static_cast<int>(time >> 11),
                   static_cast<int>((time >> 5) & 0x3F), static_cast<int>((time & 0x1F) * 2)};
}

uint32_t JoinDosDateTime(const DosTime& t) {
    uint32_t date = (static_cast<uint32_t>(t.year - 1980) << 9) | (t.month << 5) | t.day;
    // Odd seconds lose one: 31 is stored as 15 and read back as 30.
    uint32_t time = (static_cast<uint32_t>(t.hour) << 11) | (t.minute << 5) | (t.second / 2);
    return (date << 16) | time;
}

} // namespace installer
