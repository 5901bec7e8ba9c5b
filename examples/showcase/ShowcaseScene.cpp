/*
 * Builds a demo scene in code: small painter functions draw onto a PixelCanvas and return sprites,
 * which the two builders then hand to renderers and UI images. The world half is seen by the main
 * camera, the UI half by a second camera that draws over it, and one layer number decides which
 * camera sees an object. The text engine is needed before the world is built, because the pieces
 * have their level numbers drawn into their pictures. UI objects share sprites such as the panel
 * and take their tint from the image colour.
 */
#include "examples/showcase/ShowcaseScene.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/text/TextSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace showcase {
namespace {

using namespace eng;

// Both culling masks are made from this number: 1 << 5 is 32, the one bit the UI camera keeps and
// the main camera drops. An object left off this layer appears in the world view instead.
constexpr int kUiLayer = 5;

Color Rgb(int r, int g, int b, int a = 255) {
    return Color::FromRgba8(r, g, b, a);
}

// A white rounded panel with a soft top-to-bottom shade and a nine-slice border.
std::shared_ptr<Sprite> PanelSprite(float radius) {
    PixelCanvas c(96, 96);
    c.FillRoundedRect({1, 1, 94, 94}, radius,
                      Paint::Linear({0, 0}, Rgb(255, 255, 255), {0, 96}, Rgb(226, 226, 232)));
    auto sprite = c.ToSprite("panel");
    // The corners take a one-pixel rim plus the radius, 31 pixels for a radius of 30, so a border
    // of 34 keeps them out of the stretched middle. A radius above 33 would no longer fit.
    sprite->SetBorder({34, 34, 34, 34});
    return sprite;
}

std::shared_ptr<Sprite> ButtonSprite() {
    PixelCanvas c(96, 96);
    // The darker shape reaches down to row 94 and the face drawn over it ends at 86, so 8 rows
    // stay visible as the button's lower edge.
    c.FillRoundedRect({2, 8, 92, 86}, 30, Paint::Solid(Rgb(150, 150, 160)));
    c.FillRoundedRect({2, 2, 92, 84}, 30,
                      Paint::Linear({0, 0}, Rgb(255, 255, 255), {0, 86}, Rgb(215, 215, 222)));
    c.StrokeRoundedRect({3, 3, 90, 82}, 29, 2, Paint::Solid(Rgb(255, 255, 255, 160)));
    auto sprite = c.ToSprite("button");
    // The face's lower corners begin at row 56, 40 pixels above the bottom of the sprite. A
    // smaller bottom border would stretch part of their curve.
    sprite->SetBorder({36, 40, 36, 36});
    return sprite;
}

std::shared_ptr<Sprite> CircleSprite(int size) {
    PixelCanvas c(size, size);
    float s = static_cast<float>(size);
    c.FillCircle({s / 2, s / 2}, s * 0.48f, Paint::Solid(Color::White()));
    return c.ToSprite("circle", 100.0f, {0.5f, 0.5f}, true);
}

// A sticker piece: a coloured disc with a white rim, a symbol and a level number.
std::shared_ptr<Sprite> PieceSprite(TextEngine& text, Color fill, int symbol, int level) {
    // Shapes are sized as fractions of this side, but the shadow's drop of 5 and the text size of
    // 30 are in pixels and would need adjusting with it.
    const int size = 160;
    const float s = static_cast<float>(size);
    PixelCanvas c(size, size);
    Vec2 center{s / 2, s / 2};
    // Later shapes cover earlier ones, so the shadow goes first. Its lowest point is 80 + 5 + 73.6
    // = 158.6, just inside the 160 canvas; a longer drop would be cut off.
    c.FillCircle(center + Vec2{0, 5}, s * 0.46f, Paint::Solid(Rgb(0, 0, 0, 60)));
    c.FillCircle(center, s * 0.46f, Paint::Solid(Color::White()));
    Color light = Color::Lerp(fill, Color::White(), 0.45f);
    // The colour disc's radius is smaller than the white one's by 0.06 of the side, which shows as
    // a rim of 9.6 pixels. The gradient's centre is shifted up and left, so the light falls from
    // there.
    c.FillCircle(center, s * 0.40f,
                 Paint::Radial(center - Vec2{s * 0.12f, s * 0.14f}, s * 0.5f, light, fill));
    Paint symbolPaint = Paint::Solid(Rgb(255, 255, 255, 235));
    switch (symbol % 4) {
        case 0:
            c.FillStar(center, s * 0.26f, s * 0.11f, 5, 0, symbolPaint);
            break;
        case 1: {
            // A heart from two discs and a triangle.
            c.FillCircle(center + Vec2{-s * 0.1f, -s * 0.06f}, s * 0.12f, symbolPaint);
            c.FillCircle(center + Vec2{s * 0.1f, -s * 0.06f}, s * 0.12f, symbolPaint);
            // The triangle's upper corners lie 34.4 pixels from the middle, and at that height the
            // discs reach about 34.1, so the outlines meet almost without a step.
            c.FillPolygon({center + Vec2{-s * 0.215f, -s * 0.02f},
                           center + Vec2{s * 0.215f, -s * 0.02f}, center + Vec2{0, s * 0.24f}},
                          symbolPaint);
            break;
        }
        case 2:
            c.FillPolygon({center + Vec2{0, -s * 0.25f}, center + Vec2{s * 0.2f, 0},
                           center + Vec2{0, s * 0.25f}, center + Vec2{-s * 0.2f, 0}},
                          symbolPaint);
            break;
        default:
            c.StrokeCircle(center, s * 0.17f, s * 0.07f, symbolPaint);
            break;
    }
    PixelTextStyle style;
    style.pixelSize = 30;
    style.style = FontStyle::Bold;
    style.color = Rgb(60, 60, 80);
    c.FillCircle({s * 0.78f, s * 0.22f}, s * 0.13f, Paint::Solid(Rgb(255, 214, 64)));
    // The text box is the square around the badge: it starts at 104 and is 41.6 wide, so its
    // middle is 124.8, the badge's own centre. Move both together.
    c.DrawText(text, std::to_string(level), {s * 0.65f, s * 0.09f, s * 0.26f, s * 0.26f}, style);
    return c.ToSprite("piece", 100.0f, {0.5f, 0.5f}, true);
}

std::shared_ptr<Sprite> JarSprite() {
    PixelCanvas c(192, 192);
    c.FillRoundedRect({4, 4, 184, 184}, 56, Paint::Solid(Rgb(255, 255, 255, 70)));
    c.StrokeRoundedRect({6, 6, 180, 180}, 54, 8, Paint::Solid(Rgb(255, 255, 255, 210)));
    // The glare strip ends at column 36, inside the left border of 64, so slicing lengthens it
    // with the jar but does not widen it.
    c.FillRoundedRect({22, 30, 14, 130}, 7, Paint::Solid(Rgb(255, 255, 255, 120)));
    auto sprite = c.ToSprite("jar");
    // Margin and radius of the outer shape add up to 60, so 64 holds the whole corner and leaves a
    // middle of 64 to stretch.
    sprite->SetBorder({64, 64, 64, 64});
    return sprite;
}

std::shared_ptr<Sprite> GemSprite() {
    PixelCanvas c(96, 96);
    c.FillPolygon({{48, 8}, {86, 38}, {48, 88}, {10, 38}},
                  Paint::Linear({20, 10}, Rgb(140, 240, 255), {70, 90}, Rgb(40, 120, 230)));
    c.FillPolygon({{48, 8}, {66, 38}, {48, 88}, {30, 38}}, Paint::Solid(Rgb(255, 255, 255, 70)));
    return c.ToSprite("gem");
}

std::shared_ptr<Sprite> BackgroundSprite() {
    PixelCanvas c(64, 256);
    c.FillRect({0, 0, 64, 256},
               Paint::Linear({0, 0}, Rgb(120, 200, 255), {0, 256}, Rgb(255, 214, 236)));
    for (int i = 0; i < 6; ++i) {
        c.FillCircle({10.0f + i * 11.0f, 30.0f + (i % 3) * 70.0f}, 6,
                     Paint::Solid(Rgb(255, 255, 255, 50)));
    }
    return c.ToSprite("background", 10.0f);
}

RectTransform& UiObject(Scene& scene, const std::string& name, Transform* parent) {
    // The object must be created with a RectTransform, since the cast below is unchecked. The
    // layer is set here too, or the UI camera would leave the object out.
    GameObject& go = scene.CreateGameObjectWith<RectTransform>(name, parent);
    go.SetLayer(kUiLayer);
    return static_cast<RectTransform&>(go.transform());
}

Text& AddLabel(Scene& scene, const std::string& name, Transform* parent, const std::string& content,
               float size, TextAnchor anchor, Color color) {
    RectTransform& rt = UiObject(scene, name, parent);
    rt.StretchToParent();
    Text& text = rt.gameObject().AddComponent<Text>();
    text.SetText(content);
    text.SetFontSize(size);
    text.SetAlignment(anchor);
    text.SetColor(color);
    // A label lies over its button or row, so it must let pointer hits through to the graphic
    // beneath.
    text.SetRaycastTarget(false);
    return text;
}

Button& AddButton(Scene& scene, Transform* parent, const std::string& label, Color color,
                  const std::shared_ptr<Sprite>& sprite) {
    RectTransform& rt = UiObject(scene, "Btn" + label, parent);
    rt.SetSizeDelta({280, 150});
    Image& image = rt.gameObject().AddComponent<Image>();
    image.SetSprite(sprite);
    image.SetType(Image::Type::Sliced);
    image.SetColor(color);
    Button& button = rt.gameObject().AddComponent<Button>();
    button.SetTransition(Selectable::Transition::Scale);
    Text& text = AddLabel(scene, "Label", &rt, label, 54, TextAnchor::MiddleCenter, Color::White());
    text.SetFontStyle(FontStyle::Bold);
    // Raising the lower edge by 12 moves the centred text up by 6, towards the middle of the face
    // above the darker edge.
    text.rectTransform()->SetOffsetMin({0, 12});
    return button;
}

void BuildWorld(Scene& scene, TextEngine& text) {
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(12);
    camera.SetBackgroundColor(Rgb(120, 200, 255));
    camera.SetCullingMask(~(1u << kUiLayer));

    GameObject& background = scene.CreateGameObject("Background");
    background.transform().SetPosition({0, 0, 5});
    background.transform().SetLocalScale({2.2f, 1.0f, 1.0f});
    auto& bg = background.AddComponent<SpriteRenderer>();
    bg.SetSprite(BackgroundSprite());
    bg.SetSortingOrder(-100);

    GameObject& jar = scene.CreateGameObject("Jar");
    jar.transform().SetPosition({0, -2.5f, 0});
    auto& jarRenderer = jar.AddComponent<SpriteRenderer>();
    jarRenderer.SetSprite(JarSprite());
    // Sliced mode is what lets SetSize stretch the jar while its corners keep their size; a
    // transform scale would distort them.
    jarRenderer.SetDrawMode(SpriteDrawMode::Sliced);
    jarRenderer.SetSize({11.0f, 13.0f});
    jarRenderer.SetSortingOrder(10);

    const Color colors[] = {Rgb(255, 110, 140), Rgb(255, 170, 60),  Rgb(120, 200, 90),
                            Rgb(100, 150, 255), Rgb(180, 110, 240), Rgb(60, 200, 200)};
    const Vec2 places[] = {{-3.6f, -7.0f}, {-1.2f, -7.2f}, {1.3f, -7.1f}, {3.7f, -7.0f},
                           {-2.5f, -4.9f}, {0.1f, -5.0f},  {2.6f, -4.8f}, {-1.0f, -2.8f},
                           {1.6f, -2.7f},  {-3.3f, -2.9f}, {3.6f, -2.6f}, {0.3f, -0.7f}};
    // The count must match the places array, which has twelve entries; colours are repeated after
    // six.
    for (int i = 0; i < 12; ++i) {
        GameObject& piece = scene.CreateGameObject("Piece" + std::to_string(i));
        piece.transform().SetPosition({places[i].x, places[i].y, 0});
        // A fixed formula gives scattered angles between -25 and 24 that are the same in each run:
        // piece 3 gets 111 % 50 - 25 = -14.
        piece.transform().SetLocalRotationZ(static_cast<float>((i * 37) % 50 - 25));
        float scale = 1.3f + 0.15f * static_cast<float>(i % 3);
        piece.transform().SetLocalScale({scale, scale, 1});
        auto& r = piece.AddComponent<SpriteRenderer>();
        // Symbol and level both follow i % 4, so stars carry level 1 and rings level 4, while the
        // colour repeats after six: piece 7 is an orange ring of level 4.
        r.SetSprite(PieceSprite(text, colors[i % 6], i, i % 4 + 1));
        r.SetFlipX(i % 5 == 0);
        r.SetSortingOrder(i);
    }

    // A clock (radial fill) and a bar (linear fill) from property blocks.
    auto circle = CircleSprite(128);
    GameObject& clockBack = scene.CreateGameObject("ClockBack");
    clockBack.transform().SetPosition({-4.0f, 8.3f, 0});
    auto& back = clockBack.AddComponent<SpriteRenderer>();
    back.SetSprite(circle);
    back.SetColor(Rgb(255, 255, 255, 120));
    GameObject& clock = scene.CreateGameObject("Clock", &clockBack.transform());
    auto& clockRenderer = clock.AddComponent<SpriteRenderer>();
    clockRenderer.SetSprite(circle);
    clockRenderer.SetColor(Rgb(255, 120, 90));
    clockRenderer.SetSortingOrder(1);
    // The property block is set on one renderer, so the back, which uses the same sprite, is not
    // affected by the fill.
    MaterialPropertyBlock radial;
    radial.SetFloat("_Fill", 0.65f);
    clockRenderer.SetPropertyBlock(radial);

    GameObject& bar = scene.CreateGameObject("Bar");
    bar.transform().SetPosition({1.5f, 8.3f, 0});
    // The uneven scale flattens the round sprite into a long ellipse. The fill is a child, so it
    // takes the same shape without a scale of its own.
    bar.transform().SetLocalScale({5.0f, 0.6f, 1});
    auto& barBack = bar.AddComponent<SpriteRenderer>();
    barBack.SetSprite(circle);
    barBack.SetColor(Rgb(255, 255, 255, 90));
    GameObject& barFill = scene.CreateGameObject("BarFill", &bar.transform());
    auto& fill = barFill.AddComponent<SpriteRenderer>();
    fill.SetSprite(circle);
    fill.SetColor(Rgb(90, 210, 120));
    fill.SetSortingOrder(1);
    MaterialPropertyBlock linear;
    linear.SetFloat("_FillAmount", 0.4f);
    linear.SetFloat("_FillType", 0.0f);
    fill.SetPropertyBlock(linear);

    GameObject& caption = scene.CreateGameObject("Caption");
    caption.transform().SetPosition({0, 3.0f, 0});
    auto& label = caption.AddComponent<TextMesh>();
    label.SetText("<b>Sticker jar</b>  <color=#ff5080>3</color>/8");
    label.SetFontSize(1.0f);
    label.SetColor(Rgb(40, 50, 90));
    label.SetSortingOrder(20);
}

void BuildUi(Scene& scene) {
    GameObject& uiCameraObject = scene.CreateGameObject("UI Camera");
    uiCameraObject.transform().SetPosition({0, 0, -10});
    Camera& uiCamera = uiCameraObject.AddComponent<Camera>();
    uiCamera.SetOrthographicSize(12);
    // The greater depth makes this camera draw after the main one, and not clearing keeps the
    // world picture beneath the UI.
    uiCamera.SetDepth(10);
    uiCamera.SetClearsBackground(false);
    uiCamera.SetCullingMask(1u << kUiLayer);

    RectTransform& root = UiObject(scene, "Canvas", nullptr);
    Canvas& canvas = root.gameObject().AddComponent<Canvas>();
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&uiCamera);
    canvas.SetPlaneDistance(5);
    CanvasScaler& scaler = root.gameObject().AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    // Zero means the scale follows the width alone: a screen of 720 by 1600 gets 720 / 1080, and
    // the canvas is 1080 wide and 2400 high. Widths below can count on 1080.
    scaler.SetMatchWidthOrHeight(0.0f);

