#pragma once

namespace eng {
class Scene;
}

namespace showcase {

// Fills a scene with a showcase of the renderer: a board camera with generated world
// sprites (sliced, filled, flipped, rotated) and world text, and a UI camera with a canvas
// (1080×1920 reference) holding panels, a rich-text coin counter, buttons in a row, an icon
// grid, a scrolling list behind a mask, a popup over a dimmed background and filled images.
// The scene needs a Renderer to be seen.
void BuildShowcaseScene(eng::Scene& scene);

}  // namespace showcase
