#pragma once
// The engine's debug log. Lines carry no meaning for behaviour; a sink can be
// installed (the replay driver keeps them off the transcript, on stderr).
#include <functional>
#include <string>

namespace eng {

using LogSink = std::function<void(const std::string&)>;
void setLogSink(LogSink sink);  // empty sink: back to stderr
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace eng
