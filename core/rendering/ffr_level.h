#pragma once

#include <cstdint>

namespace Grimhollow::Core::Rendering {

// Fixed foveated rendering: how much the headset lowers the resolution towards the edges of the
// view. The values are the ones the vendor runtime and scene data store.
enum class FFRLevel : std::int32_t { None = 0, Min = 1, Med = 2, High = 3, Max = 4 };

}  // namespace Grimhollow::Core::Rendering
