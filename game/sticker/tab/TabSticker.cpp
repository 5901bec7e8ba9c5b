/*
 * Runs the sticker page from laying out a theme's picture to paying for it. SetupTheme starts a
 * coroutine that loads the pictures, spawns an outline, a number and a bar sticker per slot, and
 * sets the goal. Each placed sticker joins stickerColoredList, and UpdateProgress compares that
 * list's size with goalCount and calls SetWin once it is reached. The win reveals the colour
 * picture, then the claim buttons, whose ad callbacks end in OnShowAdsComplete. Scene objects are
 * held as weak references and looked up again after each wait or in each callback, because they
 * can disappear in between. BeforeShow restores what a previous win hid, while the setup coroutine
 * clears the payment flag.
 */
#include "game/sticker/tab/TabSticker.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/async/CoroutineRunner.h"
#include "engine/async/Waits.h"
#include "engine/content/ContentLoader.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/board/catalogue/ItemDataSO.h"
#include "game/board/catalogue/LevelDataSO.h"
#include "game/board/catalogue/MergeDataSO.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/AudioEvents.h"
#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/events/shared/AudioIds.h"
#include "game/core/host/Controllers.h"
#include "game/core/registry/Pool.h"
#include "game/economy/currency/CurrencyGrant.h"
#include "game/economy/rewards/IRewardAds.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/sticker/tab/IStickerThemeBox.h"
#include "game/sticker/tab/Sticker.h"
#include "game/sticker/tab/StickerGeometry.h"
#include "game/sticker/tab/StickerImage.h"
#include "game/sticker/tab/StickerPool.h"
#include "game/sticker/tab/StickerUI.h"
#include "game/sticker/tab/ThemeDragHandle.h"
#include "game/ui/animation/HintHand.h"
#include "game/ui/level/IFullAds.h"

