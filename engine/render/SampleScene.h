#pragma once

namespace eng {

class Scene;

// Fills a scene with a showcase of the renderer: a board camera with generated world
// sprites (sliced, filled, flipped, rotated) and world text, and a UI camera with a canvas
// (1080×1920 reference) holding panels, a rich-text coin counter, buttons in a row, an icon
// grid, a scrolling list behind a mask, a popup over a dimmed background and filled images.
// Used for screenshot runs; the scene needs a Renderer to be seen.
void BuildRenderSampleScene(Scene& scene);

}  // namespace eng
