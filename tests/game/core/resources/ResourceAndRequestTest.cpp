/*
 * Checks how textures are loaded from resource files and how the spreadsheet proxy request is
 * built. The fixture makes a temporary asset folder and points MERGEJAR_ASSETS at it, so loaders
 * and settings read files the test has just written. The settings are static state shared by the
 * whole process, which is why they are loaded through WriteSettings and cleared at the end. One
 * test does without the fixture and loads the settings file of the source tree.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/LogCapture.h"
#include "engine/render/Texture.h"
#include "game/core/config/Settings.h"
#include "game/core/editor/EditorHelper.h"
#include "game/core/resources/BinaryLoadResource.h"
#include "game/core/resources/EngineLoadResource.h"

namespace kyv {
namespace {

namespace fs = std::filesystem;

// An asset folder of its own for the test, reached through MERGEJAR_ASSETS.
class AssetFolderTest : public ::testing::Test {
  protected:
    // The process id keeps test processes that run at the same time apart. Tests within one
    // process reuse the same name, which works because the destructor deletes the folder.
    AssetFolderTest()
        : root_(fs::temp_directory_path() / ("mj_scene_assets_" + std::to_string(::getpid()))) {
        fs::create_directories(root_ / "resources" / "icons");
        ::setenv("MERGEJAR_ASSETS", root_.c_str(), 1);
    }
    ~AssetFolderTest() override {
        ::unsetenv("MERGEJAR_ASSETS");
        // Settings outlive the fixture object, so without this the next test would start with the
        // values of this one.
        Settings::Clear();
        fs::remove_all(root_);
    }

    fs::path Resource(const std::string& relative) const { return root_ / "resources" / relative; }

    void WriteSettings(const std::string& json) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before LoadDefault reads it.
        std::ofstream(root_ / "settings.json") << json;
        // A failed assertion returns from this helper only: the test is marked as failed, but its
        // body runs on.
        ASSERT_TRUE(Settings::LoadDefault());
    }

    fs::path root_;
};

// A 3 x 2 picture with a red first pixel, written as PNG.
void WritePicture(const fs::path& file) {
    auto texture = eng::Texture::Create(3, 2);
    texture->SetPixel(0, 0, {255, 0, 0, 255});
    ASSERT_TRUE(texture->SavePng(file));
}

TEST_F(AssetFolderTest, TheEngineLoaderReadsThePictureResource) {
    WritePicture(Resource("icons/coin.png"));
    EngineLoadResource loader;
    // Resource names carry no extension: icons/coin finds resources/icons/coin.png.
    auto texture = loader.LoadTexture2D("icons/coin");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->GetPixel(0, 0), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    // An empty name and a name without a file both give null.
    EXPECT_EQ(loader.LoadTexture2D(""), nullptr);
    EXPECT_EQ(loader.LoadTexture2D("icons/missing"), nullptr);
}

TEST_F(AssetFolderTest, TheBinaryLoaderDecodesRawBytes) {
    WritePicture(Resource("icons/gem.png"));
    // The same PNG content under another extension, so the loader has to decode it from the bytes.
    fs::copy_file(Resource("icons/gem.png"), Resource("icons/gem.bytes"));
    std::ofstream(Resource("icons/text.bytes")) << "not a picture";
    BinaryLoadResource loader;

    auto texture = loader.LoadTexture2D("icons/gem");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(loader.LoadTexture2D(""), nullptr);
    // Only the raw-bytes resource counts, not the picture of the same name.
    fs::remove(Resource("icons/gem.bytes"));
    EXPECT_EQ(loader.LoadTexture2D("icons/gem"), nullptr);
    eng::LogCapture log;
    // This file exists, so null here comes from content that does not decode and not from a
    // missing resource.
    EXPECT_EQ(loader.LoadTexture2D("icons/text"), nullptr);
}

TEST_F(AssetFolderTest, PathsOutsideTheResourcesAreRefused) {
    // The picture really exists one level above the resources, so the null results below come from
    // the path check and not from a missing file.
    WritePicture(root_ / "outside.png");
    EngineLoadResource loader;
    eng::LogCapture log;
    EXPECT_EQ(loader.LoadTexture2D("../outside"), nullptr);
    // An absolute path needs refusing too: std::filesystem drops the left side when an absolute
    // path is appended to it.
    EXPECT_EQ(loader.LoadTexture2D((root_ / "outside").string()), nullptr);
    // The message names the path as it was passed in, and the count shows that it is logged once.
    EXPECT_EQ(log.Count("Resource path outside the resources: ../outside"), 1);
}

TEST_F(AssetFolderTest, TheProxyRequestCarriesTokenSheetAndFormatInOrder) {
    WriteSettings(R"({"spreadsheetProxyEndpoint": "https://proxy.example/sheet",
                      "spreadsheetProxyToken": "abcdefghi"})");
    const WebRequest request = EditorHelper::GetWebRequestCsvFromAuthUrl(
        "https://docs.example/spreadsheets/d/x/export?format=csv&gid=3");

    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, "https://proxy.example/sheet");
    ASSERT_EQ(request.headers.size(), 1u);
    EXPECT_EQ(request.GetHeader("Content-Type"), "application/json");
    // Compared as one string, so the order of the members is fixed as well: token, sheetUrl,
    // format.
    EXPECT_EQ(request.BodyText(),
              R"({"token":"abcdefghi","sheetUrl":"https://docs.example/spreadsheets/d/x/)"
              R"(export?format=csv&gid=3","format":"jsonarray"})");
    EXPECT_TRUE(request.collectsResponse);
    EXPECT_EQ(request.timeoutSeconds, 0);
}

TEST_F(AssetFolderTest, TheProxyRequestEscapesTheSheetAddress) {
    WriteSettings(R"({"spreadsheetProxyEndpoint": "https://p", "spreadsheetProxyToken": "t"})");
    const WebRequest request = EditorHelper::GetWebRequestCsvFromAuthUrl("a\"b\\c");
    // In a raw literal the backslashes are real characters: the quote and the backslash of the
    // address each arrive with one backslash in front.
    EXPECT_EQ(request.BodyText(), R"({"token":"t","sheetUrl":"a\"b\\c","format":"jsonarray"})");
}

TEST_F(AssetFolderTest, MissingProxySettingsAreReportedWithoutValues) {
    WriteSettings("{}");
    eng::LogCapture log;
    const WebRequest request = EditorHelper::GetWebRequestCsvFromAuthUrl("https://sheet");
    EXPECT_EQ(request.url, "");
    // Both names are logged by the one call, so the first gap does not hide the second.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Setting missing: spreadsheetProxyEndpoint"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Setting missing: spreadsheetProxyToken"));
}

TEST(ProxySettings, TheShippedSettingsNameAnEndpointButNeverTheToken) {
    ASSERT_TRUE(Settings::Load(fs::path(MJ_SOURCE_DIR) / "assets" / "settings.json"));
    EXPECT_FALSE(Settings::GetString(EditorHelper::kProxyEndpointSetting).empty());
    EXPECT_FALSE(Settings::Has(EditorHelper::kProxyTokenSetting));
    // No fixture destructor runs for this test, so the loaded settings are dropped by hand.
    Settings::Clear();
}

TEST_F(AssetFolderTest, TheDevelopersTokenComesFromTheEnvironmentBeforeTheSettings) {
    WriteSettings(
        R"({"spreadsheetProxyEndpoint": "https://p", "spreadsheetProxyToken": "fromfile1"})");
    // The settings hold fromfile1 throughout and only the variable changes, so the two bodies show
    // that it is read anew for each request and wins while it is set.
    setenv(EditorHelper::kProxyTokenVariable, "fromenv12", 1);
    const WebRequest fromEnvironment = EditorHelper::GetWebRequestCsvFromAuthUrl("s");
    unsetenv(EditorHelper::kProxyTokenVariable);
    const WebRequest fromSettings = EditorHelper::GetWebRequestCsvFromAuthUrl("s");
    EXPECT_EQ(fromEnvironment.BodyText(),
              R"({"token":"fromenv12","sheetUrl":"s","format":"jsonarray"})");
    EXPECT_EQ(fromSettings.BodyText(),
              R"({"token":"fromfile1","sheetUrl":"s","format":"jsonarray"})");
}

}  // namespace
}  // namespace kyv
