/*
 * Checks that the wrapper writes a text's parts as one string and keeps a record for it in a
 * static list. The tests create texts in a scene, pass them to Translation, then compare both the
 * shown string and the stored records. The list outlives a single test, so the fixture resets it
 * before and after.
 */
#include "game/ui/format/LocalizationWrapper.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace kyv {
namespace {

class LocalizationWrapperTest : public ::testing::Test {
  protected:
    void SetUp() override { LocalizationWrapper::Reset(); }
    void TearDown() override { LocalizationWrapper::Reset(); }
    eng::Application app_;
};

TEST_F(LocalizationWrapperTest, ShowsPartsUnchangedAndKeepsOneRecordPerText) {
    eng::Text& label = app_.scene().CreateGameObject("Label").AddComponent<eng::Text>();
    // The last argument is a prefix: "> " + "Level" + " 3". The term sits at index 1 of
    // listContent, behind the prefix slot.
    LocalizationWrapper::Translation(label, "Level", " 3", "> ");
    EXPECT_EQ(label.text(), "> Level 3");
    ASSERT_EQ(LocalizationWrapper::listTextTransInfo().size(), 1u);
    EXPECT_TRUE(LocalizationWrapper::listTextTransInfo()[0].listContent[1].isLocalize);

    // A second call on the same text replaces its record, so the list stays at size 1.
    LocalizationWrapper::Translation(label, {{"Shop", true}});
    EXPECT_EQ(label.text(), "Shop");
    ASSERT_EQ(LocalizationWrapper::listTextTransInfo().size(), 1u);
    EXPECT_EQ(LocalizationWrapper::listTextTransInfo()[0].listContent.size(), 1u);

    eng::Text& other = app_.scene().CreateGameObject("Other").AddComponent<eng::Text>();
    LocalizationWrapper::Translation(other, "Play");
    EXPECT_EQ(LocalizationWrapper::listTextTransInfo().size(), 2u);
    EXPECT_EQ(LocalizationWrapper::GetTranslation("Any term"), "Any term");
}

TEST_F(LocalizationWrapperTest, RecordOfADestroyedTextIsNotMistakenForANewOne) {
    eng::GameObject& first = app_.scene().CreateGameObject("First");
    LocalizationWrapper::Translation(first.AddComponent<eng::Text>(), "Old");
    app_.scene().DestroyImmediate(first);
    eng::Text& next = app_.scene().CreateGameObject("Next").AddComponent<eng::Text>();
    LocalizationWrapper::Translation(next, "New");
    // Size 1 shows the destroyed text's record is gone. It must not be matched to the new text,
    // even if that lands at the same address.
    ASSERT_EQ(LocalizationWrapper::listTextTransInfo().size(), 1u);
    EXPECT_EQ(LocalizationWrapper::listTextTransInfo()[0].listContent[1].content, "New");
}

}  // namespace
}  // namespace kyv
