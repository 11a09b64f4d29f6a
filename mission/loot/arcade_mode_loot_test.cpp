/*
 * Exercises the arcade pickups and their randomizer against a real loadout service and dependency
 * container, with a small fake loadout supplying the perk. Each case first stores a run in the
 * save singleton and builds a session, then creates the components and injects them, since
 * injection starts the perk-dependent work. The assertions read active flags, the stage TP, the
 * feedback text and the captured log. The log is cleared and the container destroyed at the end of
 * each case so that the next starts fresh.
 */
#include "mission/loot/arcade_mode_loot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/register_types.h"
#include "core/save/current_session_data.h"
#include "core/save/save_game_data.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/text.h"
#include "foundation/di/dependency_container.h"
#include "foundation/register_types.h"
#include "mission/session/loadout_service.h"

namespace Grimhollow::Gameplay::Loot {
namespace {

// A loadout wearing one perk.
class OnePerkLoadout final : public Save::ILoadout {
  public:
    explicit OnePerkLoadout(Config::PerkType perk) : perk(perk) {}
    bool HasPrimaryWeapon() const override { return false; }
    bool HasSecondaryWeapon() const override { return false; }
    int PrimaryWeaponGunId() const override { return 0; }
    int SecondaryWeaponGunId() const override { return 0; }
    Config::PerkType Perk1() const override { return perk; }
    Config::PerkType Perk2() const override { return Config::PerkType::None; }
    std::vector<Config::PerkType> ArcadePerks() const override { return {perk}; }
    // None is ruled out first; otherwise a loadout built with None would report None as an
    // equipped perk.
    bool HasPerkEquipped(Config::PerkType type) const override {
        return type != Config::PerkType::None && type == perk;
    }

  private:
    Config::PerkType perk;
};

// TP pickups injected from a session whose loadout wears `perk`, in a run in or out of arcade mode.
class ArcadeLootFixture : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The save data is a singleton, so it is reset before and after each test to keep one
        // test's run out of the next.
        Save::SaveGameData::ResetInstance();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Smeltry::TypeRegistry::Instance().Register<LoadoutService>();
        Smeltry::TypeRegistry::Instance().Register<ArcadeModeCurrencyLoot>();
        Smeltry::TypeRegistry::Instance().Register<ArcadeModeLootRandomizer>();
    }
    void TearDown() override {
        // The container was given a bare pointer to the service, so it is taken down before the
        // service is released.
        if (container != nullptr) container->Destroy();
        container.reset();
        service.reset();
        EngineFixture::TearDown();
        Save::SaveGameData::ResetInstance();
    }
    // The reference stays usable while the session data holds the shared run; the next call
    // installs a new one.
    Save::ArcadeModeSessionData& Run(bool arcadeMode) {
        auto run = std::make_shared<Save::ArcadeModeSessionData>();
        run->SetIsArcadeMode(arcadeMode);
        Save::SaveGameData::Instance()->CurrentSessionData().SetArcadeModeSessionData(run);
        return *run;
    }
    void Session(Config::PerkType perk) {
        // The service borrows this loadout, so the fixture keeps it as a member for the service to
        // read from.
        loadout = std::make_unique<OnePerkLoadout>(perk);
        service = std::make_unique<LoadoutService>(LoadoutService::Borrow(*loadout));
        container = std::make_unique<Sockwell::DependencyContainer>();
        container->Add(service.get());
    }
    // Builds the pickup with its text on a child object, but does not inject it; a test that needs
    // perks must pass it to the container.
    ArcadeModeCurrencyLoot* Pickup() {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("TpLoot");
        auto* node = object->AddComponent<ArcadeModeCurrencyLoot>();
        Smeltry::Trellin* feedback = Smeltry::Trellin::Create("Feedback", object->GetTransform());
        auto* animator = feedback->AddComponent<BasicLootFeedbackAnimator>();
        animator->lootText = feedback->AddComponent<Smeltry::Text>();
        node->feedbackAnimator = animator;
        return node;
    }

