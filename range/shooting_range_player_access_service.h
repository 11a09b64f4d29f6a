#pragma once

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "mission/session/gameplay_player_access_service.h"
#include "mission/session/i_player_hub_back_invoker_access_service.h"

namespace Grimhollow::ShootingRange {

// The range's player: the gameplay rig's parts, and the back button the range's rig carries.
class ShootingRangePlayerAccessService final : public Gameplay::GameplayPlayerAccessService,
                                               public Gameplay::IPlayerHubBackInvokerAccessService {
    SMELTRY_TYPE(ShootingRangePlayerAccessService, Gameplay::GameplayPlayerAccessService)

  public:
    explicit ShootingRangePlayerAccessService(Gameplay::GameplayPlayerRig* rig);

    Hub::HubPlayerBackInvoker* BackInvoker() const override { return backInvoker.Get(); }

  private:
    Smeltry::Ref<Hub::HubPlayerBackInvoker> backInvoker;
};

}  // namespace Grimhollow::ShootingRange
