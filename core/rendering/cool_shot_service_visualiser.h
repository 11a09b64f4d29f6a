#pragma once

#include "foundation/utils/ranged_value.h"

namespace Grimhollow::Core::Rendering {

// The slow-motion screen effect's class-wide values, as far as scene settings touch them: the
// contrast range and the reset of the effect. The cool-shot room's visualiser, which drives the
// effect's shader values, takes this class's place; until then nothing draws the effect, so a
// reset only counts.
class CoolShotServiceVisualiser {
  public:
    // Bounds the slow-motion contrast.
    static inline Tarsk::Utils::RangedValue contrastRange{0.0f, 1.0f};

    static void ResetShader() { ++resetCount; }
    static int ShaderResetCount() { return resetCount; }

  private:
    static inline int resetCount = 0;
};

}  // namespace Grimhollow::Core::Rendering
