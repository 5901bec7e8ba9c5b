/*
 * Checks how configurations are found by type, read from JSON assets, linked to each other and
 * listed. The fixture registers the known types, points a ConfigAssets at a temporary folder and
 * hands it to the static ConfigProvider; each test then writes small assets and loads them.
 * Problems inside an asset are expected as log messages with a default or null result, while the
 * templated Get throws when nothing is found. The tests at the end cover the asset root and the
 * settings file, which need no fixture.
 */
#include "game/core/config/ConfigProvider.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/log/LogCapture.h"
#include "game/core/config/AssetPaths.h"
#include "game/core/config/ConfigReader.h"
#include "game/core/config/CoreConfigTypes.h"
#include "game/core/config/GameConfig.h"
#include "game/core/config/GamePresetConfig.h"
#include "game/core/config/Settings.h"
#include "tests/support/ProcessStateTest.h"
#include "tests/support/TempFolder.h"

namespace kyv {
namespace {

// A configuration that references others, one directly and some in a list.
class Holder : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(Holder, "_KYV.Holder")
    std::shared_ptr<EmptyConfig> single;
    std::vector<std::shared_ptr<GameConfig>> list;
    // The defaults differ from the values the tests write, so a kept default can be told from a
    // value that was read.
    int number = 4;
    std::string text = "default";

    void Read(const ConfigReader& reader) override {
        reader.ReadRef("single", single);
        reader.ReadRefList("list", list);
        reader.Read("number", number);
        reader.Read("text", text);
    }
    // Field and List are not interchangeable: a configuration passed to Field is listed but not
    // followed, while those passed to List are followed into their own references. Moving a member
    // from one to the other changes what GetAllBaseConfigs returns.
    void VisitConfigs(ConfigVisitor& visitor) const override {
        visitor.Field(single);
        visitor.List(list);
    }
};

// A configuration whose list may name configurations of its own kind.
class Chain : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(Chain, "_KYV.Chain")
    std::vector<std::shared_ptr<Chain>> next;

    void Read(const ConfigReader& reader) override { reader.ReadRefList("next", next); }
    // The only references are in a list, so every link is followed and assets can form a loop.
    void VisitConfigs(ConfigVisitor& visitor) const override { visitor.List(next); }
};

