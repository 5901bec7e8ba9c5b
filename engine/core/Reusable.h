#pragma once

#include <cstddef>
#include <vector>

namespace eng {

// Storage kept from one use to the next, so that work repeated every frame or every second
// (a walk over a list of callbacks, a hit test) stops allocating once its buffers have
// grown. A use begun while another is under way (a callback that starts the same work
// again) gets a fresh value of its own.
//
//     auto lease = kept_.Lend();
//     Buffers& buffers = lease.value();
template <typename T, bool kEmptiedAfterUse = false>
class Reusable {
  public:
    class Lease {
      public:
        explicit Lease(Reusable& owner) : owner_(owner.inUse_ ? nullptr : &owner) {
            if (owner_ != nullptr) {
                owner_->inUse_ = true;
            }
        }
        ~Lease() {
            if (owner_ != nullptr) {
                if constexpr (kEmptiedAfterUse) {
                    owner_->value_.clear();
                }
                owner_->inUse_ = false;
            }
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        T& value() { return owner_ != nullptr ? owner_->value_ : own_; }

      private:
        Reusable* owner_;
        T own_{};
    };

    Reusable() = default;
    // A copy starts with storage of its own (nothing is shared, nor a use in progress).
    Reusable(const Reusable&) {}
    Reusable& operator=(const Reusable&) { return *this; }

    Lease Lend() { return Lease(*this); }

  private:
    T value_{};
    bool inUse_ = false;
};

// A list lent for one use and emptied when it ends (its storage stays), so nothing it held
// outlives the use.
template <typename T>
using ScratchList = Reusable<std::vector<T>, true>;

// Lists for walks that may run inside one another (a callback of one walk starts another,
// as activating an object's subtree does): each walk puts its list on top of the stack and
// takes it off when it ends, so the lists of the walks under way stay as they were and
// none is allocated once the stack has grown. A walk reads its list by index (a walk
// nested in it may move the storage) and only between the calls it makes.
template <typename T>
class WalkStack {
  public:
    class Frame {
      public:
        explicit Frame(WalkStack& stack) : items_(stack.items_), base_(items_.size()) {}
        ~Frame() {
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(base_), items_.end());
        }
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;

        void push_back(const T& item) { items_.push_back(item); }
        std::size_t size() const { return items_.size() - base_; }
        T& operator[](std::size_t index) { return items_[base_ + index]; }

      private:
        std::vector<T>& items_;
        std::size_t base_;
    };

    WalkStack() = default;
    WalkStack(const WalkStack&) {}
    WalkStack& operator=(const WalkStack&) { return *this; }

    Frame Push() { return Frame(*this); }

  private:
    std::vector<T> items_;
};

}  // namespace eng
