#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content_gen {

// A family of themes: the objects its stickers show, its colours and its background.
struct Motif {
    std::string name;
    std::vector<std::string> objects;
    std::vector<std::uint32_t> colours;
    std::uint32_t skyTop;
    std::uint32_t skyBottom;
    std::uint32_t ground;
};

// One theme of the catalogue as the generator lays it out.
struct ThemeSpec {
    std::string id;
    std::string displayName;
    int motif = 0;
    int stickerCount = 0;
    // Place in play order (0 first) in order set 1 and order set 2.
    int position = 0;
    int positionV2 = 0;
    bool builtIn = false;
};

const std::vector<Motif>& Motifs();
// Every theme in play order (order set 1): small themes first, the first 16 built in.
std::vector<ThemeSpec> AllThemes();

constexpr int kBuiltInThemeCount = 16;

}  // namespace content_gen
