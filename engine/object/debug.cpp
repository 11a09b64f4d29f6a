#include "engine/object/debug.h"
#include "engine/event/event.h"

// Symbolised through the Boost library built on libbacktrace: function names, files and lines where
// the binary carries debug information, module and address where it does not.
#define BOOST_STACKTRACE_LINK
#include <fmt/format.h>
#include <boost/stacktrace.hpp>

#include <cstdio>
#include <iterator>
#include <string>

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

// A line is built in buffers kept from the line before, so that logging during play allocates
// nothing once lines as long have been seen. A line logged from inside another's emission (by a
// listener of the log) builds in buffers of its own.
struct LineBuffers {
    std::string text;
    std::string stamp;
    std::string out;
    bool inUse = false;
};

LineBuffers& ThreadLineBuffers() {
    thread_local LineBuffers buffers;
    return buffers;
}

// Every printed line starts with the frame and the game time it was logged at, so a run's log can
// be read against its frames: "[f 144 2.00s] [info] Landing page reached".
void Print(LogType type, const std::string& text, const Object* context, LineBuffers& buffers) {
    std::string& stamp = buffers.stamp;
    stamp.clear();
    fmt::format_to(std::back_inserter(stamp), "[f {} {:.2f}s]", Time::frameCount(), Time::time());
    std::string& out = buffers.out;
    out.clear();
    out += stamp;
    out += " [";
    out += Prefix(type);
    out += "] ";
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
        out += '\n';
        out += stamp;
        out += "   ";
        start = newline + 1;
    }
    if (context != nullptr && !context->Name().empty()) {
        out += " (";
        out += context->Name();
        out += ')';
    }
    out += '\n';
    std::fputs(out.c_str(), stderr);
}

void EmitWith(LineBuffers& buffers, LogType type, std::string_view message, const std::string& stackTrace,
              const Object* context) {
    buffers.text.assign(message);
    if (LevelOf(type) >= g_printLevel && g_printLevel != LogLevel::None)
        Print(type, buffers.text, context, buffers);
    Debug::LogMessageReceived().Invoke(buffers.text, stackTrace, type);
}

void Emit(LogType type, std::string_view message, const std::string& stackTrace, const Object* context) {
    LineBuffers& buffers = ThreadLineBuffers();
    if (buffers.inUse) {
        LineBuffers own;
        EmitWith(own, type, message, stackTrace, context);
        return;
    }
    struct InUse {
        bool& flag;
        explicit InUse(bool& f) : flag(f) { flag = true; }
        ~InUse() { flag = false; }
        InUse(const InUse&) = delete;
        InUse& operator=(const InUse&) = delete;
    } inUse(buffers.inUse);
    EmitWith(buffers, type, message, stackTrace, context);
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
