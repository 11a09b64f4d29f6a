#pragma once

#include <filesystem>
#include <string>

#include "engine/testing/engine_fixture.h"

namespace Smeltry::Testing {

// An engine run whose content root is a fresh temporary folder of the test's own, removed again
// afterwards; tests write the files they load.
class ContentRootFixture : public EngineFixture {
  protected:
    ApplicationSettings MakeSettings() const override;
    void SetUp() override;
    void TearDown() override;

    // Writes `text` to the file at `relative` under the content root, making its folders.
    void Write(const std::string& relative, const std::string& text) const;
    const std::filesystem::path& ContentRoot() const { return root_; }

  private:
    std::filesystem::path root_;
};

}  // namespace Smeltry::Testing
