#pragma once

#include "engine/core/MainThreadDispatcher.h"
#include "game/services/support/IReviewService.h"

namespace KYV {

// A desktop has no store with a review prompt: the request answers, on the next frame,
// without review information and without an error, so the rating popup's like button
// shows nothing.
class DesktopReviewService : public IReviewService {
  public:
    explicit DesktopReviewService(eng::MainThreadDispatcher& mainThread)
        : mainThread_(mainThread) {}

    void RequestReviewFlow(
        std::function<void(std::optional<ReviewInfo>, const std::string&)> answer) override {
        mainThread_.Post([answer = std::move(answer)] {
            if (answer) {
                answer(std::nullopt, std::string());
            }
        });
    }
    void LaunchReviewFlow(const ReviewInfo&,
                          std::function<void(const std::string&)> done) override {
        mainThread_.Post([done = std::move(done)] {
            if (done) {
                done(std::string());
            }
        });
    }

  private:
    eng::MainThreadDispatcher& mainThread_;
};

}  // namespace KYV
