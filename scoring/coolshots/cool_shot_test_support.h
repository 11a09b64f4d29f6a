/*
 * Builds a cool-shot service with the services it works beside and lets a test feed it hits and
 * read back what it announced. Setup prepares the engine, the player and a config record; a test
 * may change that record's chains, then starts the services, which are injected together. Zombies,
 * bullets and body parts combine into a hit that goes straight to the service, and the outcome
 * shows in the returned verdict, the recorded events and the recorded sounds. Teardown takes the
 * services apart in the reverse of the order in which they were made.
 */
#pragma once

// A mission's worth of services around the cool shots, zombies to hit and bullets to hit them with,
// for the tests of the scoring room (included by *_test.cpp only).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/animation/animation_map.h"
#include "combat/damage/body_part.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_test_support.h"
#include "combat/enemies/zombie_visual.h"
#include "combat/guns/gun.h"
#include "combat/guns/gun_test_support.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/bullet_helper.h"
#include "combat/weapons/bullet_test_support.h"
#include "core/config/cool_shot_config.h"
#include "core/config/gun_config.h"
#include "core/config/wise_ids.h"
#include "engine/audio/audio_engine.h"
#include "engine/data/json_utility.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "foundation/di/dependency_container.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/session/loadout_service.h"
#include "mission/session/time_service.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace Grimhollow::Gameplay::CoolShots::Testing {

using Config::CoolShotAbility;
using Config::CoolShotType;
using Config::TimeScaleConfig;

// Steps that leave the time scale at the settled value for a whole number of frames.
inline TimeScaleConfig Step(float initScale, float initTransition, float scale, float transition,
                            float duration, float exit) {
    return TimeScaleConfig(initScale, initTransition, scale, transition, duration, exit);
}

