/*
 * Turns the simulator variable of usb_wire.h into a host and port by splitting at the last colon,
 * falling back to the defaults piece by piece: ":9000" gives the default host, and "box" gives
 * host box with the default port.
 */
#include "sim_address.h"

#include <cstdlib>

#include "usb_wire.h"

namespace {

std::uint16_t ParsePort(const std::string& text) {
    // At most five digits keeps strtoul from overflowing; "0", "70000" or "12a" each give the
    // default port.
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return usbwire::kDefaultPort;
    const unsigned long port = std::strtoul(text.c_str(), nullptr, 10);
    return port >= 1 && port <= 65535 ? static_cast<std::uint16_t>(port) : usbwire::kDefaultPort;
}

} // namespace

SimAddress SimAddressFromEnvironment() {
    const char* value = std::getenv(usbwire::kAddressVariable);
    if (!value || !*value)
        return {usbwire::kDefaultHost, usbwire::kDefaultPort};
    const std::string text = value;
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos)
        return {text, usbwire::kDefaultPort};
    std::string host = text.substr(0, colon);
    if (host.empty())
        host = usbwire::kDefaultHost;
    return {host, ParsePort(text.substr(colon + 1))};
}
