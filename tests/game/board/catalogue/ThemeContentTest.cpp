/*
 * Checks where the built-in content folder is looked up and whether a downloadable theme can join
 * the catalogue. The folder test changes two environment variables for the length of a block and
 * compares the resulting path. The pack test follows a theme all the way: its zip is unpacked into
 * a folder that the loader serves, its record is loaded and added to the live list, and then its
 * sticker set is loaded. The dispatcher is drained after each request, before the result is read.
 */
#include "game/board/catalogue/ThemeContent.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/FolderContentSource.h"
#include "engine/core/MainThreadDispatcher.h"
#include "game/board/catalogue/CatalogueReader.h"
#include "tests/game/board/catalogue/CatalogueFixture.h"
#include "tests/support/TempFolder.h"

namespace kyv::test {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
  public:
    // A null value means that the variable is removed for the object's lifetime.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string because the pointer from getenv may not survive the setenv or
            // unsetenv below.
            old_ = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Puts the old value back, or removes the variable if it was not set before. A variable that
    // was set but empty comes back as empty, since old_ then holds an empty string.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // Holds the pointer and not a copy, so the name has to outlive the object, as the string
    // literals used here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ThemeContentPathsTest, ContentFolderFollowsTheOverridesThenTheBuildTree) {
    {
        // With both variables set this one wins, and "builtin" is appended directly to it. The
        // assets folder below gets "content/builtin" instead.
        ScopedEnv content("MERGEJAR_CONTENT", "/opt/content");
        ScopedEnv assets("MERGEJAR_ASSETS", "/opt/assets");
        EXPECT_EQ(ThemeContent::BuiltInFolder(), fs::path("/opt/content/builtin"));
    }
    {
        // Cleared explicitly, because the environment the tests run in may already define it.
        ScopedEnv content("MERGEJAR_CONTENT", nullptr);
        ScopedEnv assets("MERGEJAR_ASSETS", "/opt/assets");
        EXPECT_EQ(ThemeContent::BuiltInFolder(), fs::path("/opt/assets/content/builtin"));
    }
    {
        ScopedEnv content("MERGEJAR_CONTENT", nullptr);
        ScopedEnv assets("MERGEJAR_ASSETS", nullptr);
        EXPECT_EQ(ThemeContent::BuiltInFolder(), fs::path(MJ_CONTENT_DIR) / "builtin");
        EXPECT_TRUE(fs::exists(ThemeContent::BuiltInFolder() / "CollectionConfig.json"));
    }
}

// A downloadable theme's pack, unpacked into a folder the loader also serves, joins the live
// list behind the built-in themes and loads its sticker set like a built-in one.
class RemotePackTest : public CatalogueFixture {
  protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        cache = folder.Path();
    }
    void TearDown() override { CatalogueFixture::TearDown(); }
    // Writes the entries of the zip below cache under the names they have in the archive. It
    // returns void because ASSERT_NE leaves the function with a plain return.
    void Unpack(const fs::path& pack) {
        int error = 0;
        zip_t* archive = zip_open(pack.c_str(), ZIP_RDONLY, &error);
        ASSERT_NE(archive, nullptr);
        for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
            zip_stat_t stat;
            zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
            // stat.size is the uncompressed size, so the buffer holds the whole entry in one read.
            std::string bytes(stat.size, '\0');
            zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
            zip_fread(file, bytes.data(), stat.size);
            zip_fclose(file);
            // An entry may lie in a subfolder, and ofstream does not create missing folders.
            fs::create_directories((cache / stat.name).parent_path());
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the loader reads it.
            std::ofstream(cache / stat.name, std::ios::binary) << bytes;
        }
        zip_close(archive);
    }

    eng::test::TempFolder folder{"mj-remote-pack"};
    fs::path cache;
    eng::MainThreadDispatcher dispatcher;
};

TEST_F(RemotePackTest, UnpackedThemeJoinsTheListAndLoadsItsStickers) {
    const fs::path content(MJ_CONTENT_DIR);
    auto loader = ThemeContent::CreateLoader(dispatcher, content / "builtin");
    // The folder is still empty when it becomes a source; the files that Unpack writes later have
    // to be found at load time.
    loader->AddSource(std::make_shared<eng::FolderContentSource>(cache));
    auto catalogue = ThemeContent::LoadCatalogue(loader);
    ASSERT_NE(catalogue, nullptr);
    // Has to come before AddToRuntimeTheme, since it rebuilds the live list from the authored one
    // and would drop an added theme.
    catalogue->InitRuntimeList(false);

    std::ifstream stream(content / "remote" / "RemoteCollectionConfig.json");
    auto remote = CatalogueReader::ReadRemoteCollectionConfig(nlohmann::json::parse(stream));
    ASSERT_EQ(remote->remoteThemeList.size(), 24u);
    // Refers into the list owned by remote, so remote has to stay alive while it is used.
    const RemoteThemeData& last = remote->remoteThemeList.back();
    Unpack(content / "remote" / last.pack);

    auto record = last.remoteReference.LoadAssetAsync(*loader);
    dispatcher.Drain();
    ASSERT_NE(record.Result(), nullptr) << record.OperationException();
    auto theme = record.Result();
    EXPECT_EQ(theme->id, last.themeId);
    EXPECT_EQ(theme->RealOrder(), last.GetRealOrder());
    catalogue->AddToRuntimeTheme(theme);
    // The last remote theme sorts behind the built-in ones, so it ends up at the back, as the same
    // object that was loaded.
    EXPECT_EQ(catalogue->runtimeThemeList.back(), theme);
    EXPECT_EQ(catalogue->FetchedThemeCount(), 1);

    // SetContentLoader is not called here: a theme that comes out of the loader can already fetch
    // its own set.
    auto set = theme->GetMergeDataAsync();
    dispatcher.Drain();
    ASSERT_NE(set.Result(), nullptr);
    EXPECT_EQ(set.Result()->objectCount, 45);
    EXPECT_EQ(set.Result()->itemDataList.size(), 45u);
}

}  // namespace
}  // namespace kyv::test
