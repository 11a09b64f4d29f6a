#include "engine/testing/content_root_fixture.h"

#include <unistd.h>

#include <fstream>

namespace Smeltry::Testing {

ApplicationSettings ContentRootFixture::MakeSettings() const {
    ApplicationSettings s = EngineFixture::MakeSettings();
    s.contentPath = root_.string();
    return s;
}

void ContentRootFixture::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    root_ =
        std::filesystem::temp_directory_path() / ("grimhollow_content_" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    EngineFixture::SetUp();
}

void ContentRootFixture::TearDown() {
    EngineFixture::TearDown();
    std::filesystem::remove_all(root_);
}

void ContentRootFixture::Write(const std::string& relative, const std::string& text) const {
    const auto file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace Smeltry::Testing
