// The generated pack holds every manifest entry, each in its format and at its size.
#include <gtest/gtest.h>

// A private copy of the reader: the test does not lean on whichever one the game library carries.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
// stb's PNG reader, inlined here, trips a false maybe-uninitialized warning.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <stb_image.h>
#pragma GCC diagnostic pop
#pragma GCC diagnostic pop

#include "tests/assets/pack_files.h"

namespace {

using packtest::fs::path;

// The length check has to come first: with a suffix longer than s, the subtraction would wrap
// around to a huge position and compare would throw.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Empty when the bytes start as a file of that extension should, else what is wrong.
std::string formatFault(const std::string& name, const std::string& bytes) {
    // With at left at 0, compare clips its count to the bytes there are, so a file cut off inside
    // its magic compares unequal. The magic arrives as a C string, which works because none of the
    // ones used below contains a zero byte.
    auto starts = [&](const std::string& magic, size_t at = 0) {
        return bytes.compare(at, magic.size(), magic) == 0;
    };
    if (bytes.empty()) return "is empty";
    if (endsWith(name, ".png")) return starts("\x89PNG\r\n\x1a\n") ? "" : "is not a PNG file";
    if (endsWith(name, ".jpg")) return starts("\xff\xd8\xff") ? "" : "is not a JPEG file";
    if (endsWith(name, ".ogg")) return starts("OggS") ? "" : "is not an Ogg file";
    // RIFF alone also opens other containers, such as AVI, so bytes 8 to 11 must say WAVE; the
    // four bytes between the two are the chunk size.
    if (endsWith(name, ".wav")) return starts("RIFF") && starts("WAVE", 8) ? "" : "is not a RIFF/WAVE file";
    if (endsWith(name, ".mp3")) {
        // An MPEG frame opens with eleven set bits: a whole 0xff byte, then the top three bits of
        // the next, so 0xff 0xfb passes. The casts matter where char is signed, since 0xff would
        // read as -1 there and never match.
        bool frame = bytes.size() > 1 && static_cast<unsigned char>(bytes[0]) == 0xff &&
                     (static_cast<unsigned char>(bytes[1]) & 0xe0) == 0xe0;
        return starts("ID3") || frame ? "" : "starts with neither an ID3 tag nor an MPEG frame";
    }
    return "has an unknown extension";
}

TEST(AssetPack, EveryPictureHasItsManifestSize) {
    ASSERT_TRUE(packtest::manifest().errors.empty()) << packtest::joinLines(packtest::manifest().errors);
    // Faults are gathered instead of asserted one by one, so a single run lists the broken files
    // together. An entry that is missing or fails its magic is skipped early and reported once.
    std::vector<std::string> faults;
    for (const assetgen::Entry& e : packtest::manifest().entries) {
        if (e.kind == assetgen::Kind::Sound) continue;
        const path file = packtest::packRoot() / e.path;
        if (!packtest::fs::exists(file)) {
            faults.push_back(e.path + " is missing");
            continue;
        }
        if (std::string fault = formatFault(e.path, packtest::readFile(file)); !fault.empty()) {
            faults.push_back(e.path + " " + fault);
            continue;
        }
        int w = 0, h = 0, channels = 0;
        // stbi_info reads the dimensions from the header without decoding the pixels, and returns
        // 0 when it cannot make sense of the file.
        if (!stbi_info(file.c_str(), &w, &h, &channels)) {
            faults.push_back(e.path + " cannot be read as a picture");
        } else if (w != e.width || h != e.height) {
            faults.push_back(e.path + " is " + std::to_string(w) + "x" + std::to_string(h) +
                             ", the manifest says " + std::to_string(e.width) + "x" +
                             std::to_string(e.height));
        }
    }
    EXPECT_TRUE(faults.empty()) << packtest::joinLines(faults);
}

TEST(AssetPack, EverySoundStartsAsItsFormatDoes) {
    std::vector<std::string> faults;
    // Counted so that a manifest without sounds fails instead of passing with nothing checked.
    int sounds = 0;
    for (const assetgen::Entry& e : packtest::manifest().entries) {
        if (e.kind != assetgen::Kind::Sound) continue;
        ++sounds;
        const path file = packtest::packRoot() / e.path;
        if (!packtest::fs::exists(file)) {
            faults.push_back(e.path + " is missing");
        } else if (std::string fault = formatFault(e.path, packtest::readFile(file)); !fault.empty()) {
            faults.push_back(e.path + " " + fault);
        }
    }
    EXPECT_GT(sounds, 0) << "the manifest lists no sounds";
    EXPECT_TRUE(faults.empty()) << packtest::joinLines(faults);
}

TEST(AssetPack, TextAssetIsCopiedBesideThePictures) {
    const path copy = packtest::packRoot() / "slot/slot_strings.xml";
    ASSERT_TRUE(packtest::fs::exists(copy)) << copy;
    // The source is looked up beside the manifest, so moving the manifest by environment variable
    // moves it too: assets/manifest.tsv gives assets/slot/slot_strings.xml.
    const path source = path(packtest::manifestPath()).parent_path() / "slot/slot_strings.xml";
    EXPECT_EQ(packtest::readFile(copy), packtest::readFile(source))
        << "the pack holds a stale copy of " << source;
}

}  // namespace
