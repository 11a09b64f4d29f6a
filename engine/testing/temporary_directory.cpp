#include "engine/testing/temporary_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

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

TemporaryDirectory::TemporaryDirectory(const std::string& prefix)
    : path_(std::filesystem::temp_directory_path() / (prefix + "_" + std::to_string(::getpid())) /
            TestName()) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    // Only an empty folder is removed: another test of the process may still hold one inside.
    std::filesystem::remove(path_.parent_path(), ignored);
}

}  // namespace Smeltry::Testing
