#include "engine/runtime/random.h"

namespace Smeltry {

void Random::InitState(std::uint32_t /*seed*/) {}

}  // namespace Smeltry
