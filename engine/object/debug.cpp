#include "engine/object/debug.h"
#include "engine/event/event.h"

// Symbolised through the Boost library built on libbacktrace: function names, files and lines where
// the binary carries debug information, module and address where it does not.
#define BOOST_STACKTRACE_LINK
#include <fmt/format.h>
#include <boost/stacktrace.hpp>

#include <cstdio>

#include "engine/object/exceptions.h"
#include "engine/object/object.h"
#include "engine/object/time.h"

namespace Smeltry {

namespace {

LogLevel g_printLevel = LogLevel::Info;

LogLevel LevelOf(LogType type) {
    switch (type) {
        case LogType::Log:
            return LogLevel::Info;
        case LogType::Warning:
            return LogLevel::Warning;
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

// Every printed line starts with the frame and the game time it was logged at, so a run's log can
// be read against its frames: "[f 144 2.00s] [info] Landing page reached".
void Print(LogType type, const std::string& text, const Object* context) {
    const std::string stamp = fmt::format("[f {} {:.2f}s]", Time::frameCount(), Time::time());
    std::string out = stamp + " [" + Prefix(type) + "] ";
    std::size_t start = 0;
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == '\n') --end;  // a trailing newline would print an empty line
    for (;;) {
        const std::size_t newline = text.find('\n', start);
        if (newline == std::string::npos || newline >= end) {
            out.append(text, start, end - start);
            break;
        }
        out.append(text, start, newline - start);
        // The lines that follow (a stack trace, a list) keep the stamp, indented under the message.
        out += "\n" + stamp + "   ";
        start = newline + 1;
    }
    if (context != nullptr && !context->Name().empty()) out += " (" + context->Name() + ")";
    out += '\n';
    std::fputs(out.c_str(), stderr);
}

void Emit(LogType type, std::string_view message, const std::string& stackTrace, const Object* context) {
    const std::string text(message);
    if (LevelOf(type) >= g_printLevel && g_printLevel != LogLevel::None) Print(type, text, context);
    Debug::LogMessageReceived().Invoke(text, stackTrace, type);
}

}  // namespace

Event<const std::string&, const std::string&, LogType>& Debug::LogMessageReceived() {
    static Event<const std::string&, const std::string&, LogType> event;
    return event;
}

void Debug::Log(std::string_view message, const Object* context) {
    Emit(LogType::Log, message, {}, context);
}

void Debug::LogWarning(std::string_view message, const Object* context) {
    Emit(LogType::Warning, message, {}, context);
}

void Debug::LogError(std::string_view message, const Object* context) {
    Emit(LogType::Error, message, StackTrace(), context);
}

void Debug::LogException(const std::exception& exception, const Object* context) {
    Emit(LogType::Exception, Describe(exception), StackTrace(), context);
}

void Debug::LogErrorWithStackTrace(const std::exception& exception) {
    LogError(exception.what());
    LogError(Describe(exception) + "\n" + StackTrace());
}

std::string Debug::Describe(const std::exception& exception) {
    if (const auto* ours = dynamic_cast<const Exception*>(&exception)) {
        return std::string(ours->KindName()) + ": " + ours->what();
    }
    return std::string("std::exception: ") + exception.what();
}

std::string Debug::StackTrace() {
    // Skips this function's own frame.
    const boost::stacktrace::stacktrace trace(1, 32);
    std::string text;
    for (const boost::stacktrace::frame& frame : trace) {
        text += "  ";
        text += boost::stacktrace::to_string(frame);  // "function at file:line", or "function in module"
        text += '\n';
    }
    return text;
}

void Debug::SetPrintLevel(LogLevel level) {
    g_printLevel = level;
}

LogLevel Debug::PrintLevel() {
    return g_printLevel;
}

bool Debug::ParseLevel(std::string_view text, LogLevel& out) {
    if (text == "info")
        out = LogLevel::Info;
    else if (text == "warning")
        out = LogLevel::Warning;
    else if (text == "error")
        out = LogLevel::Error;
    else if (text == "none")
        out = LogLevel::None;
    else
        return false;
    return true;
}

}  // namespace Smeltry
