// ovalo-mkpackage: writes an update package.
//
//   ovalo-mkpackage --output FILE --length BYTES [--seed N] OFFSET...
//
// The offsets are the parts' offsets in table order (decimal or 0x hex).

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "package_maker.h"

namespace {

constexpr const char* kUsage =
    "usage: ovalo-mkpackage --output FILE --length BYTES [--seed N] OFFSET...\n";

// Base 0 makes strtoull take decimal, 0x hex, and also octal after a leading 0. Empty text,
// trailing characters, a leading minus (which strtoull would wrap to a huge value) and anything
// above 32 bits are rejected.
bool ParseNumber(const char* text, std::uint32_t& value) {
    char* end = nullptr;
    const unsigned long long number = std::strtoull(text, &end, 0);
    if (*text == '\0' || *end != '\0' || *text == '-' || number > 0xFFFFFFFFull)
        return false;
    value = static_cast<std::uint32_t>(number);
    return true;
}

// Returns 1 so that main can return its result directly.
int Fail(const std::string& message) {
    std::fprintf(stderr, "ovalo-mkpackage: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    PackageLayout layout;
    std::string output;
    bool haveLength = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An option given as the last argument has no value, so it falls through to the offset
        // branch, fails to parse and prints the usage.
        const bool hasValue = i + 1 < argc;
        if (argument == "--output" && hasValue) {
            output = argv[++i];
        } else if (argument == "--length" && hasValue) {
            if (!ParseNumber(argv[++i], layout.length))
                return Fail("bad length");
            haveLength = true;
        } else if (argument == "--seed" && hasValue) {
            if (!ParseNumber(argv[++i], layout.seed))
                return Fail("bad seed");
        } else {
            // Every other argument is an offset in table order, and offsets may be mixed with the
            // options.
            std::uint32_t offset = 0;
            if (!ParseNumber(argv[i], offset)) {
                std::fputs(kUsage, stderr);
                return 2;
            }
            layout.offsets.push_back(offset);
        }
    }
    if (output.empty() || !haveLength) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Must pass before MakePackage, which writes the table and parts assuming they fit in the
    // file.
    if (const std::string error = CheckLayout(layout); !error.empty())
        return Fail(error);

    const std::vector<std::uint8_t> package = MakePackage(layout);
    std::ofstream file(output, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(package.data()),
               static_cast<std::streamsize>(package.size()));
    // Checking the stream after close catches a failed open as well as a failed write or flush.
    file.close();
    if (!file)
        return Fail("cannot write " + output);
    return 0;
}