namespace kyv {
namespace {

// Added once to the border's width and once to its height, so a 600 x 400 picture gets a 615 x 415
// border.
constexpr float kBorderMargin = 15.0f;
// Where BeforeShow parks the bottom bar; AfterShowOneFrame later slides it from here to y = 0.
constexpr float kBarHiddenY = -500.0f;
// Applies only when sticker scrolling is off: LayoutBar shows this many bar stickers, and
// OnStickerHide brings in the next as one leaves.
constexpr int kVisibleBarStickers = 3;
// Idle time before the banner appears; each OnInteract call restarts the count.
constexpr float kReminderSeconds = 10.0f;

void PlaySound(const char* id) {
    EventDispatcher::RaiseEvent(nullptr, EventList::Audio::PLAY_AUDIO,
                                EventList::Audio::PlayAudioData(id, false, 0, 0, false));
}

// Takes the text by value, so the caller's name is left unchanged while the copy is lowered in
// place.
std::string Lower(std::string text) {
    // The parameter is unsigned char because std::tolower has undefined behaviour for negative
    // values, which a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void SetShown(eng::Component* component, bool active) {
    if (component != nullptr) {
        component->gameObject().SetActive(active);
    }
}

eng::RectTransform* RectOf(StickerImage& image) {
    return image.rectTransform.Get();
}

// A button that pops in from nothing.
void PopIn(eng::Button* button, float delay) {
    if (button == nullptr) {
        return;
    }
    // Running tweens are dropped first so that an older scale animation cannot fight the new one.
    // The scale goes to zero before the object is activated, so the button is not seen at full
    // size while it waits out its delay.
    eng::Transform& transform = button->transform();
    eng::KillTweens(transform);
    transform.SetLocalScale({0.0f, 0.0f, 0.0f});
    button->gameObject().SetActive(true);
    eng::ScaleTo(transform, 1.0f, 0.8f).SetEase(eng::Ease::OutBack).SetDelay(delay);
}

}  // namespace

ThemeDragHandle* TabSticker::GetThemeDragHandle() const {
    return themeDragHandle.Get();
}

// Resolves the weak reference anew on each call. The result is null before the first setup and
// once the box is destroyed, so callers must test it, and a pointer obtained before a wait must
// not be used after it.
IStickerThemeBox* TabSticker::CurrentBox() const {
    return dynamic_cast<IStickerThemeBox*>(_currentThemeBox.Get());
}

void TabSticker::ForceInitAwake(const std::any& /*data*/) {
    Pool::Set(this);
}

// Registers in Pool as ForceInitAwake does, so the page can be found whichever of the two runs
// first. The drag handle gets a pointer back to this page.
void TabSticker::InitAwake() {
    SlideTabUI::InitAwake();
    Pool::Set(this);
    SetBtnListener(btnClaim.Get(), [this] { OnClickClaim(); });
    SetBtnListener(btnReward.Get(), [this] { OnClickReward(); });
    SetBtnListener(btnBack.Get(), [this] { BackToGameplay(); });
    if (ThemeDragHandle* handle = themeDragHandle.Get()) {
        handle->Init(this);
    }
}

// ---- set-up ----

void TabSticker::SetupTheme(IStickerThemeBox& themeBox) {
    // The box has to be a scene component because the coroutine outlives this call and can only
    // hold it through a weak component reference. Any other implementation is logged and ignored,
    // leaving the previous theme in place.
    auto* component = dynamic_cast<eng::Component*>(&themeBox);
    if (component == nullptr) {
        eng::Log::Error("The sticker tab needs a theme box that lives in the scene");
        return;
    }
    StartCoroutine(SetupThemeAsync(eng::WeakRef<eng::Component>(component)), true);
}

// Builds the page in stages: amounts first, then picture loading, sizing, and finally one set of
// pieces per slot. Sizes must be known before the slots are placed, since each slot's size and
// position are worked out from the fitted picture. setupDone_ stays false until the end, also when
// the box vanishes on the way.
eng::Task<void> TabSticker::SetupThemeAsync(eng::WeakRef<eng::Component> boxRef) {
    setupDone_ = false;
    granted_ = false;
    _currentThemeBox = boxRef;
    IStickerThemeBox* box = CurrentBox();
    if (box == nullptr) {
        co_return;
    }
    std::shared_ptr<MergeDataSO> mergeData = box->StickerMergeData();
    theme_ = box->StickerThemeData();
    // Without merge data the count is 0 and both amounts become 0. With 30 objects the claim pays
    // 30 gems and the rewarded ad pays 60.
    const int objectCount = mergeData ? mergeData->objectCount : 0;
    _gemClaim = objectCount;
    _gemReward = 2 * objectCount;
    if (eng::Text* text = claimTxt.Get()) {
        text->SetText("<sprite=0>" + std::to_string(_gemClaim));
    }
    if (eng::Text* text = rewardTxt.Get()) {
        text->SetText("<sprite=0>" + std::to_string(_gemReward));
    }

    co_await eng::NextFrame();

    // The theme's pictures come through its content loader.
    ReleasePictures();
    std::shared_ptr<eng::Sprite> whiteBg;
    std::shared_ptr<eng::Sprite> colorBg;
    if (theme_) {
        if (std::shared_ptr<eng::ContentLoader> loader = theme_->contentLoader()) {
            if (theme_->whiteBg.RuntimeKeyIsValid()) {
                pictures_.push_back(theme_->whiteBg.LoadAssetAsync(*loader));
            }
            if (theme_->colorBg.RuntimeKeyIsValid()) {
                pictures_.push_back(theme_->colorBg.LoadAssetAsync(*loader));
            }
            // Polls once per frame until both loads report done, so the results below are read
            // only from finished handles.
            while (!PicturesLoaded()) {
                co_await eng::NextFrame();
            }
            // The handles were pushed in the order white, colour, and only for valid keys, so the
            // same tests must be repeated here in the same order. If only the colour key is valid,
            // its picture sits at index 0, not 1.
            std::size_t next = 0;
            if (theme_->whiteBg.RuntimeKeyIsValid()) {
                whiteBg = pictures_[next++].Result();
            }
            if (theme_->colorBg.RuntimeKeyIsValid()) {
                colorBg = pictures_[next++].Result();
            }
        }
    }
    // Frames have passed since the first lookup, so the box is fetched again and the layout is
    // dropped if it has gone.
    box = CurrentBox();
    if (box == nullptr) {
        co_return;
    }

    eng::RectTransform* field = mainThemeFieldRect.Get();
    if (field != nullptr) {
        // The field's rectangle is read just below, so its layout is brought up to date first; a
        // stale size would carry over into the picture and every slot.
        eng::LayoutRebuilder::ForceRebuildLayoutImmediate(*field);
    }
    if (eng::Image* border = imageBorder.Get()) {
        border->rectTransform()->SetAnchoredPosition({0.0f, 0.0f});
    }
    const eng::Vec2 fieldSize =
        field != nullptr ? eng::Vec2{field->rect().width, field->rect().height} : eng::Vec2{};
    // Width over height of the colour picture, so 600 x 400 gives 1.5. A missing picture or one of
    // zero height keeps the square default and avoids dividing by zero.
    float aspect = 1.0f;
    if (colorBg && colorBg->rect().height > 0.0f) {
        aspect = colorBg->rect().width / colorBg->rect().height;
    }
    if (eng::Image* bg = imageThemeBg.Get()) {
        bg->SetSprite(whiteBg);
    }
    if (eng::Image* border = imageBorder.Get()) {
        border->SetSprite(whiteBg);
    }
    if (eng::Image* fill = imageThemeFill.Get()) {
        // A colour reveal from an earlier win may still be running on this image. It is stopped
        // before the fill is emptied, or it would go on filling the new picture.
        eng::KillTweens(*fill);
        fill->SetSprite(colorBg);
        fill->SetFillAmount(0.0f);
    }
    // One fitted size serves the background, the fill and the slot geometry, which keeps the
    // colour picture and the stickers aligned with the white one.
    const eng::Vec2 bgSize = StickerGeometry::FitPicture(fieldSize, aspect);
    if (eng::Image* border = imageBorder.Get()) {
        border->rectTransform()->SetSizeDelta(bgSize + eng::Vec2{kBorderMargin, kBorderMargin});
    }
    if (eng::Image* fill = imageThemeFill.Get()) {
        fill->rectTransform()->SetSizeDelta(bgSize);
    }
    if (eng::Image* bg = imageThemeBg.Get()) {
        bg->rectTransform()->SetSizeDelta(bgSize);
    }

    // The old pieces are returned to the pool before new ones are spawned, which also empties
    // stickerColoredList, so progress starts from zero placed stickers.
    goalCount = mergeData ? static_cast<int>(mergeData->stickerPositions.size()) : 0;
    ClearStickerList();
    for (int i = 0; i < goalCount; ++i) {
        const StickerPlacementData& slot = mergeData->stickerPositions[static_cast<std::size_t>(i)];
        // The index i ties a slot's pieces together: the outline's count, the sticker's layer and
        // the bar sticker's count all hold it, while the printed number is i + 1. Item data is
        // looked up under the lower-case slot name; if none is found, the slot keeps its place but
        // gets null sprites.
        std::shared_ptr<ItemDataSO> asset = mergeData->SaveGetItemData(Lower(slot.name));
        const eng::Vec2 size = StickerGeometry::GetStickerSize(slot.width, slot.height, bgSize);
        const eng::Vec2 position = StickerGeometry::GetStickerPos(slot.x, slot.y, size, bgSize);

        StickerImage* outline =
            StickerPool::Spawn<StickerImage>(stickerImagePrefab, stickerContainer.Get());
        if (outline == nullptr) {
            continue;
        }
        if (eng::Image* image = outline->image.Get()) {
            image->SetSprite(asset ? asset->outlineSprite : nullptr);
        }
        outline->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        if (eng::RectTransform* rect = RectOf(*outline)) {
            rect->SetSizeDelta(size);
            rect->SetAnchoredPosition(position);
        }
        outline->maskable = true;
        outline->SetStickerCount(i);
        stickerOutlineList.emplace_back(outline);

        if (StickerNumber* number =
                StickerPool::Spawn<StickerNumber>(stickerNumberPrefab, numberContainer.Get())) {
            number->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
            if (eng::Text* text = number->number.Get()) {
                text->SetText(std::to_string(i + 1));
            }
            // Numbers live under their own container, so they are matched to the outline by world
            // position, after the outline itself has been placed.
            number->transform().SetPosition(outline->transform().position());
            outline->SetStickerNumber(number);
            stickerNumberList.emplace_back(number);
        }

        auto sticker = std::make_shared<Sticker>();
        sticker->layer = i;
        sticker->stickerSpr = asset ? asset->defaultSprite : nullptr;
        sticker->position = position;
        sticker->size = size;
        // Links the bar sticker to the outline it belongs on. The reference is weak because the
        // outline goes back to the pool in ClearStickerList.
        sticker->targetRect = eng::WeakRef<StickerImage>(outline);
        sticker->draggingParent = mainRect;
        SpawnStickerUI(sticker);
        if (!_listStickerUI.empty()) {
            if (StickerUI* bar = _listStickerUI.back().Get()) {
                bar->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
                bar->SetStickerCount(i);
            }
        }
    }
    // Runs after the loop because the fixed layout decides visibility from the complete list of
    // active bar stickers.
    LayoutBar();
    setupDone_ = true;
    UpdateProgress();
}

bool TabSticker::PicturesLoaded() const {
    return std::all_of(
        pictures_.begin(), pictures_.end(),
        [](const eng::AsyncOperationHandle<eng::Sprite>& load) { return load.IsDone(); });
}

void TabSticker::ReleasePictures() {
    if (theme_) {
        if (std::shared_ptr<eng::ContentLoader> loader = theme_->contentLoader()) {
            for (auto& picture : pictures_) {
                if (picture.IsValid()) {
                    loader->Release(picture);
                }
            }
        }
    }
    pictures_.clear();
}

// Records the piece in two lists: _listStickerUI keeps every bar sticker until the page is
// cleared, while _listActiveStickerUI loses each one as it is hidden. The hide callback holds the
// page weakly, so a late call after the page is gone does nothing.
void TabSticker::SpawnStickerUI(const std::shared_ptr<Sticker>& sticker) {
    StickerUI* bar = StickerPool::Spawn<StickerUI>(stickerUI, stickerUIHolder.Get());
    if (bar == nullptr) {
        return;
    }
    _listStickerUI.emplace_back(bar);
    _listActiveStickerUI.emplace_back(bar);
    bar->Setup(
        sticker,
        [self = eng::WeakRef<TabSticker>(this)](StickerUI& hidden) {
            if (TabSticker* tab = self.Get()) {
                tab->OnStickerHide(hidden);
            }
        },
        this, scrollRect.Get());
}

// Chooses between two bar modes. With scrolling on, the spacing comes from the bar's width and the
// sticker width, and the fitter sizes the content. With scrolling off, spacing and padding are
// cleared, the holder's offsets are zeroed and only the first few stickers are shown. Each mode
// sets scrolling, fitter, spacing and padding itself, so nothing is left over from the other.
void TabSticker::LayoutBar() {
    eng::ScrollRect* scroll = scrollRect.Get();
    eng::HorizontalLayoutGroup* layout = scrollContentLayout.Get();
    eng::ContentSizeFitter* fitter = scrollContentFitter.Get();
    if (Game()->enableStickerScroll) {
        if (scroll != nullptr) {
            scroll->SetNormalizedPosition({0.0f, 0.0f});
            scroll->SetHorizontal(true);
        }
        const float barWidth = bottomBarRect.Get() ? bottomBarRect.Get()->rect().width : 0.0f;
        const StickerGeometry::BarSpacing spacing =
            StickerGeometry::ScrollingBarSpacing(barWidth, stickerUIWidth);
        if (layout != nullptr) {
            layout->SetSpacing(spacing.spacing);
            eng::RectOffset padding = layout->padding();
            padding.left = static_cast<float>(spacing.margin);
            padding.right = static_cast<float>(spacing.margin);
            layout->SetPadding(padding);
        }
        if (fitter != nullptr) {
            fitter->SetEnabled(true);
        }
        return;
    }
    if (scroll != nullptr) {
        scroll->SetHorizontal(false);
    }
    if (fitter != nullptr) {
        fitter->SetEnabled(false);
    }
    if (layout != nullptr) {
        layout->SetSpacing(0.0f);
        eng::RectOffset padding = layout->padding();
        padding.left = 0.0f;
        padding.right = 0.0f;
        layout->SetPadding(padding);
    }
    if (eng::RectTransform* holder = stickerUIHolder.Get()) {
        holder->SetOffsetMin({0.0f, 0.0f});
        holder->SetOffsetMax({0.0f, 0.0f});
    }
    // With five stickers, indices 0, 1 and 2 are active and 3 and 4 wait for OnStickerHide to
    // reveal them.
    for (std::size_t i = 0; i < _listActiveStickerUI.size(); ++i) {
        if (StickerUI* bar = _listActiveStickerUI[i].Get()) {
            bar->gameObject().SetActive(i < kVisibleBarStickers);
        }
    }
}

// ---- progress and placing ----

void TabSticker::UpdateProgress() {
    const int placed = static_cast<int>(stickerColoredList.size());
    if (eng::Text* text = infoTxt.Get()) {
        text->SetText(std::to_string(placed) + "/" + std::to_string(goalCount));
    }
    // A picture without slots meets this test at once, since 0 >= 0, so setup itself then leads to
    // SetWin. Later calls past the goal are harmless because SetWin acts only once per showing.
    if (placed >= goalCount) {
        SetWin();
    }
}

void TabSticker::SpawnSparkle(StickerImage& slot) {
    eng::GameObject& sparkle = StickerPool::Spawn(stickerSparklePrefab, &slot.transform());
    sparkle.transform().SetPosition(slot.transform().position());
    if (auto* effect = sparkle.GetComponent<StickerSparkle>()) {
        effect->Play();
    }
    _particleList.emplace_back(&sparkle);
}

// Places a sticker by parenting it to its slot and easing its anchored position to zero. The
// sticker counts immediately, so the last one starts the win while its 0.4 second settling
// animation is still running; SpawnFlyColoredSticker instead reports progress on landing.
void TabSticker::ApplyColoredSticker(StickerImage& movingSticker, StickerImage& targetSticker) {
    if (StickerNumber* number = targetSticker.GetStickerNumber()) {
        number->gameObject().SetActive(false);
    }
    movingSticker.transform().SetParent(&targetSticker.transform(), true);
    if (eng::RectTransform* rect = RectOf(movingSticker)) {
        eng::AnchorPosTo(*rect, {0.0f, 0.0f}, 0.4f).SetEase(eng::Ease::Linear);
    }
    // The resting scale is read before the sticker is enlarged, so the tween returns to it: a
    // scale of 0.8 jumps to 1.0 and shrinks back to 0.8.
    const eng::Vec3 scale = movingSticker.transform().localScale();
    movingSticker.transform().SetLocalScale(scale * 1.25f);
    eng::ScaleTo(movingSticker.transform(), scale, 0.4f)
        .SetEase(eng::Ease::InBack)
        .OnComplete([self = eng::WeakRef<TabSticker>(this),
                     slot = eng::WeakRef<StickerImage>(&targetSticker)] {
            PlaySound(AudioIds::STICKER_RELEASE_COMPLETE);
            TabSticker* tab = self.Get();
            if (tab != nullptr && slot.Get() != nullptr) {
                tab->SpawnSparkle(*slot.Get());
            }
        });
    movingSticker.maskable = true;
    stickerColoredList.emplace_back(&movingSticker);
    UpdateProgress();
}

// Flies a sticker to its slot in world space and parents it only on landing. The drag handle is
// disabled for the flight, so the picture is not dragged while the target position, read once at
// the start, is in use.
void TabSticker::SpawnFlyColoredSticker(StickerImage& movingSticker, StickerImage& targetSticker,
                                        std::function<void()> onComplete) {
    if (ThemeDragHandle* handle = themeDragHandle.Get()) {
        handle->SetInteractable(false);
    }
    if (StickerNumber* number = targetSticker.GetStickerNumber()) {
        number->gameObject().SetActive(false);
    }
    eng::MoveTo(movingSticker.transform(), targetSticker.transform().position(), 0.4f)
        .SetEase(eng::Ease::Linear);
    const eng::Vec3 scale = movingSticker.transform().localScale();
    movingSticker.transform().SetLocalScale(scale * 1.25f);
    // Counted at take-off, although UpdateProgress waits for the landing. This lets the test below
    // hide the back button as soon as the last sticker is on its way, before the win begins.
    stickerColoredList.emplace_back(&movingSticker);
    if (static_cast<int>(stickerColoredList.size()) >= goalCount) {
        SetShown(btnBack.Get(), false);
    }
    eng::ScaleTo(movingSticker.transform(), scale, 0.4f)
        .SetEase(eng::Ease::InBack)
        .OnComplete([self = eng::WeakRef<TabSticker>(this),
                     moving = eng::WeakRef<StickerImage>(&movingSticker),
                     slot = eng::WeakRef<StickerImage>(&targetSticker),
                     done = std::move(onComplete)] {
            PlaySound(AudioIds::STICKER_RELEASE_COMPLETE);
            TabSticker* tab = self.Get();
            if (tab == nullptr) {
                return;
            }
            if (moving.Get() != nullptr && slot.Get() != nullptr) {
                StickerImage& copy = *moving.Get();
                // The move tween has the same length as this one and may have a step left. It is
                // stopped before the parent changes, so that it cannot shift the sticker off the
                // slot's centre afterwards.
                eng::KillTweens(copy.transform());
                copy.transform().SetParent(&slot.Get()->transform(), true);
                copy.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
                if (eng::RectTransform* rect = RectOf(copy)) {
                    rect->SetAnchoredPosition({0.0f, 0.0f});
                }
                copy.maskable = true;
                tab->SpawnSparkle(*slot.Get());
            }
            // Done even if the sticker or slot has vanished, otherwise the handle would stay
            // disabled.
            if (ThemeDragHandle* handle = tab->themeDragHandle.Get()) {
                handle->SetInteractable(true);
            }
            tab->UpdateProgress();
            if (done) {
                done();
            }
        });
}

// Removes the sticker from the active list and shows the first one still inactive. With 0, 1 and 2
// visible out of five, hiding 1 reveals 3. If no entry is inactive, nothing else changes.
void TabSticker::OnStickerHide(StickerUI& stickerUI) {
    auto it = std::find_if(
        _listActiveStickerUI.begin(), _listActiveStickerUI.end(),
        [&](const eng::WeakRef<StickerUI>& entry) { return entry.Get() == &stickerUI; });
    if (it != _listActiveStickerUI.end()) {
        _listActiveStickerUI.erase(it);
    }
    for (const auto& entry : _listActiveStickerUI) {
        StickerUI* bar = entry.Get();
        if (bar != nullptr && !bar->gameObject().activeSelf()) {
            bar->gameObject().SetActive(true);
            break;
        }
    }
}

// ---- interaction and reminder ----

void TabSticker::OnInteract() {
    HintHand* hand = tutorialHand.Get();
    if (hand != nullptr && hand->IsVisible()) {
        hand->Hide();
        PlayerData()->isCompleteStickerTutorial = true;
    }
    StopReminder();
    if (PlayerData()->isCompleteStickerTutorial && !_isWin) {
        StartReminder();
    }
}

void TabSticker::StartReminder() {
    // Cancels the pending call first, so at most one reminder is running and the banner is hidden
    // while the time counts.
    StopReminder();
    reminder_ = eng::TweenManager::Of(gameObject().scene())
                    .DelayedCall(kReminderSeconds, [self = eng::WeakRef<TabSticker>(this)] {
                        if (TabSticker* tab = self.Get()) {
                            if (eng::GameObject* banner = tab->tutorialBanner.Get()) {
                                banner->SetActive(true);
                            }
                        }
                    });
}

void TabSticker::StopReminder() {
    reminder_.Kill();
    reminder_ = {};
    if (eng::GameObject* banner = tutorialBanner.Get()) {
        banner->SetActive(false);
    }
}

// ---- win and claim ----

void TabSticker::SetWin() {
    if (_isWin) {
        return;
    }
    _isWin = true;
    StopReminder();
    HideUIElements();
    auto revealColour = [self = eng::WeakRef<TabSticker>(this)] {
        TabSticker* tab = self.Get();
        if (tab == nullptr) {
            return;
        }
        if (eng::Image* fill = tab->imageThemeFill.Get()) {
            fill->SetFillAmount(0.0f);
            eng::FillAmountTo(*fill, 1.0f, 2.5f).SetEase(eng::Ease::OutCirc).OnComplete([self] {
                if (TabSticker* owner = self.Get()) {
                    owner->ShowCenterHomeBtn();
                }
            });
        } else {
            // Without a fill image there is no tween to wait for, so the buttons appear at once;
            // otherwise the page would have no way to claim.
            tab->ShowCenterHomeBtn();
        }
        if (StickerFireworks* fireworks = tab->fireworkParticle.Get()) {
            fireworks->Play();
        }
        PlaySound(AudioIds::STICKER_THEME_COMPLETE);
    };
    // The handle receives the reveal as its callback; without a handle the reveal runs directly.
    if (ThemeDragHandle* handle = themeDragHandle.Get()) {
        handle->CompleteZoomOut(revealColour);
    } else {
        revealColour();
    }
}

void TabSticker::HideUIElements() {
    eng::TweenManager::Of(gameObject().scene()).KillTarget(static_cast<const void*>(this));
    SetShown(btnBack.Get(), false);
    if (eng::CanvasGroup* group = canvasSticker.Get()) {
        eng::KillTweens(*group);
        // The group is deactivated only after the fade ends. BeforeShow has to undo both steps,
        // the alpha and the active flag.
        eng::FadeTo(*group, 0.0f, 0.25f).OnComplete([bar = eng::WeakRef<eng::CanvasGroup>(group)] {
            if (eng::CanvasGroup* faded = bar.Get()) {
                faded->gameObject().SetActive(false);
            }
        });
    }
}

// The rewarded button needs both the setting and at least three decorated collections. It then
// appears first, with the plain claim following 0.8 seconds later; otherwise the plain claim
// appears without delay.
void TabSticker::ShowCenterHomeBtn() {
    if (Game()->enableRewardAdsSticker && PlayerData()->GetDecoratedCollectionCount() >= 3) {
        PopIn(btnReward.Get(), 0.0f);
        PopIn(btnClaim.Get(), 0.8f);
        return;
    }
    PopIn(btnClaim.Get(), 0.0f);
}

// The amount is read from the page when the callback runs, not when the button is tapped.
// OnClickReward works the same way with the larger amount.
void TabSticker::OnClickClaim() {
    ShowFullAds(
        [self = eng::WeakRef<TabSticker>(this)] {
            if (TabSticker* tab = self.Get()) {
                tab->OnShowAdsComplete(tab->_gemClaim);
            }
        },
        {});
}

void TabSticker::OnClickReward() {
    ShowRewardAds("tabsticker",
                  [self = eng::WeakRef<TabSticker>(this)] {
                      if (TabSticker* tab = self.Get()) {
                          tab->OnShowAdsComplete(tab->_gemReward);
                      }
                  },
                  {});
}

void TabSticker::BackToGameplay() {
    EventDispatcher::RaiseEvent(this, EventList::UI::SHOW_SCREEN_INGAME_TAB,
                                EventList::UI::ShowScreenTabData(0));
}

void TabSticker::OnShowAdsComplete(int rewardAmount) {
    // One grant per decorated picture: an advertisement's late answer after the claim (or a
    // second tap while an interstitial closes) pays nothing more.
    if (granted_) {
        return;
    }
    granted_ = true;
    SetShown(btnClaim.Get(), false);
    SetShown(btnReward.Get(), false);
    // The gems are granted before the page switches and the box is handed over, so the payment
    // does not depend on the box still existing. COMPLETE_STICKER is raised in either case.
    GrantCurrency(CurrencyPair{CurrencyTypes::Gem, rewardAmount, "decor"}, CurrencyFly{});
    BackToGameplay();
    if (IStickerThemeBox* box = CurrentBox()) {
        // The theme the rating question is about, kept past the box's hand-over.
        _claimedTheme = box->StickerThemeData();
        if (auto* board = KYV::Controllers::FindByRole<IThemeBoxCompletion>()) {
            board->OnCompleteThemeBox(*box);
        }
    }
    EventDispatcher::RaiseEvent(this, EventList::GamePlay::COMPLETE_STICKER);
}

// Returns pieces to the pool with children ahead of parents: placed stickers and sparkles hang
// under the outlines, so the outlines go last. Entries whose object has already gone are skipped,
// and the lists are emptied only after every loop has run.
void TabSticker::ClearStickerList() {
    for (const auto& entry : stickerColoredList) {
        if (StickerImage* placed = entry.Get()) {
            // ApplyColoredSticker animates both the transform and the rectangle, so both are
            // stopped; otherwise a pooled piece could still be moved or rescaled when it is
            // reused.
            eng::KillTweens(placed->transform());
            if (eng::RectTransform* rect = RectOf(*placed)) {
                eng::KillTweens(*rect);
            }
            StickerPool::DeSpawn(placed->gameObject());
        }
    }
    for (const auto& entry : _listStickerUI) {
        if (StickerUI* bar = entry.Get()) {
            if (StickerImage* copy = bar->MovingSticker()) {
                StickerPool::DeSpawn(copy->gameObject());
            }
            StickerPool::DeSpawn(bar->gameObject());
        }
    }
    for (const auto& entry : _particleList) {
        if (eng::GameObject* sparkle = entry.Get()) {
            StickerPool::DeSpawn(*sparkle);
        }
    }
    for (const auto& entry : stickerNumberList) {
        if (StickerNumber* number = entry.Get()) {
            StickerPool::DeSpawn(number->gameObject());
        }
    }
    for (const auto& entry : stickerOutlineList) {
        if (StickerImage* outline = entry.Get()) {
            StickerPool::DeSpawn(outline->gameObject());
        }
    }
    _listStickerUI.clear();
    _listActiveStickerUI.clear();
    _particleList.clear();
    stickerNumberList.clear();
    stickerOutlineList.clear();
    stickerColoredList.clear();
}

// ---- tab life cycle ----

void TabSticker::BeforeShow(const std::any& data) {
    SlideTabUI::BeforeShow(data);
    gameObject().SetActive(true);
    SetShown(stickerUIHolder.Get(), true);
    if (eng::CanvasGroup* group = canvasSticker.Get()) {
        eng::KillTweens(*group);
        group->gameObject().SetActive(true);
        group->SetAlpha(1.0f);
    }
    SetShown(btnClaim.Get(), false);
    SetShown(btnReward.Get(), false);
    if (HintHand* hand = tutorialHand.Get()) {
        hand->Hide();
    }
    SetShown(btnBack.Get(), true);
    if (ThemeDragHandle* handle = themeDragHandle.Get()) {
        handle->SetToDefaultScale();
    }
    if (eng::RectTransform* bar = bottomBarRect.Get()) {
        eng::KillTweens(*bar);
        bar->SetAnchoredPosition({0.0f, kBarHiddenY});
    }
    StopReminder();
    _isWin = false;
}

void TabSticker::MoveStickerCamera(bool entering) {
    // The hook is optional; an empty std::function would throw when called, hence the test.
    if (stickerCamera) {
        stickerCamera(slideDirection(), entering, slideEase, slideDuration);
    }
}

void TabSticker::ShowAnim(std::function<void()> onComplete) {
    SlideTabUI::ShowAnim(std::move(onComplete));
    MoveStickerCamera(true);
}

// Brings the bottom bar up as part of the opening zoom. The drag handle calls showBar with the
// duration to use; without a handle the bar gets a duration of 0. The stickers become usable only
// when the slide completes.
void TabSticker::AfterShowOneFrame() {
    SlideTabUI::AfterShowOneFrame();
    ThemeDragHandle* handle = themeDragHandle.Get();
    auto showBar = [self = eng::WeakRef<TabSticker>(this)](float duration) {
        TabSticker* tab = self.Get();
        eng::RectTransform* bar = tab != nullptr ? tab->bottomBarRect.Get() : nullptr;
        if (bar == nullptr) {
            return;
        }
        eng::AnchorPosTo(*bar, {0.0f, 0.0f}, duration)
            .SetEase(eng::Ease::OutCirc)
            .OnComplete([self] {
                if (TabSticker* owner = self.Get()) {
                    owner->OnBottomBarShown();
                }
            });
    };
    if (handle != nullptr) {
        handle->StartZoomIn(showBar);
    } else {
        showBar(0.0f);
    }
}

// Unlocks the bar stickers, then starts either the tutorial hand or the idle reminder. While the
// tutorial is incomplete, the reminder is left to OnInteract.
void TabSticker::OnBottomBarShown() {
    for (const auto& entry : _listStickerUI) {
        if (StickerUI* bar = entry.Get()) {
            bar->SetInteractable(true);
        }
    }
    if (!PlayerData()->isCompleteStickerTutorial) {
        // The hand shows the second sticker's way; a picture of fewer slots shows none.
        StickerUI* from = nullptr;
        for (const auto& entry : _listStickerUI) {
            // Counts start at 0, so 1 is the slot whose printed number is 2. The bar sticker and
            // the outline are matched by this same count.
            if (StickerUI* bar = entry.Get(); bar != nullptr && bar->StickerCount() == 1) {
                from = bar;
            }
        }
        StickerImage* to = nullptr;
        for (const auto& entry : stickerOutlineList) {
            if (StickerImage* outline = entry.Get();
                outline != nullptr && outline->StickerCount() == 1) {
                to = outline;
            }
        }
        HintHand* hand = tutorialHand.Get();
        if (hand != nullptr && from != nullptr && to != nullptr) {
            hand->MoveAToB(from->transform().position(), to->transform().position());
        }
        return;
    }
    StartReminder();
}

void TabSticker::BeforeDismiss(const std::any& data) {
    SlideTabUI::BeforeDismiss(data);
    SetShown(stickerUIHolder.Get(), false);
    if (ThemeDragHandle* handle = themeDragHandle.Get()) {
        handle->Dismiss();
    }
}

void TabSticker::DismissAnim(std::function<void()> onComplete) {
    SlideTabUI::DismissAnim(std::move(onComplete));
    MoveStickerCamera(false);
}

void TabSticker::AfterDismiss() {
    SlideTabUI::AfterDismiss();
}

}  // namespace kyv
