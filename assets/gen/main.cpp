// assetgen MANIFEST OUTDIR: writes every manifest entry to OUTDIR/<path> at its exact size.
// The output depends only on the manifest: no clock, no random seed, same bytes every run.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "assets/gen/encode.h"
#include "assets/gen/manifest.h"
#include "assets/gen/paint.h"
#include "assets/gen/sound.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// 32-bit FNV-1a; the unsigned product wraps by design. generate uses it to turn a path into a
// sound seed, so renaming a file changes its sound, while its place in the manifest doesn't
// matter.
uint32_t fnv1a(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

// Runs on the worker threads and reports by its return value, empty for success. A sound that is
// neither .wav nor .ogg is written as MP3, which holds because parseManifest lets only those three
// extensions through.
std::string generate(const Entry& entry, const fs::path& file) {
    const Recipe recipe = parseRecipe(entry.look);
    if (entry.kind == Kind::Sound) {
        std::string error;
        std::vector<float> samples = synthesise(recipe, fnv1a(entry.path), error);
        if (!error.empty()) return error;
        const std::string ext = file.extension().string();
        if (ext == ".wav") return writeWav(file.string(), samples);
        // The mask drops the top bit of the hash, so the serial number fits a non-negative int.
        if (ext == ".ogg")
            return writeOgg(file.string(), samples, static_cast<int>(fnv1a(entry.path) & 0x7fffffff));
        return writeMp3(file.string(), samples);
    }
    std::vector<uint8_t> rgba;
    std::string error = paintPicture(recipe, entry.width, entry.height, rgba);
    if (!error.empty()) return error;
    return entry.kind == Kind::Jpg ? writeJpg(file.string(), rgba, entry.width, entry.height)
                                   : writePng(file.string(), rgba, entry.width, entry.height);
}

}  // namespace

// Exits with 2 for wrong usage, 1 when anything failed and 0 when every entry was written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: assetgen MANIFEST OUTDIR\n");
        return 2;
    }
    const std::string manifestFile = argv[1];
    const fs::path root = argv[2];
    std::ifstream in(manifestFile);
    if (!in) {
        std::fprintf(stderr, "assetgen: cannot read %s\n", manifestFile.c_str());
        return 1;
    }
    const Manifest manifest = parseManifest(in);
    if (!manifest.errors.empty()) {
        // Nothing is written from a manifest with bad lines.
        for (const std::string& e : manifest.errors)
            std::fprintf(stderr, "%s:%s\n", manifestFile.c_str(), e.c_str());
        return 1;
    }

    std::error_code ec;
    // Folders are made here on one thread before the workers start, so that those only have to
    // write files. A folder that already exists is not an error.
    for (const Entry& entry : manifest.entries) {
        fs::create_directories((root / entry.path).parent_path(), ec);
        if (ec) {
            std::fprintf(stderr, "assetgen: cannot create the folder of %s: %s\n", entry.path.c_str(),
                         ec.message().c_str());
            return 1;
        }
    }

    // Loads the fonts once before the workers share them.
    std::vector<uint8_t> scratch;
    paintPicture(parseRecipe("word:A"), 8, 8, scratch);

    // One slot per entry: each worker writes only the slots of the indices it drew, so no lock is
    // needed. The vector must not change size while they run.
    std::vector<std::string> errors(manifest.entries.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to exactly one worker. Idle workers simply draw
        // the next one, so slow pictures don't hold up the rest.
        for (size_t i; (i = next++) < manifest.entries.size();)
            errors[i] = generate(manifest.entries[i], root / manifest.entries[i].path);
    };
    // hardware_concurrency may answer 0 when the count is unknown; the clamp then gives 1.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    // Counts from 1 because the main thread works too: 8 workers are 7 threads and this one.
    for (unsigned t = 1; t < workers; ++t) pool.emplace_back(work);
    work();
    // All workers must have ended before their messages are read below.
    for (std::thread& t : pool) t.join();

    // Failures are listed in manifest order, whichever worker finished first. One bad entry
    // doesn't stop the others from being written.
    int failed = 0;
    for (size_t i = 0; i < errors.size(); ++i) {
        if (errors[i].empty()) continue;
        const Entry& e = manifest.entries[i];
        std::fprintf(stderr, "%s:%d: %s: %s\n", manifestFile.c_str(), e.line, e.path.c_str(),
                     errors[i].c_str());
        ++failed;
    }
    if (failed) return 1;
    std::printf("assetgen: %zu files in %s\n", manifest.entries.size(), root.string().c_str());
    return 0;
}
