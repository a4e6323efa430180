/*
 * Formats printf-style messages and passes them to stderr and to a replaceable sink. Both entry
 * points go through emit(), which builds the text before taking the one mutex that guards the
 * sink, the stderr switch and the repeat folder. The sink runs with that mutex held, so it must
 * not log or replace the sink itself.
 */
#include "engine/system/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/system/RepeatedLineFolder.h"

namespace eng {
namespace {

// Function-local statics are built on first use, so logging works even during static
// initialisation.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
LogSink& sink() {
    static LogSink s;
    return s;
}
bool& toStderr() {
    static bool b = true;
    return b;
}
RepeatedLineFolder& terminalFolder() {
    static RepeatedLineFolder f;
    return f;
}

void printToStderr(const std::string& lines) {
    if (!lines.empty()) std::fputs(lines.c_str(), stderr);
}

void emit(LogPriority priority, const char* tag, const char* format, va_list args) {
    char stackBuf[512];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(stackBuf, sizeof stackBuf, format, copy);
    va_end(copy);
    std::string text;
    if (n < 0) return;
    // The returned length excludes the terminator, so 511 characters fit and 512 do not. The
    // second pass can still read args because the first consumed only the copy.
    if (static_cast<size_t>(n) < sizeof stackBuf) {
        text.assign(stackBuf, static_cast<size_t>(n));
    } else {
        text.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<size_t>(n));
    }
    std::lock_guard lock(logMutex());
    // The terminal shows a run of one repeated line once, then its count; the sink gets them all.
    if (toStderr()) printToStderr(terminalFolder().fold(tag, "[" + std::string(tag) + "] " + text));
    if (sink()) sink()(LogLine{priority, tag, text});
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(LogPriority::Debug, "engine", format, args);
    va_end(args);
}

void androidLog(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(priority, tag, format, args);
    va_end(args);
}

void flushRepeatedLogLines() {
    std::lock_guard lock(logMutex());
    printToStderr(terminalFolder().flush());
}

void setLogSink(LogSink s, bool alsoToStderr) {
    std::lock_guard lock(logMutex());
    // Prints a held count before stderr goes quiet.
    if (!alsoToStderr) printToStderr(terminalFolder().flush());
    sink() = std::move(s);
    toStderr() = alsoToStderr;
}

}  // namespace eng
