// The engine's debug log (printf style) and the Android-style log with priority and tag.
// Lines go to stderr and to an optional sink (tests and the headless runner record them).
// On stderr a line repeated right after itself is shown once and its repeats are counted
// ("[tag] ... repeated N times" when a different line comes); the sink gets every line.
// Safe to call from any thread.
#pragma once

#include <functional>
#include <string>

namespace eng {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

struct LogLine {
    LogPriority priority;
    std::string tag;   // "engine" for the debug log
    std::string text;
};

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void androidLog(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

using LogSink = std::function<void(const LogLine&)>;
// Replaces the sink (null: none). Also decides whether lines still go to stderr.
void setLogSink(LogSink sink, bool alsoToStderr = true);
// Shows the count of a repeated line still held back from stderr (hosts call it on the way out).
void flushRepeatedLogLines();

}  // namespace eng
