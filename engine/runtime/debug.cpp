/*
 * Prints log messages to stderr when they reach the print level and hands every one to the
 * LogMessageReceived listeners. The public logging calls all end in Emit, where the level filters
 * printing only, so listeners also get what it hides. Errors and exceptions carry a stack trace;
 * plain logs and warnings carry an empty one.
 */
#include "engine/runtime/debug.h"

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/object.h"

namespace Smeltry {

namespace {

LogLevel g_printLevel = LogLevel::Info;

LogLevel LevelOf(LogType type) {
    switch (type) {
        case LogType::Log:
            return LogLevel::Info;
        case LogType::Warning:
            return LogLevel::Warning;
        // Exceptions rank as errors for the filter, although Prefix still labels them apart.
        default:
            return LogLevel::Error;
    }
}

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Log:
            return "info";
        case LogType::Warning:
            return "warning";
        case LogType::Exception:
            return "exception";
        default:
            return "error";
    }
}

void Emit(LogType type, std::string_view message, const std::string& stackTrace, const Object* context) {
    // A string_view need not end in a null character, which %s requires; the event takes a
    // std::string as well.
    const std::string text(message);
    if (LevelOf(type) >= g_printLevel && g_printLevel != LogLevel::None) {
        if (context != nullptr && !context->Name().empty()) {
            std::fprintf(stderr, "[%s] %s (%s)\n", Prefix(type), text.c_str(), context->Name().c_str());
        } else {
            std::fprintf(stderr, "[%s] %s\n", Prefix(type), text.c_str());
        }
    }
    // The trace goes to listeners only; the printed line leaves it out.
    Debug::LogMessageReceived().Invoke(text, stackTrace, type);
}

}  // namespace

Event<const std::string&, const std::string&, LogType>& Debug::LogMessageReceived() {
    static Event<const std::string&, const std::string&, LogType> event;
    return event;
}

void Debug::Log(std::string_view message, const Object* context) { Emit(LogType::Log, message, {}, context); }

void Debug::LogWarning(std::string_view message, const Object* context) {
    Emit(LogType::Warning, message, {}, context);
}

void Debug::LogError(std::string_view message, const Object* context) {
    Emit(LogType::Error, message, StackTrace(), context);
}

void Debug::LogException(const std::exception& exception, const Object* context) {
    Emit(LogType::Exception, Describe(exception), StackTrace(), context);
}

// Raises two error messages: the bare text, then kind, text and trace together. Putting the trace
// in the second message is what gets it printed.
void Debug::LogErrorWithStackTrace(const std::exception& exception) {
    LogError(exception.what());
    LogError(Describe(exception) + "\n" + StackTrace());
}

std::string Debug::Describe(const std::exception& exception) {
    // Engine exceptions give their own kind name. Any other one, with the text "bad", becomes
    // "std::exception: bad".
    if (const auto* ours = dynamic_cast<const Exception*>(&exception)) {
        return std::string(ours->KindName()) + ": " + ours->what();
    }
    return std::string("std::exception: ") + exception.what();
}

std::string Debug::StackTrace() {
    void* frames[32];
    const int count = backtrace(frames, 32);
    // The strings live in the same malloc'd block as the array, so one free releases them all. The
    // result is null if that allocation fails, and each frame then reads "?".
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::string text;
    // Skip this function's own frame.
    for (int i = 1; i < count; ++i) {
        text += "  at ";
        text += symbols ? symbols.get()[i] : "?";
        text += '\n';
    }
    return text;
}

void Debug::SetPrintLevel(LogLevel level) { g_printLevel = level; }

LogLevel Debug::PrintLevel() { return g_printLevel; }

// Matches exact lower-case names; for any other text `out` keeps its value.
bool Debug::ParseLevel(std::string_view text, LogLevel& out) {
    if (text == "info") out = LogLevel::Info;
    else if (text == "warning") out = LogLevel::Warning;
    else if (text == "error") out = LogLevel::Error;
    else if (text == "none") out = LogLevel::None;
    else return false;
    return true;
}

}  // namespace Smeltry
