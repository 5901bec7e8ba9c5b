/*
 * Runs HTTP requests on one worker thread through a libcurl multi handle and posts progress and
 * results to the main thread's dispatcher. Submit adds a request to the incoming list and wakes
 * the thread; Run takes the list, Begin checks each request and StartHop hands it to curl. Curl's
 * callbacks fill the response, and Finished either starts the next hop of a redirect or hands over
 * the answer. Refusals and failures pass through Fail, and both ways end in Deliver. The incoming
 * list and the stopping flag are shared under the mutex; the transfers belong to the worker until
 * it is joined.
 */
#include "engine/net/detail/HttpWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/net/HttpAddress.h"

namespace eng::detail {
namespace {

using Clock = std::chrono::steady_clock;

void InitCurlOnce() {
    // libcurl's global set-up has to come before its other calls and must not run twice at once,
    // so clients made later share this one.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Headers that carry credentials: sent only to the origin they were set for.
bool IsCredentialHeader(const std::string& name) {
    return HttpHeaderNameEquals(name, "Authorization") || HttpHeaderNameEquals(name, "Cookie");
}

bool HasLineBreak(const std::string& text) {
    // A line break would end the header line early and let the rest count as a header of its own;
    // a NUL would cut short the text given to curl as a C string.
    return text.find_first_of("\r\n") != std::string::npos || text.find('\0') != std::string::npos;
}

bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Sorts curl's codes into the client's own. A body refused by OnBody arrives as a write error,
// which lands in the default case, so Finished looks at tooLarge before asking here.
HttpError ErrorOf(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return HttpError::None;
        case CURLE_URL_MALFORMAT:
            return HttpError::InvalidUrl;
        case CURLE_UNSUPPORTED_PROTOCOL:
            return HttpError::UnsupportedScheme;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return HttpError::ConnectFailed;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::Timeout;
        case CURLE_PARTIAL_FILE:
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return HttpError::ConnectionLost;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpError::TooLarge;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return HttpError::Tls;
        default:
            return HttpError::Transfer;
    }
}

std::string Trim(std::string text) {
    auto notSpace = [](unsigned char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

}  // namespace

struct HttpWorker::Impl {
    // One request on the wire, with what its current hop needs. Worker thread only, until
    // the worker has stopped.
    struct Transfer {
        Impl* worker = nullptr;
        // Handing over the result moves this away, so the transfer must be dropped right after.
        std::shared_ptr<HttpRequestState> state;
        CURL* easy = nullptr;
        curl_slist* headerList = nullptr;
        HttpAddress origin;
        std::string url;
        HttpMethod method = HttpMethod::Get;
        bool sendBody = false;
        int redirects = 0;
        Clock::time_point deadline;
        HttpResponse response;
        bool tooLarge = false;
        // curl keeps pointers to this buffer and to the transfer itself, so a Transfer must not
        // move in memory; the map therefore holds it by unique_ptr.
        char errorBuffer[CURL_ERROR_SIZE] = {};

        ~Transfer() {
            if (easy != nullptr) {
                // The handle goes first because it still refers to the header list. It must
                // already be off the multi handle.
                curl_easy_cleanup(easy);
            }
            if (headerList != nullptr) {
                curl_slist_free_all(headerList);
            }
        }
    };

    MainThreadDispatcher& dispatcher;
    std::shared_ptr<bool> alive;
    HttpClientOptions options;
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::vector<std::shared_ptr<HttpRequestState>> incoming;
    bool stopping = false;
    // Keyed by the handle because curl's message of a finished transfer names just that.
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;
    std::thread thread;

    Impl(MainThreadDispatcher& d, std::shared_ptr<bool> a, HttpClientOptions o)
        : dispatcher(d), alive(std::move(a)), options(std::move(o)) {
        InitCurlOnce();
        multi = curl_multi_init();
    }

    ~Impl() {
        // Runs after the thread was joined. curl wants handles taken off the multi handle before
        // they are cleaned up, and the multi handle cleaned up last. Requests left here get no
        // answer.
        for (auto& [easy, transfer] : transfers) {
            curl_multi_remove_handle(multi, easy);
        }
        transfers.clear();
        incoming.clear();
        curl_multi_cleanup(multi);
    }

    void Run() {
        while (true) {
            std::vector<std::shared_ptr<HttpRequestState>> batch;
            {
                std::lock_guard lock(mutex);
                if (stopping) {
                    return;
                }
                batch.swap(incoming);
            }
            for (auto& state : batch) {
                Begin(std::move(state));
            }
            DropCancelled();
            int running = 0;
            curl_multi_perform(multi, &running);
            // Results are copied first: Finished takes handles off the multi handle, after which
            // curl's message may no longer be read.
            std::vector<std::pair<CURL*, CURLcode>> done;
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg == CURLMSG_DONE) {
                    done.emplace_back(message->easy_handle, message->data.result);
                }
            }
            for (auto [easy, result] : done) {
                Finished(easy, result);
            }
            // Sleeps until a socket is ready, a curl timer is due, 500 ms pass or
            // curl_multi_wakeup is called. A wake-up sent before the sleep starts ends it too, so
            // a request submitted after the swap above is not left waiting.
            curl_multi_poll(multi, nullptr, 0, 500, nullptr);
        }
    }

