#pragma once

#include <string>
#include <vector>

#include "core/loading/scene_lifecycle.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Debug {

// Offers fixed player heights in the debug menu and lifts its own object to the chosen one, in its
// parent's space.
class DebugPlayerHeadHeightCalibrator : public Smeltry::Cogwork,
                                        public Core::Loading::ISceneInitializedHandler {
    SMELTRY_TYPE(DebugPlayerHeadHeightCalibrator, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<DebugPlayerHeadHeightCalibrator>& t);

    static constexpr const char* kFolder = "Calibrate Player Height/";
    // "Calibrate Player Height/175cm" for 1.75 m.
    static std::string ButtonPath(float playerHeight);

    void HandleSceneInitialized() override;
    void SetHeight(float playerHeight);
    bool HasAddedButtons() const { return buttonsAdded; }

    // Metres: 1.40 to 2.00 in steps of 0.05 unless the scene gives others.
    std::vector<float> playerHeights{1.40f, 1.45f, 1.50f, 1.55f, 1.60f, 1.65f, 1.70f,
                                     1.75f, 1.80f, 1.85f, 1.90f, 1.95f, 2.00f};

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    bool buttonsAdded = false;
};

}  // namespace Grimhollow::Debug
