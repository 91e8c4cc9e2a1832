#include "engine/sdl/renderer.h"

#include <SDL.h>
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <numbers>
#include <string_view>
#include <thread>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/control.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/font.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/particle.h"
#include "engine/progress.h"
#include "engine/scale9.h"
#include "engine/scene.h"
#include "engine/sdl/blend.h"
#include "engine/sdl/decode_avx2.h"
#include "engine/sdl/text_raster.h"
#include "engine/sprite.h"
#include "engine/tableview.h"
#include "engine/textfield.h"

namespace eng::sdl {
namespace {

// Pictures and frames are kept as SDL's software blitters have fast paths
// for: a tinted or faded picture blended between two ARGB8888 surfaces has
// one, between two RGBA32 ones only SDL's generic per-pixel blit does.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// Text pictures not drawn for two seconds are freed: counters change every frame.
constexpr std::uint64_t kKeepTextFrames = 120;
// Scaled copies of pictures not drawn for a second are freed; together they
// hold at most this many bytes (a growing popup makes a new size every frame).
constexpr std::uint64_t kKeepStretchFrames = 60;
constexpr std::size_t kStretchBytes = 32u << 20;

// The colour and opacity a node draws with, as fractions.
struct Tint {
    float r = 1, g = 1, b = 1, a = 1;
};

Tint operator*(const Tint& t, const Node& node) {
    const Color3B& c = node.getColor();
    return {t.r * c.r / 255.0f, t.g * c.g / 255.0f, t.b * c.b / 255.0f, t.a * node.getOpacity() / 255.0f};
}

std::uint8_t channel(float f) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255));
}

SDL_Color toSdl(const Tint& t) {
    return {channel(t.r), channel(t.g), channel(t.b), channel(t.a)};
}

// How the draw treats a node, by its class: worked out with dynamic_cast
// once a class, not for each of a frame's hundreds of nodes.
struct NodeKind {
    enum class Self { Nothing, Particles, Progress, Sprite, Scale9, Atlas, Field, Label };
    Self self = Self::Nothing;
    // Nodes that draw nothing themselves hand their colour and opacity on, so
    // a fade or tint of a menu or a button reaches its pictures.
    bool cascades = false;
    bool scrolls = false;  // a scroll view: its container shows only through its view
};

const NodeKind& kindOf(const Node& node) {
    thread_local std::unordered_map<std::type_index, NodeKind> kinds;
    const std::type_index type(typeid(node));
    if (const auto it = kinds.find(type); it != kinds.end()) return it->second;
    using Self = NodeKind::Self;
    const Node* n = &node;
    NodeKind kind;
    if (dynamic_cast<const ParticleSystem*>(n)) {
        kind.self = Self::Particles;
    } else if (dynamic_cast<const ProgressTimer*>(n)) {
        kind.self = Self::Progress;
    } else if (dynamic_cast<const Sprite*>(n)) {
        kind.self = Self::Sprite;
    } else if (dynamic_cast<const Scale9Sprite*>(n)) {
        kind.self = Self::Scale9;
    } else if (dynamic_cast<const LabelAtlas*>(n)) {
        kind.self = Self::Atlas;
    } else if (dynamic_cast<const TextFieldTTF*>(n)) {
        kind.self = Self::Field;
    } else if (dynamic_cast<const LabelTTF*>(n)) {
        kind.self = Self::Label;
    }
    kind.cascades =
        dynamic_cast<const MenuItem*>(n) || dynamic_cast<const Menu*>(n) || dynamic_cast<const Control*>(n);
    kind.scrolls = dynamic_cast<const ScrollView*>(n) != nullptr;
    return kinds.emplace(type, kind).first->second;
}

AffineTransform translation(float x, float y) {
    return {1, 0, 0, 1, x, y};
}

// The orbit camera flattened to 2D: the node's plane as seen from the
// camera's direction, without perspective, turned about the node's anchor.
// At 90 degrees the node is edge on; past it the node shows mirrored.
bool orbitProjection(const Node& node, AffineTransform& out) {
    const Node::Orbit& orbit = node.getOrbit();
    if (orbit == Node::Orbit{}) return false;
    constexpr float kRad = std::numbers::pi_v<float> / 180;
    const float z = orbit.angleZ * kRad;
    const float x = orbit.angleX * kRad;
    const float a = std::sin(z) * std::cos(x);
    const float b = std::sin(z) * std::sin(x);
    const float c = std::cos(z);
    const float l = std::max(std::hypot(a, c), 1e-4f);
    const Vec2 anchor = node.getAnchorPointInPoints();
    out = translation(-anchor.x, -anchor.y)
              .then(AffineTransform{c / l, -a * b / l, 0, l, 0, 0})
              .then(translation(anchor.x, anchor.y));
    return true;
}

// Pixels of texture per node unit, so text is rasterised as sharp as it is shown.
float rasterScale(const AffineTransform& m) {
    const float s = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    return std::clamp(std::ceil(s * 4) / 4, 0.25f, 8.0f);
}

struct UV {
    float left, right, top, bottom;
};
constexpr UV kWholePicture{0, 1, 0, 1};

// Pixel memory from malloc or from the decoder, freed as it was allocated.
struct Release {
    void (*free)(std::uint8_t*) = [](std::uint8_t* p) { std::free(p); };
    void operator()(std::uint8_t* p) const { free(p); }
};
using PixelMemory = std::unique_ptr<std::uint8_t[], Release>;

PixelMemory allocatePixels(int width, int height) {
    return PixelMemory(static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(width) * height * 4)));
}

// A picture ready to draw: in the textures' format, its alpha looked at.
struct Decoded {
    int width = 0;
    int height = 0;
    PixelMemory pixels;   // kFormat
    bool opaque = false;  // every pixel has full alpha
    bool clear = false;   // no pixel has any
};

// Pixels the frame draws: a picture's, a text's, a picture scaled. Offscreen
// the frame copies them 1:1 itself and scales them as SDL does; SDL gets a
// texture of them the first time it draws them (turned, in triangles), and a
// window's renderer at once.
struct Image {
    Decoded decoded;
    SDL_Texture* texture = nullptr;  // made when SDL first needs it
    bool refused = false;            // SDL could not make the texture
    bool empty() const { return !decoded.pixels; }
};

struct Picture {
    std::string path;
    const Pixels* data = nullptr;  // the texture's own pixels, if it was given them
    bool read = false;             // decoded once; a broken file is not retried every frame
    Image image;                   // empty: the file could not be decoded
};

// RGBA bytes turned into kFormat where they lie (red and blue change
// places), the alpha looked at on the way.
Decoded prepare(PixelMemory rgba, int width, int height) {
    Decoded d{width, height, std::move(rgba)};
    if (!d.pixels) return d;
    std::uint32_t all = 0xff, any = 0;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    std::uint8_t* p = d.pixels.get();
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        std::swap(p[0], p[2]);
        all &= p[3];
        any |= p[3];
    }
    d.opaque = all == 0xff;
    // A popup's invisible backdrop, as large as the frame: every way SDL
    // blends leaves a pixel under zero alpha as it was.
    d.clear = any == 0;
    return d;
}

