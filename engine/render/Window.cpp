/*
 * Opens an SDL window with a renderer and ties their lifetimes together. Create starts the video
 * subsystem, picks the driver-dependent options, makes the window and then the renderer, and
 * publishes the resulting size to Screen. The deleters undo these steps in reverse, even when a
 * renderer outlives its Window object.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <cstring>

#include "engine/app/Screen.h"
#include "engine/log/Log.h"

namespace eng {

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::ErrorF("Cannot start the video system: {}", SDL_GetError());
        return nullptr;
    }
    // The driver is known only once the video subsystem has started, and the hint has to be set
    // before the window's surface is created.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool headlessDriver = driver != nullptr && (std::strcmp(driver, "offscreen") == 0 ||
                                                std::strcmp(driver, "dummy") == 0);
    if (headlessDriver || options.software) {
        // The software renderer draws straight into the window's surface; no GL behind it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    Uint32 flags = 0;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    SDL_Window* raw =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (raw == nullptr) {
        Log::ErrorF("Cannot create the window: {}", SDL_GetError());
        // No deleter exists yet at this point, so the subsystem start must be balanced by hand.
        // Later failures return after window_ is set, and its deleter does both steps.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    window->window_ = std::shared_ptr<SDL_Window>(raw, [](SDL_Window* w) {
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    });

    SDL_Renderer* renderer = nullptr;
    if (!options.software && !headlessDriver) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer = SDL_CreateRenderer(raw, -1, rflags);
    }
    // This covers both the case where software drawing was asked for and a failed accelerated
    // attempt, so isSoftware reports what was really obtained. The vsync option has no effect on
    // this path.
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(raw, -1, SDL_RENDERER_SOFTWARE);
        window->software_ = true;
    }
    if (renderer == nullptr) {
        Log::ErrorF("Cannot create a renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    // The renderer holds the window, so that the window goes last.
    auto windowRef = window->window_;
    window->renderer_ = std::shared_ptr<SDL_Renderer>(
        renderer, [windowRef](SDL_Renderer* r) { SDL_DestroyRenderer(r); });
    Screen::SetSize(window->width(), window->height());
    return window;
}

Window::~Window() {
    // Resetting only drops this object's references. If a backend still holds the shared renderer,
    // its deleter keeps the window and the video subsystem alive until that last reference goes.
    renderer_.reset();
    window_.reset();
}

int Window::width() const {
    int w = 0;
    int h = 0;
    // The renderer's output size is preferred because it counts pixels; the window size is the
    // fallback when the query fails.
    if (renderer_ && SDL_GetRendererOutputSize(renderer_.get(), &w, &h) == 0) {
        return w;
    }
    SDL_GetWindowSize(window_.get(), &w, &h);
    return w;
}

int Window::height() const {
    int w = 0;
    int h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_.get(), &w, &h) == 0) {
        return h;
    }
    SDL_GetWindowSize(window_.get(), &w, &h);
    return h;
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window_.get(), title.c_str());
}

}  // namespace eng
