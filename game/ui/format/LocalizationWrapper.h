#pragma once

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

namespace kyv {

// One part of a shown text: a term to translate, or fixed text.
struct LocalizeContent {
    std::string content;
    bool isLocalize = false;
};

// Which parts a text component shows.
struct TextTransInfo {
    eng::WeakRef<eng::Text> textTrans;
    std::vector<LocalizeContent> listContent;
};

// The game's localisation entry point. It translates nothing: a term is shown as it is
// written. It remembers, for the whole run, which parts each text component shows, so a
// real translation source can later re-show them in another language.
class LocalizationWrapper {
  public:
    // The device's system language, by its English name ("English", "French", …), from the
    // process locale; "Unknown" when it names none the game knows.
    static std::string CurrentLanguage();

    static std::string GetTranslation(const std::string& term) { return term; }
    static void ChangeLanguage(const std::string& /*language*/) {}
    static void LocalizeAll(bool /*isForce*/) {}

    // Shows prefix, term and suffix on `text`; only the term is a part to translate.
    static void Translation(eng::Text& text, const std::string& term,
                            const std::string& suffix = {}, const std::string& prefix = {});
    // Records `listContent` for `text` (replacing what it showed before) and shows the
    // parts one after the other.
    static void Translation(eng::Text& text, std::vector<LocalizeContent> listContent);

    // The records, one per text component, in the order the components first showed text.
    // Records of components destroyed since are dropped when the next text is shown.
    static const std::vector<TextTransInfo>& listTextTransInfo();
    // Forgets every record (a fresh process has none).
    static void Reset();
};

}  // namespace kyv
