/*
 * Draws theme boxes through the real window renderer and checks how they look, not just which
 * state they report. The fixture places boxes at fixed spots in front of a board camera, and the
 * first test saves a screenshot, reads it back and compares the mean colour around each spot.
 * Colours are compared with each other by a margin and not with exact values, so small changes to
 * the art do not break it. The second test needs no picture and reads the counter's rotation
 * directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "BoxFixture.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/scene/Transform.h"
#include "game/board/effects/SpriteRendererFill.h"
#include "game/ui/art/UiArt.h"
#include "tests/support/ClockedFrames.h"
#include "tests/support/ProcessStateTest.h"
#include "tests/support/TempFolder.h"

namespace kyv::test {
namespace {

namespace fs = std::filesystem;

// Holds running sums while the pixels are added and means on a 0 to 255 scale afterwards; by
// default it is black.
struct Rgb {
    double r = 0, g = 0, b = 0;
};

// The box in each of its looks, drawn by the window's renderer through a board camera.
class BoxLooksTest : public ProcessStateTest {
  protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        eng::Screen::SetSize(540, 960);
        window_ = eng::Window::Create({});
        // A fatal check, because the renderer below is built on the window and cannot do without
        // it.
        ASSERT_NE(window_, nullptr);
        renderer_ = &app_.scene().AddSystem<eng::Renderer>(
            std::make_unique<eng::SdlRenderBackend>(*window_));
        eng::GameObject& cam = app_.scene().CreateGameObject("BoardCamera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera_ = &cam.AddComponent<eng::Camera>();
        camera_->SetOrthographicSize(6.0f);
        Pool::Set<kyv::Game>(std::make_shared<kyv::Game>());
        // Boxes with a spawn index up to 10 count as reached here; the test's locked box uses 20.
        Pool::Get<PlayerSecret>()->highestSpawnIndex = 10;
        // Far above the five boxes drawn, so the board never counts as full and that cannot affect
        // their states. The default of 4 would be reached.
        host_.maxVisibleBox = 100;
    }

    ThemeBox& Box(int index, eng::Vec2 at, const CollectionStateData* record) {
        eng::GameObject& object = eng::Instantiate(app_.scene(), template_);
        ThemeBox& box = *object.GetComponent<ThemeBox>();
        box.SetBoxHost(&host_);
        box.freezeConfig = freezeRows_;
        host_.boxes.push_back(&box);
        auto [theme, set] = MakeTheme("theme" + std::to_string(index), 12);
        // Set before Setup, so the box finds a picture for its first sticker when it builds its
        // look.
        set->itemDataList.front()->defaultSprite = art_.ThemeBadge(index);
        box.Setup(index, theme, set, record);
        // A kinematic body is not moved by gravity or by contacts, so the box stays where the next
        // line puts it and the sampled area still covers it.
        box.rb2D->SetBodyType(eng::RigidbodyType2D::Kinematic);
        box.transform().SetPosition({at.x, at.y, 0.0f});
        return box;
    }

    // The mean colour of the picture inside a box's outline.
    Rgb MeanInside(const std::vector<std::uint8_t>& rgba, int width, int height,
                   eng::Vec2 center) const {
        // The area is 2.0 by 1.6 units around the centre. With centres 2.8 apart across and 3.5
        // apart down, the areas of neighbouring boxes do not overlap.
        const eng::Vec3 lo = camera_->WorldToScreenPoint({center.x - 1.0f, center.y - 0.8f, 0});
        const eng::Vec3 hi = camera_->WorldToScreenPoint({center.x + 1.0f, center.y + 0.8f, 0});
        Rgb sum;
        int n = 0;
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y) {
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
                // Screen y counts from the bottom, the picture's rows from the top.
                const int row = height - 1 - y;
                // Parts of the area outside the picture are skipped and do not count in the mean.
                if (x < 0 || x >= width || row < 0 || row >= height) {
                    continue;
                }
                // Four bytes per pixel, row by row. The cast comes before the multiplication, so
                // the offset is worked out in the wide type.
                const std::size_t i = (static_cast<std::size_t>(row) * width + x) * 4;
                sum.r += rgba[i];
                sum.g += rgba[i + 1];
                sum.b += rgba[i + 2];
                ++n;
            }
        }
        // With no pixel inside the picture the result is black, which avoids a division by zero.
        return n == 0 ? Rgb{} : Rgb{sum.r / n, sum.g / n, sum.b / n};
    }

    eng::Application app_;
    std::unique_ptr<eng::Window> window_;
    eng::Renderer* renderer_ = nullptr;
    eng::Camera* camera_ = nullptr;
    FakeBoxHost host_;
    UiArt art_;
    eng::Prefab template_ = ThemeBoxTemplate();
    std::shared_ptr<FreezeConfig> freezeRows_ = [] {
        auto rows = std::make_shared<FreezeConfig>();
        // One freeze of 60 s, the full length that the fill is measured against in the frozen box.
        rows->freezeDurationList = {{1, 60, 5, 3}};
        return rows;
    }();
};

TEST_F(BoxLooksTest, EachStateHasItsOwnLook) {
    CollectionStateData plain;
    plain.id = "theme1";
    plain.spawnIndex = 1;
    plain.doneStickerCount = 5;
    CollectionStateData frozen = plain;
    frozen.freezeCount = 1;
    // The end is an absolute time 45 s from now, so the countdown depends on the clock and not on
    // the number of frames.
    frozen.freezeEndTimeTicks = TimeUtils::NowTicks() + TimeUtils::SecondsToTicks(45);
    CollectionStateData done = plain;
    // Equal to the 12 stickers that Box gives each theme, which makes the box complete.
    done.doneStickerCount = 12;
    CollectionStateData locked = plain;
    locked.spawnIndex = 20;

    const eng::Vec2 openAt{-1.4f, 3.5f}, lockAt{1.4f, 3.5f}, freezeAt{-1.4f, 0.0f},
        doneAt{1.4f, 0.0f}, loadingAt{-1.4f, -3.5f};
    ThemeBox& open = Box(1, openAt, &plain);
    ThemeBox& lock = Box(2, lockAt, &locked);
    ThemeBox& freeze = Box(3, freezeAt, &frozen);
    ThemeBox& finished = Box(4, doneAt, &done);
    ThemeBox& loading = Box(5, loadingAt, &plain);
    // Built from the same record as the open box and then switched, so the two pictures differ
    // only by what the loading state changes.
    loading.ChangeBoxState(BoxState::Loading, false);
    eng::test::RunSecondsOnTheClock(app_, 1);
    // The states are fatal checks and come before the picture, because comparing colours says
    // nothing if a box is in the wrong state.
    ASSERT_EQ(open.CurrentState(), BoxState::Open);
    ASSERT_EQ(lock.CurrentState(), BoxState::Lock);
    ASSERT_EQ(freeze.CurrentState(), BoxState::Freeze);
    ASSERT_EQ(finished.CurrentState(), BoxState::Done);
    EXPECT_EQ(open.completedCountTxt->text(), "5/12");
    EXPECT_EQ(freeze.freezeCountdownTxt->text(), "00:44");
    // About 44 of the 60 s are left after one second, and 44.4 / 60 is 0.74; the tolerance covers
    // the part of a second that has passed.
    EXPECT_NEAR(freeze.freezeFill->fillAmount, 0.74f, 0.01f);

    const eng::test::TempFolder folder("mj-box-looks");
    const fs::path file = folder.Path() / "theme_box_looks.png";
    ASSERT_TRUE(renderer_->WriteScreenshot(file));
    // The picture normally disappears with the temporary folder. Setting this variable to an
    // existing folder keeps a copy there, replacing the one from the last run.
    if (const char* keep = std::getenv("MJ_KEEP_SCREENSHOTS")) {
        fs::copy_file(file, fs::path(keep) / "theme_box_looks.png",
                      fs::copy_options::overwrite_existing);
    }
    auto image = eng::Texture::Load(file);
    ASSERT_NE(image, nullptr);
    const auto& px = image->pixels();
    const int w = image->width();
    const int h = image->height();
    const Rgb o = MeanInside(px, w, h, openAt);
    const Rgb l = MeanInside(px, w, h, lockAt);
    const Rgb f = MeanInside(px, w, h, freezeAt);
    const Rgb d = MeanInside(px, w, h, doneAt);
    const Rgb g = MeanInside(px, w, h, loadingAt);
    EXPECT_GT(o.r, o.b + 40) << "the open box is warm orange";
    // The sums cover three channels, so a gap of 60 means about 20 less per channel on average.
    EXPECT_LT(l.r + l.g + l.b, o.r + o.g + o.b - 60) << "the locked box is darkened";
    EXPECT_GT(f.b, f.r + 10) << "the frozen box is icy blue";
    EXPECT_GT(d.g, d.r + 20) << "the done box is green";
    EXPECT_GT(g.r, g.b + 40) << "the loading box shows the open box";
    // Asks only that the two pictures are not the same; the missing info covers a small part of
    // the area, so the margin is small too.
    EXPECT_GT(std::abs(g.r + g.g + g.b - (o.r + o.g + o.b)), 1.0) << "without its info";
}

// A box that comes to lie on its side in the jar still shows its counter upright.
TEST_F(BoxLooksTest, ABoxOnItsSideKeepsItsCounterUpright) {
    ThemeBox& box = Box(1, {0.0f, 0.0f}, nullptr);
    box.transform().SetRotationZ(90.0f);
    // The counter is turned back during a frame, so one has to run after each rotation before the
    // angle is read.
    app_.RunFrames(1);
    ASSERT_NE(box.completedCountTxt, nullptr);
    EXPECT_NEAR(box.completedCountTxt->transform().rotationZ(), 0.0f, 0.01f);
    // A turn the other way and not a multiple of 90, so a correction that handled only quarter
    // turns or one direction would fail.
    box.transform().SetRotationZ(-135.0f);
    app_.RunFrames(1);
    EXPECT_NEAR(box.completedCountTxt->transform().rotationZ(), 0.0f, 0.01f);
}

}  // namespace
}  // namespace kyv::test
