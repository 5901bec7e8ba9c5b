#pragma once

#include <string>

#include "game/core/editor/WebRequest.h"

namespace kyv {

// Helpers of the configuration tooling that the game keeps: the request for the
// spreadsheet proxy, which answers a published sheet's rows as JSON.
class EditorHelper {
  public:
    // Settings that hold the proxy's address and access token (assets/settings.json).
    static constexpr const char* kProxyEndpointSetting = "spreadsheetProxyEndpoint";
    static constexpr const char* kProxyTokenSetting = "spreadsheetProxyToken";

    EditorHelper() = delete;

    // Marks an authored object changed and saves it: authoring only, nothing in the game.
    template <typename T>
    static void SetDirtyAndSave(const T& /*scriptObj*/) {}

    // The proxy request for the sheet at `url`, not sent: a POST to the proxy endpoint with
    // the header "Content-Type" = "application/json", the UTF-8 JSON body
    // {"token": <access token>, "sheetUrl": url, "format": "jsonarray"} (members in that
    // order), a buffer for the answer and no time-out. A missing endpoint or token setting
    // is logged as an error (the request is still made; sending it will fail).
    static WebRequest GetWebRequestCsvFromAuthUrl(const std::string& url);
};

}  // namespace kyv
