/*
 * Runs a live session and writes a script that replays it. Each input is turned into script
 * commands and run, then kept as a line, while the frames between inputs are only counted and
 * become `wait` lines ahead of the next input. A held button stays open until its release, which
 * writes one `hold` line, so a new input or hold first releases the old one. The script and the
 * transcript are each kept in memory and, when a path is given, copied to a file.
 */
#include "app/slotplay/recorder.h"

#include <algorithm>

#include "app/slotplay/script.h"
#include "app/slotplay/transcript.h"
#include "bridge/incalls.h"
#include "engine/headless/runner.h"
#include "engine/node.h"

namespace slotplay {
namespace {

// The design frame the head's `size` line gives: design points are pixels.
constexpr int kWidth = 800;
// Also turns a node's y, measured from the bottom, into a script's y, measured from the top.
constexpr int kHeight = 480;

// Asks the tokenizer itself, so the answer matches what a replay will read: "a b" fails as two
// tokens, and a word the tokenizer would change fails the last comparison.
bool isWord(const std::string& text) {
    std::vector<Token> tokens;
    return !text.empty() && !tokenize(text, tokens) && tokens.size() == 1 &&
           tokens[0].kind == Token::Kind::Word && tokens[0].text == text;
}

// The key goes in unquoted, so the caller must have passed it through isWord first.
std::string profileLine(const eng::UserDefault::Entry& entry) {
    using Type = eng::UserDefault::Type;
    // The game stores no doubles; a stray one is kept to float precision.
    const char* type = entry.type == Type::Double ? "float" : eng::UserDefault::typeName(entry.type);
    const std::string value = entry.type == Type::String ? scriptText(entry.value) : entry.value;
    return std::string("profile ") + entry.key + " " + type + " " + value;
}

// The constructor runs this text and also writes it, so the recording and the replay begin from
// the same settings.
std::string headLines(const RecordedStart& start) {
    std::string head =
        "# A window session recorded by slotplay --record; replay it with\n"
        "#   slotplay --headless --script FILE" +
        std::string(start.simHost ? " --host sim" : "") + "\n";
    head += std::string("# options: --host ") + (start.simHost ? "sim" : "scripted") + "\n";
    head += "size " + std::to_string(kWidth) + " " + std::to_string(kHeight) + "\n";
    head += "clock " + std::to_string(static_cast<long long>(start.clock)) + "\n";
    if (start.simHost) {
        head += "sim seed " + std::to_string(start.seed) + "\n";
        head += "sim day " + std::to_string(start.day) + "\n";
        head += "sim payment never   # the payment sheet's answers are the getBuyCoin lines\n";
    }
    return head;
}

}  // namespace

std::string transcriptPath(const std::string& scriptPath) {
    const std::string suffix = ".script";
    // "run.script" gives "run.transcript" and "run.txt" gives "run.txt.transcript". The size must
    // be strictly greater, so a file named just ".script" keeps its whole name.
    if (scriptPath.size() > suffix.size() &&
        scriptPath.compare(scriptPath.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return scriptPath.substr(0, scriptPath.size() - suffix.size()) + ".transcript";
    }
    return scriptPath + ".transcript";
}

std::string scriptText(const std::string& text) {
    return escapeLine(bridge::quoteText(text));
}

Recorder::Sink::~Sink() {
    if (file_) std::fclose(file_);
}

bool Recorder::Sink::open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "wb");
    return file_ != nullptr;
}

// Single characters take the same path as blocks, so both copies stay equal. An eof argument
// carries no character, and not_eof reports success for it.
Recorder::Sink::int_type Recorder::Sink::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize Recorder::Sink::xsputn(const char* s, std::streamsize n) {
    // The memory copy is kept with or without an open file, and the returned count is for this
    // copy.
    text_.append(s, static_cast<std::size_t>(n));
    if (file_) std::fwrite(s, 1, static_cast<std::size_t>(n), file_);
    return n;
}

int Recorder::Sink::sync() {
    if (file_) std::fflush(file_);
    return 0;
}

