/*
 * Keeps one process-wide count of rebuild requests, raised by one per call until Reset clears it.
 */
#include "engine/render/light_probes.h"

namespace Smeltry {
namespace {
int& Count() {
    static int count = 0;
    return count;
}
}  // namespace

void LightProbes::TetrahedralizeAsync() {
    ++Count();
}
int LightProbes::TetrahedralizeCount() {
    return Count();
}
void LightProbes::Reset() {
    Count() = 0;
}

}  // namespace Smeltry
