#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/text.h"

namespace VORN::Tween {
class AnimationCollection;
}

namespace Grimhollow::Gameplay::Loot {

// The floating text of an ammunition pickup or a collection item: it rises, grows and fades.
class BasicLootFeedbackAnimator : public Smeltry::Cogwork {
    SMELTRY_TYPE(BasicLootFeedbackAnimator, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<BasicLootFeedbackAnimator>& t);
    void PlayCollectedFeedback(const std::string& text, Smeltry::Action onComplete);

    Smeltry::Ref<Smeltry::ParticleSystem> hitParticle;
    Smeltry::Ref<Smeltry::Text> lootText;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<VORN::Tween::AnimationCollection> lootAnimation;
};

// The currency text: rising for a landed pickup, coloured and shrinking from large for a shot one.
class CurrencyLootFeedbackAnimator : public Smeltry::Cogwork {
    SMELTRY_TYPE(CurrencyLootFeedbackAnimator, Smeltry::Cogwork)

  public:
    static constexpr const char* kAmountFormat = "+{0}";
    static constexpr const char* kComboFormat = "<#E72C08>+{0}";

    static void Describe(Smeltry::TypeBuilder<CurrencyLootFeedbackAnimator>& t);
    // An amount of 0 shows no text but keeps the particles and the timing.
    void PlayCollectedFeedback(int amount, bool isCombo, Smeltry::Action onComplete);

    Smeltry::Ref<Smeltry::ParticleSystem> hitParticle;
    Smeltry::Ref<Smeltry::Text> lootText;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<VORN::Tween::AnimationCollection> normalLootAnimation;
    std::shared_ptr<VORN::Tween::AnimationCollection> comboLootAnimation;
};

}  // namespace Grimhollow::Gameplay::Loot