    auto panel = PanelSprite(30);
    auto buttonSprite = ButtonSprite();
    auto gem = GemSprite();

    // Top bar across the width.
    RectTransform& top = UiObject(scene, "TopBar", &root);
    top.SetAnchors({0, 1}, {1, 1});
    top.SetPivot({0.5f, 1});
    // The anchors span the width, so -40 is a difference from the parent (1080 - 40 = 1040), while
    // 170 is a true height because both anchors lie at the top.
    top.SetSizeDelta({-40, 170});
    top.SetAnchoredPosition({0, -30});
    Image& topImage = top.gameObject().AddComponent<Image>();
    topImage.SetSprite(panel);
    topImage.SetType(Image::Type::Sliced);
    topImage.SetColor(Rgb(255, 255, 255, 235));
    HorizontalLayoutGroup& topRow = top.gameObject().AddComponent<HorizontalLayoutGroup>();
    topRow.SetPadding({30, 30, 20, 20});
    topRow.SetSpacing(20);
    topRow.SetChildControlWidth(true);
    topRow.SetChildControlHeight(true);
    topRow.SetChildForceExpandWidth(true);
    topRow.SetChildForceExpandHeight(true);

    auto counter = [&](const std::string& name, const std::string& content, Color color) {
        RectTransform& box = UiObject(scene, name, &top);
        Image& image = box.gameObject().AddComponent<Image>();
        image.SetSprite(panel);
        image.SetType(Image::Type::Sliced);
        image.SetColor(color);
        Text& text =
            AddLabel(scene, "Value", &box, content, 56, TextAnchor::MiddleCenter, Rgb(50, 50, 70));
        text.SetFontStyle(FontStyle::Bold);
        return &text;
    };
    counter("Coins", "900 <sprite=0>", Rgb(255, 236, 170));
    Text* gems = counter("Gems", "120", Rgb(200, 236, 255));
    gems->rectTransform()->SetOffsetMin({70, 0});
    {
        // The icon goes into the counter's box, not the bar, whose row layout would treat it as a
        // further column.
        RectTransform& icon = UiObject(scene, "GemIcon", gems->transform().parent());
        icon.SetAnchors({0, 0.5f}, {0, 0.5f});
        icon.SetSizeDelta({90, 90});
        icon.SetAnchoredPosition({65, 0});
        Image& image = icon.gameObject().AddComponent<Image>();
        image.SetSprite(gem);
        image.SetPreserveAspect(true);
    }
    counter("Level", "<size=40>LEVEL</size> <b>12</b>", Rgb(255, 200, 220));