// Nothing of the session exists until Start is called, so Hit needs Start first. Chains are best
// written between SetUp and Start, while no service has the record yet.
class CoolShotFixture : public Smeltry::Testing::EngineFixture {
  protected:
    // 1/64 s frames: every duration below is a whole number of them.
    static constexpr float kFrame = 1.0f / 64.0f;

    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        s.audio.startupBanks = {"Audio/SampleBank.json"};
        s.frameDelta = kFrame;
        return s;
    }

    void SetUp() override {
        // The engine comes up before the types, the player object and the record are made on top
        // of it.
        EngineFixture::SetUp();
        Animation::Testing::RegisterGameTypes();
        Smeltry::TypeRegistry::Instance().Register<Enemies::Testing::PlayerAccess>();
        Weapons::Testing::RegisterTestGunKinds();
        player = Smeltry::Trellin::Create("Player")->GetTransform();
        config = std::make_unique<Config::CoolShotConfig>();
        for (const char* field : {"doubleTapConfig", "revolverHeadshotConfig", "zombieKillConfig",
                                  "executionKillConfig", "explosionConfig", "weakSpotConfig", "shotgunConfig",
                                  "zombieAttackConfig", "projectileInterceptConfig", "projectileDangerConfig",
                                  "playerStunConfig", "dunderkinKilledConfig", "tutorialDoubleTapConfig",
                                  "tutorialZombieAttackConfig", "arcadeModeFiveSecondLeftConfig"}) {
            // Two steps per chain, the second at half the scales of the first, let a test tell
            // from the time scale how far a chain has moved on. Each step's duration of 1 s is 64
            // frames and its exit of 0.5 s is 32.
            SetChain(field, {Step(0.25f, 0.0f, 0.5f, 0.0f, 1.0f, 0.5f),
                             Step(0.125f, 0.0f, 0.25f, 0.0f, 1.0f, 0.5f)});
        }
        // These parts stand alone and belong to no zombie; Hit pairs one of them with whichever
        // zombie the test names.
        head.bodyPartType = Damage::BodyPartType::Head;
        torso.bodyPartType = Damage::BodyPartType::Torso;
        weakPoint.bodyPartType = Damage::BodyPartType::WeakPoint;
        // Cleared last, so sounds posted during setup do not count in Posted.
        Smeltry::AudioEngine::ClearRecord();
    }

    void TearDown() override {
        // A test that never called Start has no container, hence the check. The container goes
        // before the services because it was handed plain pointers to them.
        if (container) container->Destroy();
        container.reset();
        coolShots.reset();
        movement.reset();
        loadout.reset();
        playerAccess.reset();
        time.reset();
        // The service was built on a plain pointer to this record, so the record goes after it.
        config.reset();
        bullets.Release();
        animationMap.reset();
        // The debug scale is static and would carry over into the next test.
        TimeService::SetDebugTimeScale(1.0f);
        EngineFixture::TearDown();
    }

    // Writes one chain of the record as content would.
    void SetChain(const std::string& field, std::vector<TimeScaleConfig> chain) {
        // The field is reached by name through the type registry, so the types must be registered
        // first, and the name must be that of a field holding a BasicCssConfig, because its
        // address is cast to that type as it stands.
        const Smeltry::TypeInfo* type = Smeltry::TypeRegistry::Instance().Find<Config::CoolShotConfig>();
        auto* css = static_cast<Config::BasicCssConfig*>(type->FindField(field)->address(config.get()));
        const Smeltry::TypeInfo* basic = Smeltry::TypeRegistry::Instance().Find<Config::BasicCssConfig>();
        *static_cast<std::vector<TimeScaleConfig>*>(basic->FindField("timeScaleChain")->address(css)) =
            std::move(chain);
    }

    // The session's services, injected; extra ones join before the injection.
    void Start(std::vector<Config::PerkType> perks = {}, std::vector<Smeltry::Object*> extra = {}) {
        // The services stay owned by the fixture; the container gets plain pointers. Objects
        // passed as extra stay the caller's and must live until the container is destroyed in
        // TearDown.
        container = std::make_unique<Sockwell::DependencyContainer>();
        time = std::make_unique<TimeService>();
        playerAccess = std::make_unique<Enemies::Testing::PlayerAccess>(player.Get());
        loadout = std::make_unique<LoadoutService>();
        loadout->SetLoadout(std::make_shared<Enemies::Testing::PerkLoadout>(std::move(perks)));
        movement = std::make_unique<PlayerMovementService>();
        // The choice is made here once: a record set after Start has no effect. SetChain writes to
        // config, so its chains do not reach a service started on a content record.
        coolShots = std::make_unique<CoolShotService>(record != nullptr ? record : config.get());
        for (Smeltry::Object* service : std::vector<Smeltry::Object*>{
                 time.get(), playerAccess.get(), loadout.get(), movement.get(), coolShots.get()}) {
            container->Add(service);
        }
        for (Smeltry::Object* service : extra) container->Add(service);
        // Runs after the last Add, so that each service can find the others, whatever order they
        // were added in.
        container->SelfInject();
        // The listeners join after the injection, so the two lists hold nothing raised while it
        // ran.
        triggeredListener =
            coolShots->OnCssTriggered.Add([this](const CoolShotInfo& info) { triggered.push_back(info); });
        finishedListener =
            coolShots->OnCssFinish.Add([this](bool fromNodeLeft) { finished.push_back(fromNodeLeft); });
    }

    // A zombie whose head is drawn by one renderer, so the double-tap highlight has a rim to pulse.
    Enemies::ZombieRig* MakeZombie(const std::string& name,
                                   Enemies::ZombieType type = Enemies::ZombieType::Normal) {
        Enemies::Testing::ZombieOptions options;
        options.type = type;
        Enemies::Testing::Zombie zombie = Enemies::Testing::MakeFullZombie(name, options);
        // Made with the first zombie and shared by the later ones.
        if (!animationMap) animationMap = std::make_unique<Animation::AnimationMap>();
        Smeltry::Trellin* model = Smeltry::Trellin::Create("Model", zombie.logic->GetTransform());
        // The model stays inactive while the visual gets its targets and maps, so it is switched
        // on with its data already in place.
        model->SetActive(false);
        auto* visual = model->AddComponent<Enemies::ZombieVisual>();
        Smeltry::Renderer* headRenderer =
            Smeltry::Trellin::Create("HeadMesh", model->GetTransform())->AddComponent<Smeltry::Renderer>();
        Enemies::BodyPartBulletTargets headTargets;
        headTargets.bodyPartType = Damage::BodyPartType::Head;
        // The head is the one part given a renderer here, so a highlight asked for on another part
        // of this zombie finds nothing to light.
        headTargets.renderers = {headRenderer};
        visual->bodyPartBulletTargets = {headTargets};
        visual->animationMaps = {animationMap.get()};
        // A rest power other than 0 lets a test tell a rim put back to the zombie's own value from
        // one simply cleared.
        zombie.logic->defaultRimPower = 0.2f;
        model->SetActive(true);
        // Moves the whole engine on by one frame, so a zombie made after Start also costs the
        // running services 1/64 s.
        RunFrames(1);
        headRenderers[zombie.rig] = headRenderer;
        return zombie.rig;
    }

    // A bullet fired by a gun of the given abilities and parked at once (see TestBullets); a
    // detonation id of 0 gives it a detonation of its own.
    Weapons::Bullet& Fire(CoolShotAbility ability, std::uint32_t detonationId = 0) {
        return *bullets.Fire(Config::GunStats(), detonationId, ability);
    }

    // One hit, judged as the health model asks; returns whether it counted as a cool shot.
    bool Hit(Enemies::ZombieRig* zombie, const Weapons::Bullet& bullet, const Damage::BodyPart& part,
             bool killingBlow, const glm::vec3& point = {1.0f, 1.5f, 4.0f}) {
        Smeltry::RaycastHit hit;
        hit.point = point;
        Damage::ZombieDamageInfo info(&part, hit, &bullet, true, {0.0f, 0.0f, 1.0f});
        // Set before the service is told, since the judgement may depend on it; the verdict is
        // then read from the same info object. The default point is the same for each call, so a
        // test that cares where hits land must pass its own.
        info.IsKillingBlow = killingBlow;
        coolShots->NotifyZombieDamage(zombie, info);
        return info.HasTriggeredCss;
    }

    // Gives the ids in the order recorded since the last clear, repeats included.
    static std::vector<std::uint32_t> Posted() {
        std::vector<std::uint32_t> ids;
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted))
            ids.push_back(entry.id);
        return ids;
    }
    // For posted ids 7, 9, 7, asking for 7 gives 2; an id never posted gives 0.
    static int CountPosted(std::uint32_t id) {
        int count = 0;
        for (std::uint32_t posted : Posted()) count += posted == id ? 1 : 0;
        return count;
    }

    // A Ref rather than an owning pointer: the player object belongs to the engine's scene, not to
    // the fixture.
    Smeltry::Ref<Smeltry::Transform> player;
    std::unique_ptr<Config::CoolShotConfig> config;
    // A record from content to use instead of the one the fixture writes.
    Config::CoolShotConfig* record = nullptr;
    std::unique_ptr<Animation::AnimationMap> animationMap;
    std::unique_ptr<Sockwell::DependencyContainer> container;
    std::unique_ptr<TimeService> time;
    std::unique_ptr<Enemies::Testing::PlayerAccess> playerAccess;
    std::unique_ptr<LoadoutService> loadout;
    std::unique_ptr<PlayerMovementService> movement;
    std::unique_ptr<CoolShotService> coolShots;
    Damage::BodyPart head;
    Damage::BodyPart torso;
    Damage::BodyPart weakPoint;
    // Keyed by the rig MakeZombie returns, so a test can look up the renderer whose rim the
    // highlight changes.
    std::map<Enemies::ZombieRig*, Smeltry::Renderer*> headRenderers;
    // Copies of the announced infos in order, one per trigger, so they can be checked after the
    // shot has ended.
    std::vector<CoolShotInfo> triggered;
    // One entry per finished cool shot, holding the flag the event carried; the size tells how
    // many have ended.
    std::vector<bool> finished;

  private:
    Smeltry::Subscription triggeredListener;
    Smeltry::Subscription finishedListener;
    Weapons::Testing::TestBullets bullets;
};

}  // namespace Grimhollow::Gameplay::CoolShots::Testing
