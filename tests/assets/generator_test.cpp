// The manifest reader and the generator program on small manifests of their own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>

#include "tests/assets/pack_files.h"

namespace {

namespace fs = packtest::fs;

// Reads the manifest from memory, so the parser tests need no files.
assetgen::Manifest parse(const std::string& text) {
    std::istringstream in(text);
    return assetgen::parseManifest(in);
}

TEST(AssetManifest, ReadsEntriesAndSkipsCommentsAndBlankLines) {
    // The input mixes a comment, a blank line and a CRLF ending. The exact look expected below
    // shows that the carriage return is cut off, and the line number 3 that skipped lines still
    // count.
    const assetgen::Manifest m = parse(
        "# comment\n"
        "\n"
        "slot/a/b.png\tpng\t36\t54\tdigits:0123456789:red\r\n"
        "slot/c.ogg\tsound\t0\t0\ttone:440:0.2\n");
    ASSERT_TRUE(m.errors.empty()) << packtest::joinLines(m.errors);
    ASSERT_EQ(m.entries.size(), 2u);
    EXPECT_EQ(m.entries[0].path, "slot/a/b.png");
    EXPECT_EQ(m.entries[0].width, 36);
    EXPECT_EQ(m.entries[0].height, 54);
    EXPECT_EQ(m.entries[0].look, "digits:0123456789:red");
    EXPECT_EQ(m.entries[0].line, 3);
    EXPECT_EQ(m.entries[1].kind, assetgen::Kind::Sound);

    const assetgen::Recipe r = assetgen::parseRecipe(m.entries[0].look);
    EXPECT_EQ(r.name, "digits");
    EXPECT_EQ(r.args, (std::vector<std::string>{"0123456789", "red"}));
}

struct BadLine {
    const char* line;
    const char* reason;
};

// Each reason is matched as a part of the error. The second row has spaces for tabs and so counts
// as one field; the last ends in a tab, so it has its five fields and gets as far as the empty
// look.
const BadLine kBadLines[] = {
    {"slot/a.png\tpng\t10\t10", "expected 5 tab-separated fields, found 4"},
    {"slot/a.png png 10 10 clear", "expected 5 tab-separated fields, found 1"},
    {"img/a.png\tpng\t10\t10\tclear", "path must start with slot/"},
    {"slot/../a.png\tpng\t10\t10\tclear", "path must stay inside the asset root"},
    {"slot/a.gif\tgif\t10\t10\tclear", "unknown kind 'gif'"},
    {"slot/a.jpg\tpng\t10\t10\tclear", "a png entry must be a .png file"},
    {"slot/a.png\tjpg\t10\t10\tclear", "a jpg entry must be a .jpg file"},
    {"slot/a.flac\tsound\t0\t0\ttone:440:1", "a sound must be a .ogg, .mp3 or .wav file"},
    {"slot/a.png\tpng\t10px\t10\tclear", "width and height must be whole numbers"},
    {"slot/a.png\tpng\t0\t10\tclear", "picture size must be 1 to 4096"},
    {"slot/a.ogg\tsound\t1\t0\ttone:440:1", "a sound has width and height 0"},
    {"slot/a.png\tpng\t10\t10\t", "the look is empty"},
};

TEST(AssetManifest, RejectsBadLinesByLineNumberAndKeepsTheRest) {
    for (const BadLine& bad : kBadLines) {
        SCOPED_TRACE(bad.line);
        const assetgen::Manifest m = parse(std::string("slot/ok.png\tpng\t1\t1\tclear\n") + bad.line + "\n");
        ASSERT_EQ(m.errors.size(), 1u);
        EXPECT_EQ(m.errors[0].rfind("line 2: ", 0), 0u) << m.errors[0];
        EXPECT_NE(m.errors[0].find(bad.reason), std::string::npos) << m.errors[0];
        ASSERT_EQ(m.entries.size(), 1u);
        EXPECT_EQ(m.entries[0].path, "slot/ok.png");
    }
}

TEST(AssetManifest, RejectsASecondEntryForTheSamePath) {
    const assetgen::Manifest m = parse("slot/a.png\tpng\t1\t1\tclear\nslot/a.png\tpng\t2\t2\tclear\n");
    ASSERT_EQ(m.errors.size(), 1u);
    EXPECT_EQ(m.errors[0], "line 2: duplicate path slot/a.png");
}

// status is the exit code, or -1 when the pipe could not be opened or the command did not exit
// normally.
struct GeneratorRun {
    int status;
    std::string output;
};

// Runs the generator through a shell, with stderr joined to stdout because popen reads stdout
// alone. The single quotes keep paths with spaces whole.
GeneratorRun runGenerator(const fs::path& manifest, const fs::path& out) {
    // Leak reports of the font and codec libraries would turn a sanitizer build's exit code red.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 '" SLOT_ASSETGEN "' '" + manifest.string() +
                                "' '" + out.string() + "' 2>&1";
    GeneratorRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    // The output is read to its end first, so the program never writes to a closed pipe. pclose
    // gives a wait status, from which the exit code must be unpacked.
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<fs::path> filesUnder(const fs::path& root) {
    std::vector<fs::path> files;
    // The iterator would throw on a missing folder; a run that wrote nothing gives an empty list
    // instead.
    if (!fs::exists(root)) return files;
    for (const auto& item : fs::recursive_directory_iterator(root))
        if (item.is_regular_file()) files.push_back(fs::relative(item.path(), root));
    // Directory order is unspecified, so lists from two folders compare equal only once sorted.
    std::sort(files.begin(), files.end());
    return files;
}

// One entry of each output format and of the recipes with text, strips and noise.
const char kFixture[] =
    "slot/a/word.png\tpng\t120\t30\tword:HELLO|WORLD:gold\n"
    "slot/a/strip.png\tpng\t216\t57\tdigits:0123456789:gold\n"
    "slot/a/lamp.png\tpng\t118\t118\tlamp:bell:x2\n"
    "slot/a/board.jpg\tjpg\t400\t240\tbg:board\n"
    "slot/b/tone.wav\tsound\t0\t0\ttone:880:0.1:square\n"
    "slot/b/noise.ogg\tsound\t0\t0\tnoise:0.3:700\n"
    "slot/b/tune.mp3\tsound\t0\t0\tmusic:C,G:4\n";

TEST(AssetGenerator, SameManifestGivesTheSameBytes) {
    packtest::TempDir dir;
    packtest::writeFile(dir.path() / "manifest.tsv", kFixture);
    const GeneratorRun first = runGenerator(dir.path() / "manifest.tsv", dir.path() / "one");
    const GeneratorRun second = runGenerator(dir.path() / "manifest.tsv", dir.path() / "two");
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(second.status, 0) << second.output;

    const std::vector<fs::path> files = filesUnder(dir.path() / "one");
    ASSERT_EQ(files.size(), 7u);
    EXPECT_EQ(files, filesUnder(dir.path() / "two"));
    for (const fs::path& f : files) {
        SCOPED_TRACE(f.string());
        const std::string bytes = packtest::readFile(dir.path() / "one" / f);
        // Keeps two empty or stub files from passing as equal.
        EXPECT_GT(bytes.size(), 40u);
        // Compared with == inside EXPECT_TRUE, so a failure does not print the binary contents.
        EXPECT_TRUE(bytes == packtest::readFile(dir.path() / "two" / f)) << "the bytes differ between runs";
    }
}

TEST(AssetGenerator, BadManifestLineStopsTheRunBeforeAnythingIsWritten) {
    packtest::TempDir dir;
    packtest::writeFile(dir.path() / "manifest.tsv",
                        std::string(kFixture) + "slot/c/bad.png\tpng\t-5\t10\tclear\n");
    const GeneratorRun run = runGenerator(dir.path() / "manifest.tsv", dir.path() / "out");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("manifest.tsv:line 8: picture size must be 1 to 4096"), std::string::npos)
        << run.output;
    // Seven good entries come before the bad one, so an empty result shows that the whole manifest
    // is checked before writing starts.
    EXPECT_TRUE(filesUnder(dir.path() / "out").empty());
}

struct BadRecipe {
    const char* line;
    const char* message;
};

// These lines pass the manifest parser and fail at the recipe. In the second row the colons inside
// the time split it into TIME, 10, 00 and 00, which makes 4 arguments; the digits row holds a
// two-byte UTF-8 character, outside ASCII.
const BadRecipe kBadRecipes[] = {
    {"slot/x.png\tpng\t10\t10\twobble:3", "slot/x.png: unknown picture recipe 'wobble'"},
    {"slot/x.png\tpng\t10\t10\tword:TIME: 10:00:00", "slot/x.png: word takes at most 3 arguments, got 4"},
    {"slot/x.png\tpng\t10\t10\tword:TAB:gold:-4", "slot/x.png: a word's letter size is 0 or more"},
    {"slot/x.png\tpng\t10\t10\tbutton:OK:mauve", "slot/x.png: unknown colour 'mauve'"},
    {"slot/x.png\tpng\t10\t10\tlamp:kiwi", "slot/x.png: unknown symbol 'kiwi'"},
    {"slot/x.png\tpng\t20\t10\tdigits:0\xc2\xa5:red",
     "slot/x.png: digits takes printable ASCII characters only"},
    {"slot/x.ogg\tsound\t0\t0\ttone:loud:1", "slot/x.ogg: frequency must be a number"},
    {"slot/x.wav\tsound\t0\t0\tarp:C5,H5:0.1", "slot/x.wav: bad note 'H5'"},
    {"slot/x.mp3\tsound\t0\t0\thum:3", "slot/x.mp3: unknown sound recipe 'hum'"},
};

TEST(AssetGenerator, BadRecipeIsNamedWithItsLineAndTheOtherFilesAreStillWritten) {
    for (const BadRecipe& bad : kBadRecipes) {
        SCOPED_TRACE(bad.line);
        // A fresh folder for each row keeps the files of one run out of the next row's check.
        packtest::TempDir dir;
        packtest::writeFile(dir.path() / "manifest.tsv",
                            std::string("slot/ok.png\tpng\t8\t8\tclear\n") + bad.line + "\n");
        const GeneratorRun run = runGenerator(dir.path() / "manifest.tsv", dir.path() / "out");
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find(std::string("manifest.tsv:2: ") + bad.message), std::string::npos)
            << run.output;
        // The whole list is compared, so the good file must be there and nothing may be left under
        // the bad entry's name.
        EXPECT_EQ(filesUnder(dir.path() / "out"), std::vector<fs::path>{"slot/ok.png"});
    }
}

TEST(AssetGenerator, MissingManifestFailsClearly) {
    packtest::TempDir dir;
    const GeneratorRun missing = runGenerator(dir.path() / "nope.tsv", dir.path() / "out");
    // The exact code 1 sets the program's own failure apart from a shell that cannot find the
    // program, which gives 127.
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("cannot read"), std::string::npos) << missing.output;
}

}  // namespace
