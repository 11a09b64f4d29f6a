#pragma once

// Test kinds of gun and round for the rooms that only listen to guns (the scoring services, the
// tutorial, benches): no magazine, no bullets, the gun's own shot path. No test framework here, so
// benches can use them too.

#include <cstdint>

#include "combat/guns/gun.h"
#include "combat/weapons/ammo.h"
#include "combat/weapons/bullet_helper.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Weapons::Testing {

// A round made in code: detonating it draws the next bullet and detonation ids, as a real round's
// bullets do, and flies nothing.
class TestRound : public Ammo {
    SMELTRY_TYPE(TestRound, Ammo)

  public:
    static void Describe(Smeltry::TypeBuilder<TestRound>&) {}

    bool IsValid() const override { return true; }
    Smeltry::Renderer* CaseRenderer() const override { return nullptr; }
    std::uint32_t GetBulletId() const override { return bulletId; }
    std::uint32_t GetDetonationId() const override { return detonationId; }

  protected:
    void HandleDetonation(Gun*) override {
        bulletId = BulletHelper::NextBulletID();
        detonationId = BulletHelper::NextDetonateID();
    }

  private:
    std::uint32_t bulletId = 0;
    std::uint32_t detonationId = 0;
};

// A gun kind for the rooms that only listen to guns: it holds a count of rounds instead of a
// magazine, loads (raising OnReload) while its reload is open and not locked, and fires one round
// per press through the gun's own shot path (OnFired, then OnAmmoFired with the round).
class RoundGun : public Gun {
    SMELTRY_TYPE(RoundGun, Gun)

  public:
    static void Describe(Smeltry::TypeBuilder<RoundGun>&) {}

    // Loads `count` rounds as a magazine insert would; false while reloading is locked.
    bool LoadRounds(int count) {
        if (LockedReload) return false;
        rounds = count;
        isReloading = false;
        OnReload.Invoke();
        return true;
    }
    // One press and release of the trigger; true if a round went.
    bool Shoot() {
        const int before = shots;
        UpdateTrigger(1.0f);
        UpdateTrigger(0.0f);
        return shots > before;
    }
    int RemainingAmmo() const override { return rounds; }

  protected:
    Ammo* LoadedAmmo() const override { return round.Get(); }
    void UpdateTriggerVisual(float) override {}
    bool TryToFire() override { return trigger.WasTriggered() && rounds > 0; }
    void Fire() override {
        --rounds;
        ++shots;
        if (round.Get() == nullptr)
            round = Smeltry::Trellin::Create("Round", GetTransform())->AddComponent<TestRound>();
        DetonateLoadedAmmo();
    }
    void EjectMagazine(int& requiredAmmoCount) override {
        requiredAmmoCount = -1;
        rounds = 0;
        isReloading = true;
    }
    void HandleOnMagazineLoaded() override {}

  private:
    Smeltry::Ref<TestRound> round;
    int rounds = 0;
    int shots = 0;
};

// Registers the round gun and its round.
inline void RegisterRoundGunTypes() {
    Smeltry::TypeRegistry::Instance().Register<TestRound>();
    Smeltry::TypeRegistry::Instance().Register<RoundGun>();
}

}  // namespace Grimhollow::Gameplay::Weapons::Testing
