/*
 * Runs the current executable again through the shell, inside a scratch folder, then lists what is
 * still there before the scratch folder is removed.
 */
#include "engine/testing/isolated_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/testing/temporary_directory.h"

namespace Smeltry::Testing {

namespace fs = std::filesystem;

namespace {

// Makes the text one shell word. A single quote closes the string, adds an escaped quote and opens
// it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

}  // namespace

IsolatedRun RunIsolated(const std::string& filter) {
    const TemporaryDirectory scratch("grimhollow_isolated");
    const fs::path temporary = scratch.Path() / "tmp";
    const fs::path working = scratch.Path() / "cwd";
    fs::create_directories(temporary);
    fs::create_directories(working);
    // Resolved here, because inside the command the link would name the process reading it.
    const fs::path self = fs::read_symlink("/proc/self/exe");
    const std::string command = "cd " + Quoted(working.string()) +
                                " && TMPDIR=" + Quoted(temporary.string()) + " " + Quoted(self.string()) +
                                " --gtest_filter=" + Quoted(filter) + " > /dev/null 2>&1";
    IsolatedRun run;
    const int status = std::system(command.c_str());
    // -1 means the shell could not be run or did not exit normally.
    run.exitCode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    for (const fs::path& root : {temporary, working}) {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(root, ignored)) {
            // A file a.txt left in the temporary folder is listed as tmp/a.txt.
            run.leftovers.push_back(root.filename().string() + "/" +
                                    fs::relative(entry.path(), root).string());
        }
    }
    return run;
}

}  // namespace Smeltry::Testing
