#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/board/level/IBoardThemeBox.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

// A rectangle in screen pixels (origin bottom left).
struct PixelBox {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    bool Holds(const PixelBox& inner, float slack) const {
        return inner.left >= left - slack && inner.right <= right + slack &&
               inner.bottom >= bottom - slack && inner.top <= top + slack;
    }
    float width() const { return right - left; }
};

std::ostream& operator<<(std::ostream& out, const PixelBox& box) {
    return out << "[" << box.left << ", " << box.bottom << " .. " << box.right << ", " << box.top
               << "]";
}

struct WindowShape {
    const char* name;
    int width;
    int height;
};

// The assembled game drawn at a window shape: the interface keeps its 9:16 frame with bars
// around it, and the board (its camera, jar, pieces and boxes) fits that frame the same way at
// every shape, and again after the window changes shape. Set MJ_KEEP_SCREENSHOTS to a folder
// to keep the pictures.
class WindowShapeScenarioTest : public test::AssembledGameTest {
  protected:
    // The 9:16 frame of the interface inside a window.
    static PixelBox Frame(int width, int height) {
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);
        const float frameW = std::min(w, h * 9.0f / 16.0f);
        const float frameH = frameW * 16.0f / 9.0f;
        return {(w - frameW) / 2, (h - frameH) / 2, (w + frameW) / 2, (h + frameH) / 2};
    }
    PixelBox OnScreen(eng::Rect world) const {
        const eng::Vec2 low = Screen({world.x, world.y, 0.0f});
        const eng::Vec2 high = Screen({world.x + world.width, world.y + world.height, 0.0f});
        return {low.x, low.y, high.x, high.y};
    }
    // The inside of the jar: from the side walls' inner faces and the floor up to the lid.
    PixelBox Jar() const {
        auto* field = kyv::Pool::Get<kyv::GamePlayGroup>();
        const eng::Rect left = field->leftBox->bounds();
        const eng::Rect right = field->rightBox->bounds();
        const eng::Rect floor = field->bottomBox->bounds();
        const eng::Rect lid = field->upperBox->bounds();
        return OnScreen({left.max().x, floor.max().y, right.min().x - left.max().x,
                         lid.min().y - floor.max().y});
    }
    // Every piece and box on the board, as drawn.
    std::vector<std::pair<std::string, PixelBox>> BoardObjects() const {
        std::vector<std::pair<std::string, PixelBox>> objects;
        for (kyv::Item* item : Level()->Items()) {
            if (item->col2D != nullptr) {
                objects.emplace_back(item->ItemId(), OnScreen(item->col2D->bounds()));
            }
        }
        for (kyv::IBoardThemeBox* box : Level()->ThemeBoxes()) {
            if (auto* collider = box->BoxObject().GetComponentInChildren<eng::Collider2D>()) {
                objects.emplace_back("box " + box->BoxThemeId(), OnScreen(collider->bounds()));
            }
        }
        return objects;
    }
    // The jar inside the frame and every board object inside the jar; the jar's share of the
    // frame's width and a board unit's, which are the same at every shape.
    std::pair<float, float> CheckBoardFits(const WindowShape& shape) {
        const PixelBox frame = Frame(shape.width, shape.height);
        const PixelBox jar = Jar();
        EXPECT_TRUE(frame.Holds(jar, 1.0f)) << shape.name << ": jar " << jar << " frame " << frame;
        const std::vector<std::pair<std::string, PixelBox>> objects = BoardObjects();
        EXPECT_GE(objects.size(), 11u) << shape.name << ": the first ten pieces and the box";
        for (const auto& [name, box] : objects) {
            EXPECT_TRUE(jar.Holds(box, 2.0f))
                << shape.name << ": " << name << " " << box << " outside the jar " << jar;
        }
        const float unit = Screen({1.0f, 0.0f, 0.0f}).x - Screen({0.0f, 0.0f, 0.0f}).x;
        return {jar.width() / frame.width(), unit / frame.width()};
    }
};

constexpr WindowShape kShapes[] = {
    {"9x16", 540, 960},
    {"3x4", 720, 960},
    {"9x21", 540, 1260},
};

TEST_F(WindowShapeScenarioTest, TheBoardFitsTheInterfacesFrameAtEveryWindowShape) {
    std::vector<std::pair<float, float>> shares;
    for (const WindowShape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        DrawFrames(std::make_pair(shape.width, shape.height));
        if (shares.empty()) {
            LaunchToBoard(52);
        } else {
            Relaunch();
        }
        ASSERT_FALSE(HasFatalFailure());
        Frames(240);  // the first pieces come to rest
        EXPECT_TRUE(Picture(std::string("board_") + shape.name + ".png"));
        shares.push_back(CheckBoardFits(shape));
    }
    for (const auto& [jar, unit] : shares) {
        EXPECT_NEAR(jar, shares.front().first, 0.01f) << "the jar keeps its share of the frame";
        EXPECT_NEAR(unit, shares.front().second, 0.0005f) << "pieces keep their share of the frame";
    }
}

TEST_F(WindowShapeScenarioTest, TheBoardFollowsTheWindowWhenItChangesShape) {
    DrawFrames(std::make_pair(kShapes[0].width, kShapes[0].height));
    LaunchToBoard(52);
    ASSERT_FALSE(HasFatalFailure());
    Frames(240);
    const std::pair<float, float> before = CheckBoardFits(kShapes[0]);
    for (const WindowShape& shape : {kShapes[2], kShapes[1], kShapes[0]}) {
        SCOPED_TRACE(shape.name);
        eng::Screen::SetSize(shape.width, shape.height);
        Frames(120);
        EXPECT_TRUE(Picture(std::string("board_resized_") + shape.name + ".png"));
        const std::pair<float, float> after = CheckBoardFits(shape);
        EXPECT_NEAR(after.first, before.first, 0.01f);
        EXPECT_NEAR(after.second, before.second, 0.0005f);
    }
}

}  // namespace
}  // namespace app
