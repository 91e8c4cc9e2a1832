#include "engine/store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace eng {
namespace {

constexpr const char* kFileName = "UserDefault.xml";
constexpr const char* kTempInfix = ".tmp-";  // UserDefault.xml.tmp-PID-N
constexpr const char* kRoot = "userDefault";
constexpr const char* kEntry = "entry";

bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

// XML cannot carry most control characters, and tinyxml2 turns "\r\n" into
// "\n" and drops text that is only blanks; such texts are stored as hex.
bool storableAsXmlText(std::string_view s) {
    bool onlyBlanks = !s.empty();
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 && c != '\t' && c != '\n') return false;
        if (c != ' ' && c != '\t' && c != '\n') onlyBlanks = false;
    }
    return !onlyBlanks && validUtf8(s);
}

std::string toHex(std::string_view s) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(s.size() * 2);
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        out += digits[c >> 4];
        out += digits[c & 0xF];
    }
    return out;
}

std::optional<std::string> fromHex(std::string_view s) {
    if (s.size() % 2) return std::nullopt;
    std::string out;
    out.reserve(s.size() / 2);
    for (std::size_t i = 0; i < s.size(); i += 2) {
        unsigned byte = 0;
        auto [end, ec] = std::from_chars(s.data() + i, s.data() + i + 2, byte, 16);
        if (ec != std::errc() || end != s.data() + i + 2) return std::nullopt;
        out += static_cast<char>(byte);
    }
    return out;
}

template <typename T>
std::string shortest(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Leading decimal integer: optional sign, then digits; clamped to int.
std::optional<int> leadingInt(std::string_view s) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    if (i == s.size() || s[i] < '0' || s[i] > '9') return std::nullopt;
    long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = std::min<long long>(v * 10 + (s[i] - '0'), 1LL << 32);
    }
    v = negative ? -v : v;
    v = std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return static_cast<int>(v);
}

std::optional<double> leadingNumber(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc()) return std::nullopt;
    return v;
}

