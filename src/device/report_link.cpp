/*
 * Runs the print page's serial report connection. Start probes the first handheld port once on the
 * caller's thread, then starts a thread that keeps reading that port. Received chunks collect in a
 * shared string under m_lock, and the page is notified once per batch. TakeText empties the string
 * and lets the next notification through. Stop sets the flag that ends the thread and wakes it
 * from its pauses, and the destructor or the next Start joins it.
 */
#include "device/report_link.h"

CReportLink::~CReportLink() {
    Stop();
    if (m_thread.joinable())
        m_thread.join();
}

void CReportLink::Start(IReportReceiver& receiver) {
    const std::vector<int> ports = m_platform.HandheldPorts();
    // With no handheld port, any running connection is stopped.
    if (ports.empty()) {
        Stop();
        return;
    }
    // A connection is already running, so this Start does nothing.
    if (m_nReportPort != -1)
        return;
    // Two threads never serve the port at once.
    if (m_thread.joinable())
        m_thread.join();
    const int port = ports.front();
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_strPending.clear();
        m_bNotified = false;
        m_nReportPort = port;
        m_bReportStop = false;
    }
    // The probe runs here, before the thread starts, so SetModel comes on the starting thread and
    // the probe never shares the port with the reading thread.
    Probe(port, receiver);
    // The receiver is captured by reference, so it must outlive the thread.
    m_thread = std::thread([this, port, &receiver] { Receive(port, receiver); });
}

void CReportLink::Stop() {
    std::lock_guard<std::mutex> guard(m_lock);
    // Stop does not join. The thread ends by itself, and the next Start or the destructor waits
    // for it.
    m_nReportPort = -1;
    m_bReportStop = true;
    m_strPending.clear();
    m_stopped.notify_all();
}

std::wstring CReportLink::TakeText() {
    std::lock_guard<std::mutex> guard(m_lock);
    // Clearing the flag lets the next received chunk post a new notification.
    m_bNotified = false;
    std::wstring text;
    text.swap(m_strPending);
    return text;
}

void CReportLink::Probe(int port, IReportReceiver& receiver) {
    std::unique_ptr<CSerialChannel> channel = m_platform.MakeChannel();
    // If the port cannot be opened, the probe is skipped and no model is set.
    if (!channel->Open(port, kBaudRate))
        return;
    // One byte more than Transact zeroes, so the reply always ends in a zero byte, as
    // ModelFromProbeReply requires.
    unsigned char reply[CSerialChannel::kReplyCapacity + 1] = {};
    const int received =
        channel->Transact(m_probe.data(), static_cast<int>(m_probe.size()), kProbeTimeoutMs, reply);
    if (const auto model = ModelFromProbeReply(reply, received, sizeof(reply)))
        receiver.SetModel(*model);
    channel->Close();
}

void CReportLink::Receive(int port, IReportReceiver& receiver) {
    std::unique_ptr<CSerialChannel> channel = m_platform.MakeChannel();
    std::vector<unsigned char> buffer(kReadCapacity);
    // When the port cannot be opened, the thread retries every kOpenRetryMs until stopped.
    while (!m_bReportStop) {
        if (!channel->Open(port, kBaudRate)) {
            Pause(kOpenRetryMs);
            continue;
        }
        // Only a stop ends this loop, so the port stays open across read errors.
        while (!m_bReportStop) {
            const int received = channel->Read(buffer.data(), kReadCapacity);
            if (received > 0) {
                HandOver(buffer.data(), received, receiver);
                continue;
            }
            // Read errors (a pulled cable) are not reported; polling goes on.
            NotifyIfWaiting(receiver);
            Pause(kIdlePollMs);
        }
        channel->Close();
    }
}

void CReportLink::HandOver(const unsigned char* bytes, int length, IReportReceiver& receiver) {
    std::unique_lock<std::mutex> guard(m_lock);
    // Once Stop has run, chunks still arriving are dropped.
    if (m_bReportStop)
        return;
    m_strPending += ReportChunkText(bytes, length);
    // One message while text waits: the page takes all of it at once, and a
    // fast handheld cannot flood the page's message queue.
    if (m_bNotified)
        return;
    m_bNotified = true;
    // The receiver is notified without holding the lock, so the page's side never runs while the
    // lock is held.
    guard.unlock();
    // A failed notification clears the flag, so NotifyIfWaiting tries again at the next idle poll.
    if (!receiver.NotifyReportText()) {
        std::lock_guard<std::mutex> again(m_lock);
        m_bNotified = false;
    }
}

void CReportLink::NotifyIfWaiting(IReportReceiver& receiver) {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // No message is needed when one is already outstanding, no text waits, or the link is
        // stopping.
        if (m_bNotified || m_strPending.empty() || m_bReportStop)
            return;
        m_bNotified = true;
    }
    if (!receiver.NotifyReportText()) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_bNotified = false;
    }
}

void CReportLink::Pause(int milliseconds) {
    std::unique_lock<std::mutex> guard(m_lock);
    // The predicate returns at once when stop was already requested, and it outlasts spurious
    // wakeups.
    m_stopped.wait_for(guard, std::chrono::milliseconds(milliseconds),
                       [this] { return m_bReportStop.load(); });
}
