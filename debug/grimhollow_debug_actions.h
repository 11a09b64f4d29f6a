#pragma once

#include <functional>
#include <string>

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Trellin;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace VORN::DebugMenu {
class DebugMenu;
}
namespace Grimhollow::Config {
class AchievementsConfig;
class ContentLibrary;
}  // namespace Grimhollow::Config
namespace Grimhollow::Gameplay {
class EndMissionService;
}

namespace Grimhollow::Debug {

class VRSrpBatcherProfiler;

// The developers' actions: switches gameplay code reads, cheats that unlock content in the save,
// shortcuts that post scores, load cutscenes or end the mission, and the registrations that put
// buttons for achievements, graphics settings and cutscenes into the debug menu. Only the debug
// menu's host reaches them, and it exists only in development runs.
class GrimhollowDebugActions : public Smeltry::Cogwork {
    SMELTRY_TYPE(GrimhollowDebugActions, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<GrimhollowDebugActions>& t);

    static bool DisableAllSlowMotion() { return disableAllSlowMotion; }
    static bool ShowTimeScaleText() { return showTimeScaleText; }
    // The desktop movement fallback moves the rig only while this is on.
    static bool AllowFreeMovement() { return allowFreeMovement; }
    static bool IsImmortal() { return isImmortal; }
    static bool DisableAutoMove() { return disableAutoMove; }
    static void SetDisableAutoMove(bool value) { disableAutoMove = value; }
    // For tests that start from a known state.
    static void SetAllowFreeMovement(bool value) { allowFreeMovement = value; }

    static void ToggleDisableSlowMotion() { disableAllSlowMotion = !disableAllSlowMotion; }
    static void ToggleTimeScaleText() { showTimeScaleText = !showTimeScaleText; }
    static void ToggleFreeMovement() { allowFreeMovement = !allowFreeMovement; }
    static void ToggleImmortality() { isImmortal = !isImmortal; }
    static void ToggleDisableAutoMove() { disableAutoMove = !disableAutoMove; }

    // Registrations: each adds its buttons once; a second call fails at its first button.
    void AddAchievementButtons();
    void GraphicSettingsInitialize();
    void AddCutsceneButtons();

    static void ToggleCollisionLaser();
    static void AddCurrency(int amount);
    void SetQualitySetting(int index);
    void ToggleSrpBatching();
    static void PostOnAllLeaderboards();
    static void EndMission();
    static void SkipOnboarding();
    void ToggleMapwrightDebugInformation();
    static void UnlockAllLevels();
    static void UnlockAllGuns();
    static void UnlockAllGunSkins();
    static void UnlockAllPerks();
    static void UnlockAllSlots();
    static void UnlockExUpgrade();
    static void UnlockZombieHands();
    static void UnlockAll();
    // The same over a library in hand; the plain forms use the run's content library.
    static void UnlockAll(Config::ContentLibrary& library);
    static void UnlockAllGuns(Config::ContentLibrary& library);
    static void UnlockAllGunSkins(Config::ContentLibrary& library);
    static void SkipOnboarding(Config::ContentLibrary& library);
    static void RefreshMiniTutorials();

    // The direct child of that name under the headset camera, made (and handed to configure) when
    // there is none. Null without a headset camera.
    static Smeltry::Trellin* GetOrCreateObjectUnderHeadsetCam(
        const std::string& objectName, const std::function<void(Smeltry::Trellin&)>& configure);

    VRSrpBatcherProfiler* Profiler() const { return profiler.Get(); }

    Smeltry::Ref<Config::AchievementsConfig> achievementsConfig;
    Smeltry::Ref<VORN::DebugMenu::DebugMenu> debugMenu;

  private:
    VORN::DebugMenu::DebugMenu& Menu() const;

    Smeltry::Ref<VRSrpBatcherProfiler> profiler;

    static inline bool disableAllSlowMotion = false;
    static inline bool showTimeScaleText = false;
    static inline bool allowFreeMovement = false;
    static inline bool isImmortal = false;
    static inline bool disableAutoMove = false;
};

// The mission scene's way for the debug actions to end the mission as completed.
class MissionEndDebugAction : public Smeltry::Cogwork {
    SMELTRY_TYPE(MissionEndDebugAction, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<MissionEndDebugAction>& t);
    void EndMission();

    Smeltry::Ref<Gameplay::EndMissionService> endMissionService;
};

}  // namespace Grimhollow::Debug
