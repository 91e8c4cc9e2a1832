// Every picture, sound and text file the code names is part of the pack.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "tests/assets/pack_files.h"

namespace {

namespace fs = packtest::fs;

// Relative to the root handed to the scan. A new code folder has to be added here, or the names in
// it go unchecked.
const std::vector<std::string> kCodeFolders = {"engine", "frame", "bridge",   "core", "game",
                                               "fight",  "lobby", "services", "host", "app"};

// The text asset is copied into the pack, not generated from the manifest.
const char kTextAsset[] = "slot/slot_strings.xml";

struct Literal {
    std::string where;  // file:line
    std::string text;
};

// Works on plain text, line by line, with no notion of C++ syntax, so a name quoted inside a
// comment counts as well. Results follow the order of the folders, then the lines within a file.
std::vector<Literal> assetLiterals(const fs::path& root, const std::vector<std::string>& folders) {
    // Group 1 is the text between the quotes. It must start with slot/ right after the opening
    // quote and end with a listed extension right before the closing one; a backslash in between
    // rules the literal out.
    static const std::regex kLiteral(R"re("(slot/[^"\\\n]*\.(png|jpg|ogg|mp3|wav|xml))")re");
    static const std::set<std::string> kSources = {".cpp", ".cc", ".h", ".hpp"};
    std::vector<Literal> found;
    for (const std::string& folder : folders) {
        // The directory iterator would throw on a folder that does not exist, so such a folder is
        // passed over.
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& item : fs::recursive_directory_iterator(root / folder)) {
            if (!item.is_regular_file() || !kSources.count(item.path().extension().string())) continue;
            std::istringstream in(packtest::readFile(item.path()));
            std::string line;
            // Counting starts at 1 to match editors. The inner loop is there because one line can
            // name several files, and they then share the same line number.
            for (int n = 1; std::getline(in, line); ++n)
                for (std::sregex_iterator m(line.begin(), line.end(), kLiteral), end; m != end; ++m)
                    found.push_back(
                        {fs::relative(item.path(), root).string() + ":" + std::to_string(n), (*m)[1]});
        }
    }
    return found;
}

// A literal with one printf conversion ("%d", "%02d", ...) stands for its expansions 0 to 9.
std::vector<std::string> expansions(const std::string& literal) {
    static const std::regex kConversion(R"(%0?[0-9]*[diu])");
    std::smatch m;
    // A plain name stands for itself, which lets the caller treat both sorts of literal alike.
    if (!std::regex_search(literal, m, kConversion)) return {literal};
    std::vector<std::string> out;
    for (int i = 0; i <= 9; ++i) {
        char digits[16];
        // Only the matched conversion is used as the format, never the whole literal, so the one
        // int argument fits it. With i = 1, "%d" gives 1 and "%02d" gives 01.
        std::snprintf(digits, sizeof digits, m.str().c_str(), i);
        out.push_back(m.prefix().str() + digits + m.suffix().str());
    }
    return out;
}

// Literals naming no pack file; a pattern passes when at least one expansion is in the pack
// (the code fills it from a range, "diamond_%d" with 1 to 4).
std::vector<std::string> unknownNames(const std::vector<Literal>& literals,
                                      const std::set<std::string>& known) {
    std::vector<std::string> unknown;
    for (const Literal& l : literals) {
        bool any = false;
        for (const std::string& name : expansions(l.text)) any = any || known.count(name);
        if (!any) unknown.push_back(l.where + ": \"" + l.text + "\"");
    }
    return unknown;
}

std::set<std::string> packNames() {
    // The text asset is put in by hand because it has no manifest entry; without it, code that
    // names it would be reported.
    std::set<std::string> names = {kTextAsset};
    for (const assetgen::Entry& e : packtest::manifest().entries) names.insert(e.path);
    return names;
}

TEST(AssetSources, EveryFileTheCodeNamesIsInThePack) {
    // Tests run from the repository root.
    const std::vector<Literal> literals = assetLiterals(fs::current_path(), kCodeFolders);
    const std::vector<std::string> unknown = unknownNames(literals, packNames());
    EXPECT_TRUE(unknown.empty()) << "add these to assets/manifest.tsv:\n" << packtest::joinLines(unknown);
}

TEST(AssetSources, ScanFindsUnknownNamesAndChecksPatterns) {
    packtest::TempDir dir;
    packtest::writeFile(
        dir.path() / "game/scene.cpp",
        "auto a = load(\"slot/game/coin.png\");\n"
        "auto b = load(\"slot/game/ghost.png\"); auto c = load(\"slot/game/diamond_%d.png\");\n");
    packtest::writeFile(dir.path() / "lobby/deep/menu.h",
                        "const char* k = \"slot/ranking/icon_top%02d.png\";  // only one-digit names exist\n"
                        "const char* t = \"slot/slot_strings.xml\";\n");
    // Lies in a folder the scan below is not asked for, so finding it would raise the count above
    // five.
    packtest::writeFile(dir.path() / "docs/notes.cpp", "\"slot/not/scanned.png\"\n");
    // diamond_1 is enough to satisfy diamond_%d. icon_top1 does not satisfy icon_top%02d, whose
    // expansions run from icon_top00 to icon_top09, so that pattern must be reported.
    const std::set<std::string> known = {"slot/game/coin.png", "slot/game/diamond_1.png",
                                         "slot/ranking/icon_top1.png", kTextAsset};

    const std::vector<Literal> literals = assetLiterals(dir.path(), {"game", "lobby"});
    // One literal from the first line of scene.cpp, two from its second and two from menu.h. This
    // is an ASSERT because the next check indexes the list.
    ASSERT_EQ(literals.size(), 5u);
    EXPECT_EQ(literals[1].where, "game/scene.cpp:2");

    EXPECT_EQ(unknownNames(literals, known),
              (std::vector<std::string>{"game/scene.cpp:2: \"slot/game/ghost.png\"",
                                        "lobby/deep/menu.h:1: \"slot/ranking/icon_top%02d.png\""}));
}

}  // namespace
