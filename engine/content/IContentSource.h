#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Where addressed assets come from: the built-in content folder now, the download cache
// later. An address is a relative path with forward slashes ("themes/sea/MergeData.json").
class IContentSource {
  public:
    virtual ~IContentSource() = default;
    virtual bool Contains(const std::string& address) const = 0;
    // The asset's bytes, or nothing when the source does not hold it or cannot read it.
    virtual std::optional<std::vector<std::uint8_t>> Read(const std::string& address) const = 0;
    // For logs: what the source is.
    virtual std::string Describe() const = 0;
};

// True for a relative address that stays inside its root: no absolute path, no "..", no
// backslash, not empty.
bool IsSafeContentAddress(const std::string& address);

}  // namespace eng
