#pragma once

namespace eng {

// The drawable area in pixels (the window's, or the headless target's). Written by the
// window layer when the size changes; read by cameras, canvases and input.
class Screen {
  public:
    static int width();
    static int height();
    static float dpi();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // Back to the headless target's size and density, as at start-up.
    static void Reset();
};

}  // namespace eng
