#include "frame/text_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/file_utils.h"

namespace {

namespace fs = std::filesystem;

class TextTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = eng::FileUtils::instance().assetRoot();
        root_ = fs::temp_directory_path() / ("texttable-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "slot");
        eng::FileUtils::instance().setAssetRoot(root_.string());
        TextTable::reload();
    }
    void TearDown() override {
        eng::FileUtils::instance().setAssetRoot(saved_);
        TextTable::reload();
        fs::remove_all(root_);
    }
    void writeAsset(const std::string& body) {
        std::ofstream(root_ / "slot" / "slot_strings.xml")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << body
            << "</dict></plist>\n";
    }
    fs::path root_;
    std::string saved_;
};

TEST_F(TextTableTest, GivesTheStoredStringUnchanged) {
    writeAsset("<key>NoGold</key><string>Not enough coins</string>"
               "<key>Rules</key><string>Line one\nLine two &amp; more</string>");
    EXPECT_EQ(TextTable::text("NoGold"), "Not enough coins");
    EXPECT_EQ(TextTable::text("Rules"), "Line one\nLine two & more");
}

TEST_F(TextTableTest, MissingKeyNonStringOrMissingAssetGiveEmptyText) {
    writeAsset("<key>Count</key><integer>3</integer>");
    EXPECT_EQ(TextTable::text("Absent"), "");
    EXPECT_EQ(TextTable::text("Count"), "");
    fs::remove(root_ / "slot" / "slot_strings.xml");
    TextTable::reload();
    EXPECT_EQ(TextTable::text("NoGold"), "");
}

TEST_F(TextTableTest, ReadsTheAssetOnceUntilReloaded) {
    writeAsset("<key>Speaker</key><string>old</string>");
    EXPECT_EQ(TextTable::text("Speaker"), "old");
    writeAsset("<key>Speaker</key><string>new</string>");
    EXPECT_EQ(TextTable::text("Speaker"), "old");
    TextTable::reload();
    EXPECT_EQ(TextTable::text("Speaker"), "new");
}

}  // namespace
