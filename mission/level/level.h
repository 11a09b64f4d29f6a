#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/async/shared_task.h"

namespace Grimhollow::Config {
class MissionConfig;
struct AudioBankReference;
}  // namespace Grimhollow::Config
namespace Tarsk::SceneMagic {
class SceneConfig;
}

namespace Grimhollow::Gameplay {

class MissionPhaseEntryPoint;

// The way into a mission: leaves the current scene behind the black screen and plays the mission's
// first phase. Like every change of scene, it runs on by itself; the caller may await the handle.
class Level {
  public:
    static Smeltry::SharedTask<> SequentialLoadAsync(Config::MissionConfig* levelConfig,
                                                     std::function<void()> cleanupHandler);
    // The first root object of the phase's loaded scenes, in the set's order, that holds one.
    static MissionPhaseEntryPoint* GetEntryPoint(const Tarsk::SceneMagic::SceneConfig& phase);
    // Where a mission's sound bank, named by the mission, lives in the content.
    static std::string AudioBankPath(const std::string& bankName) { return "Audio/" + bankName + ".json"; }
    // Loads or unloads the banks a mission or a cutscene names; a reference left without a name
    // stands for no bank.
    static void LoadAudioBanks(const std::vector<Config::AudioBankReference>& banks);
    static void UnloadAudioBanks(const std::vector<Config::AudioBankReference>& banks);
};

}  // namespace Grimhollow::Gameplay
