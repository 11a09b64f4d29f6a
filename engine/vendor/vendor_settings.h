#pragma once

namespace Smeltry {

// Settings of the headset vendor runtime stand-in.
struct VendorRuntimeSettings {
    // The system headset type the runtime reports (SystemHeadsetType values).
    int headsetType = 9;
    bool userPresent = true;
    bool inputFocus = true;
    bool recenterRequested = false;
    // Fixed foveation level, 0 (none) to 4 (highest).
    int foveationLevel = 0;
};

}  // namespace Smeltry
