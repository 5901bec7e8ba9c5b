/*
 * Turns a sheet's address into a ready POST for the proxy: address and token are looked up first,
 * then the fields are serialised to JSON and copied into a request that the caller must send.
 */
#include "game/core/editor/EditorHelper.h"

#include <cstdlib>

#include "engine/log/Log.h"
#include "game/core/config/Settings.h"
#include "game/core/json/Dictionary.h"
#include "game/core/json/JsonText.h"

namespace kyv {

WebRequest EditorHelper::GetWebRequestCsvFromAuthUrl(const std::string& url) {
    const std::string endpoint = Settings::GetString(kProxyEndpointSetting);
    const char* developerToken = std::getenv(kProxyTokenVariable);
    // The null test must come first, since getenv returns null for an unset variable; one set to
    // "" also falls through to the setting.
    const std::string token = developerToken != nullptr && *developerToken != '\0'
                                  ? std::string(developerToken)
                                  : Settings::GetString(kProxyTokenSetting);
    if (endpoint.empty()) {
        eng::Log::ErrorF("Setting missing: {}", kProxyEndpointSetting);
    }
    if (token.empty()) {
        eng::Log::ErrorF("Setting missing: {}", kProxyTokenSetting);
    }

    json::Dictionary<std::string> fields;
    fields.emplace("token", token);
    fields.emplace("sheetUrl", url);
    fields.emplace("format", "jsonarray");
    // The same compact writer the game's JSON service uses.
    const std::string text = json::ToJsonText(fields);

    WebRequest request;
    request.method = "POST";
    request.url = endpoint;
    // Copies the characters as bytes, without a terminating zero.
    request.body.assign(text.begin(), text.end());
    // Off by default; without it the client would not gather the rows sent back.
    request.collectsResponse = true;
    request.headers.emplace_back("Content-Type", "application/json");
    return request;
}

}  // namespace kyv
