#pragma once

#include <string>
#include <vector>

namespace Smeltry {

// Screen captures. The headless engine renders no frame, so there is nothing to write: each
// request is kept instead, so that callers can be checked. Reset by Application::Initialize.
class ScreenCapture {
  public:
    struct Request {
        std::string path;
        int superSize = 1;
    };

    // Asks for the screen at `superSize` times the resolution, as a PNG file at `path`.
    static void CaptureScreenshot(const std::string& path, int superSize = 1);
    static const std::vector<Request>& Requests();

    static void Reset();
};

}  // namespace Smeltry
