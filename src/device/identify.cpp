/*
 * Sends the identification frame over the USB link and checks the 16-byte reply for the supported
 * model code. IdentifyOutcome then turns the result into the model key and status text to show. It
 * returns nothing when a recently found model should stand despite a failed identification.
 */
#include "device/identify.h"

#include <cstring>

#include "device/frame.h"
#include "device/model.h"

namespace {

constexpr int kTextOffset = 3;
constexpr int kTextEnd = 15;
// The code's length without its terminating zero.
constexpr std::size_t kModelCodeLength = sizeof(kZp75ModelCode) - 1;

} // namespace

Identification IdentifyHandheld(IUsbLink& link) {
    // Any failure to open the link is reported as a missing library.
    if (!link.Open())
        return Identification::NoLibrary;
    const CommandFrame request(frame::kIdentify);
    std::uint8_t reply[frame::kReplyCapacity];
    const int count = link.Transact(request.Data(), frame::kSize, frame::kReplyWindowMs, reply,
                                    frame::kReplyCapacity, frame::kCommandPipe);
    // The reply buffer is not zeroed, but IsSupportedModelReply reads it only when exactly 16
    // bytes came back.
    const bool identified = IsSupportedModelReply(reply, count);
    link.Close();
    return identified ? Identification::Supported : Identification::Unsupported;
}

// The model code is ASCII digits, which every ANSI code page maps to
// themselves, so the bytes are compared without converting them.
bool IsSupportedModelReply(const std::uint8_t* reply, int count) {
    if (count != frame::kSize)
        return false;
    // Searches bytes 3 to 14 only, the 12 bytes before the checksum.
    const void* end = std::memchr(reply + kTextOffset, 0, kTextEnd - kTextOffset);
    // Example: the bytes 75120A followed by a zero give a length of 6, which passes. With no zero
    // byte, the length is the full 12.
    const std::size_t textLength =
        end ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - reply - kTextOffset)
            : kTextEnd - kTextOffset;
    return textLength >= kModelCodeLength &&
           std::memcmp(reply + kTextOffset, kZp75ModelCode, kModelCodeLength) == 0;
}

std::optional<ModelState> IdentifyOutcome(bool identified, bool keepKnown,
                                          const std::wstring& currentModel) {
    if (identified) {
        // The ASCII key is widened byte by byte.
        const std::string key = kZp75ModelKey;
        return ModelState{std::wstring(key.begin(), key.end()), kTextHandheldConnected};
    }
    // Nothing is returned only when a model is already known. With keepKnown but no current model,
    // the absent state is still reported.
    if (keepKnown && !currentModel.empty())
        return std::nullopt;
    return ModelState{std::wstring(), kTextHandheldAbsent};
}
