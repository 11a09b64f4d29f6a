#pragma once

#include <memory>

#include "core/config/sprite_reference.h"
#include "core/platform/controller_type.h"
#include "engine/event/subscriptions.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "foundation/update/distributive_update_system.h"
#include "foundation/update/timer.h"

namespace Smeltry {
class SpriteRenderer;
class Text;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace VORN::Tween {
class AnimationCollection;
}

namespace Grimhollow::Gameplay {
class AbstractHoldable;
class GameplayHand;
class ILoadoutService;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Gameplay::Weapons {

class Gun;

// The counter on a gun: the rounds in it and the reserve in grey, "RELOADING" while it reloads,
// "OUT OF AMMO" when the belt is empty too. An empty gun with reserve left shows the holding
// hand's reload button after a moment unless the player has already opened it. Hard mode has no
// counter. It reads the gun once per period of its rank, not every frame.
class AmmoIndicator : public Smeltry::Cogwork,
                      public Sockwell::IDependencyInjectionCompleteHandler,
                      public Tarsk::Utils::DistributiveUpdate::IDistributedUpdateReceiver {
    SMELTRY_TYPE(AmmoIndicator, Smeltry::Cogwork)

  public:
    using Rank = Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem::Rank;
    static constexpr const char* kReloadingText = "RELOADING";
    static constexpr const char* kOutOfAmmoText = "OUT OF AMMO";

    AmmoIndicator();
    ~AmmoIndicator() override;
    static void Describe(Smeltry::TypeBuilder<AmmoIndicator>& t);

    void HandleDependencyInjectionComplete() override;
    void DistributedUpdate() override;

    // The prompt frame on show; none while the prompt is hidden.
    const Config::SpriteReference& CurrentPromptSprite() const { return currentPromptSprite; }
    bool IsPromptShown() const;

    Smeltry::Ref<Gun> targetGun;
    Rank updateRank = Rank::Normal;
    Smeltry::Ref<Smeltry::Text> ammoText;
    Smeltry::Ref<Smeltry::SpriteRenderer> spriteRenderer;
    float buttonPromptAnimationInterval = 0.5f;
    float buttonPromptHintDelay = 1.5f;
    bool checkReloadingState = false;
    Smeltry::Color warningColor{1.0f, 0.125f, 0.0f, 1.0f};

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void HandleGrabbed(GameplayHand* hand);
    void LoadPromptSprites(Platform::HandType hand);
    void ShowPrompt();
    void HidePrompt();
    void SetPromptFrame(const Config::SpriteReference& frame);

    Smeltry::Ref<ILoadoutService> loadoutService;
    VORN::Utils::Timer reloadButtonPromptDelay{1.5f};
    std::shared_ptr<VORN::Tween::AnimationCollection> reloadButtonPromptAnimation;
    Config::SpriteReference reloadSprite1;
    Config::SpriteReference reloadSprite2;
    Config::SpriteReference currentPromptSprite;
    Platform::HandType promptHand = Platform::HandType::Right;
    int previousAmmo = 0;
    int updateQueueIndex = -1;
    // The gun's holdable, heard until the indicator goes.
    Smeltry::Subscriptions holdableSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Weapons
