/*
 * Checks the parts that make up a support report, without a hub or a network. Game data is sealed
 * to a public key and placed in a report body beside the readable log, and the log is cut from its
 * oldest end when the body would pass a cap. The sizes and the ticket then go into a JSON payload,
 * which is wrapped with the file in a multipart form. Most checks compare exact text, so a change
 * of section titles, field order or line breaks shows up here. URL escaping is checked on its own
 * at the end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/crypto/SealedBox.h"
#include "game/services/ServicesController.h"
#include "game/services/support/SupportFeedback.h"
#include "game/services/support/SupportReport.h"

namespace KYV {
namespace {

// The text of a section of a report body: from after its title to the next section.
std::string Section(const std::string& body, const std::string& title) {
    const std::size_t start = body.find(title);
    // A missing title gives a marker instead of an empty string, since an empty section is a valid
    // result that one test expects.
    if (start == std::string::npos) {
        return "<missing>";
    }
    const std::size_t from = start + title.size();
    const std::size_t end = body.find("\n\n", from);
    // A section that is last in the body has no blank line after it and runs to the end. For
    // example, "\n\nA:\n1\n\nB:\n2" gives "1" for the title "\n\nA:\n" and "2" for "\n\nB:\n".
    return body.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

TEST(SealedBoxTest, OnlyTheMatchingSecretKeyOpensABox) {
    const eng::SealedBox::KeyPair team = eng::SealedBox::MakeKeyPair();
    const eng::SealedBox::KeyPair other = eng::SealedBox::MakeKeyPair();
    const std::optional<std::string> box = eng::SealedBox::Seal("{\"level\":7}", team.publicKey);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->find("level"), std::string::npos);
    EXPECT_EQ(eng::SealedBox::Open(*box, team.publicKey, team.secretKey), "{\"level\":7}");
    EXPECT_EQ(eng::SealedBox::Open(*box, other.publicKey, other.secretKey), std::nullopt);
    // The right public key does not help when the secret key is another team's: the two must
    // belong together.
    EXPECT_EQ(eng::SealedBox::Open(*box, team.publicKey, other.secretKey), std::nullopt);
    std::string tampered = *box;
    // Picks a letter sure to differ from the one in place: an 'A' becomes 'B' and anything else
    // becomes 'A'. The length stays the same, so one changed character is the sole difference.
    tampered[10] = tampered[10] == 'A' ? 'B' : 'A';
    EXPECT_EQ(eng::SealedBox::Open(tampered, team.publicKey, team.secretKey), std::nullopt);
    // Two boxes of the same text differ: nothing links them.
    EXPECT_NE(eng::SealedBox::Seal("{\"level\":7}", team.publicKey), box);
    // An unusable key gives no box at all, whether it is empty, holds characters outside base64,
    // or is well formed but too short.
    for (const char* key : {"", "not base64!", "AAAA"}) {
        EXPECT_EQ(eng::SealedBox::Seal("x", key), std::nullopt) << key;
    }
}

class SupportReportBuilderTest : public ::testing::Test {
  protected:
    // The sources not set here stay empty, which is why the header expected below has nothing
    // after "IDFA: " and "UserId: ".
    SupportReportBuilderTest() {
        sources.operatingSystem = "Linux 6.1";
        sources.ticketId = "0123456789ab";
        sources.playerData = R"({"level":12,"coin":340})";
        sources.serviceData = R"({"analyticsPseudoId":"pseudo-77"})";
        sources.log = R"([{"condition":"first"},{"condition":"newest"}])";
    }
    // Undoes what the builder does to a dump: checks the leading mark, drops it and opens the
    // rest. An empty or unmarked dump gives nullopt, so data written in the clear fails the
    // comparison.
    std::optional<std::string> Open(const std::string& dump) const {
        if (dump.empty() || dump[0] != SupportReportBuilder::kSealedMark) {
            return std::nullopt;
        }
        return eng::SealedBox::Open(dump.substr(1), team.publicKey, team.secretKey);
    }

    eng::SealedBox::KeyPair team = eng::SealedBox::MakeKeyPair();
    SupportReportSources sources;
};

TEST_F(SupportReportBuilderTest, TheGameDataIsSealedToTheTeamAndNeverWrittenInTheClear) {
    const SupportReport report = SupportReportBuilder::Build(sources, team.publicKey);
    ASSERT_TRUE(report.sealed);
    // rfind with position 0 can match only at the very start, so a result of 0 means that the body
    // begins with this text.
    EXPECT_EQ(report.sealedBody.rfind("IDFA: \n\nOS Version: Linux 6.1\n\nUserId: \n\nTicketId: "
                                      "0123456789ab\n\nOS Version:\nLinux 6.1\n\nPlayerData:\n",
                                      0),
              0u);
    EXPECT_EQ(Open(Section(report.sealedBody, "\n\nPlayerData:\n")), sources.playerData);
    EXPECT_EQ(Open(Section(report.sealedBody, "\n\nServiceData:\n")), sources.serviceData);
    // Neither body may show the game data, while both carry the log as it is: sealing covers the
    // player and service data, not the log.
    for (const std::string* body : {&report.sealedBody, &report.plainBody}) {
        EXPECT_EQ(body->find("\"level\""), std::string::npos);
        EXPECT_EQ(body->find("pseudo-77"), std::string::npos);
        EXPECT_NE(body->find("\n\nLog:\n" + sources.log), std::string::npos);
    }
    EXPECT_EQ(Section(report.plainBody, "\n\nPlayerData:\n"), "(sealed in log.txt)");
    // The sizes are those of the source texts, not of the longer sealed ones.
    EXPECT_EQ(report.playerDataSize, static_cast<int>(sources.playerData.size()));
    EXPECT_EQ(report.logSize, static_cast<int>(sources.log.size()));
}

TEST_F(SupportReportBuilderTest, WithoutAUsableKeyTheGameDataIsLeftOut) {
    for (const char* key : {"", "short"}) {
        const SupportReport report = SupportReportBuilder::Build(sources, key);
        EXPECT_FALSE(report.sealed);
        // The title is still written and its section is empty; a report without the title would
        // give "<missing>" here.
        EXPECT_EQ(Section(report.sealedBody, "\n\nPlayerData:\n"), "");
        EXPECT_EQ(report.sealedBody.find("\"level\""), std::string::npos);
    }
}

TEST_F(SupportReportBuilderTest, TheLogIsCutToItsNewestPartSoTheReportFitsItsCap) {
    // The length of everything before the log text; 7 is the length of "\n\nLog:\n". The cap of
    // 1,048,576 is far above the body's size, so nothing is cut. The cases rely on this length
    // staying the same in later builds, although each sealing gives different text.
    const std::size_t head = SupportReportBuilder::Build(sources, team.publicKey, 1 << 20)
                                 .sealedBody.find("\n\nLog:\n") +
                             7;
    struct Case {
        const char* name;
        long long cap;
        std::string log;
        std::string expectedLog;
    };
    const std::string many(1000, 'x');
    // The room for the log is the cap minus the head. With 3 bytes, "old new" keeps "new". In
    // "a\xc3\xa9\xc3\xa9" the last 3 bytes are a9 c3 a9; the first is the second half of a
    // character, so it is dropped and 2 bytes remain. With a room of 0 or of -50 the log is empty.
    const Case cases[] = {
        {"fits", 1 << 20, "old new", "old new"},
        {"newest tail", static_cast<long long>(head) + 3, "old new", "new"},
        {"a character is never split", static_cast<long long>(head) + 3, "a\xc3\xa9\xc3\xa9",
         "\xc3\xa9"},
        {"no room at all", static_cast<long long>(head), many, ""},
        {"head alone too large", static_cast<long long>(head) - 50, many, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sources.log = c.log;
        const SupportReport report =
            SupportReportBuilder::Build(sources, team.publicKey, static_cast<int>(c.cap));
        EXPECT_EQ(report.sealedBody.substr(report.sealedBody.find("\n\nLog:\n") + 7),
                  c.expectedLog);
        // The plain body has a different head, yet it gets the same piece of the log as the sealed
        // one.
        EXPECT_EQ(report.plainBody.substr(report.plainBody.find("\n\nLog:\n") + 7), c.expectedLog);
        // When the log is cut to nothing the head can still be larger than the cap, as in the last
        // case, so the limit is checked only where some log remains.
        if (!c.expectedLog.empty()) {
            EXPECT_LE(report.sealedBody.size(), static_cast<std::size_t>(c.cap));
        }
        // Reports the length before the cut: 1,000 for `many`, although none of it is in the body.
        EXPECT_EQ(report.logSize, static_cast<int>(c.log.size()));
    }
}

TEST(SupportTicketTest, ATicketIsStableAndDoesNotShowTheDeviceIdentifier) {
    const std::string device = "9f2c4e6a8b0d1f3e5a7c9e1b3d5f7a9c";
    const std::string ticket = SupportReportBuilder::TicketId(device);
    EXPECT_EQ(ticket.size(), 12u);
    EXPECT_EQ(ticket.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(ticket, SupportReportBuilder::TicketId(device));
    EXPECT_NE(ticket, SupportReportBuilder::TicketId(device + "0"));
    // The ticket is not just a slice of the identifier, such as its first 12 characters.
    EXPECT_EQ(device.find(ticket), std::string::npos);
}

TEST(SupportFeedbackTest, TheFourEntriesCarryTheTicketButNoOtherIdentifier) {
    SupportFeedbackFacts facts;
    facts.content = "null";
    facts.gameId = "com.mergejar.game";
    facts.platform = "Android";
    facts.appVersion = "1.2";
    facts.ticketId = "0123456789ab";
    // The three sizes exercise each unit: 900 stays in bytes, 2048 / 1024 gives "2.0 KB", and 3 *
    // 1048576 gives "3.0 MB".
    facts.serviceDataSize = 900;
    facts.playerDataSize = 2048;
    facts.logSize = 3 * 1048576;
    for (const bool tooLarge : {false, true}) {
        SCOPED_TRACE(tooLarge ? "too large" : "fits");
        // The limit passed below is 100 and is inclusive: 100 bytes still fit, 101 do not.
        facts.fileBytes = tooLarge ? 101 : 100;
        const auto payload = nlohmann::json::parse(SupportFeedback::PayloadJson(facts, 100));
        EXPECT_EQ(payload["content"], "null");
        ASSERT_EQ(payload["embeds"].size(), 4u);
        const auto& first = payload["embeds"][0]["fields"];
        EXPECT_EQ(first[0]["name"], "Game Id");
        EXPECT_EQ(first[3]["value"], "null");  // no A/B version
        EXPECT_EQ(first[0]["inline"], true);
        const auto& ids = payload["embeds"][1]["fields"];
        // The four identifiers before the ticket have no value in the facts and are written as the
        // text "null", so the field positions do not shift.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(ids[i]["value"], "null") << ids[i]["name"];
        }
        EXPECT_EQ(ids[4]["value"], "0123456789ab");
        const auto& sizes = payload["embeds"][3];
        EXPECT_EQ(sizes["color"], tooLarge ? "15548997" : "5814783");
        EXPECT_EQ(sizes["fields"][0]["value"], "900 B");
        EXPECT_EQ(sizes["fields"][1]["value"], "2.0 KB");
        EXPECT_EQ(sizes["fields"][2]["value"], "3.0 MB");
        EXPECT_EQ(sizes["fields"][3]["value"], tooLarge ? "false" : "true");
        EXPECT_EQ(SupportFeedback::Fields(facts, 100).size(), 16u);
    }
}

TEST(SupportFeedbackTest, TheMultipartFormHoldsThePayloadAndOnlyAFileThatFits) {
    // Every line ends in CRLF, each part opens with "--" and the boundary, and the closing line
    // adds "--" after it. A server finds the parts by these bytes, so the whole body is compared.
    const std::string with = SupportFeedback::MultipartBody("B", "{}", std::string("log"));
    EXPECT_EQ(with,
              "--B\r\nContent-Disposition: form-data; name=\"payload_json\"\r\nContent-Type: "
              "application/json\r\n\r\n{}\r\n--B\r\nContent-Disposition: form-data; "
              "name=\"file\"; filename=\"log.txt\"\r\nContent-Type: text/plain\r\n\r\nlog\r\n"
              "--B--\r\n");
    const std::string without = SupportFeedback::MultipartBody("B", "{}", std::nullopt);
    EXPECT_EQ(without.find("filename"), std::string::npos);
    // The length is 33, which is 24 more than the nine characters of "mergejar-".
    const std::string boundary = SupportFeedback::Boundary("{}", "mergejar-");
    EXPECT_EQ(boundary.size(), 33u);
}

TEST(EscapeUrlTest, ReservedAndUnprintableBytesBecomePercentCodes) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    // Escaping works byte by byte with lowercase hex digits: the two bytes c3 a9 of one character
    // become "%c3%a9". A space becomes "%20", not a plus, and a real plus becomes "%2b". The marks
    // - _ . ~ * ( ) stay as they are, while "!" is escaped.
    const Case cases[] = {
        {"a b+c", "a%20b%2bc"},
        {"mergejar-Game_1.2~x*()", "mergejar-Game_1.2~x*()"},
        {"https://x.org/p?q=1&r=#t", "https%3a%2f%2fx.org%2fp%3fq%3d1%26r%3d%23t"},
        {"@;<>\\!%$,{}|^[]\"'`", "%40%3b%3c%3e%5c%21%25%24%2c%7b%7d%7c%5e%5b%5d%22%27%60"},
        {"\n\x7f\xc3\xa9", "%0a%7f%c3%a9"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ServicesController::MyEscapeURL(c.text), c.escaped) << c.text;
    }
}

}  // namespace
}  // namespace KYV
