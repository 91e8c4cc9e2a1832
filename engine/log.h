#pragma once
// The engine's log. Lines carry no meaning for behaviour. Debug lines come
// from log(); warn() marks something expected that is missing or refused
// (its line starts "warning: "; a line starting "error: " counts as one too).
// Every line reaches an installed sink; without one, stderr shows the
// warnings, and the debug lines only when verbose (SLOT_LOG set, or setVerbose).
#include <functional>
#include <string>

namespace eng {

using LogSink = std::function<void(const std::string&)>;
void setLogSink(LogSink sink);  // empty sink: back to stderr
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));

bool isWarning(const std::string& line);
void setVerbose(bool on);
bool verbose();

}  // namespace eng
