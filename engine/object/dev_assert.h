#pragma once

// SMELTRY_ASSERT(condition, message): a contract the engine cannot recover from when it is broken
// (a dead handle dereferenced, bookkeeping that lost an object). In dev builds a broken one prints
// the message with its place in the source to stderr and aborts, so the fault shows where it
// happens instead of as a crash or a wrong value later. Release builds (NDEBUG) check nothing and
// do not evaluate the condition.
namespace Smeltry::detail {
[[noreturn]] void AssertionFailed(const char* condition, const char* message, const char* file,
                                  int line) noexcept;
}  // namespace Smeltry::detail

#ifdef NDEBUG
#define SMELTRY_ASSERT(condition, message) static_cast<void>(sizeof(static_cast<bool>(condition)))
#else
#define SMELTRY_ASSERT(condition, message) \
    (static_cast<bool>(condition)          \
         ? static_cast<void>(0)            \
         : ::Smeltry::detail::AssertionFailed(#condition, message, __FILE__, __LINE__))
#endif
