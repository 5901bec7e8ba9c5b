#pragma once

#include <cstdint>
#include <map>
#include <utility>

union SDL_Event;

namespace eng {

class InputSystem;

// Reads the SDL event queue (only while SDL video is initialised) and turns its events into
// the InputSystem's pending input and the scene's application requests.
class SdlEventPump {
  public:
    explicit SdlEventPump(InputSystem& input) : input_(input) {}

    void Pump();
    // One event, as Pump handles it (tests feed events here directly as well).
    void Translate(const SDL_Event& event);

  private:
    int PointerFor(std::int64_t touchId, std::int64_t fingerId, bool create);

    InputSystem& input_;
    // SDL finger -> pointer id, while the finger is down.
    std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_;
};

}  // namespace eng
