#pragma once

#include <map>
#include <vector>

#include "combat/damage/body_part_type.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/dismemberment_data.h"
#include "combat/enemies/zombie_part.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay {
class ILoadoutService;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieHealth;
class ZombieRig;

// Shows what the player shot off: an emptied limb pool swaps in a body without that limb (one limb
// per zombie), and a head emptied by a shot that started a cool shot pops the head, limb or not.
class ZombieDismemberment final : public Smeltry::Cogwork, public ZombiePart {
    SMELTRY_TYPE(ZombieDismemberment, Smeltry::Cogwork)

  public:
    static constexpr float BIG_HEAD_MODE_SCALE_MODIFIER = 1.9f;

    static void Describe(Smeltry::TypeBuilder<ZombieDismemberment>& t);

    bool LostBodyPart() const { return lostBodyPart; }
    const std::vector<Smeltry::Ref<Smeltry::Trellin>>& CurrentBodyScenlets() const {
        return currentBodyScenlets;
    }

    std::vector<DismembermentData> dismembermentData;
    std::vector<Smeltry::Ref<Smeltry::Trellin>> baseRendererParents;
    std::vector<Smeltry::Ref<Smeltry::Trellin>> startingBodyScenlets;
    DismembermentData headData;
    Utils::VellumDropdowns::WiseEvent akEmoteEvent;

  protected:
    void Start() override;

  private:
    void HandleHealthPoolDepleted(const Damage::ZombieDamageInfo& info);
    void ShowLoss(const DismembermentData& data, bool isHead);

    Smeltry::Ref<ILoadoutService> loadoutService;
    Smeltry::Ref<ZombieRig> zombieRig;
    Smeltry::Ref<ZombieHealth> zombieHealth;
    std::map<Damage::BodyPartType, DismembermentData*> dismembermentLookUp;
    std::vector<Smeltry::Ref<Smeltry::Trellin>> currentBodyScenlets;
    bool lostBodyPart = false;
};

}  // namespace Grimhollow::Gameplay::Enemies