    // An icon grid on the left.
    RectTransform& gridPanel = UiObject(scene, "Grid", &root);
    gridPanel.SetAnchors({0, 0.5f}, {0, 0.5f});
    gridPanel.SetPivot({0, 0.5f});
    // Three cells of 90, two gaps of 10 and a padding of 20 at both sides make exactly 330.
    // Changing one of them calls for a new size.
    gridPanel.SetSizeDelta({330, 330});
    gridPanel.SetAnchoredPosition({40, 470});
    Image& gridImage = gridPanel.gameObject().AddComponent<Image>();
    gridImage.SetSprite(panel);
    gridImage.SetType(Image::Type::Sliced);
    gridImage.SetColor(Rgb(255, 255, 255, 200));
    GridLayoutGroup& grid = gridPanel.gameObject().AddComponent<GridLayoutGroup>();
    grid.SetPadding({20, 20, 20, 20});
    grid.SetCellSize({90, 90});
    grid.SetSpacing({10, 10});
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(3);
    auto circle = CircleSprite(64);
    const Color gridColors[] = {Rgb(255, 120, 150), Rgb(255, 190, 80),  Rgb(130, 210, 100),
                                Rgb(100, 160, 255), Rgb(190, 120, 240), Rgb(70, 210, 200),
                                Rgb(250, 140, 90),  Rgb(160, 160, 180), Rgb(240, 220, 90)};
    for (int i = 0; i < 9; ++i) {
        RectTransform& cell = UiObject(scene, "Cell" + std::to_string(i), &gridPanel);
        Image& image = cell.gameObject().AddComponent<Image>();
        image.SetSprite(i % 3 == 1 ? gem : circle);
        image.SetColor(gridColors[i]);
        if (i == 4) {
            image.SetType(Image::Type::Filled);
            image.SetFillMethod(Image::FillMethod::Radial360);
            image.SetFillOrigin(static_cast<int>(Image::Origin360::Top));
            image.SetFillAmount(0.7f);
        }
    }

