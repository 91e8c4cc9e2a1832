/*
 * Saves a tester's report as a new folder of files. The script, the transcript and the profile are
 * required, and failing to write one of them fails the report; the screenshot is an extra.
 */
#include "app/slotplay/desktop_bug_report.h"

#include <ctime>
#include <filesystem>
#include <fstream>

#include "app/slotplay/tour.h"

namespace slotplay {
namespace {

bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    // Closing flushes what is still buffered, so a full disk shows up before the state is read.
    // The state keeps earlier failures too, so one check covers open, write and close.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

std::string bugReportDir() {
    return (std::filesystem::path(screenshotDir()).parent_path() / "bugreports").string();
}

std::optional<std::string> saveBugReport(const std::string& root, const BugReport& report,
                                         std::string* error) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    // Two reports in one second get folders of their own.
    std::filesystem::path dir = std::filesystem::path(root) / (std::string("report-") + stamp);
    std::error_code ec;
    // The second report of a second gets the ending -2, the third -3. If exists() itself fails it
    // returns false, which ends the loop and leaves the error to create_directories.
    for (int n = 2; std::filesystem::exists(dir, ec); ++n) {
        dir = std::filesystem::path(root) / (std::string("report-") + stamp + "-" + std::to_string(n));
    }
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        if (error) *error = "cannot make " + dir.string() + ": " + ec.message();
        return std::nullopt;
    }
    const bool written =
        writeFile(dir / "session.script", report.script) &&
        writeFile(dir / "session.transcript", report.transcript) &&
        (!report.profileAtStart || writeFile(dir / "profile-at-start.xml", *report.profileAtStart));
    if (!written) {
        if (error) *error = "cannot write into " + dir.string();
        return std::nullopt;
    }
    std::string shotError;
    // The screenshot is tried even when error is null. Its failure still returns the folder, so
    // callers must tell success by the return value, not by an empty error.
    if (!saveScreenshot((dir / "screen.png").string(), &shotError) && error)
        *error = "no screenshot: " + shotError;
    return dir.string();
}

}  // namespace slotplay
