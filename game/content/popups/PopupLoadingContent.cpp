/*
 * Passes new text on to the loading label, and does nothing when the label is absent.
 */
#include "game/content/popups/PopupLoadingContent.h"

#include "engine/ui/Text.h"

namespace kyv {

void PopupLoadingContent::SetLoadingTxt(const std::string& txt) {
    if (eng::Text* text = loadingTxt.Get()) {
        text->SetText(txt);
    }
}

}  // namespace kyv
