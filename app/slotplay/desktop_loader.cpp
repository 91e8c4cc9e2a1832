// The program's side of the desktop parts: each call loads
// libslotplay_desktop.so from beside the program on first use and goes on
// there. Without the module they are missing the way a build without SDL
// has them missing (headless_only/no_desktop.cpp).
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>

#include "app/slotplay/desktop_module.h"

namespace slotplay {
namespace {

const DesktopParts* desktop() {
    static const DesktopParts* parts = []() -> const DesktopParts* {
        std::error_code ec;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        const std::string path = (self.parent_path() / "libslotplay_desktop.so").string();
        void* module = ec ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            std::fprintf(stderr, "slotplay: no desktop parts (%s)\n", ec ? ec.message().c_str() : dlerror());
            return nullptr;
        }
        auto* entry = reinterpret_cast<const DesktopParts* (*)()>(dlsym(module, "slotplay_desktop_parts"));
        return entry ? entry() : nullptr;
    }();
    return parts;
}

}  // namespace

std::optional<int> runWindow(const WindowOptions& options) {
    const DesktopParts* d = desktop();
    return d ? d->runWindow(options) : std::nullopt;
}

const std::vector<TourStep>& tourSteps() {
    static const std::vector<TourStep> none;
    const DesktopParts* d = desktop();
    return d ? d->tourSteps() : none;
}

int runTour(const TourOptions& options, std::ostream& report) {
    if (const DesktopParts* d = desktop()) return d->runTour(options, report);
    report << "slotplay: the desktop parts are missing; only --headless --script\n";
    return 1;
}

bool saveScreenshot(const std::string& path, std::string* error) {
    if (const DesktopParts* d = desktop()) return d->saveScreenshot(path, error);
    if (error) *error = "the desktop parts are missing";
    return false;
}

}  // namespace slotplay
