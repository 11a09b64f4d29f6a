#pragma once

#include <memory>
#include <optional>

#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "engine/async/task.h"
#include "engine/scene/trellin.h"
#include "mission/flow/combat_result.h"
#include "mission/session/session_test_support.h"

namespace Grimhollow::Gameplay::Testing {

// A zombie as a scene places it: a rig with its logic and health on a child object. Attached to its
// rig once a frame has run.
inline Enemies::ZombieRig* MakeZombie(const char* name, bool requiresKillBeforeAdvance = true) {
    Smeltry::Trellin* root = Smeltry::Trellin::Create(name);
    root->SetActive(false);
    auto* rig = root->AddComponent<Enemies::ZombieRig>();
    Smeltry::Trellin* logicObject = Smeltry::Trellin::Create("Logic", root->GetTransform());
    auto* logic = logicObject->AddComponent<Enemies::ZombieLogic>();
    logic->health = logicObject->AddComponent<Enemies::ZombieHealth>();
    logic->requiresKillBeforeAdvance = requiresKillBeforeAdvance;
    root->SetActive(true);
    return rig;
}

// A started mission session, and fights awaited under the fixture's runner.
class CombatFixture : public SessionFixture {
  protected:
    void SetUp() override {
        SessionFixture::SetUp();
        MakeSession(GameMode::Mission);
        session->Start();
    }

    // Starts awaiting `wait` under the fixture's runner; the outcome lands in the returned slot.
    std::shared_ptr<std::optional<CombatResult>> Await(Smeltry::Task<CombatResult> wait) {
        auto outcome = std::make_shared<std::optional<CombatResult>>();
        Keep(std::move(wait), outcome).Forget(runner);
        return outcome;
    }

  private:
    static Smeltry::Task<> Keep(Smeltry::Task<CombatResult> wait,
                                std::shared_ptr<std::optional<CombatResult>> out) {
        *out = co_await std::move(wait);
    }
};

}  // namespace Grimhollow::Gameplay::Testing
