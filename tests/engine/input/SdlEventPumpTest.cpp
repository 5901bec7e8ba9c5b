/*
 * Pushes hand-made SDL events into the real queue and checks what one application frame turns them
 * into. The fixture starts SDL video and empties the queue; a test then builds an Application with
 * an InputSystem, pushes events and calls RunFrame, which takes them in. Results are read from the
 * input system, the application, the screen size and two small recorders. SDL and the screen size
 * are global to the process, so the fixture sets them up and puts them back around each test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlatformEvents.h"
#include "engine/scene/Component.h"

namespace eng {
namespace {

// Keeps pause and focus calls in one list, so that their order relative to each other can be
// checked.
class FocusWatcher : public Component {
  public:
    std::vector<std::string> heard;

  protected:
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
};

class Observer : public IPlatformEventObserver {
  public:
    int seen = 0;
    void OnPlatformEvent(const SDL_Event&) override { ++seen; }
};

// SDL video on the offscreen driver, so events can be pushed through the real queue.
class SdlEventPumpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            GTEST_SKIP() << "no SDL video: " << SDL_GetError();
        }
        // Start-up can queue events of its own; left there, they would add to the observer's
        // count.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Screen::SetSize(540, 960);
    }
    void TearDown() override {
        // The size is static state and one test changes it to 720 x 1280, which would otherwise
        // leak into later tests.
        Screen::SetSize(540, 960);
        // This also runs after a skipped SetUp, when video never started.
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
            SDL_Quit();
        }
    }
    // For a size change, a and b are the new width and height; the other events used here leave
    // them 0.
    static void PushWindow(std::uint8_t what, int a = 0, int b = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.data1 = a;
        e.window.data2 = b;
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlEventPumpTest, PointersArriveInScreenPixelsWithTheOriginBottomLeft) {
    Application app;
    auto& input = app.scene().AddSystem<InputSystem>();
    Observer observer;
    input.AddPlatformObserver(observer);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 7;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    SDL_PushEvent(&finger);
    app.RunFrame(1.0f / 60.0f);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0) << "the first finger is pointer 0";
    // Finger positions are fractions from the top left: x is 0.25 * 540 = 135 and y is (1 - 0.25)
    // * 960 = 720.
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{135.0f, 720.0f}));

    finger.type = SDL_FINGERUP;
    SDL_PushEvent(&finger);
    SDL_Event hover{};
    hover.type = SDL_MOUSEMOTION;
    hover.motion.x = 100;
    hover.motion.y = 200;
    SDL_PushEvent(&hover);
    app.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    // Mouse positions are already pixels, so only y changes: 960 - 200 = 760.
    EXPECT_EQ(input.mousePosition(), (Vec2{100.0f, 760.0f})) << "mouse y is flipped";
    // Finger down, finger up and mouse motion, each reported once.
    EXPECT_EQ(observer.seen, 3);

    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&back);
    app.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape)) << "the phone's back key is Escape";
    input.RemovePlatformObserver(observer);
}

TEST_F(SdlEventPumpTest, WindowEventsBecomeApplicationRequestsAndScreenSizes) {
    Application app;
    app.scene().AddSystem<InputSystem>();
    auto& watcher = app.scene().CreateGameObject("watcher").AddComponent<FocusWatcher>();
    app.RunFrame(1.0f / 60.0f);

    PushWindow(SDL_WINDOWEVENT_SIZE_CHANGED, 720, 1280);
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    app.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    EXPECT_TRUE(app.paused());

    PushWindow(SDL_WINDOWEVENT_RESTORED);
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    app.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(app.paused());
    // The watcher hears the calls in the order the events were pushed, over both frames.
    EXPECT_EQ(watcher.heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    app.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(app.quitRequested());
}

TEST_F(SdlEventPumpTest, TheMouseFeedsOnePathOnly) {
    Application app;
    auto& input = app.scene().AddSystem<InputSystem>();
    // Each default is the opposite of the expected value, so an unset hint fails the check.
    EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, SDL_FALSE));
    EXPECT_FALSE(SDL_GetHintBoolean(SDL_HINT_TOUCH_MOUSE_EVENTS, SDL_TRUE));
    // A left press comes through the synthetic finger; the mouse event itself adds nothing.
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 10;
    press.button.y = 10;
    SDL_PushEvent(&press);
    app.RunFrame(1.0f / 60.0f);
    // SDL makes synthetic fingers from device input, not from pushed events, so no touch can
    // appear here.
    EXPECT_EQ(input.touchCount(), 0);
    // The right button is a mouse button of its own.
    press.button.button = SDL_BUTTON_RIGHT;
    SDL_PushEvent(&press);
    app.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(input.GetMouseButtonDown(1));
}

}  // namespace
}  // namespace eng
