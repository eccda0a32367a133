// The serial port on "\\.\COM<n>", opened exclusively without overlapped I/O.
#include "device/serial_port.h"

#include <windows.h>

#include <cstdio>

namespace {

// Holds one port handle. Open sets it, Close and the destructor release it, and every other method
// passes it to the system as it stands.
class CWin32SerialPort final : public ISerialPort {
  public:
    ~CWin32SerialPort() override { Close(); }

    bool Open(int portNumber) override {
        wchar_t path[32];
        std::swprintf(path, 32, L"\\\\.\\COM%d", portNumber);
        // Share mode 0 makes the access exclusive, so a second open of the same port fails while
        // this handle lives. Without the overlapped flag, reads and writes block until their
        // time-outs.
        m_hComm = ::CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                                nullptr);
        if (m_hComm == INVALID_HANDLE_VALUE) {
            // Stores null instead of INVALID_HANDLE_VALUE, so Close, which tests only for null,
            // never hands the invalid value to CloseHandle.
            m_hComm = nullptr;
            return false;
        }
        return true;
    }

    bool Configure(const SerialLineSettings& settings) override {
        DCB dcb{};
        dcb.DCBlength = sizeof(dcb);
        // Starts from the driver's current state so that only the four fields below change; a
        // failed read leaves the port untouched.
        if (!::GetCommState(m_hComm, &dcb))
            return false;
        dcb.BaudRate = settings.baudRate;
        dcb.ByteSize = 8;
        dcb.Parity = NOPARITY;
        dcb.StopBits = ONESTOPBIT;
        // SetupComm runs only when SetCommState succeeded, because && short-circuits.
        return ::SetCommState(m_hComm, &dcb) &&
               ::SetupComm(m_hComm, settings.inputQueue, settings.outputQueue);
    }

    bool SetTimeouts(const SerialTimeouts& t) override {
        COMMTIMEOUTS timeouts{t.readInterval, t.readTotalMultiplier, t.readTotalConstant,
                              t.writeTotalMultiplier, t.writeTotalConstant};
        return ::SetCommTimeouts(m_hComm, &timeouts);
    }

    void Close() override {
        // The null guard lets Close run twice, once directly and again from the destructor.
        if (m_hComm)
            ::CloseHandle(m_hComm);
        m_hComm = nullptr;
    }

    int Write(const void* bytes, int length) override {
        DWORD written = 0;
        if (!::WriteFile(m_hComm, bytes, static_cast<DWORD>(length), &written, nullptr))
            return -1;
        return static_cast<int>(written);
    }

    int Waiting() override {
        DWORD errors = 0;
        COMSTAT status{};
        // ClearCommError both reports and clears the port's error flags; the flags are dropped and
        // only the input queue count from COMSTAT is returned.
        if (!::ClearCommError(m_hComm, &errors, &status))
            return -1;
        return static_cast<int>(status.cbInQue);
    }

    int Read(void* buffer, int capacity) override {
        DWORD read = 0;
        if (!::ReadFile(m_hComm, buffer, static_cast<DWORD>(capacity), &read, nullptr))
            return -1;
        return static_cast<int>(read);
    }

    bool Purge(bool input, bool output) override {
        // Either flag may be off; with both false, nothing is asked to be cleared.
        const DWORD flags = (input ? PURGE_RXCLEAR : 0) | (output ? PURGE_TXCLEAR : 0);
        return ::PurgeComm(m_hComm, flags);
    }

  private:
    HANDLE m_hComm = nullptr;
};

} // namespace

std::unique_ptr<ISerialPort> MakeSystemSerialPort() {
    return std::make_unique<CWin32SerialPort>();
}
