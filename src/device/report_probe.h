// The probe that asks the handheld for its model text over the serial port,
// and the reading of its reply.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using ProbeBytes = std::vector<std::uint8_t>;

// Read from ovalo.cfg, [Setting] ReportProbe, as hexadecimal bytes apart by
// blanks; the installed file has no such key, which gives these.
inline const ProbeBytes kDefaultReportProbe = {0xF6, 0x7D, 0xA6};
inline constexpr wchar_t kDefaultReportProbeText[] = L"F6 7D A6";

// The bytes of the setting; nothing when it is empty or holds anything other
// than two-digit hexadecimal bytes, apart by blanks.
std::optional<ProbeBytes> ParseProbeBytes(const std::wstring& text);

// The model text of a reply of `length` bytes (reply holds at least that many
// and ends in a zero byte somewhere up to its capacity): nothing for 8 bytes
// or fewer; otherwise the reply as ANSI text up to its first zero byte, from
// its eighth character on, at most 260 characters.
std::optional<std::wstring> ModelFromProbeReply(const unsigned char* reply, int length,
                                                int capacity);

// A received chunk as text: every byte gives the character of the same number.
std::wstring ReportChunkText(const unsigned char* bytes, int length);