template <typename T>
bool parseWhole(std::string_view s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

int clampToInt(double d, int def) {
    if (std::isnan(d)) return def;
    if (d >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (d <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The profile's bytes, read here rather than through FileUtils: the asset
// root must never be put in front of the player's file. nullopt with errno
// set when it cannot be read (ENOENT: there is none).
std::optional<std::string> readWhole(const std::string& path) {
    // Non-blocking, so that a pipe planted at the name cannot hang the start.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return std::nullopt;
    }
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int err = errno;
            ::close(fd);
            if (n == 0) return text;
            errno = err;
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// A new file beside `file` for the next version of it, under a name no one
// else uses: a link or a file planted at a name we would pick is never
// written through or reused.
int createTemp(const std::string& file, std::string& name) {
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = file + kTempInfix + std::to_string(::getpid()) + "-" + std::to_string(serial++);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

UserDefault& UserDefault::object() {
    static UserDefault store;
    return store;
}

UserDefault& UserDefault::instance() {
    UserDefault& store = object();
    if (!store.loaded_) store.load(FileUtils::instance().getWritablePath());
    return store;
}

UserDefault& UserDefault::open(const std::string& dir) {
    UserDefault& store = object();
    store.load(dir);
    return store;
}

const char* UserDefault::typeName(Type type) {
    switch (type) {
        case Type::Bool:
            return "bool";
        case Type::Int:
            return "int";
        case Type::Float:
            return "float";
        case Type::Double:
            return "double";
        case Type::String:
            return "string";
    }
    return "string";
}

namespace {

std::optional<UserDefault::Type> typeFromName(std::string_view name) {
    using Type = UserDefault::Type;
    for (Type t : {Type::Bool, Type::Int, Type::Float, Type::Double, Type::String}) {
        if (name == UserDefault::typeName(t)) return t;
    }
    return std::nullopt;
}

}  // namespace

std::string UserDefault::Value::text() const {
    switch (type) {
        case Type::Bool:
            return b ? "true" : "false";
        case Type::Int:
            return std::to_string(i);
        case Type::Float:
            return shortest(static_cast<float>(d));
        case Type::Double:
            return shortest(d);
        case Type::String:
            return s;
    }
    return s;
}

// ---- reading and writing values -------------------------------------------------

UserDefault::Value& UserDefault::set(const std::string& key, Type type) {
    dirty_ = true;
    return values_.insert_or_assign(key, Value(type)).first->second;
}

const UserDefault::Value* UserDefault::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    set(key, Type::Bool).b = value;
}
void UserDefault::setIntegerForKey(const std::string& key, int value) {
    set(key, Type::Int).i = value;
}
void UserDefault::setFloatForKey(const std::string& key, float value) {
    set(key, Type::Float).d = value;
}
void UserDefault::setDoubleForKey(const std::string& key, double value) {
    set(key, Type::Double).d = value;
}
void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, Type::String).s = value;
}

bool UserDefault::hasKey(const std::string& key) const {
    return find(key) != nullptr;
}

bool UserDefault::getBoolForKey(const std::string& key, bool def) const {
    const Value* found = find(key);
    if (!found) return def;
    const Value& v = *found;
    switch (v.type) {
        case Type::Bool:
            return v.b;
        case Type::Int:
            return v.i != 0;
        case Type::Float:
        case Type::Double:
            return v.d != 0;
        case Type::String:
            if (v.s == "true" || v.s == "1") return true;
            if (v.s == "false" || v.s == "0") return false;
            return def;
    }
    return def;
}

int UserDefault::getIntegerForKey(const std::string& key, int def) const {
    const Value* found = find(key);
    if (!found) return def;
    const Value& v = *found;
    switch (v.type) {
        case Type::Bool:
            return v.b ? 1 : 0;
        case Type::Int:
            return v.i;
        case Type::Float:
        case Type::Double:
            return clampToInt(v.d, def);
        case Type::String:
            return leadingInt(v.s).value_or(def);
    }
    return def;
}

double UserDefault::getDoubleForKey(const std::string& key, double def) const {
    const Value* found = find(key);
    if (!found) return def;
    const Value& v = *found;
    switch (v.type) {
        case Type::Bool:
            return v.b ? 1 : 0;
        case Type::Int:
            return v.i;
        case Type::Float:
        case Type::Double:
            return v.d;
        case Type::String:
            return leadingNumber(v.s).value_or(def);
    }
    return def;
}

float UserDefault::getFloatForKey(const std::string& key, float def) const {
    return hasKey(key) ? static_cast<float>(getDoubleForKey(key, def)) : def;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& def) const {
    const Value* v = find(key);
    return v ? v->text() : def;
}

std::vector<UserDefault::Entry> UserDefault::entries() const {
    std::vector<Entry> out;
    out.reserve(values_.size());
    for (const auto& [key, v] : values_) out.push_back({key, v.type, v.text()});
    return out;
}

// ---- the file -------------------------------------------------------------------

namespace {

// As tinyxml2's printer escapes: markup characters everywhere, quotes in attributes.
void appendEscaped(std::string& out, std::string_view text, bool attribute) {
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += attribute ? "&quot;" : "\"";
                break;
            case '\'':
                out += attribute ? "&apos;" : "'";
                break;
            default:
                out += c;
        }
    }
}

}  // namespace

std::string UserDefault::entryLine(const std::string& key, const Value& v) {
    std::string line = "    <";
    line += kEntry;
    if (storableAsXmlText(key)) {
        line += " key=\"";
        appendEscaped(line, key, true);
    } else {
        line += " keyhex=\"" + toHex(key);
    }
    line += "\" type=\"";
    line += typeName(v.type);
    const std::string text = v.text();
    if (text.empty() || storableAsXmlText(text)) {
        line += "\">";
        appendEscaped(line, text, false);
    } else {
        line += "\" enc=\"hex\">" + toHex(text);
    }
    line += "</";
    line += kEntry;
    line += ">\n";
    return line;
}

// The bytes tinyxml2's printer gives this shape (a test holds them equal),
// written straight: a flush is the busiest work of a frame, and the printer's
// own cost was most of it.
std::string UserDefault::serialize() const {
    std::string out = "<?xml version=\"1.0\"?>\n<";
    out += kRoot;
    if (values_.empty()) return out + "/>\n";
    out += ">\n";
    std::size_t size = out.size() + std::strlen(kRoot) + 4;  // and the closing tag
    for (const auto& [key, v] : values_) {
        if (v.line.empty()) v.line = entryLine(key, v);
        size += v.line.size();
    }
    out.reserve(size);
    for (const auto& [key, v] : values_) out += v.line;
    out += "</";
    out += kRoot;
    out += ">\n";
    return out;
}

