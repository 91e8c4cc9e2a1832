#pragma once
// A session played live (the window): every input becomes a script line that
// the session runs at once and the recording keeps, with the frames between
// them as waits. What runs is what is written, so the script replays headless
// to the same transcript.
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/slotplay/session.h"
#include "engine/store.h"

namespace slotplay {

// How the recorded session begins: the script's head.
struct RecordedStart {
    std::time_t clock = 0;
    bool simHost = true;
    int day = 0;             // the simulated calendar's days since the last visit
    std::uint32_t seed = 0;  // the simulated banker table's
    // The profile as it was; empty for a first install.
    std::vector<eng::UserDefault::Entry> profile;
};

class Recorder {
  public:
    // With a `scriptPath` the script is written there as it grows, and the
    // transcript beside it (transcriptPath). Runs the head at once; `error`
    // is set when a file cannot be made (the recording then stays in memory).
    Recorder(Options options, const RecordedStart& start, const std::string& scriptPath, std::string* error);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Runs one script line now, after the frames waited since the last line,
    // and keeps it. The error when it cannot run; nothing is kept then.
    std::optional<std::string> run(const std::string& line);
    // One frame of waiting (or of the hold under way).
    void frame();

    // A touch kept down on the button with that tag (a held key): it goes
    // down now, the frames until release() are the hold's, and the script
    // keeps one `hold` line. False when there is no such button.
    bool hold(int tag);
    void release();
    bool holding() const { return hold_.has_value(); }

    // The script so far, with the wait up to now: it replays to transcript().
    // Release a hold under way first: its line is written when it ends.
    std::string script() const;
    const std::string& transcript() const { return sink_.text(); }
    Session& session() { return *session_; }

  private:
    // Keeps the transcript in memory and, when there is a file, writes it there too.
    class Sink : public std::streambuf {
      public:
        ~Sink() override;
        bool open(const std::string& path);
        const std::string& text() const { return text_; }

      protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;
        int sync() override;

      private:
        std::string text_;
        std::FILE* file_ = nullptr;
    };

    struct Hold {
        int tag;
        std::string at;  // "X D" of the button's centre
        long long frames = 1;
    };

    void keep(const std::string& line);
    void keepWait();
    static std::string seconds(long long frames);
    static std::string waitLines(long long frames);

    Sink sink_;
    std::ostream out_{&sink_};
    std::unique_ptr<Session> session_;
    std::string script_;
    std::FILE* scriptFile_ = nullptr;
    long long waited_ = 0;  // frames since the last line
    std::optional<Hold> hold_;
};

// The transcript's file beside a recorded script: FILE.script gives FILE.transcript.
std::string transcriptPath(const std::string& scriptPath);

// A text as a script writes it: quoted, escaped, on one line.
std::string scriptText(const std::string& text);

}  // namespace slotplay
