#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace eng::detail {

// A timeline of nested tweens and callbacks placed at times. The sequence drives its items:
// each nested tween is moved to the sequence's time minus its start.
class SequenceCore final : public TweenCore {
  public:
    struct Item {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween;  // empty for a callback
        std::function<void()> callback;
    };

    ~SequenceCore() override;
    bool IsSequence() const override { return true; }

    // Building is possible until the outermost sequence starts. Each returns false (and logs
    // why) when the item was refused.
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    bool Append(const std::shared_ptr<TweenCore>& tween) { return Insert(duration, tween); }
    bool Join(const std::shared_ptr<TweenCore>& tween) { return Insert(lastStart_, tween); }
    bool InsertCallback(double at, std::function<void()> callback);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);

    const std::vector<Item>& items() const { return items_; }

    void Prepare() override;

  protected:
    void Startup() override;
    void Apply(int loop, double inLoop, CallbackMode mode) override;
    void FinishLoop(int loop, CallbackMode mode) override;
    void BeginLoop(int loop) override;
    void Rewound() override { atStart_ = true; }

  private:
    bool Editable(const char* operation) const;
    void MoveTo(double time, CallbackMode mode);

    std::vector<Item> items_;
    double lastStart_ = 0.0;
    double time_ = 0.0;
    // Nothing was passed since the (re)start: items at time 0 are still due.
    bool atStart_ = true;
};

}  // namespace eng::detail
