/*
 * Gives the report link its system side. Ports are read from the registry in the order
 * FindHandheldPorts lists them. Each new channel uses the system serial port and the system clock,
 * and one static instance serves every caller.
 */
#include "device/report_link.h"

#include "device/handheld_ports.h"

namespace {

class CSystemReportLinkPlatform final : public IReportLinkPlatform {
  public:
    std::vector<int> HandheldPorts() override {
        std::vector<int> ports;
        FindHandheldPorts(ports);
        return ports;
    }
    std::unique_ptr<CSerialChannel> MakeChannel() override {
        return std::make_unique<CSerialChannel>(MakeSystemSerialPort(), SystemClock());
    }
};

} // namespace

IReportLinkPlatform& SystemReportLinkPlatform() {
    static CSystemReportLinkPlatform platform;
    return platform;
}
