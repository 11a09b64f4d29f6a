/*
 * Appends each capture request to one process-wide list, in call order and with path and scale
 * unchecked, until Reset empties it.
 */
#include "engine/render/screen_capture.h"

namespace Smeltry {

namespace {
std::vector<ScreenCapture::Request>& Recorded() {
    static std::vector<ScreenCapture::Request> requests;
    return requests;
}
}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& path, int superSize) {
    Recorded().push_back({path, superSize});
}

const std::vector<ScreenCapture::Request>& ScreenCapture::Requests() {
    return Recorded();
}

void ScreenCapture::Reset() {
    Recorded().clear();
}

}  // namespace Smeltry
