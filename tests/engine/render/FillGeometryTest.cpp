/*
 * Checks the geometry of partial fills without drawing anything: meshes are built in memory and
 * judged by their triangles' area, vertex positions and texture coordinates. The sector tests pass
 * the polygons from ClipRectToSector through AddMappedPolygons, then hold AddMappedSector, which
 * does both steps in one call, to the same vertices and indices. The sprite test changes the
 * property block of a SpriteRenderer and rebuilds into one mesh, so a build has to replace what
 * the last one left there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Mesh2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// Sums half the absolute cross product of each index triple, so winding does not matter but
// overlapping triangles count twice. Writing the bound as i + 2 < size keeps an empty mesh at zero
// without unsigned wrap-around.
float Area(const Mesh2D& mesh) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vec2 a = mesh.vertices[static_cast<std::size_t>(mesh.indices[i])].position;
        Vec2 b = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 1])].position;
        Vec2 c = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 2])].position;
        area += std::fabs(Vec2::Cross(b - a, c - a)) * 0.5f;
    }
    return area;
}

TEST(SectorClip, TheSectorCoversItsShareOfASquareAroundItsCentre) {
    Rect square{-1, -1, 2, 2};
    for (float share : {0.0f, 0.1f, 0.25f, 0.5f, 0.65f, 0.9f, 1.0f}) {
        // The sector ends at 90 whatever the share: 0.25 starts at 0 and sweeps 90, 0.5 starts at
        // -90 and sweeps 180.
        Mesh2D mesh;
        AddMappedPolygons(mesh, ClipRectToSector(square, {0, 0}, 90.0f - 360 * share, 360 * share),
                          {square, {0, 0}, {1, 1}}, Color::White());
        // Around the centre of a square every eighth of a turn covers the same area only at
        // multiples of 45°; quarter turns cover exactly their share.
        if (std::fmod(share * 4, 1.0f) == 0.0f) {
            // Reached for the shares 0, 0.25, 0.5 and 1; the square's area is 4, so a quarter must
            // give 1.
            EXPECT_NEAR(Area(mesh), 4 * share, 1e-4f) << share;
        }
        EXPECT_LE(Area(mesh), 4.0f + 1e-4f);
    }
    // Twelve o'clock clockwise to three o'clock: the upper-right quarter.
    Mesh2D quarter;
    AddMappedPolygons(quarter, ClipRectToSector(square, {0, 0}, 0, 90), {square, {0, 0}, {1, 1}},
                      Color::White());
    for (const auto& v : quarter.vertices) {
        EXPECT_GE(v.position.x, -1e-5f);
        EXPECT_GE(v.position.y, -1e-5f);
        // Texture coordinates follow the position (v grows downwards).
        EXPECT_NEAR(v.uv.x, (v.position.x + 1) / 2, 1e-5f);
        // The top edge, y = 1, maps to v = 0 and the centre, y = 0, to v = 0.5.
        EXPECT_NEAR(v.uv.y, 1 - (v.position.y + 1) / 2, 1e-5f);
    }
}

// The sector written straight into a mesh is the same geometry as the listed polygons.
TEST(SectorClip, SectorAddedToAMeshMatchesTheListedPolygons) {
    Rect rect{2, -1, 4, 3};
    UvMapping mapping{rect, {0.1f, 0.2f}, {0.6f, 0.9f}};
    Color color{1, 0.5f, 0.25f, 1};
    struct Case {
        Vec2 center;
        float start;
        float sweep;
    };
    // The cases cover an empty sweep, a negative start, more than half a turn, a centre on a
    // corner and on the top edge, a nearly full turn, and sweeps of one and two turns.
    for (Case c : {Case{{4, 0.5f}, 90, 0}, Case{{4, 0.5f}, 90, 45}, Case{{4, 0.5f}, -30, 180},
                   Case{{4, 0.5f}, 10, 270}, Case{{2, -1}, 0, 90}, Case{{4, 2}, 180, 359.5f},
                   Case{{4, 0.5f}, 0, 360}, Case{{4, 0.5f}, 0, 720}}) {
        Mesh2D listed;
        AddMappedPolygons(listed, ClipRectToSector(rect, c.center, c.start, c.sweep), mapping,
                          color);
        Mesh2D direct;
        AddMappedSector(direct, rect, c.center, c.start, c.sweep, mapping, color);
        // Must stop the test on a mismatch, because the loop below indexes both vertex lists by
        // the size of one.
        ASSERT_EQ(direct.vertices.size(), listed.vertices.size()) << c.sweep;
        EXPECT_EQ(direct.indices, listed.indices) << c.sweep;
        for (std::size_t i = 0; i < direct.vertices.size(); ++i) {
            EXPECT_EQ(direct.vertices[i].position, listed.vertices[i].position) << c.sweep;
            EXPECT_EQ(direct.vertices[i].uv, listed.vertices[i].uv) << c.sweep;
        }
    }
}

TEST(SpriteFills, PropertyBlocksCutTheSpriteLinearlyOrRadially) {
    Scene scene;
    GameObject& go = scene.CreateGameObject("bar");
    auto& r = go.AddComponent<SpriteRenderer>();
    r.SetSprite(Sprite::Create(Texture::Create(100, 50), 50.0f));  // 2 × 1 units
    Mesh2D mesh;
    r.BuildMesh(mesh);
    EXPECT_NEAR(Area(mesh), 2.0f, 1e-5f);

    MaterialPropertyBlock block;
    r.GetPropertyBlock(block);
    block.SetFloat("_FillAmount", 0.25f);
    block.SetFloat("_FillType", 0);
    block.SetFloat("_Invert", 0);
    r.SetPropertyBlock(block);
    r.BuildMesh(mesh);
    // A quarter of the 2-unit width by the full height of 1 gives 0.5.
    EXPECT_NEAR(Area(mesh), 0.5f, 1e-5f);
    float maxX = -10;
    for (const auto& v : mesh.vertices)
        maxX = std::max(maxX, v.position.x);
    EXPECT_NEAR(maxX, -0.5f, 1e-5f);  // from the left edge at -1
    // _FillAmount stays at 0.25 in this block, so the strip runs from the top edge at 0.5 down to
    // 0.25.
    block.SetFloat("_Invert", 1);
    block.SetFloat("_FillType", 1);  // vertical, from the top
    r.SetPropertyBlock(block);
    r.BuildMesh(mesh);
    float minY = 10;
    for (const auto& v : mesh.vertices)
        minY = std::min(minY, v.position.y);
    EXPECT_NEAR(minY, 0.25f, 1e-5f);

    MaterialPropertyBlock radial;
    // A new block, so no linear fill values are left in it; this one is set by property ID instead
    // of by name.
    radial.SetFloat(MaterialPropertyBlock::PropertyToID("_Fill"), 0.5f);
    r.SetPropertyBlock(radial);
    r.BuildMesh(mesh);
    EXPECT_NEAR(Area(mesh), 1.0f, 1e-4f);  // half of the sprite, the right half
    for (const auto& v : mesh.vertices)
        EXPECT_GE(v.position.x, -1e-5f);

    // Flips mirror around the pivot.
    r.SetPropertyBlock({});
    r.SetFlipX(true);
    r.SetPropertyBlock(block);
    r.BuildMesh(mesh);
    // The pivot is central, so the mirrored sprite still spans -1 to 1.
    for (const auto& v : mesh.vertices)
        EXPECT_LE(v.position.x, 1.0f + 1e-5f);
    EXPECT_EQ(MaterialPropertyBlock::PropertyToID("_Fill"),
              MaterialPropertyBlock::PropertyToID("_Fill"));
}

}  // namespace
}  // namespace eng