namespace {

std::optional<std::string> entryKey(const tinyxml2::XMLElement& e) {
    if (const char* k = e.Attribute("key")) return std::string(k);
    if (const char* kh = e.Attribute("keyhex")) return fromHex(kh);
    return std::nullopt;
}

}  // namespace

// Takes one entry whose key, type and value all read back whole.
bool UserDefault::takeEntry(const tinyxml2::XMLElement& e) {
    const char* typeAttr = e.Attribute("type");
    std::optional<Type> type = typeFromName(typeAttr ? typeAttr : "");
    std::optional<std::string> key = entryKey(e);
    const char* raw = e.GetText();
    std::optional<std::string> text = std::string(raw ? raw : "");
    if (e.Attribute("enc", "hex")) text = fromHex(*text);
    if (!type || !key || !text) return false;

    Value v(*type);
    switch (v.type) {
        case Type::Bool:
            if (*text != "true" && *text != "false") return false;
            v.b = *text == "true";
            break;
        case Type::Int:
            if (!parseWhole(*text, v.i)) return false;
            break;
        case Type::Float: {
            float f = 0;
            if (!parseWhole(*text, f)) return false;
            v.d = f;
            break;
        }
        case Type::Double:
            if (!parseWhole(*text, v.d)) return false;
            break;
        case Type::String:
            v.s = std::move(*text);
            break;
    }
    values_.insert_or_assign(std::move(*key), std::move(v));
    return true;
}

void UserDefault::load(const std::string& dir) {
    written_.clear();
    std::error_code ec;
    std::string full = dir.empty() ? dir : std::filesystem::absolute(dir, ec).string();
    if (ec) full = dir;
    dir_ = full.empty() || full.back() == '/' ? full : full + "/";
    file_ = dir_ + kFileName;
    values_.clear();
    loaded_ = true;
    dirty_ = false;
    flushRequested_ = false;
    refused_ = false;

    if (!lockFolder()) {
        // Two writers would each replace the other's values with their own.
        refused_ = true;
        warn(
            "UserDefault: %s is open in another running copy of the game; this one plays without "
            "saving (close the other first to play on with these values)",
            file_.c_str());
    }
    std::optional<std::string> text = readWhole(file_);
    if (!text && errno == ENOENT) return;
    if (!text) {
        // Not ours to replace (another user's file, no permission, a folder):
        // what it holds may be the player's only copy.
        refused_ = true;
        warn("UserDefault: %s cannot be read (%s); left as it is, and this run's values are not saved",
             file_.c_str(), std::strerror(errno));
        return;
    }
    tinyxml2::XMLDocument doc;
    doc.Parse(text->data(), text->size());
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (doc.Error() || !root || std::strcmp(root->Name(), kRoot) != 0) {
        recover(*text, doc.Error() ? doc.ErrorStr() : "not a store file");
        return;
    }
    int rejected = 0;
    for (const auto* e = root->FirstChildElement(kEntry); e; e = e->NextSiblingElement(kEntry)) {
        if (!takeEntry(*e)) ++rejected;
    }
    if (rejected) recover(*text, "has entries that cannot be read");
}

// One running copy of the game writes a folder's profile: the others would
// each replace the file with their own values. The lock lasts as long as the
// process or until another folder is loaded. False when another process holds
// it; a folder where no lock can be made (gone, read-only) has nothing to
// guard, as no flush can land there either. Holding it, temp files that a
// killed run left are removed.
bool UserDefault::lockFolder() {
    if (lockFd_ >= 0 && lockedDir_ == dir_) return true;
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
    lockedDir_.clear();
    const std::string name = file_ + ".lock";
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        return !taken;
    }
    lockFd_ = fd;
    lockedDir_ = dir_;
    std::error_code ec;
    const std::string stale = std::string(kFileName) + kTempInfix;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        if (entry.path().filename().string().rfind(stale, 0) == 0) ::unlink(entry.path().c_str());
    }
    return true;
}

// A name beside the file for the damaged copy: a link to it (no space
// needed), else a copy of the text read. An earlier start that kept this very
// file (its clean flush failed) already made the link; that one is reused.
// Empty when no copy could be made.
std::string UserDefault::keepAside(const std::string& text) const {
    std::error_code ec;
    std::string aside;
    for (int n = 1;; ++n) {
        aside = file_ + ".damaged-" + std::to_string(n);
        if (!std::filesystem::exists(aside, ec)) break;
        if (ec) return "";
        if (std::filesystem::equivalent(aside, file_, ec)) return aside;
    }
    if (ec) return "";
    if (::link(file_.c_str(), aside.c_str()) == 0) return aside;
    if (text.empty()) return "";  // nothing was read, so there is nothing to copy
    int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return "";
    const bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !ok) {
        ::unlink(aside.c_str());
        return "";
    }
    return aside;
}