// With an empty path, or after a failed open, the session still plays and the recording stays in
// memory; a failure is told through error.
Recorder::Recorder(Options options, const RecordedStart& start, const std::string& scriptPath,
                   std::string* error) {
    if (!scriptPath.empty()) {
        // Both files or neither: a script without its transcript proves nothing.
        scriptFile_ = std::fopen(scriptPath.c_str(), "wb");
        const std::string transcript = transcriptPath(scriptPath);
        if (!scriptFile_) {
            if (error) *error = "cannot write " + scriptPath;
        } else if (!sink_.open(transcript)) {
            std::fclose(scriptFile_);
            scriptFile_ = nullptr;
            if (error) *error = "cannot write " + transcript;
        }
    }
    session_ = std::make_unique<Session>(std::move(options), out_);
    // The head runs as the replay runs it, but for the profile: the session
    // plays on that profile already, the replay presets it.
    const std::string head = headLines(start);
    std::vector<Command> commands;
    ParseError parseError;
    if (parseScript(head, commands, parseError)) session_->run(commands, parseError);
    // keep() adds a newline of its own, so the head's last one is cut off.
    keep(head.substr(0, head.size() - 1));
    for (const auto& entry : start.profile) {
        if (isWord(entry.key)) {
            keep(profileLine(entry));
        } else {
            keep("# profile key " + scriptText(entry.key) + " left out: a script names keys by words");
        }
    }
    // Comes after the profile lines, because a replay has to preset the profile before the game
    // starts.
    run("start");
}

Recorder::~Recorder() {
    // The open hold is written first, then any frames still waiting, and the file is closed last
    // because both steps write to it.
    release();
    keepWait();
    session_.reset();
    if (scriptFile_) std::fclose(scriptFile_);
}

std::string Recorder::seconds(long long frames) {
    // Three decimals read back to the same whole frames.
    char text[32];
    // 90 frames give "1.500" and then "1.5"; 1 frame gives "0.017", which is 1.02 frames and
    // rounds back to 1. The point stops the trimming of zeros, so 600 frames give "10" and not
    // "1".
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(frames) / 60);
    std::string out = text;
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
    return out;
}

// Splits a long wait to respect the limit on one line: two times kMaxFrames plus 60 gives two full
// waits and `wait 1`. Zero frames give no line.
std::string Recorder::waitLines(long long frames) {
    std::string lines;
    while (frames > 0) {
        const long long step = std::min(frames, kMaxFrames);
        frames -= step;
        lines += "wait " + seconds(step) + "\n";
    }
    return lines;
}

void Recorder::keep(const std::string& line) {
    script_ += line;
    script_ += '\n';
    if (scriptFile_) {
        std::fputs(line.c_str(), scriptFile_);
        std::fputc('\n', scriptFile_);
        // Flushed line by line, so if the program dies the file still holds every input kept so
        // far.
        std::fflush(scriptFile_);
    }
}

void Recorder::keepWait() {
    std::string lines = waitLines(waited_);
    waited_ = 0;
    if (!lines.empty()) {
        lines.pop_back();
        keep(lines);
    }
}

std::optional<std::string> Recorder::run(const std::string& line) {
    release();
    std::vector<Command> commands;
    ParseError error;
    if (!parseScript(line, commands, error)) return error.message;
    if (!session_->run(commands, error)) return error.message;
    // Written only once the command has succeeded. After a failure nothing is kept, and the frames
    // counted so far join the next wait.
    keepWait();
    keep(line);
    return std::nullopt;
}

void Recorder::frame() {
    session_->runFrames(1);
    // A frame counts either for the open hold or for the next wait, never for both, or the replay
    // would run it twice.
    if (hold_) {
        // A script's hold lasts a day at most.
        if (++hold_->frames == kMaxFrames) release();
    } else {
        ++waited_;
    }
    out_.flush();
}

bool Recorder::hold(int tag) {
    release();
    const eng::Node* button = eng::headless::Runner::findButton(tag);
    if (!button) return false;
    const eng::Vec2 centre = eng::headless::Runner::centreOf(button);
    // The y is flipped: a centre at 100 from the bottom is written as 380. The text is kept in the
    // hold, so the release lifts at the same point even if the button has moved.
    const std::string at = shortestFloat(static_cast<double>(centre.x)) + " " +
                           shortestFloat(kHeight - static_cast<double>(centre.y));
    std::vector<Command> down;
    ParseError error;
    if (!parseScript("touch down " + at, down, error) || !session_->run(down, error)) return false;
    keepWait();
    hold_ = Hold{tag, at};
    return true;
}

void Recorder::release() {
    if (!hold_) return;
    // Copied and cleared before the touch goes up, so that the hold is closed even if that command
    // fails.
    const Hold held = *hold_;
    hold_.reset();
    std::vector<Command> up;
    ParseError error;
    if (parseScript("touch up " + held.at, up, error)) session_->run(up, error);
    // The hold's frames: the touch's first and those kept down; the release's own is the line's last.
    keep("hold " + std::to_string(held.tag) + " " + seconds(held.frames));
}

std::string Recorder::script() const {
    // Adds the frames not yet written without resetting their count. A button still held is not in
    // the text until its release.
    return script_ + waitLines(waited_);
}

}  // namespace slotplay
