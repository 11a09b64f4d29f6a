/*
 * Checks for each listed gun that an id written into the save file becomes the gun in the player's
 * hand, and that it fires, reloads and fires again. Each case runs the game twice on one data
 * folder: a short boot without a mission makes a new save, the test changes the slot's gun in it,
 * and the mission then starts from that file. The order matters, since the edit needs an existing
 * save and has to be on disk before BeginRun. Handlers on the gun's own events do the counting.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/scripted_mission_player.h"
#include "app/scripted_player.h"
#include "combat/guns/gun.h"
#include "engine/app/application.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/scene/object_queries.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/temporary_directory.h"
#include "mission/level/sequential_level_controller.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/player/gameplay_player_rig.h"

// Each gun the loadout can carry, put in its slot through the save file, armed by the Quarry and
// fired and reloaded there by the runner's scripted player.
namespace Grimhollow::LoadoutGunsScenario {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
namespace Weapons = Gameplay::Weapons;

constexpr int kFrameRate = 72;
// The Quarry's own script, whose left hand draws the secondary gun, reloads it at the belt and
// holsters it, then draws it again as the first fight nears and fights with it; the right hand,
// which cannot let its primary gun go, stands by from then on.
Json SecondaryHandScript() {
    // The Quarry's script is loaded and added to, so everything it already does stays in place and
    // only the later steps are new.
    Json script = Json::parse(Smeltry::Testing::ReadFile(fs::path(GRIMHOLLOW_SOURCE_DIR) /
                                                         "content/Input/Scripts/QuarryMission.json"));
    script["events"].push_back(
        Json{{"frame", 780}, {"type", "pose"}, {"device", "LeftHand"}, {"position", {-0.197, 0.935, 0.06}}});
    // The grip closes 10 frames after the hand is moved, so the hand is in position before it
    // grabs; the fighting role follows another 10 frames later, at 800.
    script["events"].push_back(
        Json{{"frame", 790}, {"type", "feature"}, {"device", "LeftHand"}, {"usage", "Grip"}, {"value", 1}});
    // Both hands switch on the same frame, so the fight passes from right to left with no frame in
    // which both are told to fight.
    script["aim"].push_back(Json{{"frame", 800}, {"device", "RightHand"}, {"fight", false}});
    script["aim"].push_back(Json{{"frame", 800}, {"device", "LeftHand"}, {"fight", true}});
    return script;
}

// Gives null while the controller, its rig or the rig's guns are not there yet, so it can be
// called on each frame of the loading.
Gameplay::AbstractPlayerGunBehaviour* ArmedGuns() {
    const auto* controller = Smeltry::FindObjectOfType<Gameplay::SequentialLevelController>();
    const auto* rig = controller != nullptr ? controller->PlayerRig() : nullptr;
    return rig != nullptr ? rig->GunBehaviour() : nullptr;
}

// The save's gun item in loadout slot `slotId` (0 the primary, 1 the secondary).
Json& SlotGun(Json& save, int slotId) {
    // The save is a flat list in which objects point at each other by id, so two passes are
    // needed: one finds the slot, the other the item it names. If slot 1's current item has id 12,
    // the entry with id 12 is its gun. The result refers into `save`, so writing to it edits the
    // document in place.
    const Json* slot = nullptr;
    for (const Json& entry : save["references"]) {
        if (entry["type"]["class"] == "LoadoutSlot" && entry["data"]["id"] == slotId) slot = &entry;
    }
    // There is nothing to refer to here, so it throws, and the test framework reports the
    // exception as a failure of the test.
    if (slot == nullptr) throw std::runtime_error("the new game has no such slot");
    for (Json& entry : save["references"]) {
        if (entry["id"] == (*slot)["data"]["currentItem"]["id"]) return entry["data"];
    }
    throw std::runtime_error("the new game's slot holds nothing");
}

class MissionPlayerGunBehaviourTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data = fs::temp_directory_path() / ("grimhollow_loadout_guns_" + std::to_string(::getpid()));
        fs::remove_all(data);
    }
    void TearDown() override { fs::remove_all(data); }

    fs::path data;
    Smeltry::Testing::LogCapture log;
};

TEST_F(MissionPlayerGunBehaviourTest, TheQuarryArmsEachSavedGunAndTheScriptedPlayerFiresAndReloadsIt) {
    struct Case {
        const char* name;
        int gunId;
        int slotId;
    };
    for (const Case c :
         {Case{"Longfang", 6, 0}, Case{"Skitter", 3, 0}, Case{"Gravebell", 4, 0}, Case{"Pitchfork", 8, 1}}) {
        SCOPED_TRACE(c.name);
        RunOptions options;
        // Each case has a folder of its own, so each starts from a new save and not from the gun
        // before it.
        options.dataPath = (data / c.name).string();
        options.mission = "Game/Configs/Missions/Quarry.asset.json";
        options.inputScript =
            (fs::path(GRIMHOLLOW_SOURCE_DIR) / "content/Input/Scripts/QuarryMission.json").string();
        // A gun in slot 1 needs the left hand to fight, so this case plays the extended script.
        // The folder is made first because opening a file for writing does not create it.
        if (c.slotId == 1) {
            fs::create_directories(data);
            options.inputScript = (data / "secondary.json").string();
            std::ofstream(options.inputScript) << SecondaryHandScript().dump();
        }
        App::UseRunnerInputScript(options);
        RunOptions boot = options;
        // The boot has no mission and lasts 360 frames, five seconds at this rate; it is there to
        // leave a new game's save behind.
        boot.mission.clear();
        boot.frames = kFrameRate * 5;
        ASSERT_EQ(RunHeadless(boot), 0);
        const fs::path savePath = data / c.name / "platform/cloud/1001/save.json";
        Json save = Json::parse(Smeltry::Testing::ReadFile(savePath));
        SlotGun(save, c.slotId)["gunId"] = c.gunId;
        // The unnamed stream closes at the end of the statement, so the edited save is complete on
        // disk before the mission run opens it.
        std::ofstream(savePath, std::ios::trunc) << save.dump();

        // Drops the boot's messages, so the log checks below speak of the mission alone.
        log.Clear();
        ASSERT_TRUE(BeginRun(options));
        Gameplay::ScriptedMissionPlayer player;
        Smeltry::Ref<Weapons::Gun> gun;
        std::vector<Smeltry::Subscription> heard;
        int shots = 0;
        int reloads = 0;
        int shotsAfterReload = 0;
        int gunId = -1;
        for (int frame = 0; frame < kFrameRate * 60 && shotsAfterReload == 0; ++frame) {
            Smeltry::Application::Step();
            // The handlers are added when the gun first appears and not again while it is still
            // held, so a shot is not counted twice.
            if (gun.Get() == nullptr) {
                if (const auto* guns = ArmedGuns()) {
                    gun = c.slotId == 0 ? guns->PrimaryGun() : guns->SecondaryGun();
                    if (gun.Get() != nullptr) {
                        gunId = gun->GunId();
                        heard.push_back(gun->OnFired.Add([&] {
                            ++shots;
                            // Six shots, a reload and one more shot give 7 shots and 1 after the
                            // reload, and that one ends the loop.
                            if (reloads > 0) ++shotsAfterReload;
                        }));
                        heard.push_back(gun->OnReload.Add([&reloads] { ++reloads; }));
                    }
                }
            }
            // Comes after the handlers are attached, so a shot fired by this tick is counted on
            // the gun's first frame too.
            player.Tick();
        }
        // The handlers write to counters local to this case, so they are let go while the run is
        // still up and before the counters are judged.
        heard.clear();
        EXPECT_EQ(EndRun(), 0);
        // A gun that was never armed leaves -1 here, which matches none of the cases.
        EXPECT_EQ(gunId, c.gunId) << "the slot's gun is the one made";
        EXPECT_FALSE(log.Contains("The mission ended: Died")) << "no reload in a zombie's reach";
        EXPECT_GT(shots, 0);
        EXPECT_GT(reloads, 0);
        EXPECT_GT(shotsAfterReload, 0) << "fired again after its reload";
        EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
    }
}

}  // namespace
}  // namespace Grimhollow::LoadoutGunsScenario
