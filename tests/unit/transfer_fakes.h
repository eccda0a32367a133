// Fakes of the transfer's surroundings: a USB link that records what is sent
// and answers from a script, a clock that only notes the pauses, and sinks
// that record the row updates and the message boxes. All of them write one
// shared journal, so tests can check the order of events.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "update/transfer_ports.h"

// One recorded WriteData or Transact call; pipe 3 marks a data frame.
struct SentFrame {
    bool transact; // false: WriteData
    int pipe;
    std::vector<std::uint8_t> bytes;
};

struct ScriptedReply {
    int result;                      // what Transact returns
    std::vector<std::uint8_t> bytes; // copied into the reply buffer
};

// At least two upper-case hex digits: 8 gives "08".
inline std::string Hex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value);
    return text;
}

// "55 AA 06" -> {0x55, 0xAA, 0x06}
inline std::vector<std::uint8_t> HexBytes(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    // Each byte is two digits followed by one separator character, hence the step of 3.
    for (std::size_t i = 0; i + 1 < text.size(); i += 3)
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

// A reply with result 16 and the bytes 55 AA, code and detail; Transact zeroes the rest of the
// buffer.
inline ScriptedReply ReplyCode(std::uint8_t code, std::uint8_t detail = 0) {
    return {16, {0x55, 0xAA, code, detail}};
}
inline ScriptedReply Busy(std::uint8_t detail) {
    return ReplyCode(0x08, detail);
}

// Records every WriteData and Transact call in sent and in the journal. Transact answers come from
// the script by call number, otherwise from DefaultReply.
class CScriptedLink : public IUsbLink {
  public:
    explicit CScriptedLink(std::vector<std::string>& journal) : m_journal(journal) {}

    // Tests set openResult to make Open fail, and beginWriteResult for what WriteData returns
    // while open.
    bool openResult = true;
    int beginWriteResult = 16;
    std::vector<SentFrame> sent;
    bool open = false;

    // Replies to the Transact calls from `first` (counted from 0) on; other
    // calls get the echo of their command code, 0x05 for data frames.
    void ReplyFrom(int first, const std::vector<ScriptedReply>& replies) {
        // A later call for the same call number overwrites the earlier reply.
        for (const ScriptedReply& reply : replies)
            m_script[first++] = reply;
    }

    // Only the Transact frames, in the order they were sent.
    std::vector<SentFrame> Transacted() const {
        std::vector<SentFrame> frames;
        for (const SentFrame& frame : sent)
            if (frame.transact)
                frames.push_back(frame);
        return frames;
    }

    bool Open() override {
        m_journal.push_back("open");
        open = openResult;
        return openResult;
    }
    bool Close() override {
        // Journals "close" only when the link was open, so a failed Open leaves "open" without a
        // matching "close".
        if (open)
            m_journal.push_back("close");
        open = false;
        return true;
    }
    int WriteData(const void* bytes, int length, int pipe) override {
        Record(false, bytes, length, pipe);
        return open ? beginWriteResult : -1;
    }
    int ReadData(void*, int) override { return open ? 0 : -1; }
    int Transact(const void* bytes, int length, int, void* reply, int replyCapacity,
                 int pipe) override {
        Record(true, bytes, length, pipe);
        // The call number counts every Transact call, those on a closed link included, so a script
        // lines up with all calls made.
        ScriptedReply answer = DefaultReply(sent.back());
        if (auto it = m_script.find(m_transactCount); it != m_script.end())
            answer = it->second;
        ++m_transactCount;
        auto* out = static_cast<std::uint8_t*>(reply);
        // The whole reply buffer is zeroed first; a scripted answer must fit within replyCapacity.
        std::fill(out, out + replyCapacity, 0);
        std::copy(answer.bytes.begin(), answer.bytes.end(), out);
        return open ? answer.result : 0; // as CUsbLink: every write failed
    }

  private:
    static ScriptedReply DefaultReply(const SentFrame& frame) {
        // Data frames get 0x05; any other frame gets its command byte plus 0x80, so command 0x06
        // gets 0x86. The frame must have at least three bytes.
        return frame.pipe == 3 ? ReplyCode(0x05)
                               : ReplyCode(static_cast<std::uint8_t>(frame.bytes[2] + 0x80));
    }

    void Record(bool transact, const void* bytes, int length, int pipe) {
        const auto* begin = static_cast<const std::uint8_t*>(bytes);
        sent.push_back({transact, pipe, std::vector<std::uint8_t>(begin, begin + length)});
        // Gives entries such as "transact data" or "write 06", the latter showing the command
        // byte.
        m_journal.push_back(std::string(transact ? "transact " : "write ") +
                            (pipe == 3 ? "data" : Hex(begin[2])));
    }

    std::vector<std::string>& m_journal;
    std::map<int, ScriptedReply> m_script;
    int m_transactCount = 0;
};

class CFakeClock : public ITransferClock {
  public:
    explicit CFakeClock(std::vector<std::string>& journal) : m_journal(journal) {}
    // Does not wait; it only notes the pause so tests can check its length and place.
    void Sleep(int milliseconds) override {
        m_journal.push_back("sleep " + std::to_string(milliseconds));
    }
    void RaiseTimerResolution() override { m_journal.push_back("raise timer"); }
    void RestoreTimerResolution() override { m_journal.push_back("restore timer"); }

  private:
    std::vector<std::string>& m_journal;
};

// One call into the progress sink; PercentStatus fills both percent and text.
struct RowUpdate {
    int row;
    int percent;     // -1 for a plain status text
    TextNumber text; // 0 for a progress mark
};

class CRecordingProgress : public IProgressSink {
  public:
    explicit CRecordingProgress(std::vector<std::string>& journal) : m_journal(journal) {}
    std::vector<RowUpdate> updates;

    // Every update whose text is 0, which includes each Progress call.
    std::vector<int> Percentages() const {
        std::vector<int> percentages;
        for (const RowUpdate& update : updates)
            if (update.text == 0)
                percentages.push_back(update.percent);
        return percentages;
    }
    void Progress(int row, int percent) override { updates.push_back({row, percent, 0}); }
    // Only Status calls reach the journal; the other two are kept in updates alone.
    void Status(int row, TextNumber text) override {
        updates.push_back({row, -1, text});
        m_journal.push_back("status " + Hex(text));
    }
    void PercentStatus(int row, int percent, TextNumber label) override {
        updates.push_back({row, percent, label});
    }

  private:
    std::vector<std::string>& m_journal;
};

class CRecordingAlerts : public IAlertSink {
  public:
    explicit CRecordingAlerts(std::vector<std::string>& journal) : m_journal(journal) {}
    void Alert(TextNumber text) override { m_journal.push_back("alert " + Hex(text)); }
    void RefusalAlert(int detail) override {
        m_journal.push_back("refusal " + std::to_string(detail));
    }

  private:
    std::vector<std::string>& m_journal;
};

// Everything a transfer needs, faked, with one journal.
struct FakeTransferWorld {
    std::vector<std::string> journal;
    CScriptedLink link{journal};
    CFakeClock clock{journal};
    CRecordingProgress progress{journal};
    CRecordingAlerts alerts{journal};
    TransferServices services{link, clock, progress, alerts};

    // Both plain alerts and refusals, in the order they happened.
    std::vector<std::string> Alerts() const {
        std::vector<std::string> alerts;
        for (const std::string& entry : journal)
            if (entry.starts_with("alert") || entry.starts_with("refusal"))
                alerts.push_back(entry);
        return alerts;
    }
};