    // A scrolling list on the right, clipped by its viewport.
    RectTransform& list = UiObject(scene, "List", &root);
    list.SetAnchors({1, 0.5f}, {1, 0.5f});
    list.SetPivot({1, 0.5f});
    list.SetSizeDelta({420, 330});
    list.SetAnchoredPosition({-40, 470});
    Image& listImage = list.gameObject().AddComponent<Image>();
    listImage.SetSprite(panel);
    listImage.SetType(Image::Type::Sliced);
    listImage.SetColor(Rgb(255, 255, 255, 200));
    list.gameObject().AddComponent<RectMask2D>();
    ScrollRect& scroll = list.gameObject().AddComponent<ScrollRect>();
    scroll.SetHorizontal(false);
    RectTransform& content = UiObject(scene, "Content", &list);
    // Anchored and pivoted at the top, the content grows downwards as rows are added. Its height
    // of 0 is a start value that the fitter replaces with the column's preferred height.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    VerticalLayoutGroup& column = content.gameObject().AddComponent<VerticalLayoutGroup>();
    column.SetPadding({16, 16, 16, 16});
    column.SetSpacing(10);
    column.SetChildControlWidth(true);
    column.SetChildControlHeight(true);
    column.SetChildForceExpandWidth(true);
    ContentSizeFitter& fitter = content.gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetContent(&content);
    for (int i = 0; i < 8; ++i) {
        RectTransform& row = UiObject(scene, "Row" + std::to_string(i), &content);
        Image& image = row.gameObject().AddComponent<Image>();
        image.SetSprite(panel);
        image.SetType(Image::Type::Sliced);
        image.SetColor(i % 2 == 0 ? Rgb(230, 240, 255) : Rgb(255, 240, 230));
        LayoutElement& element = row.gameObject().AddComponent<LayoutElement>();
        // The column controls the row heights, so the height is given as a preference; a size
        // delta would be overwritten.
        element.SetPreferredHeight(70);
        Text& text = AddLabel(scene, "Text", &row,
                              "Theme " + std::to_string(i + 1) + "  <color=#d04070>" +
                                  std::to_string(i * 3 + 2) + "</color>/8",
                              36, TextAnchor::MiddleLeft, Rgb(60, 60, 80));
        text.rectTransform()->SetOffsetMin({20, 0});
    }
    // Eight rows of 70, seven gaps of 10 and twice 16 of padding make 662, which is 332 more than
    // the viewport of 330. The fraction refers to that rest, so it is set once the rows exist.
    scroll.SetVerticalNormalizedPosition(0.7f);

