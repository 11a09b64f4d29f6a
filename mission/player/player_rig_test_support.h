/*
 * Gives the rig tests a loadout of their choosing and a fixture that builds what the mission rig
 * needs around it. SetUp goes from input to core scene, to a new save, to the runner with its
 * scheduler, and a test then calls LoadRig itself. The platform, save and core scene state is
 * static, so it is reset around each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "combat/guns/gun.h"
#include "core/config/perk_type.h"
#include "core/input/input_test_support.h"
#include "core/platform/platform_utility.h"
#include "core/save/loadout.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/async/shared_task.h"
#include "engine/async/task.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "foundation/update/distributive_update_system.h"
#include "ingame_ui/pause/pause_menu.h"
#include "mission/player/gameplay_player_rig.h"

namespace Grimhollow::Gameplay::Testing {

// A loadout as a test wants it: any two guns, any perks.
class TestLoadout final : public Save::ILoadout {
  public:
    // An id of 0 means that the slot holds no gun, so TestLoadout(5, 0) has a primary weapon only.
    TestLoadout(int primary, int secondary, Config::PerkType perk = Config::PerkType::None)
        : primary(primary), secondary(secondary), perk(perk) {}
    bool HasPrimaryWeapon() const override { return primary != 0; }
    bool HasSecondaryWeapon() const override { return secondary != 0; }
    int PrimaryWeaponGunId() const override { return primary; }
    int SecondaryWeaponGunId() const override { return secondary; }
    Config::PerkType Perk1() const override { return perk; }
    Config::PerkType Perk2() const override { return Config::PerkType::None; }
    std::vector<Config::PerkType> ArcadePerks() const override { return {}; }
    bool HasPerkEquipped(Config::PerkType type) const override {
        // Without the first check, a loadout with no perk would report None as equipped, since
        // None equals its own perk.
        return type != Config::PerkType::None && type == perk;
    }

  private:
    int primary;
    int secondary;
    Config::PerkType perk;
};

// The game's own core scene (content library, headset camera) and the input mapping fed from the
// XR controllers, a scheduler for the hands' sensors, the pause menu, and the mission rig loaded
// from its template. The options start right-handed.
class PlayerRigFixture : public Core::Input::Testing::InputFixture {
  protected:
    void SetUp() override {
        InputFixture::SetUp();
        Platform::PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
        Publish(false, true, Core::Input::ControllerTypes::OculusTouch);
        Smeltry::SceneManager::LoadScene("Game/Scenes/System/Core", Smeltry::LoadSceneMode::Additive);
        ASSERT_NE(Core::CoreScene::ContentLibrary(), nullptr);
        // The new game is built from the content library, which is there only after the core scene
        // has loaded; hence the order and the assertion above.
        Save::SaveGameData::Instance()->NewGame(*Core::CoreScene::ContentLibrary());
        runner = Smeltry::Trellin::Create("Runner");
        runner->AddComponent<Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem>();
        pauseMenu = UI::PauseMenu::PauseMenu::Instance();
    }
    void TearDown() override {
        InputFixture::TearDown();
        Core::CoreScene::Reset();
        Platform::PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
    }

    // The coroutine holds its own share of the result, so the place it writes to still exists if
    // LoadRig has stopped waiting and returned.
    static Smeltry::Task<> LoadRig(std::shared_ptr<Smeltry::Ref<GameplayPlayerRig>> out) {
        *out = co_await GameplayPlayerRig::LoadAsync();
    }

    GameplayPlayerRig* LoadRig() {
        auto out = std::make_shared<Smeltry::Ref<GameplayPlayerRig>>();
        Smeltry::SharedTask<void> load = LoadRig(out).Start(runner);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. If the load takes more than 10 frames the test is marked as failed and the
        // reference, still empty, gives the caller null.
        EXPECT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 10));
        return out->Get();
    }

    // Refers into the current save instance, so fetch it again after a reset instead of keeping
    // it.
    static Save::OptionsData& Options() { return Save::SaveGameData::Instance()->OptionsData(); }

    Smeltry::Trellin* runner = nullptr;
    UI::PauseMenu::PauseMenu* pauseMenu = nullptr;
};

}  // namespace Grimhollow::Gameplay::Testing
