// Writes the installation's skin files from the skin list:
//   ovalo_skins SKIN_LIST OUTPUT_DIR
// Each line "File.she<TAB>#face<TAB>#text" becomes OUTPUT_DIR/File.she,
// locked with the skin password of the settings page.
#include "pages/skin_password.h"
#include "she_format.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Only '#' with six characters after it gets this far. used must cover all six, so trailing
// non-hex text fails, and stoul throwing on text without digits is caught as false. Example:
// #1A2B3C gives 0x1A2B3C.
bool ParseColour(const std::string& text, std::uint32_t& colour) {
    if (text.size() != 7 || text[0] != '#')
        return false;
    try {
        size_t used = 0;
        colour = static_cast<std::uint32_t>(std::stoul(text.substr(1), &used, 16));
        return used == 6;
    } catch (...) {
        return false;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: ovalo_skins SKIN_LIST OUTPUT_DIR\n";
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::filesystem::path output = argv[2];
    // The output folder is created even when the list has no skins.
    std::filesystem::create_directories(output);

    std::string line;
    int lineNumber = 0;
    while (std::getline(list, line)) {
        ++lineNumber;
        // Lines starting with ';' are comments.
        if (line.empty() || line[0] == ';')
            continue;
        std::istringstream fields(line);
        std::string file, face, text;
        SheSkin skin;
        // The third field runs to the end of the line, so an extra tab stays inside it and fails
        // the colour check. The file name must end in .she with at least one character before it.
        if (!std::getline(fields, file, '\t') || !std::getline(fields, face, '\t') ||
            !std::getline(fields, text) || !ParseColour(face, skin.face) ||
            !ParseColour(text, skin.text) || file.size() < 5 ||
            file.substr(file.size() - 4) != ".she") {
            std::cerr << argv[1] << ":" << lineNumber << ": expected File.she, #face, #text\n";
            return 1;
        }
        // The name without .she is what SheLock combines with the password.
        skin.name = file.substr(0, file.size() - 4);
        skin.lock = SheLock(kDefaultSkinPassword, skin.name);
        // One file per list line; a repeated file name overwrites the earlier file.
        std::ofstream out(output / file, std::ios::binary);
        out << WriteShe(skin);
        // Stops at the first failure, and files written before it stay in place.
        if (!out) {
            std::cerr << "cannot write " << (output / file).string() << "\n";
            return 1;
        }
    }
    return 0;
}
