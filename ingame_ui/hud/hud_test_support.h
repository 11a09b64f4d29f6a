#pragma once

// Shared set-up of the HUD tests (included by *_test.cpp only).
#include <memory>
#include <string>
#include <vector>

#include "core/save/i_loadout.h"
#include "engine/localization/localization_manager.h"
#include "engine/scene/trellin.h"
#include "engine/ui/text.h"
#include "mission/session/loadout_service.h"
#include "mission/session/session_test_support.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace Grimhollow::Gameplay::UI::Testing {

// A loadout that wears exactly the given perks.
class PerkLoadout final : public Save::ILoadout {
  public:
    explicit PerkLoadout(std::vector<Config::PerkType> perks) : perks(std::move(perks)) {}
    bool HasPrimaryWeapon() const override { return false; }
    bool HasSecondaryWeapon() const override { return false; }
    int PrimaryWeaponGunId() const override { return 0; }
    int SecondaryWeaponGunId() const override { return 0; }
    Config::PerkType Perk1() const override { return perks.empty() ? Config::PerkType{} : perks[0]; }
    Config::PerkType Perk2() const override { return perks.size() < 2 ? Config::PerkType{} : perks[1]; }
    std::vector<Config::PerkType> ArcadePerks() const override { return {}; }
    bool HasPerkEquipped(Config::PerkType perk) const override {
        for (Config::PerkType worn : perks) {
            if (worn == perk) return true;
        }
        return false;
    }

  private:
    std::vector<Config::PerkType> perks;
};

// A started mission session with the bundled English terms; HUD pieces are built in code and
// injected by the session's container, as the mission's scene injection does it.
class HudFixture : public ::Grimhollow::Gameplay::Testing::SessionFixture {
  protected:
    void SetUp() override {
        SessionFixture::SetUp();
        Smeltry::LocalizationManager::Reset();
        Smeltry::LocalizationManager::SetCurrentLanguage("English");
        MakeSession(GameMode::Mission);
        session->Start();
    }
    void TearDown() override {
        SessionFixture::TearDown();
        Smeltry::LocalizationManager::Reset();
    }

    void WearPerks(std::vector<Config::PerkType> perks) {
        Service<LoadoutService>()->SetLoadout(std::make_shared<PerkLoadout>(std::move(perks)));
    }
    void Inject(Smeltry::Object* object) { session->DependencyContainer().InjectTo(object); }
    CoolShots::CoolShotService* CoolShots() const { return Service<CoolShots::CoolShotService>(); }

    static Smeltry::Text* MakeText(const std::string& name, Smeltry::Trellin* parent) {
        return Smeltry::Trellin::Create(name, parent != nullptr ? parent->GetTransform() : nullptr)
            ->AddComponent<Smeltry::Text>();
    }
    // An object made inactive, so its components wake only once their fields are set.
    static Smeltry::Trellin* MakeInactive(const std::string& name, Smeltry::Trellin* parent = nullptr) {
        Smeltry::Trellin* object =
            Smeltry::Trellin::Create(name, parent != nullptr ? parent->GetTransform() : nullptr);
        object->SetActive(false);
        return object;
    }
};

}  // namespace Grimhollow::Gameplay::UI::Testing
