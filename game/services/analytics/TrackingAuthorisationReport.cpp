/*
 * Prepares and posts one form about the app and the device. Address turns the host setting into a
 * checked URL or nothing, and Fields gives the raw pairs. Send takes the finished address and form
 * text as they are, so checking and encoding must come first.
 */
#include "game/services/analytics/TrackingAuthorisationReport.h"

#include <memory>

#include "engine/async/Waits.h"
#include "engine/net/FormEncoding.h"
#include "engine/net/HttpAddress.h"

namespace KYV {

std::vector<std::pair<std::string, std::string>> TrackingAuthorisationReport::Fields(
    const std::string& eventName, const TrackingReportFacts& facts) {
    return {{"data[bundleId]", facts.bundleId},
            {"data[eventName]", eventName},
            {"data[deviceModel]", facts.deviceModel},
            {"data[deviceVersion]", facts.deviceVersion},
            {"data[appVersion]", facts.appVersion}};
}

std::optional<std::string> TrackingAuthorisationReport::Address(const std::string& host) {
    // A host of blanks alone counts as not set.
    if (host.find_first_not_of(" \t\r\n") == std::string::npos) {
        return std::nullopt;
    }
    std::string address = host;
    // A host ending in "//" still gets a single slash before the path.
    while (!address.empty() && address.back() == '/') {
        address.pop_back();
    }
    address += kPath;
    const std::optional<eng::HttpAddress> parsed = eng::HttpAddress::Parse(address);
    // Comparing the path with kPath turns away a host setting that brings a path of its own.
    if (!parsed || parsed->host.empty() || !parsed->IsSecureOrLoopback() || parsed->path != kPath) {
        return std::nullopt;
    }
    return address;
}

eng::Task<void> TrackingAuthorisationReport::Send(eng::HttpClient& client, std::string address,
                                                  std::string form) {
    eng::HttpRequest request;
    request.method = eng::HttpMethod::Post;
    request.url = std::move(address);
    request.headers.push_back({"Content-Type", eng::kUrlEncodedFormType});
    request.body = std::move(form);
    // Shared with the callback, so a late answer can still write the flag after this routine is
    // gone.
    auto completed = std::make_shared<bool>(false);
    eng::HttpCallbacks callbacks;
    callbacks.onComplete = [completed](const eng::HttpResponse&) { *completed = true; };
    const eng::HttpRequestHandle sent = client.Send(std::move(request), std::move(callbacks));
    // The flag lives in this frame; the condition holds only a plain pointer to it, since
    // g++ destroys an owning capture of an awaited temporary twice when the routine is
    // stopped while it waits.
    const bool* done = completed.get();
    co_await eng::WaitUntil([done] { return *done; });
    (void)sent;
}

}  // namespace KYV
