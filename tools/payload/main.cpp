// ovalo-payload: packs the installed tree for the installer.
//   ovalo-payload --out payload.zip --list payload.list --top OvaloZP75
//                 [--bin DIR FILE...] [--put ENTRY=PATH]...
// --bin adds the files that exist among FILE... (paths below DIR or absolute
// paths inside it), keeping their place below DIR; a program not built is
// left out. --put adds a file or a whole folder at ENTRY ("" = top).
// The list file names every file entry and its source, one "entry<TAB>source"
// a line, for the tests that compare the installed tree.
#include "payload_packer.h"

#include <cstring>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    try {
        fs::path out, list, bin;
        std::string top = "OvaloZP75";
        std::vector<payload::Source> sources;
        bool binFiles = false;
        for (int i = 1; i < argc; ++i) {
            std::string arg = argv[i];
            auto value = [&]() -> std::string {
                if (i + 1 >= argc)
                    throw std::runtime_error(arg + " needs a value");
                binFiles = false;
                return argv[++i];
            };
            if (arg == "--out") {
                out = value();
            } else if (arg == "--list") {
                list = value();
            } else if (arg == "--top") {
                top = value();
            } else if (arg == "--bin") {
                bin = value();
                binFiles = true;
            } else if (arg == "--put") {
                std::string put = value();
                size_t equals = put.find('=');
                if (equals == std::string::npos)
                    throw std::runtime_error("--put wants ENTRY=PATH");
                sources.push_back({put.substr(0, equals), put.substr(equals + 1)});
            } else if (binFiles) {
                if (arg.empty())
                    continue;
                fs::path file = fs::path(arg).is_absolute() ? fs::path(arg) : bin / arg;
                if (fs::is_regular_file(file))
                    sources.push_back({fs::relative(file, bin).generic_string(), file});
            } else {
                throw std::runtime_error("unknown argument " + arg);
            }
        }
        if (out.empty() || list.empty())
            throw std::runtime_error("--out and --list are required");
        std::vector<payload::PayloadItem> items = payload::CollectItems(sources);
        payload::WritePayload(out, top, items);
        std::ofstream listing(list, std::ios::binary);
        for (const auto& item : items)
            if (!item.source.empty())
                listing << top << '/' << item.entry << '\t' << fs::absolute(item.source).string()
                        << '\n';
        if (!listing)
            throw std::runtime_error("cannot write " + list.string());
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "ovalo-payload: " << error.what() << '\n';
        return 1;
    }
}
