#pragma once

#include <string>
#include <utility>
#include <vector>

namespace KYV {

// One region of the country table: its name and its countries (code, name).
struct CountryRegion {
    std::string name;
    std::vector<std::pair<std::string, std::string>> countries;
};

// The built-in country table, eight regions in search order ("gdpr" first).
const std::vector<CountryRegion>& CountryRegionTable();

}  // namespace KYV
