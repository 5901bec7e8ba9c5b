/*
 * Follows text from markup to pixels: parsing tags into styled tokens, measuring and laying out
 * runs, rasterizing them, and fitting a label into its rectangle. The engine tests call `Layout`
 * and hand the result to `Rasterize`, then sample the texture where the layout says an icon lies.
 * The label tests go through the `Text` component in a UI scene and read its layout right after
 * each setter. Glyph sizes depend on the font, so most size checks are bounds rather than exact
 * values.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/log/LogCapture.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/text/RichText.h"
#include "engine/render/text/TextEngine.h"
#include "engine/render/text/TextSystem.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

using test::UIScene;

// Compares the token sequence first and the styles afterwards. A tag that is unknown or has an
// unusable value, such as a colour name that does not exist or sprite -1, has to come out as
// ordinary text.
TEST(RichText, TagsStyleTheirStretchAndUnknownTagsStayLiteral) {
    struct Case {
        const char* input;
        std::vector<std::string> texts;  // text tokens in order ("#N" for sprite N, "\n" breaks)
    };
    const Case cases[] = {
        {"900 <sprite=0>", {"900 ", "#0"}},
        {"a<b>b</b>c", {"a", "b", "c"}},
        {"<i>x</i><sprite index=3>", {"x", "#3"}},
        {"<color=red>R</color><color=#00ff0080>G</color>", {"R", "G"}},
        {"1 < 2 and <unknown>", {"1 < 2 and <unknown>"}},
        {"<size=50%>s</size>\nnext<br>last", {"s", "\n", "next", "\n", "last"}},
        {"<color=nocolor>x", {"<color=nocolor>x"}},
        {"<sprite=-1>", {"<sprite=-1>"}},
    };
    // Flattens each token to one string, so that order, kind and content are compared in a single
    // step.
    for (const auto& c : cases) {
        std::vector<std::string> got;
        for (const auto& t : ParseRichText(c.input)) {
            if (t.kind == RichTextToken::Kind::Sprite) {
                got.push_back("#" + std::to_string(t.spriteIndex));
            } else if (t.kind == RichTextToken::Kind::LineBreak) {
                got.push_back("\n");
            } else {
                got.push_back(t.text);
            }
        }
        EXPECT_EQ(got, c.texts) << c.input;
    }
    // Gives four tokens, a to d, one for each style that is checked below.
    auto tokens = ParseRichText("a<b>b</b><color=#00ff0080>c</color><size=20>d");
    EXPECT_FALSE(tokens[0].style.bold);
    EXPECT_TRUE(tokens[1].style.bold);
    // Has to stop the test on failure, because the next lines dereference the optional.
    ASSERT_TRUE(tokens[2].style.color.has_value());
    EXPECT_NEAR(tokens[2].style.color->g, 1.0f, 1e-3f);
    EXPECT_NEAR(tokens[2].style.color->a, 128 / 255.0f, 1e-3f);
    // A size without a percent sign is absolute, so the base size of 36 has no effect.
    EXPECT_FLOAT_EQ(tokens[3].style.Resolve(36), 20);
    // Without rich text everything is literal.
    EXPECT_EQ(ParseRichText("<b>x</b>", false)[0].text, "<b>x</b>");
    // The sprite leaves no text behind, but the blank before it stays.
    EXPECT_EQ(StripRichText("<b>9</b>00 <sprite=0>"), "900 ");
}

TEST(RichText, ACoinTagMeasuresWiderThanTheNumberAndDrawsTheCoin) {
    TextEngine engine;
    // The checks below need real glyphs, so the test stops here if no font was found.
    ASSERT_TRUE(engine.fonts().available());
    TextLayoutParams params;
    params.fontSize = 40;
    Vec2 plain = engine.Measure("900", params);
    Vec2 priced = engine.Measure("900 <sprite=0>", params);
    EXPECT_GT(plain.x, 40);
    // The blank and an icon about one em wide.
    EXPECT_GT(priced.x, plain.x + 40);
    // The icon may widen the line but must hardly change its height.
    EXPECT_NEAR(priced.y, plain.y, 2.0f);

    TextLayoutResult layout = engine.Layout("900 <sprite=0>", params);
    ASSERT_TRUE(layout.hasSprites);
    // The tag ends the text, so its run is the last. The reference points into `layout`, which
    // must stay alive while it is used.
    const TextLayoutRun& icon = layout.runs.back();
    ASSERT_EQ(icon.spriteIndex, 0);
    auto texture = engine.Rasterize(layout, Color::White());
    ASSERT_NE(texture, nullptr);
    // The middle of the icon carries the coin's gold; the digits are white.
    Color c = texture->GetPixelColor(static_cast<int>(icon.x + icon.width / 2),
                                     static_cast<int>(icon.spriteTop + icon.spriteHeight / 2));
    // Low blue is the telling check: were the icon filled with the white text colour, blue would
    // be 1.
    EXPECT_GT(c.a, 0.9f);
    EXPECT_GT(c.r, 0.8f);
    EXPECT_LT(c.b, 0.5f);
    // An icon that is not registered takes room but draws nothing, with no crash.
    engine.inlineSprites().Set(0, nullptr);
    EXPECT_NE(engine.Rasterize(engine.Layout("<sprite=0>", params), Color::White()), nullptr);
}

TEST(RichText, ATextsOwnSpriteSetDrawsItsIconsInsteadOfTheEngines) {
    TextEngine engine;
    ASSERT_TRUE(engine.fonts().available());
    auto own = std::make_shared<InlineSpriteRegistry>();
    PixelCanvas blue(16, 16);
    blue.FillRect({0, 0, 16, 16}, Paint::Solid(Color{0, 0, 1, 1}));
    own->Set(0, blue.ToSprite("blue"));
    TextLayoutParams params;
    params.fontSize = 40;
    // A plain pointer, so `own` has to outlive the layouts made with these parameters.
    params.sprites = own.get();
    TextLayoutResult layout = engine.Layout("<sprite=0> 5", params);
    ASSERT_TRUE(layout.hasSprites);
    const TextLayoutRun& icon = layout.runs.front();
    ASSERT_EQ(icon.spriteIndex, 0);
    auto texture = engine.Rasterize(layout, Color::White());
    ASSERT_NE(texture, nullptr);
    Color c = texture->GetPixelColor(static_cast<int>(icon.x + icon.width / 2),
                                     static_cast<int>(icon.spriteTop + icon.spriteHeight / 2));
    EXPECT_GT(c.b, 0.9f);
    EXPECT_LT(c.r, 0.1f);
    // The same text without a set of its own draws the engine's gold coin.
    params.sprites = nullptr;
    TextLayoutResult coin = engine.Layout("<sprite=0> 5", params);
    auto gold = engine.Rasterize(coin, Color::White());
    // Samples at the first layout's icon position. That works because the text is the same and the
    // icon comes first, so both icons start at the same place.
    Color g = gold->GetPixelColor(static_cast<int>(icon.x + icon.width / 2),
                                  static_cast<int>(icon.spriteTop + icon.spriteHeight / 2));
    EXPECT_GT(g.r, 0.8f);
    EXPECT_LT(g.b, 0.5f);
}

TEST(TextLabel, WrapsInItsRectangleAndBestFitShrinksToFit) {
    UIScene s(true);
    RectTransform& rt = s.Element("label");
    rt.SetSizeDelta({200, 100});
    Text& text = rt.gameObject().AddComponent<Text>();
    text.SetFontSize(30);
    text.SetText("one two three four five six");
    EXPECT_GT(text.layout().lineCount, 1);
    // The extra half unit allows for rounding; the same slack is used for the heights below.
    EXPECT_LE(text.renderedSize().x, 200.5f);
    EXPECT_GT(text.renderedSize().y, 100);  // overflows the height
    float preferred = text.preferredWidth();
    EXPECT_GT(preferred, 200);  // unwrapped

    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(8);
    text.SetResizeTextMaxSize(60);
    // At size 30 the text was too tall, so the fitted size must be smaller, although the maximum
    // would allow up to 60.
    EXPECT_LT(text.renderedFontSize(), 30);
    EXPECT_GE(text.renderedFontSize(), 8);
    EXPECT_LE(text.renderedSize().y, 100.5f);

    // With overflow on and fitting off, the label's width no longer breaks lines, so the words
    // return to one line.
    text.SetHorizontalOverflow(Text::HorizontalWrap::Overflow);
    text.SetResizeTextForBestFit(false);
    EXPECT_EQ(text.layout().lineCount, 1);
    // Five lines at size 30 need about 150 or more, so truncation must drop some to stay within
    // 100.
    text.SetText("a\nb\nc\nd\ne");
    text.SetVerticalOverflow(Text::VerticalWrap::Truncate);
    EXPECT_LE(text.renderedSize().y, 100.5f);
}

TEST(TextLabel, GlyphsAreLaidOutAtTheCanvasPixelScale) {
    UIScene s;  // reference units at scale 0.5
    RectTransform& rt = s.Element("label");
    rt.SetSizeDelta({600, 200});
    Text& text = rt.gameObject().AddComponent<Text>();
    text.SetFontSize(60);
    text.SetText("Play");
    const TextLayoutResult& layout = text.layout();
    ASSERT_FALSE(layout.runs.empty());
    // 60 units at scale 0.5 are 30 pixels. The layout is in pixels too, so its width is divided by
    // 0.5, that is doubled, to get canvas units.
    EXPECT_EQ(layout.runs[0].pixelSize, 30);
    // Sizes still read in canvas units.
    Vec2 size = text.renderedSize();
    EXPECT_NEAR(size.x, layout.width * 2.0f, 0.01f);
}

TEST(TextLabel, MissingFontsAreReportedOnceAndTextsDrawNothing) {
    // Created before the engine so that it is already listening when the font search fails.
    LogCapture log;
    TextEngine engine(std::filesystem::path("/nonexistent-font-dir"));
    EXPECT_FALSE(engine.fonts().available());
    // Stops the test if the count is wrong, as the next check reads the first message.
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(LogLevel::Error)[0].find("Font not found: DejaVuSans.ttf"),
              std::string::npos);
    TextLayoutParams params;
    TextLayoutResult r = engine.Layout("hello", params);
    EXPECT_TRUE(r.fontMissing);
    EXPECT_EQ(r.width, 0);
    // No font means no texture, unlike an icon without a sprite, which still gives one.
    EXPECT_EQ(engine.Rasterize(r, Color::White()), nullptr);
}

}  // namespace
}  // namespace eng
