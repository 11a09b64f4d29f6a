#pragma once

namespace Smeltry {

// The baked light probes of the loaded scenes. Nothing is lit headlessly; the rebuild the game asks
// for after a scene change is counted so that it can be checked.
class LightProbes {
  public:
    // Starts rebuilding the probes' tetrahedralisation; returns at once.
    static void TetrahedralizeAsync();
    static int TetrahedralizeCount();
    static void Reset();
};

}  // namespace Smeltry
