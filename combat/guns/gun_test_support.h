/*
 * Supplies a minimal gun and a fixture that builds everything it needs without scene assets. A
 * test makes a magazine template, wraps it in a gun configuration and passes that to MakeGun,
 * which wires the gun and initialises it with a belt shared by the whole test. From then on shots
 * and ejections finish within the call, so a test needs frames only for what the reloader and
 * audio do over time.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/guns/gun.h"
#include "combat/guns/magazine.h"
#include "combat/guns/magazine_animator.h"
#include "combat/guns/magazine_reloader.h"
#include "combat/guns/magazine_scanner.h"
#include "combat/guns/round_gun_test_support.h"
#include "combat/register_types.h"
#include "combat/weapons/ammo.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/bullet_helper.h"
#include "combat/weapons/cartridge.h"
#include "combat/weapons/shell.h"
#include "core/config/gun_config.h"
#include "core/config/layers.h"
#include "core/register_types.h"
#include "engine/audio/audio_engine.h"
#include "engine/data/json_utility.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/text.h"
#include "foundation/register_types.h"
#include "foundation/update/distributive_update_system.h"
#include "mission/player/player_belt.h"
#include "mission/register_types.h"

namespace Grimhollow::Gameplay::Weapons::Testing {

// The plainest mechanism there is: a press fires when a round is chambered, the next round is
// chambered at once, and the magazine drops out at once.
class TestGun : public Gun {
    SMELTRY_TYPE(TestGun, Gun)

  public:
    static void Describe(Smeltry::TypeBuilder<TestGun>&) {}

    void Init(PlayerBelt* belt, const Config::GunConfig* config) override {
        // The base call seats the first magazine, so chambering has to come after it or there
        // would be no round to take.
        Gun::Init(belt, config);
        Chamber();
    }
    // The chambered round has left the magazine but still counts, so a fresh gun with a magazine
    // of 7 reports 7. A spent round does not count.
    int RemainingAmmo() const override {
        const Magazine* magazine = LoadedMagazine();
        const Ammo* round = chambered.Get();
        return (magazine != nullptr ? magazine->AmmoLeft() : 0) +
               (round != nullptr && round->IsLoaded() ? 1 : 0);
    }
    bool IsReadyToFire() const { return isReadyToFire; }
    int Presses = 0;

  protected:
    Ammo* LoadedAmmo() const override { return chambered.Get(); }
    void UpdateTriggerVisual(float) override {}
    bool TryToFire() override {
        // Presses are counted even when no round is ready, so a test can tell a dry pull from no
        // pull.
        if (trigger.WasTriggered()) ++Presses;
        return trigger.WasTriggered() && isReadyToFire;
    }
    void Fire() override {
        // Cleared before the shot, so listeners called during it see a gun that is not ready.
        isReadyToFire = false;
        DetonateLoadedAmmo();
        // Must follow the detonation, which gets its round through LoadedAmmo and so from this
        // reference.
        chambered = nullptr;
        Chamber();
    }
    void EjectMagazine(int& requiredAmmoCount) override {
        isEjecting = true;
        requiredAmmoCount = -1;
        // The magazine is ejected while the gun still refers to it, and the reference is cleared
        // afterwards. The scanner is then enabled to look for the next one. A chambered round
        // stays where it is.
        if (Magazine* magazine = LoadedMagazine()) magazine->InstantEjectMagazine();
        SetLoadedMagazine(nullptr);
        if (Weapons::MagazineScanner* scanner = MagazineScanner()) scanner->SetEnabled(true);
        isEjecting = false;
    }
    void HandleOnMagazineLoaded() override {
        isReloading = false;
        // A round kept through the ejection must not be replaced, or it would be lost from the
        // count.
        if (chambered.Get() == nullptr) Chamber();
    }

  private:
    // Takes the next round from the magazine. With no magazine, or one that has no round to give,
    // the chamber ends up empty and the gun is not ready.
    void Chamber() {
        Magazine* magazine = LoadedMagazine();
        Ammo* round = magazine != nullptr ? magazine->RequestAmmo<Ammo>() : nullptr;
        chambered = round;
        if (round != nullptr) round->GetLoaded(nullptr);
        isReadyToFire = round != nullptr;
    }

    Smeltry::Ref<Ammo> chambered;
};

// Registers the test kinds.
inline void RegisterTestGunKinds() {
    Smeltry::TypeRegistry::Instance().Register<TestGun>();
    RegisterRoundGunTypes();
}

// A running engine with the game's types and the sample bank, and builders for a belt, a magazine
// template, gun configurations and test-kind guns made in code.
class GunFixture : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        s.audio.startupBanks = {"Audio/SampleBank.json"};
        return s;
    }

    // The types are registered before any component is created from them. The record is cleared
    // last, so event counts start at zero in each test.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        RegisterCombatTypes();
        RegisterMissionTypes();
        RegisterTestGunKinds();
        Smeltry::Trellin::Create("Runner")
            ->AddComponent<Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem>();
        RunUntil([] { return Smeltry::AudioEngine::IsInitialized(); }, 20);
        Smeltry::AudioEngine::ClearRecord();
    }

    // Holds a subscription for the length of the test, since its listener often captures the test
    // object or its locals.
    void Keep(Smeltry::Subscription subscription) { subscriptions.push_back(std::move(subscription)); }

    void TearDown() override {
        // Listeners go first, so none of them is called while the engine shuts down.
        subscriptions.clear();
        configs.clear();
        EngineFixture::TearDown();
    }

    // A magazine of `capacity` cartridges (plus the spare), kept inactive as templates are.
    // Its bullets pick the surface effects of gun `gunSourceId`.
    Smeltry::Trellin* MagazineTemplate(int capacity, const std::string& name = "Mag", int gunSourceId = 9) {
        Smeltry::Trellin* root = Smeltry::Trellin::Create(name);
        auto* magazine = root->AddComponent<Magazine>();
        magazine->autoPoolCapacity = capacity;
        Smeltry::Trellin* round = Smeltry::Trellin::Create("Round", root->GetTransform());
        auto* cartridge = round->AddComponent<Cartridge>();
        Smeltry::Trellin* bulletObject = Smeltry::Trellin::Create("Bullet", round->GetTransform());
        cartridge->bullet = bulletObject->AddComponent<Bullet>();
        cartridge->bullet->gunSourceID = gunSourceId;
        // The child cartridge serves as the pattern for the magazine's pooled rounds, so the
        // template needs only one.
        magazine->ammoPrefab = cartridge;
        magazine->animator = root->AddComponent<MagazineAnimator>();
        root->SetActive(false);
        return root;
    }

    // A holder of `count` shells of one pellet each, kept inactive as templates are.
    Smeltry::Trellin* Shells(int count) {
        Smeltry::Trellin* root = Smeltry::Trellin::Create("Shells");
        auto* magazine = root->AddComponent<Magazine>();
        // Pooling is off because the magazine is given its rounds directly in `serializedAmmo`. A
        // count of 0 gives an empty holder.
        magazine->isAutoPooled = false;
        for (int i = 0; i < count; ++i) {
            Smeltry::Trellin* shellObject = Smeltry::Trellin::Create("Shell", root->GetTransform());
            auto* shell = shellObject->AddComponent<Shell>();
            shell->pellets.emplace_back(
                Smeltry::Trellin::Create("Pellet", shellObject->GetTransform())->AddComponent<Bullet>());
            magazine->serializedAmmo.emplace_back(shell);
        }
        root->SetActive(false);
        return root;
    }

    // Built on first use and then reused, so all guns of a test share one belt. Their reloaders
    // are told apart by gun id.
    PlayerBelt* Belt() {
        if (belt != nullptr) return belt;
        Smeltry::Trellin* root = Smeltry::Trellin::Create("Belt");
        Smeltry::Trellin* reloaderObject = Smeltry::Trellin::Create("ReloaderTemplate", root->GetTransform());
        auto* reloader = reloaderObject->AddComponent<MagazineReloader>();
        Smeltry::Trellin* slot = Smeltry::Trellin::Create("Slot", reloaderObject->GetTransform());
        reloader->nextMagazineParent = slot->GetTransform();
        reloader->ammoText =
            Smeltry::Trellin::Create("Text", reloaderObject->GetTransform())->AddComponent<Smeltry::Text>();
        auto* collider = reloaderObject->AddComponent<Smeltry::CapsuleCollider>();
        collider->SetRadius(0.05f);
        collider->SetHeight(0.2f);
        reloader->reloadCollider = collider;
        // Out of the bullets' way, on the layer the magazine scanners look at.
        root->GetTransform()->SetPosition({0.0f, -3.0f, -3.0f});
        // Set on the template before the belt uses it; a reloader on another layer would not be
        // seen by the scanners.
        reloaderObject->SetLayer(Smeltry::LayerMask::NameToLayer(Config::Layers::PLAYER));
        belt = root->AddComponent<PlayerBelt>();
        belt->magazineReloaderTemplate = reloader;
        // Switched off only after it is fully wired and handed to the belt.
        reloaderObject->SetActive(false);
        return belt;
    }

    // Owned by the test; `json` fills the plain fields.
    Config::GunConfig* GunConfig(int gunId, Smeltry::Trellin* magazineTemplate, int totalMagazines,
                                 const std::string& json = "{}") {
        auto config = std::make_unique<Config::GunConfig>();
        Smeltry::JsonUtility::FromJsonOverwrite(json, *config);
        // Applied after `json`, so the `gunId` argument wins if both name one. Fields that `json`
        // leaves out keep their defaults.
        Smeltry::JsonUtility::FromJsonOverwrite(R"({"gunId": )" + std::to_string(gunId) + "}", *config);
        Config::MagazineConfig magazines;
        Smeltry::JsonUtility::FromJsonOverwrite(
            R"({"totalMagazines": )" + std::to_string(totalMagazines) + "}", magazines);
        magazines.SetMagazinePrefab(magazineTemplate);
        config->SetMagazineConfig(magazines);
        // Each configuration sits in its own allocation, so the returned pointer stays valid when
        // the list grows.
        configs.push_back(std::move(config));
        return configs.back().get();
    }

    TestGun* MakeGun(const Config::GunConfig* config, const std::string& name = "TestGun") {
        Smeltry::Trellin* root = Smeltry::Trellin::Create(name);
        auto* gun = root->AddComponent<TestGun>();
        // The magazine parent and the scanner are set before Init, which already seats a magazine.
        gun->magazineParent = Smeltry::Trellin::Create("Well", root->GetTransform())->GetTransform();
        gun->magazineScanner =
            Smeltry::Trellin::Create("Scanner", root->GetTransform())->AddComponent<MagazineScanner>();
        gun->Init(Belt(), config);
        return gun;
    }

    // One full pull and release. Ending at 0 makes the next call a fresh press, so several shots
    // can be fired without running a frame.
    static void Press(Gun* gun) {
        gun->UpdateTrigger(1.0f);
        gun->UpdateTrigger(0.0f);
    }

    // Counts posts of the event since the record was last cleared, from every gun in the test and
    // not just one.
    static int Posted(std::uint32_t eventId) {
        int count = 0;
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted))
            count += entry.id == eventId;
        return count;
    }

    PlayerBelt* belt = nullptr;
    std::vector<std::unique_ptr<Config::GunConfig>> configs;
    std::vector<Smeltry::Subscription> subscriptions;
};

}  // namespace Grimhollow::Gameplay::Weapons::Testing
