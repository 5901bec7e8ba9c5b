/*
 * Runs the content server on the loopback address and checks its answers over real HTTP: which
 * files it serves, which paths and credentials it refuses, and what it writes to the log. The
 * fixture lays out a temporary folder, starts a server on first use and sends requests through one
 * helper. Tests that need other server settings put their own server in the shared pointer before
 * that helper is used. Further tests call the path resolver, the command-line parser and the token
 * readers directly. The last ones start the built program as a child process and judge it by its
 * port file, output and exit status.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/log/LogCapture.h"
#include "engine/net/BasicAuth.h"
#include "engine/net/HttpClient.h"
#include "tests/support/TempFolder.h"
#include "tools/content_host/ContentHost.h"
#include "tools/content_host/HostCommandLine.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child
// inherits the environment of the test.
extern char** environ;

namespace content_host {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Thirty-two characters, so the tests can build near misses from it: another token of equal
// length, or this one with its first character cut off.
constexpr const char* kToken = "0123456789abcdef0123456789abcdef";
// Searched for in refused answers: finding it in a body would prove that outside.txt was read,
// whatever the status said.
constexpr const char* kSecret = "outside the content folder";

// A content folder beside a file that must never be served:
//   <tmp>/outside.txt
//   <tmp>/content/catalogue.json, packs/theme_a.zip, packs/ (a folder), link-out.txt ->
//   ../outside.txt
class ContentHostTest : public ::testing::Test {
  protected:
    ContentHostTest() {
        // Console logging is a process-wide switch, so the destructor has to turn it back on for
        // the tests that run afterwards.
        eng::Log::SetConsoleEnabled(false);
        root_ = folder_.Path() / "content";
        // Creates root_ as well, as the parent of packs; the writes and links below need both
        // folders to exist.
        fs::create_directories(root_ / "packs");
        eng::test::WriteBytes(folder_ / "outside.txt", kSecret);
        eng::test::WriteBytes(root_ / "catalogue.json", R"({"themes":["theme_a"]})");
        // The pack is 4 + 200,000 + 1 = 200,005 bytes and ends in a zero byte, so handling it as a
        // C string would lose the end and fail the byte comparison.
        pack_ = std::string("PK\3\4", 4) + std::string(200'000, '\x7f') + std::string(1, '\0');
        eng::test::WriteBytes(root_ / "packs" / "theme_a.zip", pack_);
        // A relative link target is resolved from the link's own folder, so this one leads out to
        // the file beside the content folder, while link-in.json stays within it.
        fs::create_symlink("../outside.txt", root_ / "link-out.txt");
        fs::create_symlink("catalogue.json", root_ / "link-in.json");
    }
    ~ContentHostTest() override { eng::Log::SetConsoleEnabled(true); }

    // Starts the server on the first call and returns the same one afterwards. A test that wants
    // other options must fill host_ before calling this or Get. Port 0 lets the system choose a
    // free port, so callers must ask Port() for the real one. A failed start is reported with
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    ContentHost& Host() {
        if (!host_) {
            host_ = std::make_unique<ContentHost>(ContentHostOptions{root_, kToken, 0});
            EXPECT_TRUE(host_->Start());
        }
        return *host_;
    }

    // Sends the token as the Basic password with an empty user name unless told otherwise;
    // std::nullopt leaves the header out altogether. The result tests false when no HTTP answer
    // came, so callers check it before reading the status.
    httplib::Result Get(const std::string& path, std::optional<std::string> authorization =
                                                     eng::BasicAuthorization("", kToken)) {
        httplib::Client client("127.0.0.1", Host().Port());
        // The path must go out as the test wrote it. If the client encoded it again, "%2e%2e"
        // would no longer reach the server as an encoded "..".
        client.set_url_encode(false);
        httplib::Headers headers;
        if (authorization) {
            headers.emplace("Authorization", *authorization);
        }
        return client.Get(path, headers);
    }

    // Members are destroyed in reverse order, so host_ goes first, while the folder object it
    // serves from still exists.
    eng::test::TempFolder folder_{"mj-content-host"};
    fs::path root_;
    std::string pack_;
    std::unique_ptr<ContentHost> host_;
};

// The remote configuration document comes from its own file, outside the content folder,
// to the token only; without the file named, the path is the folder's like any other.
TEST_F(ContentHostTest, ServesTheRemoteConfigurationFileToTheToken) {
    eng::test::WriteBytes(folder_ / "remote.json", R"({"ZPL_themeOrderV2": "True"})");
    host_ = std::make_unique<ContentHost>(ContentHostOptions{root_, kToken, 0});
    // The file is named before Start, and it lies beside root_, so a 200 cannot come from the
    // ordinary folder lookup.
    host_->ServeRemoteConfig(folder_ / "remote.json");
    ASSERT_TRUE(host_->Start());
    auto document = Get(kRemoteConfigPath);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->status, 200);
    EXPECT_EQ(document->body, R"({"ZPL_themeOrderV2": "True"})");
    auto refused = Get(kRemoteConfigPath, std::nullopt);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);

    // The new server is built before the assignment destroys the old one, so both exist for a
    // moment; with port 0 they do not compete for a port. No configuration file is named this
    // time, and the folder has nothing at that path, hence 404.
    host_ = std::make_unique<ContentHost>(ContentHostOptions{root_, kToken, 0});
    ASSERT_TRUE(host_->Start());
    auto unnamed = Get(kRemoteConfigPath);
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed->status, 404);
}

// Gift-code redemptions are answered from the codes file without a token, once per device;
// other PUTs stay refused.
TEST_F(ContentHostTest, AnswersGiftCodesFromItsFileOncePerDevice) {
    eng::test::WriteBytes(folder_ / "codes.json", R"({"WELCOME": {"giftCodeData": {"gem": 50}}})");
    host_ = std::make_unique<ContentHost>(ContentHostOptions{root_, kToken, 0});
    host_->ServeGiftCodes(folder_ / "codes.json");
    ASSERT_TRUE(host_->Start());
    httplib::Client client("127.0.0.1", host_->Port());
    // Sends no Authorization header, so the 200 answers below show that redeeming needs no token.
    // Only the code and the device vary; userId stays null.
    auto redeem = [&](const std::string& code, const std::string& device) {
        return client.Put("/api/gift-codes/" + code + "/use",
                          R"({"userId":null,"deviceId":")" + device + R"(","gameId":"g"})",
                          "application/json");
    };
    auto first = redeem("WELCOME", "a");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    // The code's entry from the file comes back whole under data.rewards. The comparison is on
    // exact text, so key order and spacing count too.
    EXPECT_EQ(first->body, R"({"data":{"rewards":{"giftCodeData":{"gem":50}}},"statusCode":200})");
    // The same code and device a second time is a conflict, 409, while device "b" still gets its
    // 200: use is counted per pair of code and device.
    auto again = redeem("WELCOME", "a");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 409);
    auto other = redeem("WELCOME", "b");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 200);
    auto unknown = redeem("SPRING", "a");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    // Without a deviceId there is nothing to count the use against, so the request is malformed,
    // 400, even though the code exists.
    auto anonymous = client.Put("/api/gift-codes/WELCOME/use", "{}", "application/json");
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 400);
    // This PUT carries no token either, yet gets 405 and not 401: the method is refused whoever
    // asks.
    auto elsewhere = client.Put("/catalogue.json", "{}", "application/json");
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->status, 405);
}

TEST_F(ContentHostTest, ServesTheFilesOfItsFolderToTheToken) {
    auto catalogue = Get("/catalogue.json");
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->status, 200);
    EXPECT_EQ(catalogue->body, R"({"themes":["theme_a"]})");
    EXPECT_EQ(catalogue->get_header_value("Content-Type"), "application/json");

    auto pack = Get("/packs/theme_a.zip");
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->status, 200);
    EXPECT_EQ(pack->body, pack_) << "served byte for byte";
    EXPECT_EQ(pack->get_header_value("Content-Type"), "application/zip");

    // Get only sends GET requests, so HEAD needs a client of its own. The answer must announce the
    // full 200,005 bytes while carrying no body.
    httplib::Client client("127.0.0.1", Host().Port());
    auto head =
        client.Head("/packs/theme_a.zip",
                    httplib::Headers{{"Authorization", eng::BasicAuthorization("", kToken)}});
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(pack_.size()));
    EXPECT_TRUE(head->body.empty());

    auto inside = Get("/link-in.json");
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->status, 200) << "a link that stays inside the folder is followed";

    EXPECT_EQ(Host().Address(), "http://127.0.0.1:" + std::to_string(Host().Port()));
}

TEST_F(ContentHostTest, AnswersUnauthorisedWithoutTheRightToken) {
    // Each entry misses in one way: no header, another token, the token as user name, the right
    // password under a user name, the wrong scheme, the token without Base64 encoding, and a token
    // one character short.
    const std::vector<std::optional<std::string>> wrong = {
        std::nullopt,
        eng::BasicAuthorization("", "ffffffffffffffffffffffffffffffff"),
        eng::BasicAuthorization(kToken, ""),
        eng::BasicAuthorization("user", kToken),
        std::string("Bearer ") + kToken,
        std::string("Basic ") + kToken,
        eng::BasicAuthorization("", std::string(kToken).substr(1)),
    };
    for (const auto& authorization : wrong) {
        // An existing file, a missing one and a path that climbs out must all give the same 401; a
        // 404 for one of them would tell a caller without the token what the folder holds.
        for (const std::string path : {"/catalogue.json", "/missing.json", "/../outside.txt"}) {
            auto result = Get(path, authorization);
            ASSERT_TRUE(result) << path;
            EXPECT_EQ(result->status, 401) << authorization.value_or("(none)") << " " << path
                                           << ": nothing is told before the token";
            EXPECT_EQ(result->get_header_value("WWW-Authenticate"),
                      "Basic realm=\"mergejar content\"");
            EXPECT_EQ(result->body.find("themes"), std::string::npos);
        }
    }
}

TEST_F(ContentHostTest, RefusesEverythingThatIsNotAFileInsideItsFolder) {
    // The token is right for all of these, so each 404 is about the path: climbing out, plainly or
    // percent-encoded; absolute paths; a link that leads out; folders; a missing file.
    // "/./catalogue.json" and "/packs//theme_a.zip" point at files that exist, but a path with a
    // "." or empty segment is refused and not tidied up.
    for (const std::string path :
         {"/../outside.txt", "/packs/../../outside.txt", "/%2e%2e/outside.txt",
          "/packs/%2e%2e/%2e%2e/outside.txt", "/..%2foutside.txt", "//etc/passwd", "/%2fetc/passwd",
          "/link-out.txt", "/packs", "/packs/", "/", "/missing.zip", "/./catalogue.json",
          "/packs//theme_a.zip", "/..%5coutside.txt", "/catalogue.json%00"}) {
        auto result = Get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 404) << path;
        EXPECT_EQ(result->body.find(kSecret), std::string::npos) << path;
    }
    httplib::Client client("127.0.0.1", Host().Port());
    httplib::Headers headers = {{"Authorization", eng::BasicAuthorization("", kToken)}};
    // The token is valid and the file exists, so the method alone causes the 405.
    auto post = client.Post("/catalogue.json", headers, "x", "text/plain");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 405) << "read-only";
}

TEST_F(ContentHostTest, ResolveKeepsToTheFolder) {
    // Resolve returns paths with links followed, and the temporary folder may itself be reached
    // through a link. The expected paths are therefore built from the canonical root, or equal
    // files could compare as different.
    const fs::path root = fs::canonical(root_);
    struct Case {
        std::string path;
        std::optional<fs::path> file;
    };
    // Resolve takes the path already decoded, and it must begin with "/". A ".." is refused even
    // where it would stay inside, as in "/packs/../catalogue.json". The length 17 counts 15
    // characters, the zero byte and the "x"; without it the string would end at the zero byte and
    // repeat the first case, which does resolve.
    const std::vector<Case> cases = {
        {"/catalogue.json", root / "catalogue.json"},
        {"/packs/theme_a.zip", root / "packs" / "theme_a.zip"},
        {"/link-in.json", root / "catalogue.json"},
        {"/../outside.txt", std::nullopt},
        {"/packs/../catalogue.json", std::nullopt},
        {"/link-out.txt", std::nullopt},
        {"//etc/passwd", std::nullopt},
        {"catalogue.json", std::nullopt},
        {"/packs\\..\\catalogue.json", std::nullopt},
        {std::string("/catalogue.json\0x", 17), std::nullopt},
        {"/packs", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ContentHost::Resolve(root, c.path), c.file) << c.path;
    }
}

TEST_F(ContentHostTest, LogsRequestsWithoutQueryOrToken) {
    // Captures from before the first Host() call, so messages from the server's start are searched
    // for the token as well.
    eng::LogCapture log;
    Get("/catalogue.json?secret=querytext");
    Get("/missing.json", std::nullopt);
    Host().Stop();  // the server's threads have logged once it has stopped
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Content host: GET /catalogue.json 200"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Content host: GET /missing.json 401"));
    for (const auto& message : log.Messages()) {
        EXPECT_EQ(message.find("querytext"), std::string::npos) << message;
        EXPECT_EQ(message.find(kToken), std::string::npos) << message;
        // The header holds the token in Base64, where a search for the plain token would not find
        // it, so the encoded form is looked for separately.
        EXPECT_EQ(message.find(eng::BasicAuthorization("", kToken)), std::string::npos) << message;
    }
}

// A request path that decodes to a line break (or any other control byte) is logged with
// the byte escaped: one request, one log line, nothing forged after it.
TEST_F(ContentHostTest, RequestLinesAreLoggedEscaped) {
    eng::LogCapture log;
    // "%0a" decodes to a line break and "%1b" to an escape character. Written raw, the rest of the
    // path would look like a log line of its own reporting a 200 for forged.json.
    Get("/a%0aContent%20host:%20GET%20/forged.json%20200%1b[1m", std::nullopt);
    Host().Stop();
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Info,
                     "Content host: GET /a\\x0aContent host: GET /forged.json 200\\x1b[1m 404"))
        << testing::PrintToString(log.Messages());
    for (const auto& message : log.Messages()) {
        EXPECT_EQ(message.find_first_of("\n\r\x1b"), std::string::npos) << message;
    }
    // The backslash is escaped too, as \x5c. Otherwise a path containing the four characters \x0a
    // would look the same in the log as one containing a real line break.
    EXPECT_EQ(ContentHost::EscapeForLog("a\\b\x7f\xff"), "a\\x5cb\\x7f\\xff");
}

// Clients that open connections and then trickle their request a byte at a time, without a
// token, never hold up a good request: each connection has its own thread (up to the limit)
// and a silent one is dropped after the read time-out.
TEST_F(ContentHostTest, SlowClientsDoNotStarveGoodRequests) {
    Host();
    std::atomic<bool> stop{false};
    std::vector<std::thread> slow;
    for (int i = 0; i < 16; ++i) {
        // The port is read on the test's own thread as each lambda is made. The slow threads never
        // call Host(), whose creation on first use has no lock.
        slow.emplace_back([&, port = Host().Port()] {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                // The blank line that ends the headers is never sent: after these 38 bytes each
                // further "x" only lengthens the X-Slow value, so the request stays unfinished.
                const std::string request = "GET /catalogue.json HTTP/1.1\r\nX-Slow: ";
                for (std::size_t sent = 0; !stop; ++sent) {
                    const char byte = sent < request.size() ? request[sent] : 'x';
                    // Once the server drops the connection, send fails and the thread ends.
                    // Without MSG_NOSIGNAL that write could raise SIGPIPE, which by default kills
                    // the whole test process.
                    if (::send(fd, &byte, 1, MSG_NOSIGNAL) != 1) {
                        break;
                    }
                    // Ten waits of 100 ms make about one byte a second, and checking stop between
                    // them lets the thread finish within about 100 ms.
                    for (int wait = 0; wait < 10 && !stop; ++wait) {
                        std::this_thread::sleep_for(100ms);
                    }
                }
            }
            ::close(fd);
        });
    }
    std::this_thread::sleep_for(500ms);  // every slow client is connected and trickling
    httplib::Client client("127.0.0.1", Host().Port());
    client.set_read_timeout(10s);
    client.set_connection_timeout(10s);
    const auto start = std::chrono::steady_clock::now();
    auto result =
        client.Get("/catalogue.json", {{"Authorization", eng::BasicAuthorization("", kToken)}});
    // Measured before stop is set, so the slow clients are still trickling for the whole of the
    // timed request.
    const auto took = std::chrono::steady_clock::now() - start;
    stop = true;
    // The threads use stop by reference, and destroying a joinable std::thread ends the process.
    // They must be joined before the ASSERT below, which returns from the test when it fails.
    for (auto& thread : slow) {
        thread.join();
    }
    ASSERT_TRUE(result) << "the good request got no answer";
    EXPECT_EQ(result->status, 200);
    EXPECT_LT(took, 10s);
}

TEST_F(ContentHostTest, TheEngineClientReachesItWithTheToken) {
    eng::MainThreadDispatcher dispatcher;
    eng::HttpClient client(dispatcher);
    std::vector<eng::HttpResponse> responses;
    for (const bool withToken : {true, false}) {
        eng::HttpRequest request;
        request.url = Host().Address() + "/packs/theme_a.zip";
        if (withToken) {
            request.headers = {{"Authorization", eng::BasicAuthorization("", kToken)}};
        }
        // The callback adds to responses without a lock, which relies on it running on this
        // thread, during the Drain calls below.
        client.Send(request, {nullptr, [&](eng::HttpResponse r) { responses.push_back(r); }});
    }
    // The deadline turns a lost answer into a failed size check instead of an endless loop.
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (responses.size() < 2 && std::chrono::steady_clock::now() < end) {
        dispatcher.Drain();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(responses.size(), 2u);
    // The two requests may finish in either order; sorting by status puts the 200 before the 401.
    std::sort(responses.begin(), responses.end(),
              [](const auto& a, const auto& b) { return a.status < b.status; });
    EXPECT_EQ(responses[0].status, 200);
    EXPECT_EQ(responses[0].body, pack_);
    EXPECT_EQ(responses[1].status, 401);
}

TEST_F(ContentHostTest, DoesNotStartWithoutAFolderOrAToken) {
    // The constructor accepts unusable options; it is Start that returns false for a missing
    // folder, a plain file given as folder, or an empty token.
    ContentHost noFolder({folder_ / "absent", kToken, 0});
    EXPECT_FALSE(noFolder.Start());
    ContentHost aFile({folder_ / "outside.txt", kToken, 0});
    EXPECT_FALSE(aFile.Start());
    ContentHost noToken({root_, "", 0});
    EXPECT_FALSE(noToken.Start());
}

TEST(HostCommandLineTest, ReadsOptionsAndNeverATokenArgument) {
    std::string error;
    auto full = HostCommandLine::Parse(
        {"--root", "/srv/content", "--port", "8788", "--port-file", "/tmp/port", "--settings",
         "a.json", "--settings", "b.json", "--token-key", "bucketAccessToken"},
        error);
    ASSERT_TRUE(full) << error;
    EXPECT_EQ(full->root, "/srv/content");
    EXPECT_EQ(full->port, 8788);
    EXPECT_EQ(full->portFile, fs::path("/tmp/port"));
    // Repeated --settings options add up in the order given. That order matters, because
    // ReadTokenFromSettings lets a later file win.
    EXPECT_EQ(full->settingsFiles, (std::vector<fs::path>{"a.json", "b.json"}));
    EXPECT_EQ(full->tokenKey, "bucketAccessToken");

    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Each case expects one exact message. 70000 is above 65535, the highest port, and "80x" shows
    // that the whole text must be a number, not just its start.
    const std::vector<Case> bad = {
        {{"--root", "r", "--token", kToken},
         "the token is never given on the command line: use --token-file or --settings"},
        {{"--root", "r"}, "no access token: give --token-file or --settings"},
        {{"--token-file", "t"}, "--root is required"},
        {{"--root", "r", "--token-file", "t", "--port", "70000"}, "not a port: 70000"},
        {{"--root", "r", "--token-file", "t", "--port", "80x"}, "not a port: 80x"},
        {{"--root", "r", "--token-file"}, "missing value after --token-file"},
        {{"--root", "r", "--verbose", "1"}, "unknown option --verbose"},
    };
    for (const auto& c : bad) {
        // Parse is judged by what it writes itself, so the message of the case before is removed
        // first.
        error.clear();
        EXPECT_FALSE(HostCommandLine::Parse(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(HostCommandLineTest, TokensComeFromATokenFileOrTheLastSettingsThatHoldOne) {
    eng::test::TempFolder folder("mj-content-token");
    // The spaces in front and the line break behind must be trimmed. The blank file trims to
    // nothing and counts as having no token, so an empty token is never returned.
    eng::test::WriteBytes(folder / "token", std::string("  ") + kToken + "\n");
    eng::test::WriteBytes(folder / "blank", " \n");
    EXPECT_EQ(ReadTokenFile(folder / "token"), kToken);
    EXPECT_FALSE(ReadTokenFile(folder / "blank"));
    EXPECT_FALSE(ReadTokenFile(folder / "absent"));

    eng::test::WriteBytes(folder / "build.json", R"({"testBucketAccessToken": "aaaa", "x": 1})");
    eng::test::WriteBytes(folder / "override.json", R"({"testBucketAccessToken": "bbbb"})");
    eng::test::WriteBytes(folder / "other.json", R"({"somethingElse": "cccc"})");
    eng::test::WriteBytes(folder / "broken.json", R"({"testBucketAccessToken": )");
    std::string error;
    const std::string key = "testBucketAccessToken";
    // Both files hold the key, so the later "bbbb" replaces "aaaa". In the next check other.json
    // lacks the key and is passed over, leaving "aaaa".
    EXPECT_EQ(ReadTokenFromSettings({folder / "build.json", folder / "override.json"}, key, error),
              "bbbb");
    EXPECT_EQ(ReadTokenFromSettings({folder / "build.json", folder / "other.json"}, key, error),
              "aaaa");
    EXPECT_FALSE(ReadTokenFromSettings({folder / "other.json"}, key, error));
    EXPECT_EQ(error, "no settings file holds testBucketAccessToken");
    // A file that cannot be parsed fails the whole read, although build.json already gave a token;
    // falling back to it would hide the broken override.
    EXPECT_FALSE(
        ReadTokenFromSettings({folder / "build.json", folder / "broken.json"}, key, error));
    EXPECT_EQ(error,
              "the settings file " + (folder / "broken.json").string() + " is not a JSON object");
    // "aaaa" had been read by the time the second file failed, and the message must not reveal it.
    EXPECT_EQ(error.find("aaaa"), std::string::npos);
}

// The real program, started as scripts/play starts it.
class ContentHostProgramTest : public ::testing::Test {
  protected:
    // Starts the program with `args`; its output goes to <folder>/output.
    pid_t Spawn(std::vector<std::string> args) {
        // The program path goes in before the pointers are taken, since an insertion can move the
        // strings and leave the pointers dangling.
        args.insert(args.begin(), MJ_CONTENT_HOST_PROGRAM);
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        // posix_spawn finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string output = (folder_ / "output").string();
        // Opened for appending, so a test that starts several programs collects all their output
        // in one file. Descriptor 2 is then pointed at the same file to catch error messages too.
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = -1;
        // Returns an error number, 0 for success, and does not search PATH, so the program path
        // must be usable as it stands.
        const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        return failed == 0 ? pid : -1;
    }

    // Blocks until the child ends and reaps it. A child killed by a signal gives -1, which keeps
    // it apart from one that exited by itself with a status.
    static int ExitStatus(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    eng::test::TempFolder folder_{"mj-content-program"};
};

TEST_F(ContentHostProgramTest, ServesUntilItIsStopped) {
    fs::create_directories(folder_ / "content");
    eng::test::WriteBytes(folder_ / "content" / "catalogue.json", "{}");
    eng::test::WriteBytes(folder_ / "settings.json",
                          std::string(R"({"testBucketAccessToken": ")") + kToken + "\"}");
    const fs::path portFile = folder_ / "port";
    // Port 0 leaves the choice to the system, and the port file is how the test learns the number.
    const pid_t pid =
        Spawn({"--root", (folder_ / "content").string(), "--port", "0", "--port-file",
               portFile.string(), "--settings", (folder_ / "settings.json").string()});
    ASSERT_GT(pid, 0);
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (!fs::exists(portFile) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_TRUE(fs::exists(portFile)) << eng::test::ReadBytes(folder_ / "output");
    const int port = std::stoi(eng::test::ReadBytes(portFile));

    httplib::Client client("127.0.0.1", port);
    auto ok = client.Get("/catalogue.json",
                         httplib::Headers{{"Authorization", eng::BasicAuthorization("", kToken)}});
    auto refused = client.Get("/catalogue.json?token=querytext");
    // The child is stopped and reaped before the answers are checked, because a failing ASSERT
    // would return and leave it running. Status 0 shows that it handled SIGTERM; dying from the
    // signal would give -1.
    kill(pid, SIGTERM);
    EXPECT_EQ(ExitStatus(pid), 0);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, "{}");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);

    // Read only after the child has exited, so that its last lines, such as the stopping message,
    // are in the file.
    const std::string output = eng::test::ReadBytes(folder_ / "output");
    EXPECT_NE(output.find("Content host: GET /catalogue.json 200"), std::string::npos) << output;
    EXPECT_NE(output.find("Content host: stopping"), std::string::npos) << output;
    EXPECT_EQ(output.find(kToken), std::string::npos);
    EXPECT_EQ(output.find("querytext"), std::string::npos);
}

TEST_F(ContentHostProgramTest, RefusesToStartWithoutWhatItNeeds) {
    eng::test::WriteBytes(folder_ / "token", kToken);
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const std::string token = (folder_ / "token").string();
    // In turn: a token on the command line, a missing content folder, a missing token file, and no
    // token source at all. Each must end the program with status 2; one that started serving would
    // keep ExitStatus waiting.
    const std::vector<Case> cases = {
        {{"--root", folder_.Path().string(), "--token", kToken}, 2},
        {{"--root", (folder_ / "absent").string(), "--token-file", token}, 2},
        {{"--root", folder_.Path().string(), "--token-file", (folder_ / "absent").string()}, 2},
        {{"--root", folder_.Path().string()}, 2},
    };
    for (const auto& c : cases) {
        const pid_t pid = Spawn(c.args);
        ASSERT_GT(pid, 0);
        EXPECT_EQ(ExitStatus(pid), c.status) << c.args[2];
    }
    // The file holds the output of all four runs, so this also proves that the refused --token
    // value is not echoed in the error message.
    EXPECT_EQ(eng::test::ReadBytes(folder_ / "output").find(kToken), std::string::npos);
}

}  // namespace
}  // namespace content_host
