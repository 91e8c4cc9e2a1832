/*
 * Checks the look-up of texts by key in a property list under the asset root. The table keeps what
 * it has read, so the fixture reloads it whenever it moves the shared asset root to or from its
 * temporary directory. A test writes its asset first and looks up afterwards.
 */
#include "frame/text_table.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/file_utils.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class TextTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = eng::FileUtils::instance().assetRoot();
        eng::FileUtils::instance().setAssetRoot(root_.path());
        TextTable::reload();
    }
    void TearDown() override {
        eng::FileUtils::instance().setAssetRoot(saved_);
        TextTable::reload();
    }
    // The body goes into the XML as it stands, so the caller must escape it: "&amp;" in the file
    // reads back as "&".
    void writeAsset(const std::string& body) {
        test::writeFile(root_.file("slot/slot_strings.xml"),
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body +
                            "</dict></plist>\n");
    }
    test::TempDir root_;
    std::string saved_;
};

TEST_F(TextTableTest, GivesTheStoredStringUnchanged) {
    writeAsset(
        "<key>NoGold</key><string>Not enough coins</string>"
        "<key>Rules</key><string>Line one\nLine two &amp; more</string>");
    EXPECT_EQ(TextTable::text("NoGold"), "Not enough coins");
    EXPECT_EQ(TextTable::text("Rules"), "Line one\nLine two & more");
}

TEST_F(TextTableTest, MissingKeyNonStringOrMissingAssetGiveEmptyText) {
    writeAsset("<key>Count</key><integer>3</integer>");
    EXPECT_EQ(TextTable::text("Absent"), "");
    EXPECT_EQ(TextTable::text("Count"), "");
    fs::remove(root_.file("slot/slot_strings.xml"));
    // Without the reload the table would answer from memory and not notice that the file is gone.
    TextTable::reload();
    EXPECT_EQ(TextTable::text("NoGold"), "");
}

TEST_F(TextTableTest, ReadsTheAssetOnceUntilReloaded) {
    writeAsset("<key>Speaker</key><string>old</string>");
    EXPECT_EQ(TextTable::text("Speaker"), "old");
    // The new file is on disk, but the look-up still gives the old text until the reload.
    writeAsset("<key>Speaker</key><string>new</string>");
    EXPECT_EQ(TextTable::text("Speaker"), "old");
    TextTable::reload();
    EXPECT_EQ(TextTable::text("Speaker"), "new");
}

}  // namespace
