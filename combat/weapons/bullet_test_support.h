#pragma once

// Bullets for the rooms that take hits (zombies, their body parts, their health bars). A bullet
// deals what its firing gun's level says, so a test asks for a gun of the figures it needs and
// fires from it; the bullet is parked at once and reaches its receivers only when the test hands
// it over. No test framework here.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "combat/guns/round_gun_test_support.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/bullet_helper.h"
#include "core/config/cool_shot_ability.h"
#include "core/config/gun_config.h"
#include "core/config/gun_stats.h"
#include "engine/data/json_utility.h"
#include "engine/object/ref.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Weapons::Testing {

// Round guns of given figures and the bullets they fire. It owns the guns' levels, which are
// engine objects: release it (or let it go out of scope) before the engine shuts down.
class TestBullets {
  public:
    TestBullets() = default;
    TestBullets(const TestBullets&) = delete;
    TestBullets& operator=(const TestBullets&) = delete;

    // A gun whose level has `stats` and grants the cool-shot `abilities`; asked again for the same
    // figures, the same gun.
    RoundGun* Gun(const Config::GunStats& stats,
                  Config::CoolShotAbility abilities = Config::CoolShotAbility::None) {
        const Key key{stats.Damage(), stats.CriticalDamagePercentage(), stats.CriticalChancePercentage(),
                      static_cast<int>(abilities)};
        if (const auto found = guns.find(key); found != guns.end()) {
            if (RoundGun* gun = found->second.Get()) return gun;
        }
        RegisterRoundGunTypes();
        auto config = std::make_unique<Config::GunConfig>();
        Smeltry::JsonUtility::FromJsonOverwrite(R"({"gunStats": )" + Smeltry::JsonUtility::ToJson(stats) +
                                                    R"(, "coolShotAbility": )" +
                                                    std::to_string(static_cast<int>(abilities)) + "}",
                                                *config);
        auto* gun = Smeltry::Trellin::Create("Gun")->AddComponent<RoundGun>();
        gun->Init(nullptr, config.get());
        configs.push_back(std::move(config));
        guns[key] = gun;
        return gun;
    }

    // A bullet that left `gun`'s muzzle (at the origin, along +Z) in detonation `detonationId` (0:
    // a detonation of its own), its bullet id drawn as a real shot's. Parked at once, it flies
    // nowhere and hits nothing by itself; its penetration is whole and it carries no last-round
    // bonus, so it deals exactly its gun's damage.
    static Bullet* Fire(Weapons::Gun* gun, std::uint32_t detonationId = 0) {
        Smeltry::Trellin* round = Smeltry::Trellin::Create("Bullet");
        auto* bullet = round->AddComponent<Bullet>();
        bullet->Launch(gun, detonationId != 0 ? detonationId : BulletHelper::NextDetonateID(), 0.0f, {});
        round->SetActive(false);
        return bullet;
    }

    // A bullet from the gun of `stats` (see above).
    Bullet* Fire(const Config::GunStats& stats, std::uint32_t detonationId = 0,
                 Config::CoolShotAbility abilities = Config::CoolShotAbility::None) {
        return Fire(Gun(stats, abilities), detonationId);
    }

    // Lets the guns' levels go: the guns keep the stats they read at their start, not their abilities.
    void Release() {
        guns.clear();
        configs.clear();
    }

  private:
    using Key = std::tuple<float, float, float, int>;

    std::map<Key, Smeltry::Ref<RoundGun>> guns;
    std::vector<std::unique_ptr<Config::GunConfig>> configs;
};

}  // namespace Grimhollow::Gameplay::Weapons::Testing
