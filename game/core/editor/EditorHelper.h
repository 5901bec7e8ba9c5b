#pragma once

#include <string>

#include "game/core/editor/WebRequest.h"

namespace kyv {

// Helpers of the configuration tooling that the game keeps: the request for the
// spreadsheet proxy, which answers a published sheet's rows as JSON.
class EditorHelper {
  public:
    // The setting that holds the proxy's address (assets/settings.json).
    static constexpr const char* kProxyEndpointSetting = "spreadsheetProxyEndpoint";
    // The proxy's access token is a developer's own: read from this environment variable,
    // else from the setting of that name in the settings override file. The shipped
    // settings never hold it.
    static constexpr const char* kProxyTokenVariable = "MERGEJAR_SHEET_PROXY_TOKEN";
    static constexpr const char* kProxyTokenSetting = "spreadsheetProxyToken";

    EditorHelper() = delete;

    // Marks an authored object changed and saves it: authoring only, nothing in the game.
    template <typename T>
    static void SetDirtyAndSave(const T& /*scriptObj*/) {}

    // The proxy request for the sheet at `url`, not sent: a POST to the proxy endpoint with
    // the header "Content-Type" = "application/json", the UTF-8 JSON body
    // {"token": <access token>, "sheetUrl": url, "format": "jsonarray"} (members in that
    // order), a buffer for the answer and no time-out. A missing endpoint or token is
    // logged as an error (the request is still made; sending it will fail).
    static WebRequest GetWebRequestCsvFromAuthUrl(const std::string& url);
};

}  // namespace kyv