Decoded prepare(const Pixels& pixels) {
    PixelMemory copy = allocatePixels(pixels.width, pixels.height);
    if (copy && !pixels.rgba.empty()) std::memcpy(copy.get(), pixels.rgba.data(), pixels.rgba.size());
    return prepare(std::move(copy), pixels.width, pixels.height);
}

// Read and made ready off the drawing thread where it can be.
std::optional<Decoded> decode(const std::string& path) {
#ifdef SLOT_DECODE_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") &&
                             __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
    if (avx2) {
        int width = 0, height = 0;
        const char* failure = "";
        std::uint8_t* rgba =
            slot_decode_avx2(FileUtils::instance().fullPath(path).c_str(), &width, &height, &failure);
        if (!rgba) {
            warn("loadPixels: cannot decode %s: %s", path.c_str(), failure);
            return std::nullopt;
        }
        return prepare(PixelMemory(rgba, {slot_decode_avx2_free}), width, height);
    }
#endif
    std::optional<Pixels> pixels = loadPixels(path);
    if (!pixels) return std::nullopt;
    return prepare(*pixels);
}

struct CachedText {
    Image image;
    std::uint64_t used = 0;
};

// A part of a picture scaled to a whole-pixel size, as SDL's software
// renderer scales it for an upright copy.
struct StretchKey {
    const Image* source;
    int x, y, w, h;     // the part
    int width, height;  // the size it is drawn at
    bool operator==(const StretchKey&) const = default;
};

struct StretchKeyHash {
    std::size_t operator()(const StretchKey& k) const {
        std::size_t h = std::hash<const void*>()(k.source);
        for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ static_cast<std::size_t>(v);
        return h;
    }
};

struct Stretch {
    Image image;  // empty: seen once, not kept yet
    std::uint64_t used = 0;
};

// Where SDL's software renderer puts a copy: each of the target's numbers truncated.
SDL_Rect placed(const SDL_FRect& target) {
    return {static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
            static_cast<int>(target.h)};
}

bool inside(const SDL_Rect& r, const SDL_Rect& box) {
    return r.x >= box.x && r.y >= box.y && r.x + r.w <= box.x + box.w && r.y + r.h <= box.y + box.h;
}

// What a fade frame may spend uploading the incoming scene's pictures.
constexpr std::chrono::microseconds kUploadAheadPerFrame{1500};

// What a file was when it was read: a picture decoded long before its first
// draw is used only if the file is still that.
struct FileStamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = -1;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(FileUtils::instance().fullPath(path).c_str(), &st) != 0) return {};
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// The pack's pictures decoded ahead of their first draw hold at most this much.
constexpr std::size_t kAheadBytes = 64u << 20;

// Pictures decoded on worker threads ahead of their first draw: a scene's
// pictures while the fade before it runs, so the frame that first shows it
// finds them ready; and the rest of the asset pack, on threads that run only
// when a processor is idle (a popup's pictures are then ready when it opens).
// What no worker has started, or the pack's threads are on, a draw that
// needs it decodes itself: it waits only for the scenes' workers.
class Prefetch {
  public:
    ~Prefetch() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& worker : workers_) worker.join();
        for (std::thread& packer : packers_) packer.join();
    }

    // Decodes these files in the background; what an earlier request decoded
    // and no draw took is dropped, unless asked for again or from the pack.
    void request(const std::vector<std::string>& paths) {
        {
            std::lock_guard lock(mutex_);
            const std::unordered_set<std::string> asked(paths.begin(), paths.end());
            for (auto it = done_.begin(); it != done_.end();) {
                if (asked.count(it->first) || it->second.ofPack) {
                    ++it;
                    continue;
                }
                wanted_.erase(it->first);
                it = done_.erase(it);
            }
            add(paths);
        }
        wake_.notify_all();
    }

    // More files to decode, keeping what was asked for before.
    void also(const std::vector<std::string>& paths) {
        {
            std::lock_guard lock(mutex_);
            add(paths);
        }
        wake_.notify_all();
    }

    // The asset pack's files, decoded when nothing else runs and kept until drawn.
    void pack(const std::vector<std::string>& paths) {
        {
            std::lock_guard lock(mutex_);
            for (const std::string& path : paths) {
                if (wanted_.insert(path).second) later_.push_back(path);
            }
            start(packers_, threads(), true);
        }
        wake_.notify_all();
    }

    // The file's pixels if it was requested (waiting while a scene's worker
    // decodes it), nothing when it was not, not started yet, on the pack's
    // threads, or the file changed since: the caller decodes it.
    std::optional<std::optional<Decoded>> take(const std::string& path) {
        std::unique_lock lock(mutex_);
        if (!wanted_.count(path)) return std::nullopt;
        const auto running = running_.find(path);
        if (unqueue(queue_, path) || unqueue(later_, path) ||
            (running != running_.end() && running->second)) {
            wanted_.erase(path);
            return std::nullopt;
        }
        ready_.wait(lock, [&] { return done_.count(path) > 0; });
        Done done = std::move(done_.at(path));
        done_.erase(path);
        wanted_.erase(path);
        if (done.ofPack) packBytes_ -= bytesOf(done.pixels);
        lock.unlock();
        if (!(stampOf(path) == done.stamp)) return std::nullopt;
        return std::move(done.pixels);
    }

    // Decoded and waiting to be taken: taking it now does not wait.
    bool ready(const std::string& path) {
        std::lock_guard lock(mutex_);
        return done_.count(path) > 0;
    }

  private:
    static std::size_t threads() {
        return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    }

    struct Done {
        std::optional<Decoded> pixels;
        FileStamp stamp;      // of the file before it was read
        bool ofPack = false;  // decoded from the pack, not for a scene
    };

    static std::size_t bytesOf(const std::optional<Decoded>& d) {
        return d ? static_cast<std::size_t>(d->width) * d->height * 4 : 0;
    }

    static bool unqueue(std::deque<std::string>& queue, const std::string& path) {
        const auto it = std::find(queue.begin(), queue.end(), path);
        if (it == queue.end()) return false;
        queue.erase(it);
        return true;
    }

    void add(const std::vector<std::string>& paths) {
        for (const std::string& path : paths) {
            // A scene's picture goes before the pack's.
            if (wanted_.insert(path).second || unqueue(later_, path)) queue_.push_back(path);
        }
        // A scene shown without a fade needs its pictures at once, and a popup
        // its own: several workers decode them beside the draw, which decodes
        // what none has started.
        start(workers_, threads(), false);
    }

    void start(std::vector<std::thread>& threads, std::size_t count, bool ofPack) {
        while (threads.size() < count) threads.emplace_back([this, ofPack] { work(ofPack); });
    }

    void work(bool ofPack) {
        // The pack's threads give way to every other thread of the machine.
        if (ofPack) {
            const sched_param idle{};
            pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
        }
        std::deque<std::string>& from = ofPack ? later_ : queue_;
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [&] { return stop_ || !from.empty(); });
            if (stop_) return;
            if (ofPack && packBytes_ >= kAheadBytes) {
                for (const std::string& path : later_) wanted_.erase(path);
                later_.clear();
                continue;
            }
            const std::string path = std::move(from.front());
            from.pop_front();
            running_.emplace(path, ofPack);
            lock.unlock();
            const FileStamp stamp = stampOf(path);
            std::optional<Decoded> pixels = decode(path);
            lock.lock();
            running_.erase(path);
            // A draw that found the pack's thread on it decoded it itself;
            // asked for again since, a scene's worker has it.
            if (ofPack && (!wanted_.count(path) || std::count(queue_.begin(), queue_.end(), path))) continue;
            if (ofPack) packBytes_ += bytesOf(pixels);
            done_.insert_or_assign(path, Done{std::move(pixels), stamp, ofPack});
            ready_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, ready_;
    std::deque<std::string> queue_;                  // a scene's, not started
    std::deque<std::string> later_;                  // the pack's, not started
    std::unordered_map<std::string, bool> running_;  // being decoded: by the pack's threads?
    std::unordered_set<std::string> wanted_;         // asked for and not taken
    std::unordered_map<std::string, Done> done_;     // decoded, not taken
    std::size_t packBytes_ = 0;                      // what the pack's pictures in done_ hold
    bool stop_ = false;
    std::vector<std::thread> workers_, packers_;
};

}  // namespace

