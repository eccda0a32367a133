// Extracts arbitrary ZIP bytes into a fresh folder: nothing may land outside
// it, and nothing may crash.
#include "installer/extraction.h"
#include "installer/target_writer.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class QuietListener : public installer::ExtractionListener {
  public:
    void Opened(int) override {}
    void EntryDone() override {}
    void AllDone(int) override {}
    void Ending() override {}
    void Failed() override {}
};

} // namespace

// Everything in folder other than the one child allowed there.
bool HasStranger(const fs::path& folder, const fs::path& allowed) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path() != allowed)
            return true;
    return false;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Two folders above the target, so that a step or two out is seen.
    static const fs::path scratch = [] {
        char pattern[] = "/tmp/payload-fuzz.XXXXXX";
        return fs::path(mkdtemp(pattern));
    }();
    static const fs::path outer = scratch / "outer", inner = outer / "inner",
                          target = inner / "target";
    fs::create_directories(target);

    auto writer = installer::MakeTargetWriter(target);
    QuietListener listener;
    installer::ExtractPayload(data, size, *writer, listener);

    if (HasStranger(scratch, outer) || HasStranger(outer, inner) || HasStranger(inner, target))
        std::abort(); // an entry escaped the target
    if (!fs::is_empty(target)) {
        fs::remove_all(target);
        fs::create_directories(target);
    }
    return 0;
}
