#pragma once
// F9's bug report: a folder with what a tester hands over to reproduce what
// they saw: the replay script so far and the transcript it replays to, a
// screenshot, and the profile as it was when the session began.
#include <optional>
#include <string>

namespace slotplay {

struct BugReport {
    std::string script;
    std::string transcript;
    std::optional<std::string> profileAtStart;  // the profile file's bytes; nullopt: a first install
};

// "bugreports" beside the running executable, as screenshots/ is.
std::string bugReportDir();

// Writes the report into a new folder under `root` (session.script,
// session.transcript, screen.png, profile-at-start.xml) and returns the
// folder; nullopt with `error` filled when it could not be written. A
// screenshot that cannot be drawn is left out, and `error` says why.
std::optional<std::string> saveBugReport(const std::string& root, const BugReport& report,
                                         std::string* error);

}  // namespace slotplay
