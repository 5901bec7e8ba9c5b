#pragma once

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

struct WindowOptions {
    std::string title = "Merge Jar";
    int width = 540;
    int height = 960;
    bool resizable = true;
    // Use SDL's software renderer even when an accelerated one exists (the offscreen video
    // driver always gets the software renderer).
    bool software = false;
    bool vsync = false;
    bool hidden = false;
};

// The game's window and its SDL renderer. Creating it sets Screen to the drawable size;
// the input layer owns the event pump and reports later size changes to Screen.
class Window {
  public:
    // nullptr, with the reason logged, when no window can be made.
    static std::unique_ptr<Window> Create(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    // Shared so that a render backend may keep the renderer alive after the window object.
    std::shared_ptr<SDL_Renderer> sharedRenderer() const { return renderer_; }
    bool isSoftware() const { return software_; }
    // Current drawable size in pixels.
    int width() const;
    int height() const;
    void SetTitle(const std::string& title);

  private:
    Window() = default;
    std::shared_ptr<SDL_Window> window_;
    std::shared_ptr<SDL_Renderer> renderer_;
    bool software_ = false;
};

}  // namespace eng
