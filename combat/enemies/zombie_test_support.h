#pragma once

// A zombie assembled as a scene places one, and the services it is injected with, for the tests of
// the combat room (included by *_test.cpp only).

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/ai/zombie_state_controller.h"
#include "combat/ai/zombie_state_map.h"
#include "combat/animation/animation_system.h"
#include "combat/animation/animation_test_support.h"
#include "combat/damage/body_part.h"
#include "combat/damage/health_pool.h"
#include "combat/damage/i_damage_dealer.h"
#include "combat/enemies/nav_mesh_navigator.h"
#include "combat/enemies/zombie_activation_behaviour.h"
#include "combat/enemies/zombie_attack_behaviour.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_time_scale.h"
#include "core/config/cool_shot_config.h"
#include "core/config/identifiers.h"
#include "core/save/loadout.h"
#include "engine/app/application.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/di/dependency_container.h"
#include "mission/flow/player_health_service.h"
#include "mission/session/i_player_transform_access_service.h"
#include "mission/session/loadout_service.h"
#include "scoring/coolshots/cool_shot_recorder_test_support.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace Grimhollow::Gameplay::Enemies::Testing {

class PlayerAccess final : public Smeltry::Object, public IPlayerTransformAccessService {
    SMELTRY_TYPE(PlayerAccess, Smeltry::Object)

  public:
    explicit PlayerAccess(Smeltry::Transform* player) : player(player) {}
    Smeltry::Transform* PlayerTransform() const override { return player.Get(); }

  private:
    Smeltry::Ref<Smeltry::Transform> player;
};

// A loadout that wears the perks it is given and nothing else.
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

struct ZombieOptions {
    ZombieType type = ZombieType::Normal;
    ActivationType activation = ActivationType::Default;
    // Fills the initial map before it is created; null leaves the zombie without a map.
    std::function<void(AI::ZombieStateMap&, ZombieRig&)> map;
};

// A zombie's parts, as the scene wires them: the rig with its controller, clock, animation player
// and layers on the root; the logic, health, map, activation rule, navigator and attack below it.
struct Zombie {
    ZombieRig* rig = nullptr;
    AI::ZombieStateController* controller = nullptr;
    ZombieTimeScale* clock = nullptr;
    Smeltry::AnimationPlayer* player = nullptr;
    Animation::AnimationSystem* animation = nullptr;
    ZombieLogic* logic = nullptr;
    ZombieHealth* health = nullptr;
    AI::ZombieStateMap* map = nullptr;
    ZombieActivationBehaviour* activation = nullptr;
    NavMeshNavigator* navigator = nullptr;
    ZombieAttackBehaviour* attack = nullptr;
};

inline Zombie MakeFullZombie(const std::string& name, const ZombieOptions& options = {}) {
    namespace Layers = Config::Identifiers::ZombieAnimationLayers;
    Zombie z;
    Smeltry::Trellin* root = Smeltry::Trellin::Create(name);
    root->SetActive(false);
    z.rig = root->AddComponent<ZombieRig>();
    z.controller = root->AddComponent<AI::ZombieStateController>();
    z.controller->zombieRig = z.rig;
    z.clock = root->AddComponent<ZombieTimeScale>();
    z.clock->zombieRig = z.rig;
    Animation::Testing::MakeAnimationSystem({{Layers::BASE_LAYER},
                                             {Layers::UPPER_BODY_ACTION_LAYER},
                                             {Layers::ACTION_LAYER},
                                             {Layers::UPPER_BODY_ADDITIVE_LAYER, 4}},
                                            root);
    z.animation = root->GetComponent<Animation::AnimationSystem>();
    z.player = root->GetComponent<Smeltry::AnimationPlayer>();
    z.clock->torvelComponent = z.player;
    z.rig->stateController = z.controller;
    z.rig->timeScale = z.clock;
    z.rig->animationSystem = z.animation;

    Smeltry::Trellin* logicObject = Smeltry::Trellin::Create("Logic", root->GetTransform());
    z.logic = logicObject->AddComponent<ZombieLogic>();
    z.logic->zombieType = options.type;
    z.health = logicObject->AddComponent<ZombieHealth>();
    z.logic->health = z.health;
    z.navigator = logicObject->AddComponent<NavMeshNavigator>();
    z.attack = logicObject->AddComponent<ZombieAttackBehaviour>();
    z.activation = logicObject->AddComponent<ZombieActivationBehaviour>();
    z.activation->zombieHealth = z.health;
    z.activation->activationType = options.activation;
    if (options.map) {
        z.map = logicObject->AddComponent<AI::ZombieStateMap>();
        options.map(*z.map, *z.rig);
        z.logic->initialStateMap = z.map;
    }
    root->SetActive(true);
    return z;
}

