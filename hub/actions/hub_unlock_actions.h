#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
#include "foundation/actions/i_action.h"

namespace Grimhollow::Config {
class MissionConfig;
class UnlockConfig;
}  // namespace Grimhollow::Config

namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
}

namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}

namespace Grimhollow::Hub::MissionSelect {
class MissionUiItem;
}

namespace Grimhollow::Hub::Actions {

// Keeps the range's node and its signs out of the way until the range is unlocked.
class ShootingRangeDisablerAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(ShootingRangeDisablerAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ShootingRangeDisablerAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    Smeltry::Ref<Gameplay::NavNodes::NavNode> shootingRangeNavNode;
    std::vector<Smeltry::Ref<Smeltry::Trellin>> objectsToDeactivate;
};

// Greets the first visit to the range once; the visit is saved at once so it is never shown again.
class ShootingRangeFirstVisitAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(ShootingRangeFirstVisitAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ShootingRangeFirstVisitAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    Smeltry::Ref<Smeltry::Trellin> gameObjectToActivate;
};

// Shows a mission tile as not open yet while the onboarding leads the player elsewhere.
class LockMissionAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(LockMissionAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<LockMissionAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    Smeltry::Ref<MissionSelect::MissionUiItem> mission;
};

// Records an unlock for the next cash-in to show and apply.
class UnlockAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(UnlockAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<UnlockAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    Smeltry::Ref<Config::UnlockConfig> unlockConfig;
};

class UnlockInvitationalAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(UnlockInvitationalAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<UnlockInvitationalAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    Smeltry::Ref<Config::MissionConfig> invitationalConfig;
};

// Hands the player the shotgun in the secondary slot, owned or not.
class UnlockAndEquipShotgunAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(UnlockAndEquipShotgunAction, Smeltry::Cogwork)

  public:
    static constexpr int kShotgunGunId = 2;

    static void Describe(Smeltry::TypeBuilder<UnlockAndEquipShotgunAction>&) {}
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;
};

class HubPromptActivatorAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(HubPromptActivatorAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<HubPromptActivatorAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    Smeltry::Ref<UI::CanvasAnimator> canvasAnimator;
    bool show = true;
};

}  // namespace Grimhollow::Hub::Actions