class ConfigProviderTest : public kyv::test::ProcessStateTest {
  protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        // The test name gives each test its own folder, and removing it first clears anything an
        // aborted run left behind.
        dir_ = std::filesystem::temp_directory_path() /
               ("mj_config_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        auto types = std::make_shared<ConfigTypes>();
        RegisterCoreConfigTypes(*types);
        types->Register<Holder>();
        types->Register<Chain>();
        assets_ = std::make_shared<ConfigAssets>(dir_, types);
        ConfigProvider::SetAssets(assets_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        ProcessStateTest::TearDown();
    }
    void Write(const std::string& name, const std::string& json) {
        // The temporary stream closes at the end of the statement, so the asset is complete on
        // disk before a test loads it. Writing the same name again replaces the content.
        std::ofstream(dir_ / (name + ".json")) << json;
    }

    std::filesystem::path dir_;
    std::shared_ptr<ConfigAssets> assets_;
    eng::LogCapture logs;
};

TEST_F(ConfigProviderTest, MissingAssetFailsWithTheTypesFullName) {
    // Caught by hand because the message text matters too: it has to carry the full name with its
    // prefix.
    try {
        ConfigProvider::Get<GamePresetConfig>();
        FAIL() << "expected an error";
    } catch (const ConfigNotFoundError& error) {
        EXPECT_STREQ(error.what(), "Could not locate config: _KYV.GamePresetConfig");
    }
    // The form that takes a type_info reports a miss with null instead of throwing.
    EXPECT_EQ(ConfigProvider::Get(typeid(GamePresetConfig)), nullptr);
}

TEST_F(ConfigProviderTest, ReadsAnUnregisteredTypeFromItsAssetAndRegistersIt) {
    Write("EmptyConfig", R"({"configData": 12})");
    auto first = ConfigProvider::Get<EmptyConfig>();
    EXPECT_EQ(first->configData, 12);
    // The first Get read the file and registered the result, so later look-ups by either form must
    // return the same object, not a second copy.
    EXPECT_EQ(ConfigProvider::Get<EmptyConfig>(), first);
    EXPECT_EQ(ConfigProvider::Get(typeid(EmptyConfig)), first);
}

TEST_F(ConfigProviderTest, LookUpsMatchTheExactType) {
    class SpecialEmpty : public EmptyConfig {};
    auto special = std::make_shared<SpecialEmpty>();
    special->Init();
    EXPECT_EQ(ConfigProvider::Get(typeid(SpecialEmpty)), special);
    // A registered derived object does not satisfy a request for its base. The folder holds no
    // EmptyConfig asset to fall back on either, so the request throws.
    EXPECT_THROW(ConfigProvider::Get<EmptyConfig>(), ConfigNotFoundError);
}

TEST_F(ConfigProviderTest, ReferencesResolveToOneInstanceAndAreAllInitialisedFromTheHolder) {
    Write("Holder", R"({"single": "EmptyConfig", "list": ["GameConfig", "GameConfig", null],
                        "number": "four", "text": "set"})");
    Write("EmptyConfig", R"({"configData": 3})");
    Write("GameConfig", R"({"emptyConfig": "EmptyConfig"})");
    auto holder = assets_->LoadAs<Holder>("Holder");
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->number, 4);  // wrong kind: default kept, error logged
    EXPECT_TRUE(logs.Contains(
        eng::LogLevel::Error,
        "Config Holder: member \"number\" has the wrong kind of value; its default is kept"));
    EXPECT_EQ(holder->text, "set");
    ASSERT_EQ(holder->list.size(), 3u);
    // Naming an asset twice gives the same object twice, and a null entry keeps its place in the
    // list, which is why the size is 3.
    EXPECT_EQ(holder->list[0], holder->list[1]);
    EXPECT_EQ(holder->list[2], nullptr);
    // Sharing reaches across assets: Holder and GameConfig both name EmptyConfig and get one
    // instance.
    EXPECT_EQ(holder->list[0]->emptyConfig, holder->single);

    // Direct fields are listed without walking them; list elements are walked.
    auto all = BaseConfig::GetAllBaseConfigs(holder.get());
    // The result is not freed of duplicates. The EmptyConfig stands at place 0 as Holder's direct
    // field and again at place 2, reached through the first list element.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0], holder->single);
    EXPECT_EQ(all[1], holder->list[0]);
    EXPECT_EQ(all[2], holder->single);
    EXPECT_TRUE(BaseConfig::GetAllBaseConfigs(nullptr).empty());
}

TEST_F(ConfigProviderTest, AssetsThatListEachOtherAreCollectedOnceRoundTheLoop) {
    Write("First", R"({"$type": "Chain", "next": ["Second"]})");
    Write("Second", R"({"$type": "Chain", "next": ["First", "Last"]})");
    Write("Last", R"({"$type": "Chain", "next": ["Last"]})");
    auto first = assets_->LoadAs<Chain>("First");
    ASSERT_TRUE(first);
    // These copies are also needed at the end: once the first list is cleared, they are the test's
    // way to reach the other two assets and clear their lists.
    auto second = first->next.at(0);
    auto last = second->next.at(1);

    const auto all = BaseConfig::GetAllBaseConfigs(first.get());
    // From First, the walk lists Second and follows it. There it lists First, which is already
    // being walked and so is not followed, then Last. Last names itself, so it is listed once more
    // and the walk ends.
    const std::vector<std::shared_ptr<BaseConfig>> expected = {second, first, last, last};
    EXPECT_EQ(all, expected);
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Error,
                              "Config First refers back to itself through its lists; its "
                              "references are not walked again"));
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Error,
                              "Config Last refers back to itself through its lists; its "
                              "references are not walked again"));
    // The assets hold each other; let them go.
    first->next.clear();
    second->next.clear();
    last->next.clear();
}