    void Begin(std::shared_ptr<HttpRequestState> state) {
        if (state->cancelled) {
            return;
        }
        auto transfer = std::make_unique<Transfer>();
        transfer->worker = this;
        transfer->state = std::move(state);
        const HttpRequest& request = transfer->state->request;
        transfer->url = request.url;
        transfer->method = request.method;
        // Post, Put and Patch count as having a body even when it is empty; without one set, curl
        // would ask its read callback for the data of a Post.
        transfer->sendBody = !request.body.empty() || request.method == HttpMethod::Post ||
                             request.method == HttpMethod::Put ||
                             request.method == HttpMethod::Patch;
        transfer->deadline = Clock::now() + request.timeout;
        auto address = HttpAddress::Parse(request.url);
        if (!address) {
            return Fail(*transfer, HttpError::InvalidUrl, "not an absolute address");
        }
        if (!address->IsHttp()) {
            return Fail(*transfer, HttpError::UnsupportedScheme, "only http and https are spoken");
        }
        bool credentials = false;
        for (const auto& header : request.headers) {
            // A colon in the name would move the split: name X:Y with value z would go out as
            // header X.
            if (header.name.empty() || HasLineBreak(header.name) || HasLineBreak(header.value) ||
                header.name.find(':') != std::string::npos) {
                return Fail(*transfer, HttpError::InvalidHeader, "a header is malformed");
            }
            credentials = credentials || IsCredentialHeader(header.name);
        }
        if (credentials && address->scheme == "http" && !address->IsLoopback()) {
            return Fail(*transfer, HttpError::InsecureCredentials,
                        "credentials go over plain http only to a loopback address");
        }
        transfer->origin = *address;
        transfer->easy = curl_easy_init();
        if (transfer->easy == nullptr) {
            return Fail(*transfer, HttpError::Transfer, "no transfer handle");
        }
        if (!StartHop(*transfer)) {
            return Fail(*transfer, HttpError::Timeout, "the time-out passed");
        }
        // Copied first because the transfer is given away in the same call. The handle is already
        // on the multi handle, but nothing looks it up in the map before Run goes on to perform.
        CURL* easy = transfer->easy;
        transfers.emplace(easy, std::move(transfer));
    }

