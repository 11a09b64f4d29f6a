#pragma once

#include "engine/math/color.h"

namespace Smeltry {

// Scene-wide rendering values. Nothing is drawn headlessly; the values are kept for the code that
// reads them back. Reset by Application::Initialize.
class RenderSettings {
  public:
    static Color fogColor();
    static void SetFogColor(const Color& color);

    static void Reset();
};

}  // namespace Smeltry