TEST_F(ConfigProviderTest, UnknownAndMissingAssetsAreLoggedAndGiveNothing) {
    Write("Holder", R"({"single": "Nowhere"})");
    Write("Odd", R"({"$type": "NoSuchClass"})");
    auto holder = assets_->LoadAs<Holder>("Holder");
    // A reference that cannot be found costs only that member, and the holder itself still loads.
    // An unknown class, as in Odd, costs the whole asset.
    EXPECT_EQ(holder->single, nullptr);
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "Could not locate config: Nowhere"));
    EXPECT_EQ(assets_->Load("Odd"), nullptr);
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "Config Odd: class NoSuchClass is not known"));
}

TEST_F(ConfigProviderTest, AnAssetNestedTooDeepIsRefusedLikeAMalformedOne) {
    // A reader that recursed this deep would exhaust the call stack, so the nesting must be
    // refused at a bound. Holder does not read "deep", which shows that the bound covers unread
    // members as well.
    constexpr std::size_t kLevels = 1000000;
    Write("Holder", R"({"number": 5, "deep": )" + std::string(kLevels, '[') +
                        std::string(kLevels, ']') + "}");
    EXPECT_EQ(assets_->Load("Holder"), nullptr);
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "Config Holder is not a JSON object: " +
                                                        (dir_ / "Holder.json").string()));
    // Within the bound the same asset reads.
    Write("Holder", R"({"number": 5, "deep": [[[[]]]]})");
    EXPECT_EQ(assets_->LoadAs<Holder>("Holder")->number, 5);
}

TEST(AssetPathsTest, TheEnvironmentOverridesTheBuiltInRoot) {
    // Read while the variable is expected to be unset, otherwise the comparison with the source
    // folder fails.
    const auto builtIn = AssetPaths::Root();
    EXPECT_EQ(builtIn, std::filesystem::path(MJ_SOURCE_DIR) / "assets");
    setenv("MERGEJAR_ASSETS", "/elsewhere", 1);
    EXPECT_EQ(AssetPaths::ConfigDirectory(), std::filesystem::path("/elsewhere/config"));
    // An empty value counts as unset. The root also changes between calls, so it must not be
    // cached.
    setenv("MERGEJAR_ASSETS", "", 1);
    EXPECT_EQ(AssetPaths::Root(), builtIn);
    unsetenv("MERGEJAR_ASSETS");
}

TEST(SettingsTest, ReadsNamedValuesWithoutLoggingThem) {
    const eng::test::TempFolder folder("mj-settings");
    const auto file = folder.Path() / "settings.json";
    std::ofstream(file) << R"({"token": "s3cret", "port": 8080})";
    eng::LogCapture logs;
    ASSERT_TRUE(Settings::Load(file));
    EXPECT_EQ(Settings::GetString("token"), "s3cret");
    // A number is not turned into text, so the fallback comes back although the key exists.
    EXPECT_EQ(Settings::GetString("port", "none"), "none");
    EXPECT_EQ(Settings::GetInt("port"), 8080);
    EXPECT_FALSE(Settings::Has("missing"));

    // The broken part comes after the token, so a parse error that quoted its input would put the
    // token in the log, and the loop over the messages would find it.
    std::ofstream(file) << R"({"token": "s3cret", broken)";
    EXPECT_FALSE(Settings::Load(file));
    // A failed load also drops the values of the earlier good one.
    EXPECT_FALSE(Settings::Has("token"));
    for (const std::string& message : logs.Messages()) {
        EXPECT_EQ(message.find("s3cret"), std::string::npos) << message;
    }
    std::filesystem::remove(file);

    // The shipped settings file reads.
    EXPECT_TRUE(Settings::Load(std::filesystem::path(MJ_SOURCE_DIR) / "assets/settings.json"));
    // Settings are static, so the shipped values would otherwise still be there for whichever test
    // runs next.
    Settings::Clear();
}

}  // namespace
}  // namespace kyv
