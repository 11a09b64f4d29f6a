#include "engine/object/dev_assert.h"

#include <cstdio>
#include <cstdlib>

namespace Smeltry::detail {

void AssertionFailed(const char* condition, const char* message, const char* file, int line) noexcept {
    // Straight to stderr: the log's listeners may be part of what is broken.
    std::fprintf(stderr, "Assertion failed: %s (%s) at %s:%d\n", message, condition, file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace Smeltry::detail
