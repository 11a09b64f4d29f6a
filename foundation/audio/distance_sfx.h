#pragma once

#include <cstdint>
#include <vector>

#include "core/config/vellum_dropdowns.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/update/distributive_update_system.h"
#include "mission/session/i_player_transform_access_service.h"

namespace Smeltry {
class Object;
}

namespace Grimhollow::Utils {

// Plays a sound when the player comes within reach of its object, and another when the player
// leaves. It looks only every twelfth frame: ambience can afford to be a little late.
class DistanceSfx : public Smeltry::Cogwork,
                    public Tarsk::Utils::DistributiveUpdate::IDistributedUpdateReceiver {
    SMELTRY_TYPE(DistanceSfx, Smeltry::Cogwork)

  public:
    using Rank = Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem::Rank;

    // What to do on entering or leaving: a switch, a state and an event, each optional; the event
    // may be left to chance, with a first-time chance and a lower one for events already played
    // in this level.
    struct Sfx {
        // Events played since the level began, shared by every object that plays them.
        static inline std::vector<std::uint32_t> playedLevelSfxEvents;

        bool useEvent = true;
        bool hasPlayChance = false;
        float initialEventPlayChance = 1.0f;
        float repeatEventPlayChance = 1.0f;
        VellumDropdowns::WiseEvent akEvent;
        bool useSwitch = false;
        VellumDropdowns::WiseSwitch akSwitch;
        bool useState = false;
        VellumDropdowns::WiseState akState;

        // The hub calls this as it opens, so first-time chances apply again in the next level.
        static void ClearLevelPlayedSfx();
        void Run(const Smeltry::Object* target) const;

        static void Describe(Smeltry::TypeBuilder<Sfx>& t);
    };

    static constexpr Rank RANK = Rank::Low;

    static void Describe(Smeltry::TypeBuilder<DistanceSfx>& t);

    void DistributedUpdate() override;
    bool IsInTriggerRadius() const { return isInTriggerRadius; }

    float triggerDistance = 15.0f;
    Sfx enterSfx;
    Sfx exitSfx;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Smeltry::Ref<Gameplay::IPlayerTransformAccessService> playerTransformAccessService;
    int updateIndex = -1;
    float triggerDistanceSqr = 0.0f;
    bool isInTriggerRadius = false;
};

}  // namespace Grimhollow::Utils
