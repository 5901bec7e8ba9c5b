#pragma once

#include <functional>
#include <string>

namespace kyv {

// The one road for a reward offered for watching an advertisement (the ads module takes
// this role). `onComplete` is the grant and runs only for an advertisement watched to the
// end; `onSkip` runs when it was closed early or failed; when none is ready neither runs.
// Without a module taking the role, nothing runs either, so callers stay as they are.
class IRewardAds {
  public:
    virtual ~IRewardAds() = default;
    virtual void ShowRewardAds(const std::string& placement, std::function<void()> onComplete,
                               std::function<void()> onSkip) = 0;
};

// Asks the module taking the role, if any.
void ShowRewardAds(const std::string& placement, std::function<void()> onComplete,
                   std::function<void()> onSkip);

}  // namespace kyv
