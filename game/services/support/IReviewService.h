#pragma once

#include <functional>
#include <optional>
#include <string>

namespace KYV {

// What the store hands out for one review flow.
struct ReviewInfo {
    std::string token;
};

// The store's in-app review prompt. Answers come on a later frame; an error is its name,
// empty for none.
class IReviewService {
  public:
    virtual ~IReviewService() = default;
    virtual void RequestReviewFlow(
        std::function<void(std::optional<ReviewInfo>, const std::string& error)> answer) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info,
                                  std::function<void(const std::string& error)> done) = 0;
};

}  // namespace KYV
