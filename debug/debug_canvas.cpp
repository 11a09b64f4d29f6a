#include "debug/debug_canvas.h"

namespace Grimhollow::Debug {

void DebugCanvas::Log(const std::string& /*category*/, const std::string& /*message*/) {}

}  // namespace Grimhollow::Debug
