#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Affine2D.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh2D.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace eng {

class Camera;
class Scene;
struct UISortGroup;

// What the last frame drew and what it cost.
struct RenderStats {
    int cameras = 0;
    int sprites = 0;
    int spritesCulled = 0;
    int worldTexts = 0;
    // Particle systems with live particles drawn.
    int particleSystems = 0;
    int uiElements = 0;
    // Overlay elements not drawn because an opaque element above them covers the screen.
    int uiElementsCovered = 0;
    int drawCalls = 0;
    int triangles = 0;
    double frameSeconds = 0.0;
    // Time spent laying out and drawing text into pixels during the frame.
    double textSeconds = 0.0;
    std::uint64_t textRasterizations = 0;
};

// Draws the scene each frame: every enabled camera in increasing depth (clearing its
// viewport when it clears), with the sprites, particles and world texts of the layers it sees and
// the canvases placed in front of it, all sorted by sorting layer and order; then the overlay
// canvases on top, by sorting order. Adds the UI system (canvas layout) when missing. For a
// backend that reads no triangles only the canvases' layout and the sprites' visibility are
// brought up to date.
class Renderer : public SceneSystem {
  public:
    Renderer(Scene& scene, std::unique_ptr<IRenderBackend> backend);
    ~Renderer() override;
    SystemPhase phase() const override { return SystemPhase::Render; }

    void Render() override;

    IRenderBackend& backend() { return *backend_; }
    const RenderStats& stats() const { return stats_; }
    // The colour of the screen where no camera clears.
    void SetBackgroundColor(Color color) { background_ = color; }

    // Draws the current state of the scene again and keeps the pixels (RGBA, top row
    // first). False when the backend draws no pixels.
    bool CaptureFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);
    // The same, written as a PNG file; false (with a logged error) on failure.
    bool WriteScreenshot(const std::filesystem::path& file);

  private:
    void DrawFrame(bool capture, std::vector<std::uint8_t>* rgba, int* width, int* height);
    // A frame for a backend that reads no triangles: each sprite's visibility, as drawing
    // would have set it, and the counts of what the cameras see.
    void MarkSeenSprites();
    void DrawCamera(const Camera& camera, const std::vector<UISortGroup>& groups, int screenHeight);
    void DrawUIGroup(const UISortGroup& group, int screenHeight, std::size_t firstElement = 0);
    UIRenderContext RenderContextOf(const UISortGroup& group);
    // Where the topmost overlay element that paints every pixel of the screen opaque sits in
    // the overlay order (the group's place in `overlays_`, the element's in its group): what
    // is drawn before it cannot show. Nothing when no element covers the screen.
    struct OverlayCover {
        std::size_t group = 0;
        std::size_t element = 0;
    };
    std::optional<OverlayCover> FindOverlayCover(int screenWidth, int screenHeight);
    bool CoversScreen(const UIDrawElement& element, const UISortGroup& group, int screenWidth,
                      int screenHeight);
    void Submit(const Mesh2D& mesh, const Affine2D& toWorld, const Camera* camera, float alpha,
                const std::optional<PixelRect>& clip, int screenHeight);
    void Flush();

    std::unique_ptr<IRenderBackend> backend_;
    RenderStats stats_;
    Color background_ = Color::Black();

    // The batch being built: consecutive draws with one texture and one clip.
    std::shared_ptr<Texture> batchTexture_;
    std::optional<PixelRect> batchClip_;
    std::optional<PixelRect> appliedClip_;
    bool clipApplied_ = false;
    std::vector<ScreenVertex> batchVertices_;
    std::vector<int> batchIndices_;
    Mesh2D scratch_;
    Mesh2D coverScratch_;

    // Buffers of the frame, kept so that a frame like the last allocates nothing.
    std::vector<UISortGroup> groups_;
    std::vector<Camera*> cameras_;
    std::vector<const UISortGroup*> overlays_;
    struct CameraItems;
    std::unique_ptr<CameraItems> cameraItems_;
};

}  // namespace eng