// Damage of a fixed size without a bullet, never critical.
class FixedDamage final : public Damage::IDamageDealer {
  public:
    explicit FixedDamage(float damage) : damage(damage) {}
    float Damage() const override { return damage; }
    float CriticalDamagePercentage() const override { return 0.0f; }
    float CriticalChancePercentage() const override { return 0.0f; }

  private:
    float damage;
};

// A gait's locomotion for a map's MOVEMENT: a mixer of one looping clip, standing and moving, as
// every gait a motor plays is.
inline Animation::AnimationData GaitData(Animation::Testing::AnimationContent& content,
                                         const std::string& name) {
    Smeltry::AnimationClip* clip = content.Clip(name, 1.0f, true);
    Animation::AnimationData movement;
    movement.transitionType = Animation::AnimationType::DirectionalMixer;
    movement.directionalMixerTransition.AddChild(clip, {0.0f, 0.0f});
    movement.directionalMixerTransition.AddChild(clip, {0.0f, 1.0f});
    movement.transition.SetClip(clip);
    movement.infiniteLoop = true;
    return movement;
}

// A pool of 100 for one body part, passing half on while it has health; `fatal` kills when it empties.
inline Damage::HealthPool& AddPool(ZombieHealth& health, Damage::BodyPartType type, bool fatal = false) {
    Damage::HealthPool pool;
    pool.isFetalOnDepleted = fatal;
    Damage::BodyPart part;
    part.bodyPartType = type;
    pool.bodyParts.push_back(std::move(part));
    health.healthPools.push_back(std::move(pool));
    return health.healthPools.back();
}

// A running engine with the game's types and a session's worth of services for zombies: the cool
// shots with their zombie curves, the player and its health, and a loadout.
class ZombieFixture : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        s.audio.startupBanks = {"Audio/SampleBank.json"};
        return s;
    }

    void SetUp() override {
        EngineFixture::SetUp();
        Animation::Testing::RegisterGameTypes();
        Smeltry::TypeRegistry::Instance().Register<PlayerAccess>();
        player = Smeltry::Trellin::Create("Player")->GetTransform();
        coolShotConfig = std::make_unique<Config::CoolShotConfig>();
        // Efficiency 1 up to 2 m and 0 from 10 m; the slowest a zombie runs is half speed.
        SetCurve("zombieCssEfficiencyCurve", Smeltry::AnimationCurve::Linear(2.0f, 1.0f, 10.0f, 0.0f));
        SetCurve("zombieMinimalTimescale", Smeltry::AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 1.0f));
        CoolShots::Testing::FillChains(*coolShotConfig);
        container = std::make_unique<Sockwell::DependencyContainer>();
        coolShots = std::make_unique<CoolShots::CoolShotService>(coolShotConfig.get());
        coolShotRecorder = std::make_unique<CoolShots::Testing::CoolShotRecorder>(*coolShots);
        playerAccess = std::make_unique<PlayerAccess>(player.Get());
        loadout = std::make_unique<LoadoutService>();
        playerHealth = std::make_unique<PlayerHealthService>();
        container->Add(coolShots.get());
        container->Add(playerHealth.get());
        container->Add(playerAccess.get());
        container->Add(loadout.get());
    }

    void TearDown() override {
        container.reset();
        playerHealth.reset();
        loadout.reset();
        playerAccess.reset();
        coolShotRecorder.reset();
        coolShots.reset();
        coolShotConfig.reset();
        EngineFixture::TearDown();
    }

    // The scene's injection, hidden objects included, which a mission runs after the zombies' first
    // frame.
    void Inject() { container->InjectToSceneObjects(true); }

    // A zombie made and configured under its inactive root: its first frame (attached, parked),
    // the scene's injection, then brought into play.
    void BringIntoPlay(Zombie& z) {
        z.rig->GetTrellin()->SetActive(true);
        RunFrames(1);
        Inject();
        z.rig->SetActive();
        RunFrames(1);
    }

    void SetCurve(const char* field, const Smeltry::AnimationCurve& curve) {
        const Smeltry::TypeInfo* type = Smeltry::TypeRegistry::Instance().Find<Config::CoolShotConfig>();
        *static_cast<Smeltry::AnimationCurve*>(type->FindField(field)->address(coolShotConfig.get())) = curve;
    }

    Smeltry::Ref<Smeltry::Transform> player;
    // Made per run: as an engine object it must be gone before the engine shuts down.
    std::unique_ptr<Config::CoolShotConfig> coolShotConfig;
    std::unique_ptr<Sockwell::DependencyContainer> container;
    std::unique_ptr<CoolShots::CoolShotService> coolShots;
    // What the zombies asked of the cool shots.
    std::unique_ptr<CoolShots::Testing::CoolShotRecorder> coolShotRecorder;
    std::unique_ptr<PlayerAccess> playerAccess;
    std::unique_ptr<LoadoutService> loadout;
    std::unique_ptr<PlayerHealthService> playerHealth;
};

}  // namespace Grimhollow::Gameplay::Enemies::Testing
