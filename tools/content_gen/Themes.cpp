/*
 * Builds the fixed list of themes from tables compiled into the program. Motifs holds the shared
 * looks, and AllThemes walks 40 play positions, picking a motif, a name and a sticker count for
 * each by index. The tables are tied together by position alone: a motif's place in its list is
 * the number stored in a ThemeSpec and also the row of its names. Nothing is read from outside, so
 * repeated calls give equal results.
 */
#include "tools/content_gen/Themes.h"

#include <array>

namespace content_gen {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. C++ runs that construction once even when several threads arrive together.
const std::vector<Motif>& Motifs() {
    // Entries follow the field order of Motif, and each has eight objects and eight colours.
    // Reordering them changes the look of existing themes, which refer to a motif by its index.
    static const std::vector<Motif> motifs = {
        {"sea",
         {"fish", "starfish", "shell", "jellyfish", "whale", "crab", "turtle", "anchor"},
         {0xFF7043, 0x29B6F6, 0xFFCA28, 0xAB47BC, 0x26A69A, 0xEF5350, 0x5C6BC0, 0xF48FB1},
         0x81D4FA,
         0x0277BD,
         0xFFE0B2},
        {"garden",
         {"flower", "tulip", "leaf", "mushroom", "butterfly", "ladybug", "snail", "tree"},
         {0xEC407A, 0xFFA726, 0x66BB6A, 0xE53935, 0x7E57C2, 0xFFEE58, 0x26C6DA, 0x9CCC65},
         0xB3E5FC,
         0xE1F5FE,
         0x81C784},
        {"sweets",
         {"cupcake", "lollipop", "donut", "icecream", "candy", "cake", "cherry", "heart"},
         {0xF48FB1, 0xCE93D8, 0x80DEEA, 0xFFCC80, 0xA5D6A7, 0xEF9A9A, 0xFFF59D, 0x90CAF9},
         0xFCE4EC,
         0xF8BBD0,
         0xD7CCC8},
        {"space",
         {"planet", "rocket", "star", "moon", "ufo", "comet", "astronaut", "gem"},
         {0xFFB74D, 0xEF5350, 0xFFEE58, 0xB39DDB, 0x4DD0E1, 0x81C784, 0x7986CB, 0xF06292},
         0x1A237E,
         0x4A148C,
         0x311B92},
        {"fruit",
         {"apple", "pear", "strawberry", "watermelon", "lemon", "grapes", "banana", "cherry"},
         {0xE53935, 0x9CCC65, 0xF44336, 0xEF5350, 0xFFEB3B, 0x8E24AA, 0xFFD54F, 0xC62828},
         0xFFF8E1,
         0xFFECB3,
         0xA1887F},
        {"weather",
         {"cloud", "raindrop", "rainbow", "lightning", "snowflake", "umbrella", "kite", "sun"},
         {0xB3E5FC, 0x42A5F5, 0x90CAF9, 0xFFD600, 0x80DEEA, 0xEF5350, 0xAB47BC, 0xFFB300},
         0x4FC3F7,
         0xE1F5FE,
         0xAED581},
        {"animals",
         {"cat", "bear", "bunny", "pig", "frog", "panda", "owl", "fish"},
         {0xFFB74D, 0xA1887F, 0xECEFF1, 0xF8BBD0, 0x9CCC65, 0xF48FB1, 0x8D6E63, 0x4FC3F7},
         0xFFF3E0,
         0xFFE0B2,
         0xAED581},
        {"winter",
         {"snowflake", "snowman", "gift", "pine", "candycane", "bell", "star", "moon"},
         {0x4FC3F7, 0xE53935, 0x43A047, 0xFFD54F, 0xEC407A, 0x7E57C2, 0x26A69A, 0xFF7043},
         0x0D47A1,
         0x90CAF9,
         0xF5F5F5},
        {"party",
         {"balloon", "gift", "partyhat", "note", "crown", "drum", "gem", "heart"},
         {0xFF5252, 0x448AFF, 0xFFD740, 0x69F0AE, 0xE040FB, 0xFF6E40, 0x18FFFF, 0xFF4081},
         0x7C4DFF,
         0xB388FF,
         0xFFD180},
        {"town",
         {"house", "car", "bus", "boat", "tree", "balloon", "kite", "umbrella"},
         {0xEF5350, 0x42A5F5, 0xFFCA28, 0x66BB6A, 0xAB47BC, 0xFF7043, 0x26C6DA, 0x8D6E63},
         0x81D4FA,
         0xE1F5FE,
         0xBDBDBD},
    };
    return motifs;
}

std::vector<ThemeSpec> AllThemes() {
    // Four themes per motif, named after it; the motifs take turns along the play order.
    static const std::array<std::array<const char*, 4>, 10> names = {{
        {"Coral Reef", "Deep Blue", "Tide Pool", "Lagoon"},
        {"Spring Garden", "Flower Meadow", "Greenhouse", "Bloom Park"},
        {"Sweet Shop", "Candy Land", "Bakery", "Dessert Bar"},
        {"Outer Space", "Star Voyage", "Moon Base", "Galaxy"},
        {"Fruit Market", "Orchard", "Juice Bar", "Berry Farm"},
        {"Sky High", "Rainy Day", "Four Seasons", "Cloud Nine"},
        {"Cute Critters", "Pet Corner", "Petting Zoo", "Animal Pals"},
        {"Winter Wonder", "Snow Day", "Holiday Cheer", "Frosty Night"},
        {"Party Time", "Birthday Bash", "Celebration", "Carnival"},
        {"Toy Town", "Little City", "Seaside Village", "Sunny Street"},
    }};
    // Sticker counts along the play order: small themes first, from 7 up to 45.
    static const std::array<int, 40> sizes = {
        7,  9,  10, 10, 12, 12, 14, 15, 16, 16, 18, 18, 20, 20, 21, 22, 24, 25, 26, 27,
        28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 45, 45};

    std::vector<ThemeSpec> themes;
    for (int position = 0; position < 40; ++position) {
        ThemeSpec theme;
        // The remainder picks the motif and the quotient picks one of its four names. Position 23
        // gives motif 3 and column 2: "Moon Base" in the space motif, with 31 stickers.
        theme.motif = position % 10;
        theme.displayName =
            names[static_cast<std::size_t>(theme.motif)][static_cast<std::size_t>(position / 10)];
        // The id is the name in lower case with underscores for spaces, so "Moon Base" becomes
        // moon_base. Renaming a theme therefore changes its id.
        for (char ch : theme.displayName) {
            theme.id += ch == ' ' ? '_' : static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch);
        }
        theme.stickerCount = sizes[static_cast<std::size_t>(position)];
        theme.position = position;
        // Order set 2 keeps the first theme and swaps each following pair of neighbours.
        theme.positionV2 = position == 0 ? 0 : (position % 2 == 1 ? position + 1 : position - 1);
        // Position 39 has no neighbour after it and would get 40, so it stays put. The second
        // order thus remains a permutation of 0 to 39: 1 trades with 2, 3 with 4, up to 37 with
        // 38.
        if (theme.positionV2 >= 40) {
            theme.positionV2 = position;
        }
        theme.builtIn = position < kBuiltInThemeCount;
        themes.push_back(theme);
    }
    return themes;
}

}  // namespace content_gen
