/*
 * Checks how a piece merges, flies to its box, burns, pushes its neighbours and is reused from the
 * pool. Each test makes pieces through the fixture, calls them directly, steps frames where time
 * matters and then compares the board's records and the piece's state. Listeners registered in
 * SetUp collect sounds, vibrations and merge events in three vectors that the tests read. Frame
 * counts assume 60 frames a second, so 6 frames are 0.1 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/AudioEvents.h"
#include "game/core/events/list/SpawnPickUpItemEvents.h"
#include "game/core/events/list/VibrationEvents.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"
#include "tests/game/board/items/BoardFixture.h"

namespace kyv {
namespace {

// A draggable board object that is not a numbered piece (a special item, say).
class OtherMergeable : public IMerge {
  public:
    void OnBeginDrag() override {}
    void OnEndDrag() override {}
    void Merge(bool) override {}
    void Remove(bool) override {}
    void RecybleBinRemove() override {}
    bool IsSameTypeItem(IMerge*) override { return false; }
};

class ItemTest : public test::BoardFixture {
  protected:
    std::vector<std::string> sounds;
    std::vector<std::string> vibrations;
    // Gets one "merged" entry per successful-merge event, so its size is the number of events
    // raised.
    std::vector<std::string> sequence;

    void SetUp() override {
        BoardFixture::SetUp();
        // The base SetUp has to run first because it assigns world. Without gravity, pieces stay
        // where a test puts them, so measured velocities come from the code under test.
        world->SetGravity({0.0f, 0.0f});
        EventDispatcher::RegisterListener<EventList::Audio::PlayAudioData>(
            nullptr, EventList::Audio::PLAY_AUDIO,
            EventDispatcher::TypedCallback<EventList::Audio::PlayAudioData>(
                [this](const EventList::Audio::PlayAudioData& data) {
                    sounds.push_back(data.id);
                    // These checks run for every sound raised in any of the tests, not just in
                    // those about sound.
                    EXPECT_FALSE(data.canReplayWhilePlaying);
                    EXPECT_EQ(data.cooldown, 0.0f);
                    EXPECT_EQ(data.delay, 0.0f);
                    EXPECT_FALSE(data.fade);
                }));
        EventDispatcher::RegisterListener<EventList::Vibration::PlayVibrationData>(
            nullptr, EventList::Vibration::PLAY_VIBRATION,
            EventDispatcher::TypedCallback<EventList::Vibration::PlayVibrationData>(
                [this](const EventList::Vibration::PlayVibrationData& data) {
                    vibrations.push_back(data.id);
                    EXPECT_EQ(data.beatCount, 0);
                }));
        EventDispatcher::RegisterListener<EventList::SpawnSpecialItem::ItemPositionData>(
            nullptr, EventList::SpawnSpecialItem::ON_MERGE_ITEM_SUCCESS,
            EventDispatcher::TypedCallback<EventList::SpawnSpecialItem::ItemPositionData>(
                [this](const EventList::SpawnSpecialItem::ItemPositionData&) {
                    sequence.push_back("merged");
                }));
    }
};

TEST_F(ItemTest, MergeRuleTable) {
    Item& a0 = MakePiece(0, 0, {-4, 0});
    Item& b0 = MakePiece(0, 0, {-2, 0});
    Item& c1 = MakePiece(0, 1, {0, 0});
    Item& other0 = MakePiece(1, 0, {2, 0});
    Item& a3 = MakePiece(0, 3, {4, 0});
    Item& b3 = MakePiece(0, 3, {6, 0});
    Item& a2 = MakePiece(0, 2, {8, 0});
    Item& b2 = MakePiece(0, 2, {10, 0});
    // IsSameTypeItem takes an IMerge pointer, so it has to cope with a candidate that is not an
    // Item as well as with null.
    OtherMergeable special;
    struct Case {
        const char* what;
        Item* asking;
        IMerge* candidate;
        bool merges;
    };
    const Case cases[] = {
        {"same sticker, same level", &a0, &b0, true},
        {"level 2 pair", &a2, &b2, true},
        {"different levels", &a0, &c1, false},
        {"different stickers", &a0, &other0, false},
        {"finished stickers never merge", &a3, &b3, false},
        {"itself", &a0, &a0, false},
        {"not a piece", &a0, &special, false},
        {"no candidate", &a0, nullptr, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.asking->IsSameTypeItem(c.candidate), c.merges) << c.what;
    }
    // A burning piece takes part in no merge, either way round.
    b0.Burn();
    // The first row of the table expected this same pair to merge, so the burn alone accounts for
    // both refusals.
    EXPECT_FALSE(a0.IsSameTypeItem(&b0));
    EXPECT_FALSE(b0.IsSameTypeItem(&a0));
}

TEST_F(ItemTest, PicturesPerLevelAndTheFinishedStickerKeepsLevelTwos) {
    const auto& data = *set->itemDataList[0];
    // Indexed by level: 0 is white, 1 is black, and 2 and 3 share the default picture.
    const std::shared_ptr<eng::Sprite> expected[] = {data.whiteSprite, data.blackSprite,
                                                     data.defaultSprite, data.defaultSprite};
    for (int level = 0; level < 3; ++level) {
        Item& piece = MakePiece(0, level);
        EXPECT_EQ(piece.CurrentSprite(), expected[level]) << level;
        // Each level doubles the units a piece stands for: levels 0, 1 and 2 give 1, 2 and 4.
        EXPECT_EQ(piece.TotalMadeOf(), 1 << level);
        // Level 2 already counts as the maximum, although one more merge takes it to the finished
        // level 3.
        EXPECT_EQ(piece.IsMaxLevel(), level > 1);
    }
    Item& piece = MakePiece(0, 2);
    // Level 3 is reached by changing an existing piece, which shows that the picture stays and the
    // saved state follows the new level.
    piece.SetItemLevel(3);
    EXPECT_EQ(piece.CurrentSprite(), expected[3]);
    EXPECT_EQ(piece.ItemId(), data.id);
    const StickerStateData state = piece.ToStateData();
    EXPECT_EQ(state.itemId, data.id);
    EXPECT_EQ(state.collectionId, set->id);
    EXPECT_EQ(state.itemLevel, 3);
}

TEST_F(ItemTest, EveryLevelSharesTheOutlineOfTheLevelTwoPicture) {
    Item& low = MakePiece(0, 0);
    Item& high = MakePiece(0, 2);
    const auto lowPoints = low.GetComponent<eng::PolygonCollider2D>()->points();
    // Without this check two empty outlines would compare equal and the test would pass for
    // nothing. Three points are the least a polygon can have.
    EXPECT_GE(lowPoints.size(), 3u);
    EXPECT_EQ(lowPoints, high.GetComponent<eng::PolygonCollider2D>()->points());
}

TEST_F(ItemTest, MergeRaisesLevelWithEffectsSoundVibrationAndCounter) {
    Item& piece = MakePiece(0, 0);
    // Starting from 4 shows that the merge adds one to the stored count instead of setting it.
    Pool::Get<PlayerSecret>()->mergedSticker = 4;
    piece.Merge(false);
    EXPECT_EQ(piece.ItemLevel(), 1);
    EXPECT_EQ(piece.CurrentSprite(), set->itemDataList[0]->blackSprite);
    // Comparing the whole vector also proves that the sound was played just once.
    EXPECT_EQ(sounds, (std::vector<std::string>{"Audio.MERGE_LV1"}));
    EXPECT_EQ(vibrations, (std::vector<std::string>{"Vibration.MERGE"}));
    EXPECT_EQ(Pool::Get<PlayerSecret>()->mergedSticker, 5);
    EXPECT_EQ(board->Count(BoardEffect::MergeItem), 1);
    EXPECT_EQ(board->Count(BoardEffect::Merge), 1);
    EXPECT_EQ(sequence.size(), 1u);
    // The picture is punched, the body (and so its collider) keeps its scale.
    app.RunFrames(6);
    // After 6 frames the punch is under way; by frame 36, 0.6 s after the merge, the scale has to
    // be back at 1.
    EXPECT_NE(piece.visualTrans->localScale().x, 1.0f);
    EXPECT_EQ(piece.transform().localScale(), (eng::Vec3{1.0f, 1.0f, 1.0f}));
    app.RunFrames(30);
    EXPECT_NEAR(piece.visualTrans->localScale().x, 1.0f, 1e-3f);

    piece.Merge(false);
    // The second merge goes from level 1 to 2. The sound is named after the level reached, not the
    // one left.
    EXPECT_EQ(sounds.back(), "Audio.MERGE_LV2");
}

TEST_F(ItemTest, DebugMergeShowsNothingButRaisesItsEvent) {
    Item& piece = MakePiece(0, 1);
    Pool::Get<PlayerSecret>()->mergedSticker = 0;
    // Passing true still raises the level, swaps the picture and sends the event, but leaves out
    // sound, vibration, effects and the saved counter.
    piece.Merge(true);
    EXPECT_EQ(piece.ItemLevel(), 2);
    EXPECT_EQ(piece.CurrentSprite(), set->itemDataList[0]->defaultSprite);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(vibrations.empty());
    EXPECT_TRUE(board->effects.empty());
    EXPECT_EQ(Pool::Get<PlayerSecret>()->mergedSticker, 0);
    EXPECT_EQ(sequence.size(), 1u);
}

TEST_F(ItemTest, FinalMergeFliesIntoItsOwnBoxAfterRaisingTheEvent) {
    test::RecordingBox box;
    box.position = {4.0f, 0.0f, 0.0f};
    test::RecordingBox otherBox;
    // The piece's theme id is the key to its box. The second box, under another id, would reveal a
    // delivery sent to the wrong theme.
    board->boxes[set->id] = &box;
    board->boxes["other_theme"] = &otherBox;
    Item& piece = MakePiece(0, 2);
    piece.Merge(false);
    EXPECT_EQ(piece.ItemLevel(), 3);
    EXPECT_EQ(piece.CurrentSprite(), set->itemDataList[0]->defaultSprite);
    EXPECT_EQ(sounds, (std::vector<std::string>{"Audio.MERGE_LV3"}));
    EXPECT_EQ(board->Count(BoardEffect::MergeFull), 1);
    // The last merge shows the full effect in place of the ordinary item effect, not in addition
    // to it.
    EXPECT_EQ(board->Count(BoardEffect::MergeItem), 0);
    EXPECT_EQ(sequence.size(), 1u);  // raised before the flight ends
    EXPECT_TRUE(piece.IsFlyingToBox());
    // With its collider off, the piece cannot knock others about on its way, and the raised
    // sorting order draws it above them.
    EXPECT_FALSE(piece.col2D->enabled());
    EXPECT_EQ(piece.spriteRenderer->sortingOrder(), BaseItem::OnTopOrder);
    auto* full = board->effectObjects.front()->GetComponent<MergeFullParticle>();
    ASSERT_NE(full, nullptr);

    app.RunFrames(27);  // 4 units: a 0.5 s flight, not over yet
    EXPECT_TRUE(box.received.empty());
    // That makes 33 frames, or 0.55 s, just past the 0.5 s flight.
    app.RunFrames(6);
    EXPECT_EQ(box.received, (std::vector<std::string>{piece.ItemId()}));
    EXPECT_TRUE(otherBox.received.empty());
    EXPECT_FALSE(piece.IsFlyingToBox());
    EXPECT_NEAR(piece.transform().position().x, 4.0f, 1e-3f);
}

TEST_F(ItemTest, FlightDurationsAreClamped) {
    struct Case {
        float distance;
        float seconds;
    };
    // Duration is distance / 8, held between 0.4 and 0.6 s. So 4.4 units take 0.55 s, 8 units
    // would take 1 s but are cut to 0.6, and a distance of 0 still takes 0.4.
    for (const Case& c : {Case{3.2f, 0.4f}, Case{4.0f, 0.5f}, Case{8.0f, 0.6f}, Case{0.0f, 0.4f},
                          Case{4.4f, 0.55f}}) {
        EXPECT_FLOAT_EQ(Item::FlightDuration(c.distance), c.seconds) << c.distance;
    }
}

TEST_F(ItemTest, FinishedStickerWithoutItsBoxGoesUpInSmokeUncounted) {
    test::RecordingBox otherBox;
    board->boxes["other_theme"] = &otherBox;
    Item& piece = MakePiece(0, 2);
    // GetThemeBox returns nullptr for this piece's theme, so it is removed at once, with smoke,
    // and no flight starts. The smoke appears even on a debug merge.
    piece.Merge(true);
    EXPECT_EQ(board->Count(BoardEffect::Smoke), 1);
    ASSERT_EQ(board->removed.size(), 1u);
    EXPECT_EQ(board->removed.front(), &piece);
    EXPECT_FALSE(piece.IsFlyingToBox());
    // One second is longer than the longest flight of 0.6 s, so a late delivery would show up
    // here.
    app.RunFrames(60);
    EXPECT_TRUE(otherBox.received.empty());
}

TEST_F(ItemTest, StickerStillFlyingIsDeliveredAtOnceWhenCompleted) {
    test::RecordingBox box;
    box.position = {0.0f, 6.0f, 0.0f};
    board->boxes[set->id] = &box;
    Item& piece = MakePiece(0, 2);
    piece.Merge(true);
    // 6 units would take 0.75 s and are clamped to 0.6 s, which is 36 frames, so after 3 the
    // flight has barely begun.
    app.RunFrames(3);
    ASSERT_TRUE(piece.IsFlyingToBox());
    // What a save does with a sticker in flight: the box counts it now.
    piece.CompleteFlight();
    EXPECT_EQ(box.received.size(), 1u);
    EXPECT_FALSE(piece.IsFlyingToBox());
    app.RunFrames(60);
    EXPECT_EQ(box.received.size(), 1u);  // the cancelled flight delivers nothing more
}

TEST_F(ItemTest, MergePushesNeighboursAwayWithTheMergeForce) {
    Item& piece = MakePiece(0, 0, {0.0f, 0.0f});
    Item& right = MakePiece(1, 0, {3.0f, 0.0f});
    Item& up = MakePiece(1, 0, {0.0f, 4.0f});
    eng::GameObject& wall = app.scene().CreateGameObject("wall");
    wall.transform().SetPosition({-3.0f, 0.0f, 0.0f});
    wall.AddComponent<eng::BoxCollider2D>();  // not a board object: not pushed, no fault
    for (Item* item : {&piece, &right, &up}) {
        // With unit mass, an impulse of 2 gives a speed of 2, so the velocities can be compared
        // with the force directly.
        item->rb2D->SetMass(1.0f);
    }
    piece.pushRadius = 25.0f;
    piece.pushForceOnMerge = 2.0f;
    piece.Merge(false);
    // The neighbours lie 3 and 4 units away yet both get the full 2.0: within the radius the push
    // does not weaken with distance, and it points straight away from the merging piece.
    EXPECT_NEAR(right.rb2D->velocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(right.rb2D->velocity().y, 0.0f, 1e-3f);
    EXPECT_NEAR(up.rb2D->velocity().y, 2.0f, 1e-3f);
    // The merging piece itself lies at distance 0: no push.
    EXPECT_NEAR(piece.rb2D->velocity().Length(), 0.0f, 1e-4f);

    // Beyond the radius nothing moves.
    Item& far = MakePiece(1, 0, {40.0f, 0.0f});
    // The new piece is 40 units away and the radius is 25. It needs a merge of its own because it
    // did not exist during the first one.
    piece.Merge(false);
    EXPECT_NEAR(far.rb2D->velocity().Length(), 0.0f, 1e-4f);
}

TEST_F(ItemTest, InFieldOnlyThreeHundredMillisecondsAfterTouchingTheValidationArea) {
    eng::GameObject& area = app.scene().CreateGameObject("validate");
    // The tag is what sets this sensor apart from the decoy, which has the same size and is a
    // trigger too.
    area.SetTag(Item::kValidateTag);
    auto& sensor = area.AddComponent<eng::BoxCollider2D>();
    sensor.SetSize({20.0f, 4.0f});
    sensor.SetIsTrigger(true);
    eng::GameObject& decoy = app.scene().CreateGameObject("decoy");
    decoy.transform().SetPosition({0.0f, 20.0f, 0.0f});
    auto& decoySensor = decoy.AddComponent<eng::BoxCollider2D>();
    decoySensor.SetSize({20.0f, 4.0f});
    decoySensor.SetIsTrigger(true);

    Item& inside = MakePiece(0, 0, {0.0f, 0.0f});
    Item& outside = MakePiece(1, 0, {0.0f, 20.0f});  // touches only an untagged sensor
    // The checks fall at 6, 15 and 21 frames, either side of the 18 frames that make 300 ms.
    app.RunFrames(6);                                // 0.1 s after the contact
    EXPECT_FALSE(inside.IsInGameplayField());
    EXPECT_FALSE(inside.CountsOnFullLine());
    app.RunFrames(9);  // 0.25 s
    EXPECT_FALSE(inside.IsInGameplayField());
    app.RunFrames(6);  // 0.35 s
    EXPECT_TRUE(inside.IsInGameplayField());
    EXPECT_TRUE(inside.CountsOnFullLine());
    // By now the untagged sensor has been touched for 81 frames, 1.35 s, far beyond the delay, so
    // time alone does not put a piece in the field.
    app.RunFrames(60);
    EXPECT_FALSE(outside.IsInGameplayField());
}

TEST_F(ItemTest, BurnReturnsTheUnitsAfterOneSecond) {
    Item& piece = MakePiece(0, 2, {1.0f, 1.0f});
    piece.Burn();
    // The piece stops being mergeable as soon as Burn is called, while the return and removal wait
    // for the timer.
    EXPECT_FALSE(piece.isMergeableNow());
    ASSERT_EQ(board->Count(BoardEffect::Burn), 1);
    auto* follower = board->effectObjects.back()->GetComponent<FollowWorldSpaceObject>();
    ASSERT_NE(follower, nullptr);
    EXPECT_TRUE(follower->IsFollowing());
    // 50 frames are about 0.83 s and the further 15 bring it to about 1.08 s, so the checks
    // bracket the one-second burn.
    app.RunFrames(50);
    EXPECT_TRUE(board->addedBack.empty());
    EXPECT_TRUE(board->removed.empty());
    app.RunFrames(15);
    ASSERT_EQ(board->addedBack.size(), 1u);
    EXPECT_EQ(board->addedBack[0].themeId, set->id);
    EXPECT_EQ(board->addedBack[0].itemId, piece.ItemId());
    // A level 2 piece was made from 1 << 2 = 4 units, and all four go back to its theme.
    EXPECT_EQ(board->addedBack[0].count, 4);
    ASSERT_EQ(board->removed.size(), 1u);
    // The flame must let go of the piece once it is removed.
    EXPECT_FALSE(follower->IsFollowing());
}

TEST_F(ItemTest, FlyInShowsTheCarrierThenSwapsToThePicture) {
    Item& piece = MakePiece(0, 0);
    eng::GameObject& plane = app.scene().CreateGameObject("plane", &piece.transform());
    eng::GameObject& smoke = app.scene().CreateGameObject("smoke", &piece.transform());
    // MakePiece builds a piece without a carrier, so both parts are attached by hand and Setup is
    // run again, this time with fly-in on.
    piece.planeTrans = &plane.transform();
    piece.smokeParticle = &smoke;
    piece.Setup(set->itemDataList[0], set->id, 1, true);
    EXPECT_FALSE(piece.visualTrans->gameObject().activeSelf());
    EXPECT_TRUE(plane.activeSelf());
    EXPECT_TRUE(smoke.activeSelf());
    // The picture for level 1 is already chosen while its object is still hidden, ready for the
    // swap.
    EXPECT_EQ(piece.CurrentSprite(), set->itemDataList[0]->blackSprite);

    piece.SwapToItem();
    EXPECT_TRUE(piece.visualTrans->gameObject().activeSelf());
    // The picture is switched on at scale 0, so it can grow into view instead of popping up at
    // full size.
    EXPECT_EQ(piece.visualTrans->localScale().x, 0.0f);
    app.RunFrames(15);  // the carrier shrinks first
    // Written loosely on purpose: at 0.25 s either the smoke is still showing or the carrier has
    // all but vanished, and both are accepted.
    EXPECT_TRUE(smoke.activeSelf() || plane.transform().localScale().x < 0.01f);
    app.RunFrames(15);
    EXPECT_FALSE(smoke.activeSelf());
    EXPECT_NEAR(piece.visualTrans->localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(plane.transform().localScale().x, 0.0f, 1e-3f);
}

TEST_F(ItemTest, PooledPieceTakenAgainStartsFresh) {
    test::RecordingBox box;
    box.position = {0.0f, 5.0f, 0.0f};
    board->boxes[set->id] = &box;
    Item& piece = MakePiece(0, 2);
    piece.Merge(true);
    ASSERT_TRUE(piece.IsFlyingToBox());
    // The board is cleared mid-flight: the piece goes back to the pool.
    piece.gameObject().SetActive(false);
    // 5 units would take 0.625 s, clamped to 0.6 s or 36 frames, so 60 frames outlast the flight.
    // Switching the piece off has to cancel the delivery, not complete it.
    app.RunFrames(60);
    EXPECT_TRUE(box.received.empty());

    piece.gameObject().SetActive(true);
    piece.Burn();
    piece.gameObject().SetActive(false);  // cleared while burning: no late return
    // 90 frames are 1.5 s, well past the one-second burn, so a timer left running would have
    // returned the units by now.
    app.RunFrames(90);
    EXPECT_TRUE(board->addedBack.empty());

    piece.gameObject().SetActive(true);
    // The piece has been through a flight and a burn. Setup has to clear what both left behind:
    // the burning and flying flags, the disabled collider, the body mode and the raised sorting
    // order, along with sticker and level.
    piece.Setup(set->itemDataList[1], set->id, 0, false);
    EXPECT_TRUE(piece.isMergeableNow());
    EXPECT_FALSE(piece.IsInGameplayField());
    EXPECT_FALSE(piece.IsFlyingToBox());
    EXPECT_TRUE(piece.col2D->enabled());
    EXPECT_FALSE(piece.rb2D->isKinematic());
    EXPECT_EQ(piece.spriteRenderer->sortingOrder(), BaseItem::DefaultOrder);
    EXPECT_EQ(piece.ItemId(), set->itemDataList[1]->id);
    EXPECT_EQ(piece.CurrentSprite(), set->itemDataList[1]->whiteSprite);
}

TEST_F(ItemTest, DragTintAndBinRemoval) {
    Item& piece = MakePiece(0, 1);
    piece.OnBeginDrag();
    // Dragging halves the opacity, and ending the drag has to restore it in full.
    EXPECT_FLOAT_EQ(piece.spriteRenderer->color().a, 0.5f);
    piece.OnEndDrag();
    EXPECT_FLOAT_EQ(piece.spriteRenderer->color().a, 1.0f);
    piece.RecybleBinRemove();
    ASSERT_EQ(board->addedBack.size(), 1u);
    // A level 1 piece gives back 1 << 1 = 2 units. No frames are run first, so unlike a burn the
    // bin acts immediately.
    EXPECT_EQ(board->addedBack[0].count, 2);
    EXPECT_EQ(board->removed.size(), 1u);
    EXPECT_GT(piece.MergeRadius(), 0.0f);
}

}  // namespace
}  // namespace kyv
