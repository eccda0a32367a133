// The handheld's side of its USB transfer interface: answers the
// identification and takes a package through the whole transfer sequence,
// checking every frame. Frames come in by Write; the reply, if the handheld
// gives one, waits for the next read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "handheld_faults.h"

struct ReceivedPackage {
    std::vector<std::uint8_t> first;
    std::vector<std::uint8_t> second;
};

class CUsbHandheld {
  public:
    // Detail codes of the refusals (reply 0x08) that the handheld itself gives.
    static constexpr std::uint8_t kDetailBadFrame = 1;   // layout, checksum or parameters
    static constexpr std::uint8_t kDetailOutOfOrder = 2; // not the frame the sequence expects

    explicit CUsbHandheld(HandheldFaults faults = {});

    // Takes one frame on a pipe. False when the handheld is unplugged after
    // taking it (a drop fault): the connection is to go away.
    bool Write(int pipe, const std::uint8_t* bytes, std::size_t length);
    // The waiting reply, handed out once.
    std::optional<std::vector<std::uint8_t>> TakeReply();
    // Whether a hold fault asks for the waiting reply to come late.
    bool HoldsReply() const;

    // The pieces of the last finished transfer.
    const std::optional<ReceivedPackage>& LastReceived() const { return m_lastReceived; }

    // One line per frame, when set.
    std::function<void(const std::string&)> log;
    // Called when a transfer has been finished.
    std::function<void(const ReceivedPackage&)> onFinished;

  private:
    enum class Step {
        Idle,
        Prepare,
        Identify,
        AnnounceFirst,
        FirstBlocks,
        AnnounceSecond,
        SecondBlocks,
        Finish
    };

    std::optional<std::string> KindOf(int pipe, const std::uint8_t* bytes,
                                      std::size_t length) const;
    std::optional<std::uint8_t> Check(const std::string& kind, const std::uint8_t* bytes,
                                      std::size_t length) const;
    bool CheckBlockHeader(const std::uint8_t* frame) const;
    bool CheckDataFrame(const std::uint8_t* bytes, std::size_t length) const;
    bool ApplyFault(const FrameSelector& frame);
    void Accept(const std::string& kind, const std::uint8_t* frame);
    void BeginTransfer();
    void StartPiece(std::uint16_t blockCount, Step blocks, Step after);
    void Reply(std::uint8_t code, std::uint8_t detail = 0);
    void ReplyIdentification();
    void Log(const std::string& line) const;

    std::size_t BlockSize() const;
    bool InTransfer() const { return m_step != Step::Idle; }

    HandheldFaults m_faults;
    std::vector<int> m_busyLeft;
    std::vector<bool> m_refusalSpent;
    std::vector<bool> m_silenceFired;
    std::vector<bool> m_silenceSpent;
    bool m_unplugged = false;
    bool m_holdReached = false; // in this transfer

    Step m_step = Step::Idle;
    int m_transferFrames = 0;
    int m_identifications = 0;
    std::map<std::string, int> m_accepted; // per kind, in this transfer
    int m_blockCount = 0;
    int m_blockIndex = 0;
    int m_blockLength = -1; // of the announced block whose data comes next
    Step m_afterBlocks = Step::Idle;
    ReceivedPackage m_receiving;

    std::optional<std::vector<std::uint8_t>> m_reply;
    std::optional<ReceivedPackage> m_lastReceived;
};
