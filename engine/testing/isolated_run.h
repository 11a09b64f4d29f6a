#pragma once

#include <string>
#include <vector>

namespace Smeltry::Testing {

// What one run of this test program left behind: its exit code and every file or folder it left in
// a fresh temporary directory (its TMPDIR) and a fresh working directory, named relative to them.
struct IsolatedRun {
    int exitCode = -1;
    std::vector<std::string> leftovers;
};

// Runs this test program again, in a child process of its own, on the tests that `filter` names
// (as --gtest_filter reads it), with an empty TMPDIR and an empty working directory of its own, and
// removes both afterwards.
IsolatedRun RunIsolated(const std::string& filter);

}  // namespace Smeltry::Testing
