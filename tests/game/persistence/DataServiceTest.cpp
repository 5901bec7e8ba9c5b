/*
 * Runs one set of checks against two key-value services, with a bool parameter choosing which one
 * service() returns and other() giving the opposite one from the same fixture. Values are stored
 * as typed entries or as JSON text, and are read back with a caller's default or through
 * ReadObject, which also reports whether an entry was absent or unreadable. The last test changes
 * a stored secure entry behind the service's back, to show that a failed check is reported as
 * unreadable.
 */
#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "game/core/json/JsonFields.h"
#include "tests/game/persistence/PersistenceTestSupport.h"

namespace KYV::test {
namespace {

// These defaults differ from the Progress{0, "default"} that the tests pass in, so a result shows
// which of the two a missing value came from.
struct Progress {
    int level = 1;
    std::string name = "new";
    MJ_JSON_FIELDS(level, name)
};

// The same contract holds for the plain and the secure service.
class DataServiceContractTest : public testing::TestWithParam<bool> {
  protected:
    // Looks the service up on each call instead of keeping a reference, so a test can go on using
    // it after fixture.Reopen().
    IDataService& service() {
        return GetParam() ? fixture.services().DataSecure() : fixture.services().DataNormal();
    }
    IDataService& other() {
        return GetParam() ? fixture.services().DataNormal() : fixture.services().DataSecure();
    }

    ServicesFixture fixture;
};

TEST_P(DataServiceContractTest, TypedValuesReadBackAndMissingOnesGiveTheDefault) {
    service().SetInt("int", 42);
    service().SetFloat("float", 1.25f);
    service().SetString("string", "text");
    service().SetBool("yes", true);
    service().SetBool("no", false);
    EXPECT_EQ(service().GetInt("int", 0), 42);
    EXPECT_EQ(service().GetFloat("float", 0), 1.25f);
    EXPECT_EQ(service().GetString("string", ""), "text");
    EXPECT_TRUE(service().GetBool("yes", false));
    EXPECT_FALSE(service().GetBool("no", true));
    // Bools are stored as the integers 1 and 0. "no" exists with the value 0, so the default of 5
    // is not used.
    EXPECT_EQ(service().GetInt("yes", 0), 1);
    EXPECT_EQ(service().GetInt("no", 5), 0);
    EXPECT_EQ(service().GetInt("missing", 3), 3);
    EXPECT_TRUE(service().GetBool("missing", true));
    EXPECT_TRUE(service().HasKey("int"));
    EXPECT_FALSE(service().HasKey("missing"));
    // A stored -1 cannot be told from a missing value.
    service().SetInt("minus", -1);
    EXPECT_TRUE(service().GetBool("minus", true));
    EXPECT_FALSE(service().GetBool("minus", false));
}

TEST_P(DataServiceContractTest, ObjectsAreStoredAsJsonAndReadBackFromTheirDefaults) {
    service().SetObject("progress", Progress{7, "seven"});
    const Progress read = service().GetObject("progress", Progress{0, "default"});
    EXPECT_EQ(read.level, 7);
    EXPECT_EQ(read.name, "seven");
    EXPECT_EQ(service().GetString("progress", ""), R"({"level":7,"name":"seven"})");

    service().SetString("partial", R"({"name":"only"})");
    // The entry has no level, and the result is 1 from the type's own initialiser, not 0 from the
    // default passed in. The passed default is used only when the whole object cannot be had, as
    // with the null, missing and broken entries below.
    EXPECT_EQ(service().GetObject("partial", Progress{0, "default"}).level, 1);

    service().SetString("null", "null");
    EXPECT_EQ(service().GetObject("null", Progress{0, "default"}).name, "default");
    EXPECT_EQ(service().GetObject("missing", Progress{0, "default"}).name, "default");

    eng::LogCapture log;
    service().SetString("broken", R"({"level":"x"})");
    EXPECT_EQ(service().GetObject("broken", Progress{0, "default"}).name, "default");
    // A wrong type inside the JSON falls back to the passed default and is logged exactly once.
    EXPECT_EQ(log.Messages(eng::LogLevel::Error).size(), 1u);
}

TEST_P(DataServiceContractTest, ReadObjectTellsMissingFromUnreadable) {
    service().SetObject("good", Progress{});
    service().SetString("bad", "{");
    service().SetString("empty", "");
    eng::LogCapture log;
    EXPECT_EQ(service().ReadObject<Progress>("good").state, StoredEntryState::Readable);
    EXPECT_EQ(service().ReadObject<Progress>("missing").state, StoredEntryState::Absent);
    // An empty string counts as absent, not as broken JSON.
    EXPECT_EQ(service().ReadObject<Progress>("empty").state, StoredEntryState::Absent);
    const StoredObject<Progress> bad = service().ReadObject<Progress>("bad");
    EXPECT_EQ(bad.state, StoredEntryState::Unreadable);
    EXPECT_FALSE(bad.value.has_value());
    EXPECT_FALSE(bad.error.empty());

    // The copy takes the stored text as it is, without parsing it, so even an unreadable "{" can
    // be kept under another key. A missing source gives false.
    ASSERT_TRUE(service().CopyEntry("bad", "bad.copy"));
    EXPECT_EQ(service().GetString("bad.copy", ""), "{");
    EXPECT_FALSE(service().CopyEntry("missing", "missing.copy"));
}

TEST_P(DataServiceContractTest, LoadNeverCallsBack) {
    bool called = false;
    // Nothing that has to happen after loading may be placed in this callback.
    service().Load([&](bool) { called = true; });
    EXPECT_FALSE(called);
}

TEST_P(DataServiceContractTest, ValuesOfOneServiceAreNotVisibleThroughTheOther) {
    service().SetString("shared", "mine");
    service().SetInt("number", 5);
    EXPECT_FALSE(other().HasKey("shared"));
    EXPECT_EQ(other().GetString("shared", "none"), "none");
    EXPECT_EQ(other().GetInt("number", 0), 0);
}

TEST_P(DataServiceContractTest, SaveFlushesToDisk) {
    service().SetString("kept", "value");
    service().Save();
    // Reading after a reopen shows that the value came from disk and not from the memory of the
    // first instance.
    fixture.Reopen();
    EXPECT_EQ(service().GetString("kept", ""), "value");
}

INSTANTIATE_TEST_SUITE_P(Services, DataServiceContractTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             // The returned text becomes the suffix of the test names: false gives
                             // Plain and true gives Secure.
                             return info.param ? "Secure" : "Plain";
                         });

TEST(SecureDataServiceTest, AnEntryFailingItsCheckIsUnreadableNotMissing) {
    ServicesFixture fixture;
    IDataService& secure = fixture.services().DataSecure();
    secure.SetObject("progress", Progress{});
    // The secure service stores the entry under a name of its own, which is needed to reach it
    // directly in the store.
    const std::string name = fixture.services().Secure().EntryName("progress");
    std::string stored = fixture.services().Store().GetString(name);
    // Guarantees a real change whatever the character was: an 'x' becomes 'y' and anything else
    // becomes 'x'.
    stored[3] = stored[3] == 'x' ? 'y' : 'x';
    fixture.services().Store().SetString(name, stored);
    EXPECT_EQ(secure.GetEntryState("progress"), StoredEntryState::Unreadable);
    EXPECT_EQ(secure.ReadObject<Progress>("progress").state, StoredEntryState::Unreadable);
    // GetObject hides the difference between missing and damaged, so callers that care have to ask
    // for the state.
    EXPECT_EQ(secure.GetObject("progress", Progress{0, "default"}).name, "default");
}

}  // namespace
}  // namespace KYV::test
