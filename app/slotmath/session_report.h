#pragma once
// The session figures as slotmath prints them: a text table, one JSON object,
// or CSV rows; and their picture.
#include <cstdio>
#include <optional>
#include <string>

#include "app/slotmath/session_exact.h"
#include "app/slotmath/session_simulation.h"

namespace slotmath {

struct SessionReport {
    const session::Settings& settings;
    const session::Summary& summary;
    const std::optional<session::Exact>& exact;
    std::string whyNotExact;
};

void printSessionText(const SessionReport& report, std::FILE* out);
void printSessionJson(const SessionReport& report, std::FILE* out);
void printSessionCsv(const SessionReport& report, std::FILE* out);

// The survival curve and the end balances' distribution as a PNG; false with
// the reason in error when the file cannot be written.
bool writeSessionPlot(const SessionReport& report, const std::string& path, std::string& error);

}  // namespace slotmath
