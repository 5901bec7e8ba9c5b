/*
 * Requests that change what is shown update their flag or text first, then pass through Record
 * like the rest, which logs the entry and appends it to the list.
 */
#include "game/content/standin/StandInContentPopups.h"

#include "engine/log/Log.h"

namespace kyv {

void StandInContentPopups::Record(std::string request) {
    eng::Log::InfoF("StandInContentPopups: {}", request);
    // The move has to follow the log call, which still reads the string.
    requests_.push_back(std::move(request));
}

void StandInContentPopups::ShowLoadingContent() {
    loadingShown_ = true;
    Record("ShowLoadingContent");
}

void StandInContentPopups::SetLoadingContentText(const std::string& text) {
    loadingText_ = text;
    Record("SetLoadingContentText:" + text);
}

// The loading text is kept, so LoadingText still returns the last one after a dismissal.
void StandInContentPopups::DismissLoadingContent() {
    loadingShown_ = false;
    Record("DismissLoadingContent");
}

void StandInContentPopups::ShowNoInternet() {
    noInternetShown_ = true;
    Record("ShowNoInternet");
}

void StandInContentPopups::CloseNoInternet() {
    noInternetShown_ = false;
    Record("CloseNoInternet");
}

void StandInContentPopups::ShowNewContent() {
    Record("ShowNewContent");
}

void StandInContentPopups::ShowFlyText(const std::string& text, const std::string& parent) {
    Record("FlyText:" + parent + ":" + text);
}

}  // namespace kyv
