/*
 * Brings up the complete player rig for gun tests and hands over only once the right hand really
 * holds the primary gun. Setup loads the rig, waits for audio, initialises the gun behaviour from
 * the save's loadout and then waits for the grab. Tests can afterwards count the sound events that
 * were posted.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "combat/guns/gun.h"
#include "engine/audio/audio_engine.h"
#include "mission/player/abstract_holdable.h"
#include "mission/player/gameplay_hand.h"
#include "mission/player/mission_player_gun_behaviour.h"
#include "mission/player/player_rig_test_support.h"

namespace Grimhollow::Gameplay::Weapons::Testing {

// The mission rig as it is loaded, with the new game's guns made and the B250 in the right hand,
// and the sample bank for the sounds.
class GunRigFixture : public Gameplay::Testing::PlayerRigFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = PlayerRigFixture::MakeSettings();
        s.audio.startupBanks = {"Audio/SampleBank.json"};
        return s;
    }
    void SetUp() override {
        PlayerRigFixture::SetUp();
        rig = LoadRig();
        ASSERT_NE(rig, nullptr);
        behaviour = dynamic_cast<MissionPlayerGunBehaviour*>(rig->GunBehaviour());
        ASSERT_NE(behaviour, nullptr);
        RunUntil([] { return Smeltry::AudioEngine::IsInitialized(); }, 20);
        behaviour->Init(&Save::SaveGameData::Instance()->Loadout(), Platform::HandType::Right);
        // The grab is not finished when Init returns, so frames are run, up to 50, until the held
        // item is the primary gun's holdable.
        ASSERT_TRUE(RunUntil(
            [&] { return behaviour->rightHand->CurrentHeldItem() == behaviour->PrimaryGun()->GunHoldable(); },
            50));
    }
    // Counts the recorded posts of one event on all objects. Each comparison adds 0 or 1.
    static int Posted(std::uint32_t id) {
        int count = 0;
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted))
            count += entry.id == id;
        return count;
    }

    GameplayPlayerRig* rig = nullptr;
    MissionPlayerGunBehaviour* behaviour = nullptr;
};

}  // namespace Grimhollow::Gameplay::Weapons::Testing
