#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {

class Window;

// Draws with an SDL2 renderer: a window's (accelerated or software), or a software renderer
// over an image in memory, which needs no display at all. Textures are uploaded on first
// use and again when their pixels change; uploads unused for a while are freed.
class SdlRenderBackend : public IRenderBackend {
  public:
    // Draws into the window (which must outlive nothing: the backend keeps its renderer).
    explicit SdlRenderBackend(Window& window);
    // Draws into memory with SDL's software renderer; the image follows the screen size.
    static std::unique_ptr<SdlRenderBackend> CreateOffscreen(int width, int height);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    bool BeginFrame(int width, int height) override;
    void Clear(Color color, const PixelRect* area) override;
    void SetClip(const PixelRect* clip) override;
    void DrawTriangles(const Texture* texture, const std::vector<ScreenVertex>& vertices,
                       const std::vector<int>& indices) override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    void Present() override;
    bool drawsPixels() const override { return renderer_ != nullptr; }

    bool valid() const { return renderer_ != nullptr; }
    std::size_t uploadedTextureCount() const { return textures_.size(); }

  private:
    SdlRenderBackend() = default;
    bool MakeOffscreen(int width, int height);
    void FreeTextures();
    SDL_Texture* Upload(const Texture& texture);

    struct UploadedTexture {
        SDL_Texture* texture = nullptr;
        unsigned version = 0;
        std::int64_t lastUsedFrame = 0;
    };
    std::shared_ptr<SDL_Renderer> rendererOwner_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool offscreen_ = false;
    bool softwareWindow_ = false;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    std::int64_t frame_ = 0;
    std::unordered_map<std::uint64_t, UploadedTexture> textures_;
};

}  // namespace eng
