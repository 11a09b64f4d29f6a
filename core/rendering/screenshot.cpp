/*
 * Places the capture under "Assets/" with a ".png" ending and passes `superSize` on to the engine
 * unchanged.
 */
#include "core/rendering/screenshot.h"

#include "engine/render/screen_capture.h"

namespace Grimhollow::Core::Rendering {

void Screenshot::TakeScreenshot(const std::string& name, int superSize) {
    Smeltry::ScreenCapture::CaptureScreenshot("Assets/" + name + ".png", superSize);
}

}  // namespace Grimhollow::Core::Rendering
