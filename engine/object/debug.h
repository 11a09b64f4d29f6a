#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace Smeltry {

class Object;
template <class... Args>
class Event;

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// How much of the log reaches stderr; listeners of LogMessageReceived always hear everything.
enum class LogLevel { Info = 0, Warning = 1, Error = 2, None = 3 };

// The engine's log. Every message goes to the message callbacks (message, stack trace, type) and,
// at or above the printed level, to stderr.
class Debug {
  public:
    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    // One Exception entry: the kind and message, with the stack trace text beside it.
    static void LogException(const std::exception& exception, const Object* context = nullptr);
    // How the game's flows and action lists report a failure they swallow: two errors, the message
    // line and then the stack trace text.
    static void LogErrorWithStackTrace(const std::exception& exception);

    // The kind name and message of an exception ("InvalidOperationException: text").
    static std::string Describe(const std::exception& exception);
    // A text of the call stack at this point, one frame a line with its function, file and line where
    // debug information exists, for the second line of a reported failure.
    static std::string StackTrace();

    static Event<const std::string&, const std::string&, LogType>& LogMessageReceived();

    static void SetPrintLevel(LogLevel level);
    static LogLevel PrintLevel();
    static bool ParseLevel(std::string_view text, LogLevel& out);
};

}  // namespace Smeltry
