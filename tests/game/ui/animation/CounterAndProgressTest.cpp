/*
 * Drives a text counter and a progress bar through a headless application and checks what their
 * label, caption and image show. Two fixtures build the objects in the scene of an application
 * they own and keep plain pointers to the components. The tests set a target, then step frames by
 * hand, so the time passed is the frame count times 0.05 s. A visible object moves towards its
 * target over several frames, while a hidden one, or one told not to animate, takes the end value
 * inside the call. Rounding and the fraction for unusual targets are checked with tables of cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/animation/BaseTextAnimationUI.h"
#include "game/ui/animation/SimpleProgressBar.h"

namespace kyv {
namespace {

using Anim = BaseTextAnimationUI::TextAnimTypes;

class CounterTest : public ::testing::Test {
  protected:
    CounterTest() {
        eng::GameObject& object = app.scene().CreateGameObjectWith<eng::RectTransform>("Counter");
        label = &object.AddComponent<eng::Text>();
        counter = &object.AddComponent<BaseTextAnimationUI>();
        // Gives the label the number 100 before a test sets a target, so counts start from a known
        // value and Run can parse the text.
        counter->SetText(100);
    }
    // Frames of 0.05 s, recording what the label shows after each.
    std::vector<int> Run(int frames) {
        std::vector<int> shown;
        // One frame is stepped at a time so that no intermediate text is missed; index i holds the
        // text after (i + 1) × 0.05 s.
        for (int i = 0; i < frames; ++i) {
            app.RunFrames(1, 0.05f);
            shown.push_back(std::stoi(label->text()));
        }
        return shown;
    }

    eng::Application app;
    eng::Text* label = nullptr;
    BaseTextAnimationUI* counter = nullptr;
};

TEST_F(CounterTest, ShownCounterCountsThroughTheValuesAndEndsOnTheTarget) {
    int completed = 0;
    counter->SetTargetValue(150, Anim::PlayAnim, 0.5f, [&] { ++completed; });
    EXPECT_EQ(label->text(), "100");
    // 12 frames are 0.6 s, which outlasts the 0.5 s count. Index 2 is read at 0.15 s, when the
    // number must lie strictly between 100 and 150.
    const std::vector<int> shown = Run(12);
    EXPECT_GT(shown[2], 100);
    EXPECT_LT(shown[2], 150);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(shown[i], shown[i - 1]);
    }
    EXPECT_EQ(shown.back(), 150);
    EXPECT_EQ(counter->currentValue(), 150);
    EXPECT_EQ(completed, 1);
}

TEST_F(CounterTest, HiddenOrInstantCounterShowsTheTargetAtOnceWithoutCompletion) {
    int completed = 0;
    counter->SetTargetValue(130, Anim::Instant, 0.5f, [&] { ++completed; });
    EXPECT_EQ(label->text(), "130");
    counter->gameObject().SetActive(false);
    // Asks for an animated count, but the object is inactive, so the label jumps to 150 before any
    // frame runs.
    counter->SetTargetValue(150, Anim::PlayAnim, 0.5f, [&] { ++completed; });
    EXPECT_EQ(label->text(), "150");
    EXPECT_EQ(counter->currentValue(), 150);
    Run(12);
    // Neither call runs its action, even after 0.6 s more: a caller can't rely on completion when
    // the value is set at once.
    EXPECT_EQ(completed, 0);
}

TEST_F(CounterTest, SecondTargetStopsTheFirstCountWhereItIs) {
    int first = 0;
    int second = 0;
    counter->SetTargetValue(200, Anim::PlayAnim, 0.5f, [&] { ++first; });
    Run(3);
    // Read 0.15 s into the 0.5 s count. The two assertions below make sure that the second target
    // really interrupts a count under way.
    const int midway = counter->currentValue();
    ASSERT_GT(midway, 100);
    ASSERT_LT(midway, 200);
    counter->SetTargetValue(0, Anim::PlayAnim, 0.5f, [&] { ++second; });
    const std::vector<int> shown = Run(12);
    EXPECT_LE(shown.front(), midway) << "counts down from the value shown";
    EXPECT_EQ(shown.back(), 0);
    // The replaced count never reports completion, although 0.75 s have passed since it began.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(counter->targetValue(), 0);
}

TEST(CounterRoundingTest, HalvesGoToTheEvenNeighbour) {
    // Plain rounding away from zero would give 3 for 2.5, 1 for 0.5 and -3 for -2.5; the 2.4 and
    // 2.6 cases show that other fractions still go to the nearest integer.
    const std::pair<float, int> cases[] = {{2.5f, 2},   {3.5f, 4}, {2.4f, 2}, {2.6f, 3},
                                           {-2.5f, -2}, {0.5f, 0}, {1.5f, 2}};
    for (auto [value, shown] : cases) {
        EXPECT_EQ(BaseTextAnimationUI::DisplayedValue(value), shown) << value;
    }
}

class ProgressBarTest : public ::testing::Test {
  protected:
    ProgressBarTest() {
        eng::GameObject& object = app.scene().CreateGameObjectWith<eng::RectTransform>("Bar");
        eng::GameObject& fill =
            app.scene().CreateGameObjectWith<eng::RectTransform>("Fill", &object.transform());
        eng::GameObject& text =
            app.scene().CreateGameObjectWith<eng::RectTransform>("Caption", &object.transform());
        image = &fill.AddComponent<eng::Image>();
        // Starts from an empty image, so a reading between 0 and 0.3 shows that the fill is
        // growing.
        image->SetFillAmount(0.0f);
        caption = &text.AddComponent<eng::Text>();
        bar = &object.AddComponent<SimpleProgressBar>();
        bar->progress = eng::WeakRef<eng::Image>(image);
        bar->txtProgress = eng::WeakRef<eng::Text>(caption);
        // Wakes again with its parts set, as a bar authored in a template does.
        object.SetActive(false);
    }

    eng::Application app;
    eng::Image* image = nullptr;
    eng::Text* caption = nullptr;
    SimpleProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, ShownBarWritesTheCaptionAtOnceAndFillsOverHalfASecond) {
    bar->gameObject().SetActive(true);
    bar->SetProgress(3, 10, true);
    EXPECT_EQ(caption->text(), "3/10");
    // The logical progress is 3 / 10 right after the call, ahead of the image, which needs further
    // frames to catch up.
    EXPECT_FLOAT_EQ(bar->currentProgress(), 0.3f);
    // 5 frames are 0.25 s, half of the fill time; the 6 further on bring it to 0.55 s, just past
    // the end.
    app.RunFrames(5, 0.05f);
    EXPECT_GT(image->fillAmount(), 0.0f);
    EXPECT_LT(image->fillAmount(), 0.3f);
    app.RunFrames(6, 0.05f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.3f);
}

TEST_F(ProgressBarTest, HiddenBarFillsAtOnce) {
    bar->SetProgress(3, 10, true);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.3f);
    // The caption keeps the decimals of 2.5 but prints 10.0 as "10".
    bar->SetProgress(2.5f, 10.0f, false);
    EXPECT_EQ(caption->text(), "2.5/10");
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
}

TEST_F(ProgressBarTest, TargetOfZeroOrLessGivesASafeFraction) {
    // With a target of zero or less the fraction is 1 when current has reached the target and 0
    // otherwise. So 2 against -5 is full and -6 against -5 is empty, where a division would give
    // 1.2; 0 / 0 would give NaN.
    const struct {
        float current, target, fraction;
    } cases[] = {{0, 0, 1}, {3, 0, 1}, {-1, 0, 0}, {2, -5, 1}, {-6, -5, 0}};
    for (const auto& c : cases) {
        bar->SetProgress(c.current, c.target, false);
        EXPECT_FALSE(std::isnan(image->fillAmount()));
        EXPECT_FLOAT_EQ(image->fillAmount(), c.fraction) << c.current << "/" << c.target;
    }
    // This overload takes the fraction itself; a NaN is turned into an empty bar.
    bar->SetProgress(NAN, false);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    EXPECT_EQ(bar->RectTransform(), &bar->transform());
}

}  // namespace
}  // namespace kyv