// The file on disk is damaged: keep a copy aside under a fresh name, take every
// entry that still reads whole, and write a clean file at once so the player's
// values do not depend on the damaged copy. The damaged file itself stays in
// place until the clean one is renamed over it: on a full disk the flush
// fails and the next start finds it and recovers it again.
void UserDefault::recover(const std::string& text, const std::string& why) {
    // The running copy that owns the folder sees to its file.
    const std::string aside = refused_ ? "" : keepAside(text);
    // Scan for complete <entry .../> and <entry ...>...</entry> pieces, so a
    // file cut short still yields everything before the cut. An entry holds
    // no other, so each is looked for only up to the next "<entry": every
    // byte is scanned once, however damaged the file.
    values_.clear();
    int kept = 0;
    static constexpr std::string_view kOpen = "<entry", kClose = "</entry>";
    const std::string_view all(text);
    for (std::size_t pos = all.find(kOpen); pos != std::string_view::npos;) {
        const std::size_t next = all.find(kOpen, pos + 1);
        const std::string_view piece = all.substr(pos, next == std::string_view::npos ? next : next - pos);
        pos = next;
        const std::size_t close = piece.find('>');
        if (close == std::string_view::npos) continue;
        std::size_t end = close + 1;
        if (piece[close - 1] != '/') {
            end = piece.find(kClose, close);
            if (end == std::string_view::npos) continue;
            end += kClose.size();
        }
        tinyxml2::XMLDocument doc;
        doc.Parse(piece.data(), end);
        const tinyxml2::XMLElement* e = doc.RootElement();
        if (!doc.Error() && e && std::strcmp(e->Name(), kEntry) == 0 && takeEntry(*e)) ++kept;
    }
    if (aside.empty()) {
        // Without a copy aside, writing over the damaged file would lose what it still holds.
        warn("UserDefault: %s %s and cannot be kept aside; left as it is, %d entries recovered",
             file_.c_str(), why.c_str(), kept);
        return;
    }
    warn("UserDefault: %s %s; kept aside as %s, %d entries recovered", file_.c_str(), why.c_str(),
         aside.c_str(), kept);
    dirty_ = true;
    flush();
}

void UserDefault::beginFrame() {
    ++object().frameDepth_;
}

bool UserDefault::endFrame() {
    UserDefault& store = object();
    if (store.frameDepth_ > 0 && --store.frameDepth_ > 0) return true;
    if (!std::exchange(store.flushRequested_, false)) return true;
    return store.flush();
}

bool UserDefault::writeAskedFor() {
    UserDefault& store = object();
    if (!std::exchange(store.flushRequested_, false)) return true;
    const int depth = std::exchange(store.frameDepth_, 0);
    const bool written = store.flush();
    store.frameDepth_ = depth;
    return written;
}

bool UserDefault::flush() {
    if (!dirty_) return true;
    if (frameDepth_ > 0) {
        // A settlement asks four times in one frame; one write at the frame's end holds them all.
        flushRequested_ = true;
        return true;
    }
    if (refused_) return false;  // said once, at the load
    std::string data = serialize();
    if (data == written_) {
        // The file holds these bytes already (values set again as they were).
        dirty_ = false;
        return true;
    }
    written_.clear();
    std::string tmp;
    // The temp file is removed on failure.
    auto fail = [&](const char* step, bool removeTmp) {
        int err = errno;
        if (removeTmp) ::unlink(tmp.c_str());
        warn("UserDefault: flush of %s failed at %s: %s", file_.c_str(), step, std::strerror(err));
        return false;
    };
    int fd = createTemp(file_, tmp);
    if (fd < 0) return fail("open", false);
    if (!writeAll(fd, data) || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        errno = err;
        return fail("write", true);
    }
    if (::close(fd) != 0) return fail("close", true);
    if (std::rename(tmp.c_str(), file_.c_str()) != 0) return fail("rename", true);
    if (!syncDirectory(dir_)) {
        // The new file is in place; only its survival of a power cut is in doubt, so flush again next time.
        return fail("directory sync", false);
    }
    written_ = std::move(data);
    dirty_ = false;
    return true;
}

}  // namespace eng