struct Renderer::Impl {
    SDL_Renderer* sdl = nullptr;
    SDL_Surface* surface = nullptr;  // the offscreen target, owned with `sdl`
    int width = 0;
    int height = 0;
    TextRaster raster{Font::file()};
    std::unordered_map<const Texture*, Picture> pictures;
    std::unordered_map<std::string, CachedText> texts;
    std::unordered_map<StretchKey, Stretch, StretchKeyHash> stretches;
    std::size_t stretchBytes = 0;
    Image scratch;  // a part scaled for one copy (a popup growing: a new size each frame)
    std::size_t scratchBytes = 0;
    // SDL's software renderer drawing 1:1 into its target: the shortcuts that
    // take SDL's own steps (kept scaled copies, the plain veil, the late clear) apply.
    bool software = false;
    // The frame's clear waits for its first draw, which may cover it all.
    bool clearPending = false;
    Image dot;
    Image plain;  // one colour, for blended rectangles
    std::optional<SDL_Color> plainColor;
    std::uint64_t frame = 0;
    std::vector<SDL_Rect> clips;

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* batchTexture = nullptr;

    Prefetch prefetch;
    const Scene* prefetched = nullptr;  // the last scene whose pictures were asked for
    std::uint64_t prefetchedAdded = 0;  // Node::childrenAdded() then

    ~Impl();
    void begin();
    void end();
    void flush();
    void clearNow();
    SDL_Texture* upload(const Decoded& picture);
    Image image(Decoded decoded);
    SDL_Texture* textureFor(Image& image);
    void forget(Image& image);
    void dropStretch(const StretchKey& key, Stretch& stretch);
    bool scale(const Image& from, const SDL_Rect& part, int width, int height, Image& into);
    Image* stretched(Image& source, const SDL_Rect& part, const SDL_FRect& target);
    Picture& picture(const Texture* texture);
    Image* textImage(const TextBlock& block);
    Image& dotImage();
    bool fillPlain(const Rect& rect, SDL_Color color);
    // `image` nullptr: a rectangle of the colour.
    void quad(Image* image, const AffineTransform& m, const Rect& rect, const UV& uv, SDL_Color color);
    bool copy(Image& image, const AffineTransform& m, const Rect& rect, const UV& uv, SDL_Color color);
    void settleClear(bool cover, const SDL_FRect& target);
    // SDL_RenderCopyF draws nothing of a target wholly off the frame.
    bool onFrame(const SDL_FRect& target) const {
        const SDL_FRect shown{0, 0, static_cast<float>(width), static_cast<float>(height)};
        return SDL_HasIntersectionF(&target, &shown);
    }
    bool ownCopy(const Image& image, const SDL_Rect& source, const SDL_FRect& target, SDL_Color color,
                 bool cover);
    bool pushClip(const AffineTransform& m, const Size& size);
    bool pushClip(const AffineTransform& m, const Rect& rect);
    void popClip();

    // The pictures of a scene not decoded yet start decoding in the background:
    // the scene coming in through a fade or one shown at once, and again when
    // nodes were added (a popup opening: its pictures decode side by side).
    void prefetchScene(Scene* scene);
    // Uploads the tree's pictures the worker has decoded, until `until`: the
    // frames before the tree is first shown share the work of its first frame.
    void uploadAhead(Node* root, std::chrono::steady_clock::time_point until);
    void drawNode(Node* node, const AffineTransform& parent, const Tint& inherited);
    void drawSelf(Node* node, const NodeKind& kind, const AffineTransform& m, const Tint& tint);
    void drawPictureRegion(const Texture* texture, const Rect& textureRect, const Size& content,
                           const Rect& region, bool flipX, bool flipY, const AffineTransform& m,
                           SDL_Color color);
    void drawScale9(const Scale9Sprite& s, const AffineTransform& m, SDL_Color color);
    void drawAtlas(const LabelAtlas& label, const AffineTransform& m, SDL_Color color);
    void drawLabel(const LabelTTF& label, const AffineTransform& m, SDL_Color color);
    void drawParticles(const ParticleSystem& system, const AffineTransform& m, const Tint& tint);
};

