#pragma once

#include <filesystem>
#include <string>

namespace Smeltry::Testing {

// A fresh folder of one test under the system's temporary directory: "<prefix>_<process id>/<suite>_<test>",
// so tests running side by side never share one. It goes with everything in it when the object goes,
// and so does the process's folder once no other test of the process has a folder left in it.
class TemporaryDirectory {
  public:
    explicit TemporaryDirectory(const std::string& prefix);
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
    bool owned_ = true;
};

// The whole text of a file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace Smeltry::Testing