    std::unique_ptr<OnePerkLoadout> loadout;
    std::unique_ptr<LoadoutService> service;
    std::unique_ptr<Sockwell::DependencyContainer> container;
};

class ArcadeModeLootRandomizerTest : public ArcadeLootFixture {};
class ArcadeModeCurrencyLootTest : public ArcadeLootFixture {};

TEST_F(ArcadeModeLootRandomizerTest, ShowsARandomFewMoreWithTheTpHunterAndNoneOutsideArcadeMode) {
    struct Case {
        bool arcadeMode;
        Config::PerkType perk;
        int visible;
        int visibleWithHunter;
        int shown;
        bool error;
    };
    // The rows cover the normal limit, the hunter's limit, a request for 8 when 6 are present, and
    // a run outside arcade mode. Only the oversized request expects the error, and it expects all
    // 6 to be shown.
    const Case cases[] = {
        {true, Config::PerkType::None, 3, 5, 3, false},
        {true, Config::PerkType::TpHunter, 3, 5, 5, false},
        {true, Config::PerkType::None, 8, 8, 6, true},
        {false, Config::PerkType::None, 3, 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.visible << " asked, hunter " << (c.perk == Config::PerkType::TpHunter));
        Run(c.arcadeMode);
        Session(c.perk);
        auto* randomizer = Smeltry::Trellin::Create("ArcadeLoot")->AddComponent<ArcadeModeLootRandomizer>();
        randomizer->maxNumberOfVisibleLoot = c.visible;
        randomizer->maxNumberOfVisibleLootTpHunter = c.visibleWithHunter;
        std::vector<ArcadeModeCurrencyLoot*> pickups;
        for (int i = 0; i < 6; ++i) {
            pickups.push_back(Pickup());
            randomizer->arcadeModeCurrencyLoots.emplace_back(pickups.back());
        }
        // Injection triggers the random choice, so the limits and the list have to be filled in
        // before this call.
        container->InjectTo(randomizer);
        // The choice is random, so the test counts active pickups and does not check which ones
        // they are.
        int shown = 0;
        for (const ArcadeModeCurrencyLoot* pickup : pickups)
            shown += pickup->GetTrellin()->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(log.Contains(std::string(ArcadeModeLootRandomizer::kTooManyMessage) + "6"), c.error);
        log.Clear();
        container->Destroy();
    }
}

TEST_F(ArcadeModeCurrencyLootTest, OnlyAShotCollectsItIntoTheStageTp) {
    struct Case {
        Config::PerkType perk;
        int value;
    };
    for (const Case& c : {Case{Config::PerkType::None, 1}, Case{Config::PerkType::DoubleArcadeTp, 2}}) {
        SCOPED_TRACE(c.value);
        Save::ArcadeModeSessionData& run = Run(true);
        // Starting from 4 proves that the value is added and does not replace the total: the
        // expected results are 5 and 6.
        run.SetCurrentStageTp(4);
        Session(c.perk);
        ArcadeModeCurrencyLoot* dropped = Pickup();
        container->InjectTo(dropped);
        // The event is raised by hand because this class refuses landings, so a contact would
        // never reach the handler.
        dropped->OnCollected.Invoke(dropped, false);
        EXPECT_EQ(run.CurrentStageTp(), 4) << "landing collects nothing";
        EXPECT_TRUE(log.Contains(ArcadeModeCurrencyLoot::kNotShotMessage));

        ArcadeModeCurrencyLoot* shot = Pickup();
        container->InjectTo(shot);
        shot->HandleBulletHit(nullptr, Smeltry::RaycastHit{});
        // The second hit must be turned away by isCollected; were it counted, a value of 1 would
        // give 6 instead of 5.
        shot->HandleBulletHit(nullptr, Smeltry::RaycastHit{});
        EXPECT_EQ(run.CurrentStageTp(), 4 + c.value);
        EXPECT_EQ(shot->feedbackAnimator->lootText->text(), "<#E72C08>+" + std::to_string(c.value));
        log.Clear();
        container->Destroy();
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Loot