Renderer::Impl::~Impl() {
    for (auto& [key, s] : stretches) {
        if (s.image.texture) SDL_DestroyTexture(s.image.texture);
    }
    for (auto& [key, p] : pictures) {
        if (p.image.texture) SDL_DestroyTexture(p.image.texture);
    }
    for (auto& [key, t] : texts) {
        if (t.image.texture) SDL_DestroyTexture(t.image.texture);
    }
    for (Image* image : {&dot, &plain}) {
        if (image->texture) SDL_DestroyTexture(image->texture);
    }
    if (surface) {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
}

void Renderer::Impl::begin() {
    ++frame;
    clips.clear();
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_RendererInfo info{};
    float sx = 0, sy = 0;
    SDL_Rect viewport{};
    SDL_RenderGetScale(sdl, &sx, &sy);
    SDL_RenderGetViewport(sdl, &viewport);
    software = SDL_GetRendererInfo(sdl, &info) == 0 && std::string_view(info.name) == "software" && sx == 1 &&
               sy == 1 && viewport.x == 0 && viewport.y == 0;
    clearPending = true;
    // In software a background covering the frame makes the clear needless;
    // elsewhere the clear is cheap and drivers expect it.
    if (!software) clearNow();
}

void Renderer::Impl::clearNow() {
    if (!clearPending) return;
    clearPending = false;
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
}

void Renderer::Impl::end() {
    flush();
    clearNow();
    // Queued commands run now, so a frame's cost is paid in the frame.
    SDL_RenderFlush(sdl);
    for (auto it = texts.begin(); it != texts.end();) {
        if (it->second.used + kKeepTextFrames < frame) {
            forget(it->second.image);
            it = texts.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = stretches.begin(); it != stretches.end();) {
        if (it->second.used + kKeepStretchFrames < frame) {
            dropStretch(it->first, it->second);
            it = stretches.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::Impl::dropStretch(const StretchKey& key, Stretch& stretch) {
    if (!stretch.image.empty()) stretchBytes -= static_cast<std::size_t>(key.width) * key.height * 4;
    if (stretch.image.texture) SDL_DestroyTexture(stretch.image.texture);
}

// An image about to go, and its scaled copies with it: another may come to
// the same address.
void Renderer::Impl::forget(Image& image) {
    for (auto it = stretches.begin(); it != stretches.end();) {
        if (it->first.source != &image) {
            ++it;
            continue;
        }
        dropStretch(it->first, it->second);
        it = stretches.erase(it);
    }
    if (image.texture) SDL_DestroyTexture(std::exchange(image.texture, nullptr));
}

// A part of the picture scaled into `into` as SDL's software renderer scales
// it (its linear stretch, which both its scaled blits come down to).
bool Renderer::Impl::scale(const Image& from, const SDL_Rect& part, int w, int h, Image& into) {
    const std::size_t bytes = static_cast<std::size_t>(w) * h * 4;
    const bool reused = &into == &scratch;
    if (!reused || scratchBytes < bytes) {
        into.decoded.pixels = allocatePixels(w, h);
        if (reused) scratchBytes = into.decoded.pixels ? bytes : 0;
    }
    if (!into.decoded.pixels) return false;
    const Decoded& d = from.decoded;
    SDL_Surface* src =
        SDL_CreateRGBSurfaceWithFormatFrom(d.pixels.get(), d.width, d.height, 32, d.width * 4, kFormat);
    SDL_Surface* dst =
        SDL_CreateRGBSurfaceWithFormatFrom(into.decoded.pixels.get(), w, h, 32, w * 4, kFormat);
    const bool ok = src && dst && SDL_SoftStretchLinear(src, &part, dst, nullptr) == 0;
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
    into.decoded.width = w;
    into.decoded.height = h;
    into.decoded.opaque = d.opaque;
    return ok;
}

// SDL's software renderer scales a part of a picture for every upright copy
// whose size differs from the part's: a temporary picture, scaled into, then
// blended. The part is scaled here the same way and then copied 1:1: the same
// pixels, since the scaled pixels do not depend on where they land. A part
// drawn at the same size in two frames is kept scaled. Only where SDL would
// not cut the scaling short: inside the clip, or reaching past the target's
// edge (then SDL scales the whole part too).
Image* Renderer::Impl::stretched(Image& source, const SDL_Rect& sourceRect, const SDL_FRect& target) {
    if (!software || source.empty()) return nullptr;
    SDL_Rect part;
    const SDL_Rect whole{0, 0, source.decoded.width, source.decoded.height};
    if (!SDL_IntersectRect(&sourceRect, &whole, &part)) return nullptr;
    const SDL_Rect to = placed(target);
    if (to.w <= 0 || to.h <= 0 || (to.w == part.w && to.h == part.h)) return nullptr;
    const SDL_Rect bounds{0, 0, width, height};
    if (!onFrame(target)) return nullptr;
    SDL_Rect clip = bounds;
    if (!clips.empty() && !SDL_IntersectRect(&clips.back(), &bounds, &clip)) return nullptr;
    if (inside(to, bounds) && !inside(to, clip)) return nullptr;

    auto [it, fresh] = stretches.try_emplace(StretchKey{&source, part.x, part.y, part.w, part.h, to.w, to.h});
    Stretch& s = it->second;
    s.used = frame;
    if (!s.image.empty()) return &s.image;
    const std::size_t bytes = static_cast<std::size_t>(to.w) * to.h * 4;
    if (!fresh && stretchBytes + bytes <= kStretchBytes) {
        if (!scale(source, part, to.w, to.h, s.image)) {
            s.image = Image{};
            return nullptr;
        }
        stretchBytes += bytes;
        return &s.image;
    }
    // Seen once: scaled for this copy alone, where the frame copies it itself.
    if (!surface || !scale(source, part, to.w, to.h, scratch)) return nullptr;
    return &scratch;
}

void Renderer::Impl::flush() {
    if (!vertices.empty()) {
        clearNow();
        SDL_RenderGeometry(sdl, batchTexture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    }
    vertices.clear();
    indices.clear();
}

SDL_Texture* Renderer::Impl::upload(const Decoded& picture) {
    if (picture.width <= 0 || picture.height <= 0) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(sdl, kFormat, SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
    if (!texture) {
        warn("sdl: cannot make a %dx%d texture: %s", picture.width, picture.height, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, picture.pixels.get(), picture.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

Image Renderer::Impl::image(Decoded decoded) {
    Image made{std::move(decoded)};
    // A window's renderer draws every picture itself.
    if (!surface) textureFor(made);
    return made;
}

SDL_Texture* Renderer::Impl::textureFor(Image& image) {
    if (!image.texture && !image.refused && image.decoded.pixels) {
        image.texture = upload(image.decoded);
        image.refused = !image.texture;
    }
    return image.texture;
}

Picture& Renderer::Impl::picture(const Texture* texture) {
    Picture& p = pictures[texture];
    // A freed texture's address may come back for another picture.
    if (p.path != texture->path || p.data != texture->data.get() || !p.read) {
        forget(p.image);
        p = Picture{texture->path, texture->data.get(), true, {}};
        std::optional<Decoded> decoded;
        if (texture->data) {
            // Its pixels, never its file: the file may have changed since they were checked.
            decoded = prepare(*texture->data);
        } else if (auto ahead = prefetch.take(texture->path)) {
            decoded = std::move(*ahead);
        } else {
            decoded = decode(texture->path);
        }
        if (decoded) p.image = image(std::move(*decoded));
    }
    return p;
}

Image* Renderer::Impl::textImage(const TextBlock& block) {
    // The numbers' own bytes: every label looks its text up every frame.
    std::string key;
    const auto put = [&key](const auto& value) {
        key.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    put(block.pixelSize);
    put(block.lineHeight);
    put(block.width);
    put(block.height);
    put(block.hAlignment);
    put(block.vAlignment);
    for (const std::string& line : block.lines) {
        key += '\n';
        key += line;
    }
    auto it = texts.find(key);
    if (it == texts.end()) {
        Image made = image(prepare(raster.render(block)));
        if (made.empty()) return nullptr;
        it = texts.emplace(std::move(key), CachedText{std::move(made)}).first;
    }
    it->second.used = frame;
    return &it->second.image;
}

// A soft round spot for particles that have no picture of their own.
Image& Renderer::Impl::dotImage() {
    if (!dot.empty()) return dot;
    constexpr int kSize = 32;
    Pixels pixels{kSize, kSize, std::vector<std::uint8_t>(kSize * kSize * 4, 255)};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(x + 0.5f - kSize / 2.0f, y + 0.5f - kSize / 2.0f) / (kSize / 2.0f);
            pixels.rgba[(y * kSize + x) * 4 + 3] = channel(1 - d * d);
        }
    }
    dot = image(prepare(pixels));
    return dot;
}

// A rectangle of one colour blended over the frame (a fade's veil). SDL's
// software renderer draws it as two triangles, each filled into a temporary
// picture the size of the whole rectangle and then blended. Copying a picture
// of that colour 1:1 blends every pixel the same way, once, without the
// temporary pictures. Only for whole-pixel rectangles: where SDL would round
// the triangles' edges, they draw.
bool Renderer::Impl::fillPlain(const Rect& rect, SDL_Color color) {
    if (!software) return false;
    const float top = static_cast<float>(height) - rect.getMaxY();
    const SDL_FRect target{rect.getMinX(), top, rect.size.width, rect.size.height};
    auto whole = [](float v) { return v == std::floor(v); };
    if (!whole(target.x) || !whole(target.y) || !whole(target.w) || !whole(target.h) || target.w <= 0 ||
        target.h <= 0 || target.w > static_cast<float>(width) || target.h > static_cast<float>(height))
        return false;
    if (!plainColor || color.r != plainColor->r || color.g != plainColor->g || color.b != plainColor->b ||
        color.a != plainColor->a) {
        // Kept whole, though SDL holds a copy: the next fade frame has another colour.
        Decoded& d = plain.decoded;
        d.width = width;
        d.height = height;
        if (!d.pixels) d.pixels = allocatePixels(width, height);
        if (!d.pixels) return false;
        const std::uint32_t value = (std::uint32_t{color.a} << 24) | (std::uint32_t{color.r} << 16) |
                                    (std::uint32_t{color.g} << 8) | color.b;
        auto* first = reinterpret_cast<std::uint32_t*>(d.pixels.get());
        std::fill(first, first + static_cast<std::size_t>(width) * height, value);
        if (plain.texture) SDL_UpdateTexture(plain.texture, nullptr, d.pixels.get(), width * 4);
        plainColor = color;
    }
    flush();
    const SDL_Rect part{0, 0, static_cast<int>(target.w), static_cast<int>(target.h)};
    constexpr SDL_Color kAsItIs{255, 255, 255, 255};
    settleClear(false, target);
    if (ownCopy(plain, part, target, kAsItIs, false)) return true;
    SDL_Texture* texture = textureFor(plain);
    if (!texture) return false;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(sdl, texture, &part, &target);
    return true;
}

// Before a copy: a cover over the whole frame, unclipped, writes every pixel
// the clear would; otherwise the clear goes first.
void Renderer::Impl::settleClear(bool cover, const SDL_FRect& target) {
    const SDL_Rect to = placed(target);
    if (cover && clips.empty() && to.x <= 0 && to.y <= 0 && to.x + to.w >= width && to.y + to.h >= height) {
        clearPending = false;
    }
    clearNow();
}

namespace {

// One axis of a 1:1 copy cut to the clip as SDL_BlitSurface cuts it: where
// it lands, where it reads from, how far it goes.
void cutToClip(int& at, int& from, int& length, int clipAt, int clipLength) {
    if (const int before = clipAt - at; before > 0) {
        length -= before;
        at += before;
        from += before;
    }
    if (const int after = at + length - clipAt - clipLength; after > 0) length -= after;
}

}  // namespace

// An upright copy SDL's software renderer would make 1:1 into the offscreen
// frame, made here from the decoded pixels: placed and clipped as SDL places
// and clips it, mixed as its blitters mix (blend.h). False where SDL would
// scale the picture or the frame is not ours to write.
bool Renderer::Impl::ownCopy(const Image& image, const SDL_Rect& source, const SDL_FRect& target,
                             SDL_Color color, bool cover) {
    const Decoded& d = image.decoded;
    if (!surface || !software || !d.pixels) return false;
    // SDL_RenderCopyF: the part inside the picture, the target somewhere on the frame.
    SDL_Rect part;
    const SDL_Rect whole{0, 0, d.width, d.height};
    if (!SDL_IntersectRect(&source, &whole, &part)) return true;
    if (!onFrame(target)) return true;
    // The software renderer blits 1:1 when the sizes agree.
    SDL_Rect to = placed(target);
    if (to.w != part.w || to.h != part.h) return false;
    // SDL_BlitSurface: cut to the clip rectangle, itself inside the frame.
    SDL_Rect clip{0, 0, width, height};
    if (!clips.empty() && !SDL_IntersectRect(&clips.back(), &clip, &clip)) return true;
    cutToClip(to.x, part.x, part.w, clip.x, clip.w);
    cutToClip(to.y, part.y, part.h, clip.y, clip.h);
    if (part.w <= 0 || part.h <= 0) return true;
    // What SDL was asked to draw before lies under this.
    SDL_RenderFlush(sdl);
    Blit b;
    b.source = reinterpret_cast<const std::uint32_t*>(d.pixels.get()) + part.y * d.width + part.x;
    b.sourcePitch = d.width;
    b.targetPitch = surface->pitch / 4;
    b.target = static_cast<std::uint32_t*>(surface->pixels) + to.y * b.targetPitch + to.x;
    b.width = part.w;
    b.height = part.h;
    b.r = color.r;
    b.g = color.g;
    b.b = color.b;
    b.a = color.a;
    b.blend = !cover;
    blit(b);
    return true;
}

// A scale, turn and mirror of a whole picture goes to SDL as a copy, which
// maps texels exactly; skews and tilted orbits need triangles.
bool Renderer::Impl::copy(Image& image, const AffineTransform& m, const Rect& rect, const UV& uv,
                          SDL_Color color) {
    float a = m.a, b = m.b;
    const float c = m.c, d = m.d;
    if (std::abs(a * c + b * d) > 1e-4f * (std::abs(a * d) + std::abs(b * c) + 1e-6f)) return false;
    const int tw = image.decoded.width, th = image.decoded.height;
    int flip = SDL_FLIP_NONE;
    if (uv.left > uv.right) flip ^= SDL_FLIP_HORIZONTAL;
    if (uv.top > uv.bottom) flip ^= SDL_FLIP_VERTICAL;
    // A mirroring map is a turn of the picture mirrored left to right.
    if (a * d - b * c < 0) {
        a = -a;
        b = -b;
        flip ^= SDL_FLIP_HORIZONTAL;
    }
    const float left = std::min(uv.left, uv.right) * static_cast<float>(tw);
    const float top = std::min(uv.top, uv.bottom) * static_cast<float>(th);
    const SDL_Rect source{
        static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
        static_cast<int>(std::lround(std::abs(uv.right - uv.left) * static_cast<float>(tw))),
        static_cast<int>(std::lround(std::abs(uv.bottom - uv.top) * static_cast<float>(th)))};
    if (source.w <= 0 || source.h <= 0) return true;
    const float w = rect.size.width * std::hypot(a, b);
    const float h = rect.size.height * std::hypot(c, d);
    const Vec2 centre = m.apply(Vec2(rect.getMidX(), rect.getMidY()));
    const SDL_FRect target{centre.x - w / 2, static_cast<float>(height) - centre.y - h / 2, w, h};
    // The picture's x axis on screen (y down), clockwise degrees as SDL turns.
    const double angle = std::atan2(-b, a) * 180 / std::numbers::pi;
    flush();
    const bool upright = angle == 0 && flip == SDL_FLIP_NONE;
    // An opaque picture upright at full opacity covers what is under it:
    // blending would give the same pixels at several times the cost.
    const bool cover = image.decoded.opaque && color.a == 255 && upright;
    settleClear(cover, target);
    Image* drawn = &image;
    SDL_Rect from = source;
    if (Image* scaled = upright ? stretched(image, source, target) : nullptr) {
        drawn = scaled;
        from = {0, 0, static_cast<int>(target.w), static_cast<int>(target.h)};
    }
    if (upright && ownCopy(*drawn, from, target, color, cover)) return true;
    // The scratch part is for the frame's own copy alone; SDL scales the picture itself.
    if (drawn == &scratch) {
        drawn = &image;
        from = source;
    }
    SDL_Texture* texture = textureFor(*drawn);
    if (!texture) return true;
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_SetTextureBlendMode(texture, cover ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(sdl, texture, &from, &target, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
}

void Renderer::Impl::quad(Image* image, const AffineTransform& m, const Rect& rect, const UV& uv,
                          SDL_Color color) {
    if (image && copy(*image, m, rect, uv, color)) return;
    SDL_Texture* texture = image ? textureFor(*image) : nullptr;
    if (image && !texture) return;
    if (texture != batchTexture) {
        flush();
        batchTexture = texture;
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    const Vec2 corners[4] = {{rect.getMinX(), rect.getMinY()},
                             {rect.getMaxX(), rect.getMinY()},
                             {rect.getMaxX(), rect.getMaxY()},
                             {rect.getMinX(), rect.getMaxY()}};
    const float u[4] = {uv.left, uv.right, uv.right, uv.left};
    const float v[4] = {uv.bottom, uv.bottom, uv.top, uv.top};
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = m.apply(corners[i]);
        // Nodes have y up; SDL has y down.
        vertices.push_back({{p.x, static_cast<float>(height) - p.y}, color, {u[i], v[i]}});
    }
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

bool Renderer::Impl::pushClip(const AffineTransform& m, const Size& size) {
    return pushClip(m, Rect(Vec2(), size));
}

bool Renderer::Impl::pushClip(const AffineTransform& m, const Rect& rect) {
    const Rect box = m.apply(rect);
    SDL_Rect clip{static_cast<int>(std::floor(box.getMinX())),
                  static_cast<int>(std::floor(static_cast<float>(height) - box.getMaxY())),
                  static_cast<int>(std::ceil(box.size.width)), static_cast<int>(std::ceil(box.size.height))};
    if (!clips.empty() && !SDL_IntersectRect(&clips.back(), &clip, &clip)) return false;
    if (clip.w <= 0 || clip.h <= 0) return false;
    flush();
    clips.push_back(clip);
    SDL_RenderSetClipRect(sdl, &clips.back());
    return true;
}

void Renderer::Impl::popClip() {
    flush();
    clips.pop_back();
    SDL_RenderSetClipRect(sdl, clips.empty() ? nullptr : &clips.back());
}

namespace {

// The pictures a node draws from, as drawSelf reads them.
const Texture* textureOf(Node* node) {
    using Self = NodeKind::Self;
    switch (kindOf(*node).self) {
        case Self::Particles:
            return static_cast<ParticleSystem*>(node)->getTexture();
        case Self::Progress: {
            const Sprite* sprite = static_cast<ProgressTimer*>(node)->getSprite();
            return sprite ? sprite->getTexture() : nullptr;
        }
        case Self::Sprite:
            return static_cast<Sprite*>(node)->getTexture();
        case Self::Scale9:
            return static_cast<Scale9Sprite*>(node)->getTexture();
        case Self::Atlas:
            return static_cast<LabelAtlas*>(node)->getTexture();
        default:
            return nullptr;
    }
}

void collectPictures(Node* node, std::vector<const Texture*>& out) {
    if (const Texture* texture = textureOf(node)) out.push_back(texture);
    for (Node* child : node->getChildren()) collectPictures(child, out);
}

}  // namespace

void Renderer::Impl::prefetchScene(Scene* scene) {
    const std::uint64_t added = Node::childrenAdded();
    if (!scene || (scene == prefetched && added == prefetchedAdded)) return;
    const bool fresh = scene != prefetched;
    prefetched = scene;
    prefetchedAdded = added;
    std::vector<const Texture*> textures;
    collectPictures(scene, textures);
    std::vector<std::string> paths;
    for (const Texture* texture : textures) {
        if (texture->data) continue;  // its pixels are in memory, not in a file
        const auto it = pictures.find(texture);
        if (it == pictures.end() || it->second.path != texture->path) paths.push_back(texture->path);
    }
    if (paths.empty()) return;
    // A new scene's pictures replace what an earlier one left undrawn; a
    // scene that grew (a popup opening) adds its new ones.
    if (fresh) {
        prefetch.request(paths);
    } else {
        prefetch.also(paths);
    }
}

void Renderer::Impl::uploadAhead(Node* root, std::chrono::steady_clock::time_point until) {
    std::vector<const Texture*> textures;
    collectPictures(root, textures);
    for (const Texture* texture : textures) {
        const auto it = pictures.find(texture);
        if (it != pictures.end() && it->second.path == texture->path && it->second.read) continue;
        if (!prefetch.ready(texture->path)) continue;
        picture(texture);
        if (std::chrono::steady_clock::now() >= until) return;
    }
}

void Renderer::Impl::drawNode(Node* node, const AffineTransform& parent, const Tint& inherited) {
    if (!node->isVisible()) return;
    AffineTransform local = node->nodeToParentTransform();
    AffineTransform orbit;
    if (orbitProjection(*node, orbit)) local = orbit.then(local);
    const AffineTransform world = local.then(parent);
    const Tint tint = inherited * *node;
    const NodeKind& kind = kindOf(*node);
    const Tint passed = kind.cascades ? tint : Tint{};

    // A scroll view shows its container only through its view.
    auto* scroll = kind.scrolls ? static_cast<ScrollView*>(node) : nullptr;
    if (scroll && !pushClip(world, scroll->getViewSize())) return;
    // A node with a clip rectangle shows its children only inside it.
    const Rect& clip = node->getClipRect();
    const bool clipped = clip.size.width > 0 && clip.size.height > 0;
    if (clipped && !pushClip(world, clip)) {
        if (scroll) popClip();
        return;
    }
    RefPtr<Node> keep(node);
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) drawNode(children[i], world, passed);
    drawSelf(node, kind, world, tint);
    for (; i < children.size(); ++i) drawNode(children[i], world, passed);
    if (clipped) popClip();
    if (scroll) popClip();
}

void Renderer::Impl::drawSelf(Node* node, const NodeKind& kind, const AffineTransform& m, const Tint& tint) {
    using Self = NodeKind::Self;
    switch (kind.self) {
        case Self::Nothing:
            break;
        case Self::Particles:
            drawParticles(*static_cast<ParticleSystem*>(node), m, tint);
            break;
        case Self::Progress: {
            auto* timer = static_cast<ProgressTimer*>(node);
            Sprite* sprite = timer->getSprite();
            const Rect bar = timer->barRect();
            if (sprite && sprite->getTexture() && bar.size.width > 0 && bar.size.height > 0) {
                drawPictureRegion(sprite->getTexture(), sprite->getTextureRect(), timer->getContentSize(),
                                  bar, sprite->isFlipX(), sprite->isFlipY(), m, toSdl(tint * *sprite));
            }
            break;
        }
        case Self::Sprite: {
            auto* sprite = static_cast<Sprite*>(node);
            if (sprite->getTexture()) {
                drawPictureRegion(sprite->getTexture(), sprite->getTextureRect(), sprite->getContentSize(),
                                  Rect(Vec2(), sprite->getContentSize()), sprite->isFlipX(),
                                  sprite->isFlipY(), m, toSdl(tint));
            }
            break;
        }
        case Self::Scale9:
            drawScale9(*static_cast<Scale9Sprite*>(node), m, toSdl(tint));
            break;
        case Self::Atlas:
            drawAtlas(*static_cast<LabelAtlas*>(node), m, toSdl(tint));
            break;
        case Self::Field:
            // An empty field shows its placeholder in the placeholder's colour.
            if (auto* field = static_cast<TextFieldTTF*>(node); field->getString().empty()) {
                const Color3B& c = field->getColorSpaceHolder();
                drawLabel(*field, m, toSdl({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, tint.a}));
                break;
            }
            [[fallthrough]];
        case Self::Label:
            drawLabel(*static_cast<LabelTTF*>(node), m, toSdl(tint));
            break;
    }
}

// Node point (x, y) of a node of size `content` shows picture point
// (rx + x / w * rw, ry + (1 - y / h) * rh): pictures have rows top down.
void Renderer::Impl::drawPictureRegion(const Texture* texture, const Rect& textureRect, const Size& content,
                                       const Rect& region, bool flipX, bool flipY, const AffineTransform& m,
                                       SDL_Color color) {
    Picture& p = picture(texture);
    const Decoded& d = p.image.decoded;
    if (p.image.empty() || d.clear || content.width <= 0 || content.height <= 0) return;
    auto u = [&](float x) {
        float f = x / content.width;
        if (flipX) f = 1 - f;
        return (textureRect.origin.x + f * textureRect.size.width) / static_cast<float>(d.width);
    };
    auto v = [&](float y) {
        float f = 1 - y / content.height;
        if (flipY) f = 1 - f;
        return (textureRect.origin.y + f * textureRect.size.height) / static_cast<float>(d.height);
    };
    quad(&p.image, m, region,
         {u(region.getMinX()), u(region.getMaxX()), v(region.getMaxY()), v(region.getMinY())}, color);
}

// Corners keep their size, edges stretch one way, the middle both; a box
// smaller than its corners shrinks them alike.
void Renderer::Impl::drawScale9(const Scale9Sprite& s, const AffineTransform& m, SDL_Color color) {
    if (!s.getTexture()) return;
    Picture& p = picture(s.getTexture());
    const Decoded& d = p.image.decoded;
    const Rect& rect = s.getTextureRect();
    const Size& size = s.getContentSize();
    if (p.image.empty() || d.clear || size.width <= 0 || size.height <= 0 || rect.size.width <= 0 ||
        rect.size.height <= 0)
        return;
    Rect inset = s.getCapInsets();
    if (inset.size.width <= 0 || inset.size.height <= 0) {
        inset = {rect.size.width / 3, rect.size.height / 3, rect.size.width / 3, rect.size.height / 3};
    }
    const float left = std::clamp(inset.origin.x, 0.0f, rect.size.width);
    const float right = std::clamp(rect.size.width - inset.getMaxX(), 0.0f, rect.size.width - left);
    const float top = std::clamp(inset.origin.y, 0.0f, rect.size.height);
    const float bottom = std::clamp(rect.size.height - inset.getMaxY(), 0.0f, rect.size.height - top);
    const float kx = left + right > size.width ? size.width / (left + right) : 1;
    const float ky = top + bottom > size.height ? size.height / (top + bottom) : 1;
    const float xs[4] = {0, left * kx, size.width - right * kx, size.width};
    const float ys[4] = {0, bottom * ky, size.height - top * ky, size.height};  // y up
    const float pw = static_cast<float>(d.width), ph = static_cast<float>(d.height);
    const float us[4] = {rect.origin.x / pw, (rect.origin.x + left) / pw, (rect.getMaxX() - right) / pw,
                         rect.getMaxX() / pw};
    const float vs[4] = {rect.getMaxY() / ph, (rect.getMaxY() - bottom) / ph, (rect.origin.y + top) / ph,
                         rect.origin.y / ph};  // the picture row of each ys
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            quad(&p.image, m, Rect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]),
                 {us[i], us[i + 1], vs[j + 1], vs[j]}, color);
        }
    }
}

// The label is as wide as its characters: each is one cell of the strip,
// cells read row by row.
void Renderer::Impl::drawAtlas(const LabelAtlas& label, const AffineTransform& m, SDL_Color color) {
    const std::string& text = label.getString();
    if (text.empty() || !label.getTexture()) return;
    Picture& p = picture(label.getTexture());
    const Decoded& d = p.image.decoded;
    const Size& size = label.getContentSize();
    const float itemWidth = size.width / static_cast<float>(text.size());
    const float itemHeight = size.height;
    if (p.image.empty() || d.clear || itemWidth <= 0 || itemHeight <= 0) return;
    const int columns = std::max(1, static_cast<int>(static_cast<float>(d.width) / itemWidth));
    const float pw = static_cast<float>(d.width), ph = static_cast<float>(d.height);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int cell = label.cellIndex(i);
        if (cell < 0) continue;
        const int row = cell / columns;
        const float x = static_cast<float>(cell % columns) * itemWidth;
        const float y = static_cast<float>(row) * itemHeight;
        quad(&p.image, m, Rect(static_cast<float>(i) * itemWidth, 0, itemWidth, itemHeight),
             {x / pw, (x + itemWidth) / pw, y / ph, (y + itemHeight) / ph}, color);
    }
}

void Renderer::Impl::drawLabel(const LabelTTF& label, const AffineTransform& m, SDL_Color color) {
    const Size& size = label.getContentSize();
    if (label.lines().empty() || size.width <= 0 || size.height <= 0) return;
    const float scale = rasterScale(m);
    Font& font = Font::instance();
    TextBlock block;
    block.lines = label.lines();
    block.pixelSize = label.getFontSize() * scale;
    block.lineHeight = font.lineHeight(label.getFontSize()) * scale;
    for (const std::string& line : block.lines)
        block.lineWidths.push_back(font.lineWidth(line, label.getFontSize()) * scale);
    block.width = static_cast<int>(std::ceil(size.width * scale));
    block.height = static_cast<int>(std::ceil(size.height * scale));
    block.hAlignment = label.getHorizontalAlignment();
    block.vAlignment = label.getVerticalAlignment();
    Image* text = textImage(block);
    if (!text) return;
    // The whole picture, one texel a pixel, on whole pixels when upright:
    // a copy that is a fraction off drops or doubles columns of thin strokes.
    AffineTransform placed = m;
    if (placed.b == 0 && placed.c == 0) {
        placed.tx = std::round(placed.tx);
        placed.ty = std::round(placed.ty + size.height * placed.d) - size.height * placed.d;
    }
    const float w = static_cast<float>(block.width) / scale;
    const float h = static_cast<float>(block.height) / scale;
    quad(text, placed, Rect(0, size.height - h, w, h), kWholePicture, color);
}

void Renderer::Impl::drawParticles(const ParticleSystem& system, const AffineTransform& m, const Tint& tint) {
    Image* image = nullptr;
    if (system.getTexture()) {
        Picture& p = picture(system.getTexture());
        if (p.image.decoded.clear) return;
        if (!p.image.empty()) image = &p.image;
    }
    if (!image) image = &dotImage();
    for (const ParticleSystem::Particle& p : system.particles()) {
        if (p.size <= 0) continue;
        const Tint c{tint.r * p.color.r, tint.g * p.color.g, tint.b * p.color.b, tint.a * p.color.a};
        quad(image, m, Rect(p.position.x - p.size / 2, p.position.y - p.size / 2, p.size, p.size),
             kWholePicture, toSdl(c));
    }
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height, std::string* error) {
    auto fail = [&](const char* what) -> std::unique_ptr<Renderer> {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (width <= 0 || height <= 0) {
        if (error) *error = "offscreen size must be positive";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
    if (!impl->surface) return fail("cannot make the offscreen surface");
    impl->sdl = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->sdl) {
        SDL_FreeSurface(std::exchange(impl->surface, nullptr));
        return fail("cannot make the software renderer");
    }
    impl->width = width;
    impl->height = height;
    SDL_SetRenderDrawBlendMode(impl->sdl, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

std::unique_ptr<Renderer> Renderer::createFor(SDL_Renderer* renderer, int width, int height) {
    auto impl = std::make_unique<Impl>();
    impl->sdl = renderer;
    impl->width = width;
    impl->height = height;
    SDL_RenderSetLogicalSize(renderer, width, height);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

int Renderer::width() const {
    return impl_->width;
}
int Renderer::height() const {
    return impl_->height;
}

void Renderer::drawDirector() {
    impl_->begin();
    Scene* running = Director::instance().getRunningScene();
    if (auto* transition = dynamic_cast<TransitionScene*>(running)) {
        // The incoming scene is built: its pictures decode while the outgoing one fades.
        impl_->prefetchScene(transition->getInScene());
        // The outgoing scene for the first half, the incoming one for the second.
        const float progress = std::clamp(transition->getProgress(), 0.0f, 1.0f);
        Scene* shown = progress < 0.5f ? transition->getOutScene() : transition->getInScene();
        if (shown) impl_->drawNode(shown, AffineTransform::identity(), {});
        if (auto* fade = dynamic_cast<TransitionFade*>(transition)) {
            const Color3B& c = fade->getFadeColor();
            const float veil = progress < 0.5f ? progress * 2 : (1 - progress) * 2;
            fillRect(Rect(0, 0, static_cast<float>(impl_->width), static_cast<float>(impl_->height)),
                     {c.r, c.g, c.b, channel(veil)});
        }
        if (Scene* incoming = transition->getInScene(); incoming && progress < 0.5f) {
            impl_->uploadAhead(incoming, std::chrono::steady_clock::now() + kUploadAheadPerFrame);
        }
    } else if (running) {
        impl_->prefetchScene(running);
        impl_->drawNode(running, AffineTransform::identity(), {});
    }
    impl_->end();
}

void Renderer::decodePackAhead() {
    const std::filesystem::path root = FileUtils::instance().assetRoot();
    std::vector<std::string> paths;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::string ext = it->path().extension().string();
        std::error_code unread;  // a file that cannot be looked at is left out, the walk goes on
        if (!it->is_regular_file(unread) || (ext != ".png" && ext != ".jpg" && ext != ".jpeg")) continue;
        paths.push_back(it->path().lexically_relative(root).generic_string());
    }
    std::sort(paths.begin(), paths.end());
    impl_->prefetch.pack(paths);
}

void Renderer::drawTree(Node* root) {
    impl_->begin();
    if (root) impl_->drawNode(root, AffineTransform::identity(), {});
    impl_->end();
}

void Renderer::fillRect(const Rect& rect, Color4B color) {
    const SDL_Color c{color.r, color.g, color.b, color.a};
    if (impl_->fillPlain(rect, c)) return;
    impl_->quad(nullptr, AffineTransform::identity(), rect, kWholePicture, c);
}

void Renderer::drawText(const std::string& utf8, float fontSize, const Vec2& origin, Color4B color) {
    Font& font = Font::instance();
    TextBlock block;
    block.lines = {utf8};
    block.pixelSize = fontSize;
    block.lineHeight = font.lineHeight(fontSize);
    block.lineWidths = {font.lineWidth(utf8, fontSize)};
    block.width = static_cast<int>(std::ceil(block.lineWidths[0])) + 1;
    block.height = static_cast<int>(std::ceil(block.lineHeight));
    Image* text = impl_->textImage(block);
    if (!text) return;
    impl_->quad(text, AffineTransform::identity(),
                Rect(origin, Size(static_cast<float>(block.width), static_cast<float>(block.height))),
                kWholePicture, {color.r, color.g, color.b, color.a});
}

std::optional<Pixels> Renderer::readPixels() {
    impl_->flush();
    impl_->clearNow();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(impl_->sdl, &w, &h) != 0 || w <= 0 || h <= 0) return std::nullopt;
    Pixels pixels{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    if (SDL_RenderReadPixels(impl_->sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), w * 4) != 0) {
        warn("sdl: cannot read the frame: %s", SDL_GetError());
        return std::nullopt;
    }
    return pixels;
}

void Renderer::present() {
    impl_->flush();
    impl_->clearNow();
    if (!impl_->surface) SDL_RenderPresent(impl_->sdl);
}

}  // namespace eng::sdl
