#pragma once

#include <stdexcept>
#include <string>

// The exception kinds the game's code throws and catches. Texts are the game's own and are passed
// through unchanged, so tests and logs can match them exactly.
namespace Smeltry {

class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    // The name printed in front of the message in logs ("InvalidOperationException: ...").
    virtual const char* KindName() const noexcept { return "Exception"; }
};

#define SMELTRY_EXCEPTION_KIND(Name, Base)                               \
    class Name : public Base {                                           \
      public:                                                            \
        explicit Name(const std::string& message) : Base(message) {}     \
        const char* KindName() const noexcept override { return #Name; } \
    };

SMELTRY_EXCEPTION_KIND(SystemException, Exception)
SMELTRY_EXCEPTION_KIND(InvalidOperationException, Exception)
SMELTRY_EXCEPTION_KIND(NotSupportedException, Exception)
SMELTRY_EXCEPTION_KIND(NotImplementedException, Exception)
SMELTRY_EXCEPTION_KIND(ArgumentException, Exception)
SMELTRY_EXCEPTION_KIND(IndexOutOfRangeException, Exception)
SMELTRY_EXCEPTION_KIND(KeyNotFoundException, Exception)
SMELTRY_EXCEPTION_KIND(NullReferenceException, Exception)
SMELTRY_EXCEPTION_KIND(FormatException, Exception)
SMELTRY_EXCEPTION_KIND(IOException, Exception)
SMELTRY_EXCEPTION_KIND(TimeoutException, Exception)
SMELTRY_EXCEPTION_KIND(MissingReferenceException, Exception)
SMELTRY_EXCEPTION_KIND(FileNotFoundException, IOException)

#undef SMELTRY_EXCEPTION_KIND

// Argument failures carry the parameter's name beside the message, as the game's design expects.
class ArgumentNullException : public ArgumentException {
  public:
    explicit ArgumentNullException(std::string paramName)
        : ArgumentException("Value cannot be null. (Parameter '" + paramName + "')"),
          paramName_(std::move(paramName)) {}
    ArgumentNullException(std::string paramName, const std::string& message)
        : ArgumentException(message), paramName_(std::move(paramName)) {}
    const char* KindName() const noexcept override { return "ArgumentNullException"; }
    const std::string& ParamName() const noexcept { return paramName_; }

  private:
    std::string paramName_;
};

class ArgumentOutOfRangeException : public ArgumentException {
  public:
    explicit ArgumentOutOfRangeException(std::string paramName)
        : ArgumentException("Specified argument was out of the range of valid values. (Parameter '" +
                            paramName + "')"),
          paramName_(std::move(paramName)) {}
    ArgumentOutOfRangeException(std::string paramName, const std::string& message)
        : ArgumentException(message), paramName_(std::move(paramName)) {}
    const char* KindName() const noexcept override { return "ArgumentOutOfRangeException"; }
    const std::string& ParamName() const noexcept { return paramName_; }

  private:
    std::string paramName_;
};

// Thrown by a cancelled await in its throwing form.
class OperationCanceledException : public Exception {
  public:
    OperationCanceledException() : Exception("The operation was canceled.") {}
    explicit OperationCanceledException(const std::string& message) : Exception(message) {}
    const char* KindName() const noexcept override { return "OperationCanceledException"; }
};

}  // namespace Smeltry
