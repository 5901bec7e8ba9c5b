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
};

}  // namespace eng