    // Sets up the transfer for its current address and puts it on the multi handle. False
    // when its time is already up.
    bool StartHop(Transfer& transfer) {
        const HttpRequest& request = transfer.state->request;
        const auto remaining =
            std::chrono::duration_cast<std::chrono::milliseconds>(transfer.deadline - Clock::now());
        // curl reads a time-out of 0 as no limit, so a spent deadline must end here. With a
        // time-out of 30000 ms and 12000 spent on the first hop, the second gets 18000.
        if (remaining.count() <= 0) {
            return false;
        }
        CURL* easy = transfer.easy;
        // Clears the method, body and header settings of the hop before; open connections survive
        // the reset.
        curl_easy_reset(easy);
        // The body of a redirect answer is thrown away, so maxBytes applies to each hop by itself.
        transfer.response = HttpResponse{};
        transfer.tooLarge = false;
        transfer.errorBuffer[0] = '\0';
        transfer.state->received = 0;
        transfer.state->total = 0;

        curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // Redirects are followed here, hop by hop, so that credentials stay with their origin.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!options.caFile.empty()) {
            curl_easy_setopt(easy, CURLOPT_CAINFO, options.caFile.c_str());
        }
        // Loopback hosts are reached directly, never through a proxy from the environment.
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, options.userAgent.c_str());
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(remaining.count()));
        // At least 1, since 0 would select curl's own default.
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(std::max<long long>(1, request.connectTimeout.count())));
        if (request.lowSpeedBytesPerSecond > 0 && request.lowSpeedTime.count() > 0) {
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT,
                             static_cast<long>(request.lowSpeedBytesPerSecond));
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME,
                             static_cast<long>(request.lowSpeedTime.count()));
        }
        // Refuses by the length the server states; OnBody counts what really arrives, which covers
        // answers without a length.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(request.maxBytes));
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Impl::OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);

        switch (transfer.method) {
            case HttpMethod::Get:
                curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
                break;
            case HttpMethod::Head:
                curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
                break;
            case HttpMethod::Post:
                curl_easy_setopt(easy, CURLOPT_POST, 1L);
                break;
            default:
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST,
                                 std::string(HttpMethodName(transfer.method)).c_str());
                break;
        }
        if (transfer.sendBody) {
            // The size is given because a body may hold NUL bytes. curl does not copy the body: it
            // stays valid because the transfer keeps the state until the handle is off the multi
            // handle.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        }

        auto address = HttpAddress::Parse(transfer.url);
        // Going from host A to B leaves the credentials out; a later hop back to A sends them
        // again.
        const bool sameOrigin = address && address->SameOrigin(transfer.origin);
        if (transfer.headerList != nullptr) {
            curl_slist_free_all(transfer.headerList);
            transfer.headerList = nullptr;
        }
        for (const auto& header : request.headers) {
            if (IsCredentialHeader(header.name) && !sameOrigin) {
                continue;
            }
            // For curl, a name with a semicolon sends the header with an empty value, while a name
            // with a bare colon removes it, as done with Expect below.
            const std::string line =
                header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
            transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
        }
        // No "100 Continue" round trip for bodies.
        transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);
        curl_multi_add_handle(multi, easy);
        return true;
    }

    void Finished(CURL* easy, CURLcode result) {
        auto found = transfers.find(easy);
        if (found == transfers.end()) {
            return;
        }
        Transfer& transfer = *found->second;
        // Has to happen before the handle is set up for another hop or freed.
        curl_multi_remove_handle(multi, easy);
        if (transfer.state->cancelled) {
            transfers.erase(found);
            return;
        }
        if (result != CURLE_OK) {
            HttpError error = transfer.tooLarge ? HttpError::TooLarge : ErrorOf(result);
            std::string message =
                transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(result);
            Fail(transfer, error, message);
            transfers.erase(found);
            return;
        }
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        char* location = nullptr;
        // curl gives the absolute address here, also for a relative Location, and null when there
        // is none; a 302 without Location is thus delivered as the final answer.
        curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
        if (IsRedirect(status) && location != nullptr) {
            // With maxRedirects 5 the count is 0 to 4 for the five that pass, and the sixth fails;
            // with 0 the first fails.
            if (transfer.redirects >= transfer.state->request.maxRedirects) {
                Fail(transfer, HttpError::TooManyRedirects, "too many redirects");
                transfers.erase(found);
                return;
            }
            auto next = HttpAddress::Parse(location);
            if (!next || !next->IsHttp()) {
                Fail(transfer, HttpError::UnsupportedScheme,
                     "a redirect led to a scheme other than http or https");
                transfers.erase(found);
                return;
            }
            ++transfer.redirects;
            transfer.url = location;
            // See Other, and Moved/Found after a POST, continue as a GET without the body.
            if (status == 303 ||
                ((status == 301 || status == 302) && transfer.method == HttpMethod::Post)) {
                // 307 and 308 keep method and body; a Head stays a Head after a 303.
                if (transfer.method != HttpMethod::Head) {
                    transfer.method = HttpMethod::Get;
                }
                transfer.sendBody = false;
            }
            if (!StartHop(transfer)) {
                Fail(transfer, HttpError::Timeout, "the time-out passed");
                transfers.erase(found);
            }
            return;
        }
        transfer.response.status = static_cast<int>(status);
        transfer.response.finalUrl = transfer.url;
        const auto size = static_cast<std::uint64_t>(transfer.response.body.size());
        transfer.state->received = size;
        // With no stated length, a 500-byte body ends as 500 of 500 instead of 500 of 0.
        if (transfer.state->total < size) {
            transfer.state->total = size;
        }
        // Queued ahead of the result, because a progress report does nothing once the request is
        // completed.
        QueueProgress(transfer.state);
        Deliver(std::move(transfer.state), std::move(transfer.response));
        transfers.erase(found);
    }

    void Fail(Transfer& transfer, HttpError error, std::string message) {
        HttpResponse response;
        response.status = 0;
        response.error = error;
        response.errorMessage = std::move(message);
        response.finalUrl = transfer.url;
        Deliver(std::move(transfer.state), std::move(response));
    }

    // Posts the result; the state goes with it, so the main thread frees it.
    void Deliver(std::shared_ptr<HttpRequestState> state, HttpResponse response) {
        // The task holds its own references to the flag and state and not the worker, which may be
        // gone when the dispatcher runs it.
        dispatcher.Post([state = std::move(state), alive = alive,
                         response = std::move(response)]() mutable {
            if (!*alive || state->cancelled || state->completed) {
                return;
            }
            state->completed = true;
            // The callbacks are cleared before the call, so that one which captured its own
            // request handle does not keep the state alive.
            auto onComplete = std::move(state->callbacks.onComplete);
            state->callbacks = {};
            if (response.error != HttpError::None) {
                Log::WarningF("HTTP {} {} failed: {} ({})", HttpMethodName(state->request.method),
                              RedactUrl(state->request.url), HttpErrorName(response.error),
                              response.errorMessage);
            }
            if (onComplete) {
                onComplete(std::move(response));
            }
        });
    }

    // At most one progress report waits in the dispatcher per request; it reads the
    // latest numbers when it runs.
    void QueueProgress(const std::shared_ptr<HttpRequestState>& state) {
        if (state->progressQueued.exchange(true)) {
            return;
        }
        dispatcher.Post([state, alive = alive] {
            // Cleared before the numbers are read, so a change that comes during the callback
            // queues a new report instead of being lost.
            state->progressQueued = false;
            if (!*alive || state->cancelled || state->completed || !state->callbacks.onProgress) {
                return;
            }
            state->callbacks.onProgress(HttpProgress{state->received, state->total});
        });
    }

    void DropCancelled() {
        for (auto it = transfers.begin(); it != transfers.end();) {
            if (it->second->state->cancelled) {
                curl_multi_remove_handle(multi, it->first);
                it = transfers.erase(it);
            } else {
                ++it;
            }
        }
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        if (transfer.state->cancelled) {
            return 0;
        }
        // Returning a count other than the one given makes curl stop the transfer. With maxBytes
        // 100 and 90 held, 10 more fit and 11 do not.
        if (transfer.response.body.size() + bytes > transfer.state->request.maxBytes) {
            transfer.tooLarge = true;
            return 0;
        }
        transfer.response.body.append(data, bytes);
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        std::string line(data, bytes);
        if (line.rfind("HTTP/", 0) == 0) {
            // A new response begins (after an interim one): only the last one's headers count.
            transfer.response.headers.clear();
            return bytes;
        }
        // Splits at the first colon, so a value may hold more of them; the blank line that ends
        // the headers has none and is skipped.
        const auto colon = line.find(':');
        if (colon != std::string::npos && colon > 0) {
            transfer.response.headers.push_back(
                HttpHeader{Trim(line.substr(0, colon)), Trim(line.substr(colon + 1))});
        }
        return bytes;
    }

    static int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        auto& transfer = *static_cast<Transfer*>(user);
        if (transfer.state->cancelled) {
            return 1;
        }
        const auto received = static_cast<std::uint64_t>(std::max<curl_off_t>(0, now));
        const auto length = static_cast<std::uint64_t>(std::max<curl_off_t>(0, total));
        // curl calls this often, also without news; reports are queued just when a number changed.
        if (received != transfer.state->received || length != transfer.state->total) {
            transfer.state->received = received;
            transfer.state->total = length;
            transfer.worker->QueueProgress(transfer.state);
        }
        return 0;
    }
};

HttpWorker::HttpWorker(MainThreadDispatcher& dispatcher, std::shared_ptr<bool> alive,
                       HttpClientOptions options)
    : impl_(std::make_unique<Impl>(dispatcher, std::move(alive), std::move(options))) {
    // Started last, once the Impl is whole. The raw pointer holds because the destructor joins the
    // thread before impl_ is freed.
    impl_->thread = std::thread([impl = impl_.get()] { impl->Run(); });
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    // Without the wake-up the join could wait out the 500 ms poll.
    curl_multi_wakeup(impl_->multi);
    impl_->thread.join();
}

void HttpWorker::Submit(std::shared_ptr<HttpRequestState> state) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->incoming.push_back(std::move(state));
    }
    curl_multi_wakeup(impl_->multi);
}

void HttpWorker::Wake() {
    // Lets Run reach DropCancelled at once, rather than up to 500 ms after a request was marked
    // cancelled.
    curl_multi_wakeup(impl_->multi);
}

}  // namespace eng::detail
