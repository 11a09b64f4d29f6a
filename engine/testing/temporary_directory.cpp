#include "engine/testing/temporary_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace Smeltry::Testing {

namespace {

std::string TestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        info != nullptr ? std::string(info->test_suite_name()) + "_" + info->name() : "outside_a_test";
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return name;
}

}  // namespace

TemporaryDirectory::TemporaryDirectory(const std::string& prefix) {
    // A death test's child runs the test again and dies before it could clean up: it uses the folder
    // of the test that started it, which goes when that test ends.
    // The child is told by its flag: a test may pick its death-test style only after set-up.
    const bool deathTestChild = !GTEST_FLAG_GET(internal_run_death_test).empty();
    const auto owner = deathTestChild ? ::getppid() : ::getpid();
    path_ = std::filesystem::temp_directory_path() / (prefix + "_" + std::to_string(owner)) / TestName();
    owned_ = !deathTestChild;
    if (owned_) std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TemporaryDirectory::~TemporaryDirectory() {
    if (!owned_) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    // Only an empty folder is removed: another test of the process may still hold one inside.
    std::filesystem::remove(path_.parent_path(), ignored);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace Smeltry::Testing
