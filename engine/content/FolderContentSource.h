#pragma once

#include <filesystem>

#include "engine/content/IContentSource.h"

namespace eng {

// Addressed assets read from files under a folder (an address is the path below it).
// Addresses that would leave the folder are refused.
class FolderContentSource : public IContentSource {
  public:
    explicit FolderContentSource(std::filesystem::path root) : root_(std::move(root)) {}

    bool Contains(const std::string& address) const override;
    std::optional<std::vector<std::uint8_t>> Read(const std::string& address) const override;
    std::string Describe() const override { return root_.string(); }
    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path root_;
};

}  // namespace eng
