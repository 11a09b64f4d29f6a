#pragma once

#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/transform.h"
#include "mission/session/i_player_transform_access_service.h"

namespace Grimhollow::Bench {

// The session's player, where the benches' services and zombies look for it.
class PlayerAccess final : public Smeltry::Object, public Gameplay::IPlayerTransformAccessService {
    SMELTRY_TYPE(PlayerAccess, Smeltry::Object)

  public:
    explicit PlayerAccess(Smeltry::Transform* player) : player(player) {}
    Smeltry::Transform* PlayerTransform() const override { return player.Get(); }

  private:
    Smeltry::Ref<Smeltry::Transform> player;
};

}  // namespace Grimhollow::Bench