    // A popup in the middle, on its own sorting layer above the rest.
    RectTransform& popupRoot = UiObject(scene, "Popup", &root);
    popupRoot.StretchToParent();
    Canvas& popupCanvas = popupRoot.gameObject().AddComponent<Canvas>();
    // A nested canvas takes its order from the parent unless overriding is on, so the order of 10
    // depends on this call.
    popupCanvas.SetOverrideSorting(true);
    popupCanvas.SetSortingOrder(10);
    CanvasGroup& popupGroup = popupRoot.gameObject().AddComponent<CanvasGroup>();
    popupGroup.SetAlpha(0.97f);
    RectTransform& window = UiObject(scene, "Window", &popupRoot);
    window.SetSizeDelta({720, 470});
    window.SetAnchoredPosition({0, 90});
    Image& windowImage = window.gameObject().AddComponent<Image>();
    windowImage.SetSprite(panel);
    windowImage.SetType(Image::Type::Sliced);
    Text& title = AddLabel(
        scene, "Title", &window,
        "<b>Well done!</b>\n<color=#e0a000>+20</color> <sprite=0>   <color=#3070e0>+5</color> gems",
        58, TextAnchor::UpperCenter, Rgb(60, 50, 80));
    title.rectTransform()->SetOffsetMax({0, -40});
    RectTransform& progress = UiObject(scene, "Progress", &window);
    progress.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    progress.SetSizeDelta({560, 50});
    progress.SetAnchoredPosition({0, -30});
    Image& progressBack = progress.gameObject().AddComponent<Image>();
    progressBack.SetSprite(panel);
    progressBack.SetType(Image::Type::Sliced);
    progressBack.SetColor(Rgb(220, 220, 230));
    RectTransform& progressFill = UiObject(scene, "Fill", &progress);
    progressFill.StretchToParent();
    Image& fillImage = progressFill.gameObject().AddComponent<Image>();
    fillImage.SetType(Image::Type::Filled);
    fillImage.SetFillMethod(Image::FillMethod::Horizontal);
    // The fill and the text 6/10 are set separately and have to be changed together.
    fillImage.SetFillAmount(0.6f);
    fillImage.SetColor(Rgb(120, 210, 110));
    Text& progressText =
        AddLabel(scene, "Value", &progress, "6/10", 36, TextAnchor::MiddleCenter, Rgb(40, 60, 40));
    progressText.SetFontStyle(FontStyle::Bold);
    RectTransform& toggleRow = UiObject(scene, "Toggles", &window);
    toggleRow.SetSizeDelta({560, 90});
    toggleRow.SetAnchoredPosition({0, -140});
    HorizontalLayoutGroup& toggles = toggleRow.gameObject().AddComponent<HorizontalLayoutGroup>();
    // Three toggles of 90 with gaps of 30 take 330 of the 560, and the centred alignment leaves
    // 115 on both sides.
    toggles.SetSpacing(30);
    toggles.SetChildAlignment(TextAnchor::MiddleCenter);
    ToggleGroup& group = toggleRow.gameObject().AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
        RectTransform& t = UiObject(scene, "Toggle" + std::to_string(i), &toggleRow);
        t.SetSizeDelta({90, 90});
        Image& back = t.gameObject().AddComponent<Image>();
        back.SetSprite(circle);
        back.SetColor(Rgb(200, 200, 215));
        RectTransform& mark = UiObject(scene, "Check", &t);
        mark.SetSizeDelta({54, 54});
        Image& check = mark.gameObject().AddComponent<Image>();
        check.SetSprite(circle);
        check.SetColor(Rgb(255, 120, 150));
        Toggle& toggle = t.gameObject().AddComponent<Toggle>();
        toggle.SetGraphic(&check);
        toggle.SetGroup(&group);
        // The mark and the group are attached before the state is set, so both can follow it. The
        // middle toggle starts as the chosen one.
        toggle.SetIsOn(i == 1);
    }

    // Buttons along the bottom.
    RectTransform& bottom = UiObject(scene, "BottomBar", &root);
    bottom.SetAnchors({0, 0}, {1, 0});
    bottom.SetPivot({0.5f, 0});
    bottom.SetSizeDelta({-40, 190});
    bottom.SetAnchoredPosition({0, 30});
    HorizontalLayoutGroup& row = bottom.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(30);
    row.SetChildAlignment(TextAnchor::MiddleCenter);
    // The width left after two gaps, 1040 - 60 = 980, is shared by the three buttons, about 326
    // for one. Heights are not controlled, so they keep their 150.
    row.SetChildControlWidth(true);
    row.SetChildForceExpandWidth(true);
    AddButton(scene, &bottom, "Home", Rgb(120, 170, 255), buttonSprite);
    AddButton(scene, &bottom, "Play", Rgb(120, 210, 110), buttonSprite);
    AddButton(scene, &bottom, "Shop", Rgb(255, 160, 90), buttonSprite);
}

}  // namespace

void BuildShowcaseScene(eng::Scene& scene) {
    // Asking for the system adds it to the scene if it is not there yet. A second call of this
    // function would build another copy of the objects, since the builders do not look for
    // existing ones.
    eng::TextEngine& text = scene.GetOrAddSystem<eng::TextSystem>().engine();
    BuildWorld(scene, text);
    BuildUi(scene);
}

}  // namespace showcase
