#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/modules/pools/PoolModuleConfig.h"
#include "game/core/modules/pools/Pools.h"
#include "game/ui/effects/FlyTextController.h"
#include "game/ui/effects/FlyTextModuleConfig.h"
#include "tests/game/ui/effects/EffectsFixture.h"

namespace kyv::test {
namespace {

// The floating-text module with the object pool, both made as the module provider makes
// them, and a container for the texts.
class FlyTextTest : public EffectsTest {
  protected:
    void SetUp() override {
        EffectsTest::SetUp();
        pools = &scene().CreateGameObject("Pools").AddComponent<::Pools>();
        pools->Init(std::make_shared<PoolModuleConfig>());
        controller = &scene().CreateGameObject("FlyText").AddComponent<::FlyTextController>();
        controller->Init(std::make_shared<FlyTextModuleConfig>());
        container = &scene().CreateGameObjectWith<eng::RectTransform>("Container");
        Frames(1);
    }
    // A text shown through the module's short-cut, as flows show one.
    FlyText& Show(const std::string& msg) {
        ::FlyTextController* module = BaseMono::FlyText();
        EXPECT_EQ(module, controller);
        module->ShowFlyText({msg, &container->transform()});
        std::vector<eng::GameObject*> shown;
        for (eng::Transform* child : container->transform().children()) {
            if (child->gameObject().activeSelf()) {
                shown.push_back(&child->gameObject());
            }
        }
        EXPECT_EQ(shown.size(), 1u);
        return *shown.back()->GetComponent<FlyText>();
    }
    static float Y(const FlyText& text) { return text.rectTransform.Get()->anchoredPosition().y; }
    static float Alpha(const FlyText& text) { return text.canvasGroup.Get()->alpha(); }

    ::Pools* pools = nullptr;
    ::FlyTextController* controller = nullptr;
    eng::GameObject* container = nullptr;
};

TEST_F(FlyTextTest, ATextPopsInRisesFadesAndReturnsToThePool) {
    FlyText& text = Show("Invalid Gift Code!");
    EXPECT_EQ(text.text.Get()->text(), "Invalid Gift Code!");
    EXPECT_EQ(text.transform().localScale(), (eng::Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(Y(text), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(text), 1.0f);
    EXPECT_EQ(text.transform().position().z, 0.0f);

    Frames(21);  // just past 0.2 s: popped in, the fade has not begun
    EXPECT_EQ(text.transform().localScale(), (eng::Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(Alpha(text), 1.0f);
    EXPECT_GT(Y(text), 0.0f);
    Frames(79);  // 1.0 s: rising and fading
    EXPECT_LT(Alpha(text), 1.0f);
    EXPECT_GT(Alpha(text), 0.0f);
    EXPECT_LT(Y(text), 250.0f);
    Frames(99);  // just before 2 s
    EXPECT_TRUE(text.gameObject().activeSelf());
    Frames(2);
    EXPECT_FALSE(text.gameObject().activeSelf()) << "back in the pool";
    EXPECT_FLOAT_EQ(Y(text), 250.0f);
    EXPECT_EQ(pools->IdleCount(controller->flyTextPrefab), 1u);

    FlyText& again = Show("");
    EXPECT_EQ(&again, &text) << "the pooled text is reused";
    EXPECT_EQ(again.text.Get()->text(), "Invalid Gift Code!") << "an empty message keeps it";
    EXPECT_FLOAT_EQ(Y(again), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(again), 1.0f);
}

// A box tapped again and again while the jar is full: its message starts over where it is
// instead of piling copy on copy; another message still gets a text of its own.
TEST_F(FlyTextTest, TheSameMessageStillFloatingStartsOverInsteadOfPilingUp) {
    FlyText& first = Show("Out of space");
    Frames(40);  // 0.4 s
    ASSERT_GT(Y(first), 0.0f);
    FlyText& again = Show("Out of space");  // Show checks that one text floats
    EXPECT_EQ(&again, &first);
    EXPECT_FLOAT_EQ(Y(again), 0.0f) << "started over";
    EXPECT_FLOAT_EQ(Alpha(again), 1.0f);

    controller->ShowFlyText({"Freeze", &container->transform()});
    int floating = 0;
    for (eng::Transform* child : container->transform().children()) {
        floating += child->gameObject().activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(floating, 2);
    Frames(210);  // 2.1 s
    EXPECT_FALSE(first.gameObject().activeSelf()) << "the restarted run returns it once";
    EXPECT_EQ(pools->IdleCount(controller->flyTextPrefab), 2u);
}

TEST_F(FlyTextTest, ACounterTextRisesToTheFixedHeightFromItsStart) {
    FlyText& text = Show("x");
    text.SetTxtAndColor("+15", eng::Color{1, 0.8f, 0, 1}, 30.0f, 15.0f);
    EXPECT_EQ(text.text.Get()->text(), "+15");
    EXPECT_EQ(text.text.Get()->color(), (eng::Color{1, 0.8f, 0, 1}));
    EXPECT_EQ(text.rectTransform.Get()->anchoredPosition(), (eng::Vec2{30, 15}));
    Frames(150);
    EXPECT_GT(Y(text), 15.0f);
    Frames(45);
    EXPECT_NEAR(Y(text), 250.0f, 1.0f) << "to 250, not to 265";
    EXPECT_FLOAT_EQ(text.rectTransform.Get()->anchoredPosition().x, 30.0f);
}

TEST_F(FlyTextTest, RestartingARisingTextStartsOverAndDropsTheEarlierReturn) {
    FlyText& text = Show("Incorrect themeId");
    Frames(150);  // 1.5 s in
    const float risen = Y(text);
    ASSERT_GT(risen, 100.0f);
    text.Fly(0.0f, 0.0f);
    EXPECT_EQ(text.transform().localScale(), (eng::Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(Alpha(text), 1.0f);
    EXPECT_FLOAT_EQ(Y(text), 0.0f);
    Frames(80);  // past the first run's end
    EXPECT_TRUE(text.gameObject().activeSelf());
    EXPECT_GT(Alpha(text), 0.0f);
    Frames(125);
    EXPECT_FALSE(text.gameObject().activeSelf());
    EXPECT_EQ(pools->IdleCount(controller->flyTextPrefab), 1u) << "returned once";
}

}  // namespace
}  // namespace kyv::test
