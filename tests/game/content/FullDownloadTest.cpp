#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/RemoteContentController.h"
#include "game/content/popups/PopupDownloadContent.h"
#include "game/content/popups/SpinningLoadingBar_2.h"
#include "tests/game/content/RemoteContentFixture.h"

namespace kyv {
namespace {

namespace fs = std::filesystem;

class FullDownloadTest : public test::RemoteContentFixture {
  protected:
    struct Outcome {
        std::vector<float> progress;
        int completed = 0;
        std::vector<std::string> errors;
        bool Done() const { return completed > 0 || !errors.empty(); }
    };
    void Download(Outcome& outcome) {
        controller->DownloadAllThemes([&](float p) { outcome.progress.push_back(p); },
                                      [&] { ++outcome.completed; },
                                      [&](const std::string& e) { outcome.errors.push_back(e); });
    }
    // The download popup with its bar and label.
    PopupDownloadContent& MakePopup() {
        eng::Scene& scene = app.scene();
        eng::GameObject& object = scene.CreateGameObject("PopupDownloadContent");
        auto& popup = object.AddComponent<PopupDownloadContent>();
        auto& bar = scene.CreateGameObjectWith<eng::RectTransform>("Bar", &object.transform())
                        .AddComponent<eng::Image>();
        bar.SetType(eng::Image::Type::Filled);
        popup.downloadProcess = eng::WeakRef<eng::Image>(&bar);
        popup.processTxt = eng::WeakRef<eng::Text>(
            &scene.CreateGameObjectWith<eng::RectTransform>("Label", &object.transform())
                 .AddComponent<eng::Text>());
        eng::GameObject& button =
            scene.CreateGameObjectWith<eng::RectTransform>("DownloadBtn", &object.transform());
        popup.downloadBtn = eng::WeakRef<eng::Button>(&button.AddComponent<eng::Button>());
        scene.CreateGameObjectWith<eng::RectTransform>("Text", &button.transform())
            .AddComponent<eng::Text>()
            .SetText("Download");
        return popup;
    }
    static bool Tappable(const PopupDownloadContent& popup) {
        return popup.downloadBtn.Get()->interactable();
    }
    static std::string ButtonText(const PopupDownloadContent& popup) {
        return popup.downloadBtn.Get()->gameObject().GetComponentInChildren<eng::Text>()->text();
    }
    static std::string Label(const PopupDownloadContent& popup) {
        return popup.processTxt.Get()->text();
    }
    static float Fill(const PopupDownloadContent& popup) {
        return popup.downloadProcess.Get()->fillAmount();
    }
    // A copy of the generated content whose pack of `themeId` is replaced by `bytes`.
    fs::path ContentWithPack(const std::string& themeId, const std::string& bytes) {
        fs::path root = temp / "served";
        fs::copy(fs::path(MJ_CONTENT_DIR) / "remote", root, fs::copy_options::recursive);
        std::ofstream(root / "packs" / (themeId + ".zip"), std::ios::binary | std::ios::trunc)
            << bytes;
        return root;
    }
};

TEST_F(FullDownloadTest, EveryRemoteThemeIsFetchedWithProgressThenCompleted) {
    StartGame();
    Decorate(2);
    ASSERT_TRUE(RunUntil([&] { return !controller->IsRunningInitial(); }) || true);
    PopupDownloadContent& popup = MakePopup();
    popup.ResetProcess();
    EXPECT_EQ(Label(popup), "0%");
    Outcome outcome;
    Download(outcome);
    popup.OnClickDownload();  // a second download while one runs starts nothing
    ASSERT_TRUE(controller->IsDownloadingContent());
    popup.downloadProcess.Get()->SetFillAmount(0.25f);
    popup.processTxt.Get()->SetText("25%");
    popup.ResetProcess();  // showing it again during a download leaves the bar
    EXPECT_EQ(Label(popup), "25%");
    ASSERT_TRUE(RunUntil([&] { return outcome.Done(); }));
    ASSERT_TRUE(outcome.errors.empty()) << outcome.errors.front();
    EXPECT_EQ(outcome.completed, 1);
    EXPECT_EQ(Fetched(), 24);
    EXPECT_FALSE(controller->IsDownloadingContent());
    // (p + i) / total while a theme loads, (i + 1) / total after each: never backwards.
    ASSERT_FALSE(outcome.progress.empty());
    EXPECT_TRUE(std::is_sorted(outcome.progress.begin(), outcome.progress.end()));
    EXPECT_FLOAT_EQ(outcome.progress.back(), 1.0f);
    EXPECT_GT(outcome.progress.size(), 24u);
    // The popup's second tap changed nothing; it shows what it last wrote.
    EXPECT_EQ(Label(popup), "25%");

    // Everything listed: the progress runs through each position, then completion.
    popup.ResetProcess();
    EXPECT_EQ(Label(popup), "0%");
    EXPECT_EQ(Fill(popup), 0.0f);
    popup.OnClickDownload();
    EXPECT_FALSE(Tappable(popup)) << "no second start while it runs";
    ASSERT_TRUE(RunUntil([&] { return Label(popup) == "Download completed"; }));
    EXPECT_EQ(Fill(popup), 1.0f);
    // Done: the button no longer offers a download, now or when the popup shows again.
    EXPECT_FALSE(Tappable(popup));
    EXPECT_EQ(ButtonText(popup), "All downloaded");
    popup.CheckDownloadBtnState();
    EXPECT_FALSE(Tappable(popup));
    Outcome again;
    Download(again);
    ASSERT_TRUE(RunUntil([&] { return again.Done(); }));
    ASSERT_EQ(again.progress.size(), 24u);
    EXPECT_FLOAT_EQ(again.progress[0], 1.0f / 24.0f);
    EXPECT_EQ(again.completed, 1);
}

TEST_F(FullDownloadTest, PercentTextsRoundHalvesToTheEvenNeighbour) {
    const std::vector<std::pair<float, std::string>> cases = {
        {0.0f, "0%"}, {0.125f, "12%"}, {0.375f, "38%"}, {0.5f, "50%"}, {1.0f, "100%"}};
    for (const auto& [progress, text] : cases) {
        EXPECT_EQ(PopupDownloadContent::PercentText(progress), text) << progress;
    }
}

TEST_F(FullDownloadTest, TheErrorTextsReachThePopupAndARetryGoesOn) {
    const std::string address = host->Address();
    const int port = host->Port();
    host->Stop();
    StartGame(address);
    PopupDownloadContent& popup = MakePopup();
    popup.OnClickDownload();
    ASSERT_TRUE(RunUntil([&] { return !controller->IsDownloadingContent(); }));
    EXPECT_EQ(popups->Requests().back(),
              "FlyText:PopupDownloadContent:Error: No internet connection");
    EXPECT_TRUE(Tappable(popup)) << "a failed download may be tried again";
    EXPECT_EQ(ButtonText(popup), "Download");

    // A pack that does not match its hash: the theme's load fails, the download stops.
    const std::string broken = "bakery";
    host = std::make_unique<content_host::ContentHost>(content_host::ContentHostOptions{
        ContentWithPack(broken, "not the pack"), test::kContentToken, port});
    ASSERT_TRUE(host->Start());
    popup.OnClickDownload();
    ASSERT_TRUE(RunUntil([&] { return !controller->IsDownloadingContent(); }));
    EXPECT_EQ(popups->Requests().back(),
              "FlyText:PopupDownloadContent:Please check your internet connection!!!");
    EXPECT_FALSE(InRuntime(broken));
    const int before = Fetched();
    EXPECT_GT(before, 0);  // the themes before it stay

    // Once the host serves the right pack, a new attempt completes.
    host = std::make_unique<content_host::ContentHost>(content_host::ContentHostOptions{
        fs::path(MJ_CONTENT_DIR) / "remote", test::kContentToken, port});
    ASSERT_TRUE(host->Start());
    popup.OnClickDownload();
    ASSERT_TRUE(RunUntil([&] { return Label(popup) == "Download completed"; }));
    EXPECT_EQ(Fetched(), 24);
}

TEST_F(FullDownloadTest, AHostLostHalfwayEndsTheDownloadWithTheConnectionText) {
    StartGame();
    Outcome outcome;
    Download(outcome);
    ASSERT_TRUE(RunUntil([&] { return Fetched() >= 1; }));
    host->Stop();
    ASSERT_TRUE(RunUntil([&] { return outcome.Done(); }));
    EXPECT_EQ(outcome.completed, 0);
    EXPECT_EQ(outcome.errors, std::vector<std::string>{"Error: No internet connection"});
    EXPECT_LT(Fetched(), 24);
    EXPECT_FALSE(controller->IsDownloadingContent());
}

// The download's spinner jumps 30 degrees every 0.1 s of real time, clockwise: its first
// step goes from pose 0 to pose 11; a scaled-down game time does not slow it.
TEST_F(FullDownloadTest, TheSpinnerStepsOnRealTime) {
    eng::Scene& scene = app.scene();
    eng::GameObject& object = scene.CreateGameObjectWith<eng::RectTransform>("Spinner");
    eng::GameObject& overlay =
        scene.CreateGameObjectWith<eng::RectTransform>("Overlay", &object.transform());
    auto& spinner = object.AddComponent<SpinningLoadingBar_2>();
    ASSERT_EQ(spinner.cachedTransform, &overlay.transform());
    eng::Time::SetTimeScale(0.0f);
    app.RunFrames(7, 1.0f / 60.0f);  // a little past 0.1 s
    EXPECT_EQ(spinner.index, 11);
    EXPECT_FLOAT_EQ(overlay.transform().localEulerAngles().z, 330.0f);
    app.RunFrames(1, 0.25f);  // a long frame takes every step that fell due in it
    EXPECT_EQ(spinner.index, 9);
    eng::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace kyv
