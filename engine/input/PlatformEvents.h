#pragma once

// The input layer owns the SDL event queue: it is the only caller of SDL_PollEvent. Other
// platform layers (the window and renderer) that need to see events register an observer
// with the InputSystem; every polled event is shown to each observer right after the input
// layer has acted on it (so a renderer that sets Screen's size from its own output size on a
// resize has the last word).

union SDL_Event;

namespace eng {

class IPlatformEventObserver {
  public:
    virtual ~IPlatformEventObserver() = default;
    virtual void OnPlatformEvent(const SDL_Event& event) = 0;
};

}  // namespace eng
