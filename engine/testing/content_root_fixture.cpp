/*
 * Gives each test its own content folder on disk and starts the engine with its content path set
 * to it.
 */
#include "engine/testing/content_root_fixture.h"

#include <fstream>
#include <memory>

#include "engine/testing/temporary_directory.h"

namespace Smeltry::Testing {

namespace {

// The content root of the test running in this process (its tests run one at a time).
std::unique_ptr<TemporaryDirectory>& RootFolder() {
    static std::unique_ptr<TemporaryDirectory> folder;
    return folder;
}

}  // namespace

ApplicationSettings ContentRootFixture::MakeSettings() const {
    ApplicationSettings s = EngineFixture::MakeSettings();
    s.contentPath = root_.string();
    return s;
}

void ContentRootFixture::SetUp() {
    RootFolder() = std::make_unique<TemporaryDirectory>("grimhollow_content");
    root_ = RootFolder()->Path();
    // The base SetUp calls MakeSettings, which reads root_, so the folder must exist by now.
    EngineFixture::SetUp();
}

void ContentRootFixture::TearDown() {
    // The engine shuts down first, while its content is still there.
    EngineFixture::TearDown();
    RootFolder().reset();
}

void ContentRootFixture::Write(const std::string& relative, const std::string& text) const {
    const auto file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete on return.
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace Smeltry::Testing
