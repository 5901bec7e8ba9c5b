#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/board/effects/BoardEffectTemplates.h"
#include "game/board/effects/EffectReturn.h"
#include "game/board/items/Item.h"
#include "game/board/level/IBoardThemeBox.h"
#include "game/board/level/LevelController.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

// The assembled game, headless and drawn off screen, played through its real input with a
// seed: a merge shows its effects in the picture (the frame differs from the same frame drawn
// without particles, around the merge), and the effects go back to the pool once they have
// ended, so merge after merge leaves no effect behind. Set MJ_KEEP_SCREENSHOTS to a folder to
// keep the pictures.
class BoardEffectScenarioTest : public test::AssembledGameTest {
  protected:
    void SetUp() override {
        AssembledGameTest::SetUp();
        DrawFrames();
    }

    // Drags piece `a` onto piece `b` and lets go; true once the two have merged (checked for
    // a few frames after the drop).
    bool DragAndDrop(kyv::Item& a, kyv::Item& b) {
        const std::size_t before = Level()->Items().size();
        DragPieceOnto(a, b);
        for (int i = 0; i < 10; ++i) {
            Frames(1);
            if (Level()->Items().size() < before) {
                return true;
            }
        }
        return false;
    }
    // Board effects handed out and still playing, and all made so far.
    std::vector<eng::GameObject*> EffectsInUse() const {
        std::vector<eng::GameObject*> found;
        for (eng::GameObject* object : app_->scene().AllObjects(true)) {
            if (auto* effect = object->GetComponent<kyv::EffectReturn>();
                effect != nullptr && effect->isInUse() && object->activeInHierarchy()) {
                found.push_back(object);
            }
        }
        return found;
    }
    int EffectsMade(const std::string& name) const {
        int count = 0;
        for (eng::GameObject* object : app_->scene().AllObjects(true)) {
            count += object->GetComponent<kyv::EffectReturn>() != nullptr && object->name() == name;
        }
        return count;
    }

    struct Frame {
        std::vector<std::uint8_t> rgba;
        int width = 0;
        int height = 0;
    };
    Frame Capture() {
        Frame frame;
        auto* renderer = app_->scene().GetSystem<eng::Renderer>();
        EXPECT_NE(renderer, nullptr);
        if (renderer != nullptr) {
            EXPECT_TRUE(renderer->CaptureFrame(frame.rgba, frame.width, frame.height));
        }
        return frame;
    }
    // Pixels that differ between two frames within `radius` pixels of a screen point (y up).
    static int DifferingPixels(const Frame& a, const Frame& b, eng::Vec2 at, int radius) {
        int count = 0;
        const int cx = static_cast<int>(at.x);
        const int cy = a.height - 1 - static_cast<int>(at.y);
        for (int y = std::max(0, cy - radius); y < std::min(a.height, cy + radius); ++y) {
            for (int x = std::max(0, cx - radius); x < std::min(a.width, cx + radius); ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
                const int diff = std::abs(a.rgba[i] - b.rgba[i]) +
                                 std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                                 std::abs(a.rgba[i + 2] - b.rgba[i + 2]);
                count += diff > 24;
            }
        }
        return count;
    }
    void SetParticlesDrawn(bool drawn) {
        for (eng::GameObject* object : app_->scene().AllObjects(true)) {
            if (auto* drawing = object->GetComponent<eng::ParticleSystemRenderer>()) {
                drawing->SetEnabled(drawn);
            }
        }
    }
};

TEST_F(BoardEffectScenarioTest, AMergeDrawsItsBurstAndEveryEffectGoesBackToThePool) {
    LaunchToBoard(99, 90);  // the pieces come to rest
    ASSERT_EQ(Level()->ThemeBoxes().size(), 1u);
    kyv::IBoardThemeBox& box = *Level()->ThemeBoxes().front();
    auto [a, b] = EqualPair();
    for (int step = 0; step < 20 && a == nullptr; ++step) {
        const eng::Vec2 at = Screen(box.BoxPosition());
        Input().InjectPointerDown(at);
        Frames(2);
        Input().InjectPointerUp(at);
        Frames(60);
        std::tie(a, b) = EqualPair();
    }
    ASSERT_NE(a, nullptr) << "no two equal pieces in the jar";
    ASSERT_TRUE(DragAndDrop(*a, *b));
    Frames(2);

    std::vector<eng::GameObject*> playing = EffectsInUse();
    eng::GameObject* burst = nullptr;
    for (eng::GameObject* effect : playing) {
        if (effect->name() == kyv::kMergeParticlePrefab) {
            burst = effect;
        }
    }
    ASSERT_NE(burst, nullptr) << "the merge took no burst";
    const eng::Vec2 at = Screen(burst->transform().position());
    const Frame withEffects = Capture();
    EXPECT_TRUE(Picture("merge_effect.png"));
    SetParticlesDrawn(false);
    const Frame without = Capture();
    SetParticlesDrawn(true);
    ASSERT_EQ(withEffects.rgba.size(), without.rgba.size());
    EXPECT_GT(DifferingPixels(withEffects, without, at, 60), 200) << "no effect around the merge";
    // Far from the merge nothing differs: the board is the same frame.
    const eng::Vec2 corner{at.x > 270.0f ? 20.0f : 520.0f, 20.0f};
    EXPECT_EQ(DifferingPixels(withEffects, without, corner, 15), 0);

    Frames(8);
    EXPECT_TRUE(Picture("merge_effect_spread.png"));
    Frames(112);
    EXPECT_TRUE(EffectsInUse().empty()) << "ended effects stay out";

    // Merge after merge, the same few effects are used again.
    int merges = 1;
    for (int step = 0; step < 200 && merges < 5; ++step) {
        std::tie(a, b) = EqualPair();
        if (a != nullptr) {
            merges += DragAndDrop(*a, *b) ? 1 : 0;
            Frames(90);
            EXPECT_TRUE(EffectsInUse().empty()) << "after merge " << merges;
        } else {
            const eng::Vec2 tap = Screen(box.BoxPosition());
            Input().InjectPointerDown(tap);
            Frames(2);
            Input().InjectPointerUp(tap);
            Frames(60);
        }
    }
    EXPECT_GE(merges, 5);
    EXPECT_EQ(EffectsMade(kyv::kMergeParticlePrefab), 1);
}

}  // namespace
}  // namespace app
