/*
 * Checks how a feature-info popup reveals its rows and what a close does to that. The fixture
 * builds a popup with three row children inside the scene's UI tree; the tests show it, step
 * frames and read a row's horizontal scale, which goes from 0 while the row is unseen to 1 when it
 * is fully in.
 */
#include <gtest/gtest.h>

#include "game/ui/animation/ScaleAnimUI.h"
#include "game/ui/popups/settings/BasePopupFeatureInfo.h"
#include "tests/game/ui/UiTestScene.h"

namespace kyv::test {
namespace {

class PopupInfoSample : public BasePopupFeatureInfo {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupInfoSample";
    ScreenType Type() const override { return ScreenType::Of<PopupInfoSample>(); }
};

// A feature-info popup with three rows in the global layer.
class FeatureInfoTest : public UiTestScene {
  protected:
    void SetUp() override {
        UiTestScene::SetUp();
        Build([this](eng::GameObject& root) {
            eng::Transform* layer = Find(root.transform(), "GlobalPopups");
            eng::GameObject& object =
                scene().CreateGameObjectWith<eng::RectTransform>("Info", layer);
            // The object is off while its parts are added, so the popup is not on screen before
            // ShowPopup.
            object.SetActive(false);
            object.AddComponent<eng::Canvas>();
            object.AddComponent<eng::CanvasGroup>();
            popup = &object.AddComponent<PopupInfoSample>();
            for (int i = 0; i < 3; ++i) {
                rows[i] = &scene()
                               .CreateGameObjectWith<eng::RectTransform>("Row", &object.transform())
                               .AddComponent<ScaleAnimUI>();
            }
        });
    }
    float Scale(int row) const { return rows[row]->transform().localScale().x; }

    PopupInfoSample* popup = nullptr;
    ScaleAnimUI* rows[3] = {};
};

TEST_F(FeatureInfoTest, RowsPopInOneAfterAnother) {
    // The fixture never fills this list, so three entries mean the rows were picked up from below
    // the popup.
    ASSERT_EQ(popup->_featureInfos.size(), 3u);
    EXPECT_FALSE(rows[0]->gameObject().activeSelf()) << "hidden at start-up";
    ui->ShowPopup<PopupInfoSample>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
    EXPECT_TRUE(rows[2]->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Scale(2), 0.0f);
    Frames(30);  // 0.5 s: the first row is in, the second one growing
    EXPECT_NEAR(Scale(0), 1.0f, 1e-3f);
    EXPECT_GT(Scale(1), 0.0f);
    EXPECT_FLOAT_EQ(Scale(2), 0.0f);
    Frames(48);  // 1.3 s in all
    EXPECT_NEAR(Scale(2), 1.0f, 1e-3f);
}

TEST_F(FeatureInfoTest, ClosesWithoutThePopupAnimation) {
    ui->ShowPopup<PopupInfoSample>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
    Frames(10);
    popup->Close();
    // No frame runs between the close and this check, so the popup must go at once.
    EXPECT_FALSE(popup->gameObject().activeSelf());
    // 10 frames before and 30 after the close make 40, later than the 30 at which the test above
    // finds this row growing, so an unchanged scale means its animation was halted.
    const float stopped = Scale(1);
    Frames(30);
    EXPECT_FLOAT_EQ(Scale(1), stopped) << "the rows' intros stop with the close";
}

}  // namespace
}  // namespace kyv::test
