/*
 * Prepares the logo's entrance once in Awake and plays it in Exec. Awake hides the sprite and
 * records its authored pose as the end of the movement, so the logo comes to rest where the scene
 * placed it.
 */
#include "mission/actions/display_game_logo_action.h"

#include "foundation/game_utils/async_utils.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/paralleled_animation.h"
#include "mission/actions/require_field.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

namespace Build = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::Easings::Ease;

// Defined here, where ParalleledAnimation is a complete type; the header only forward-declares it.
DisplayGameLogoAction::DisplayGameLogoAction() = default;
DisplayGameLogoAction::~DisplayGameLogoAction() = default;

void DisplayGameLogoAction::Describe(Smeltry::TypeBuilder<DisplayGameLogoAction>& t) {
    t.Field("logo", &DisplayGameLogoAction::logo);
    t.Field("duration", &DisplayGameLogoAction::duration);
}

void DisplayGameLogoAction::Awake() {
    Smeltry::SpriteRenderer* sprite = logo.Get();
    if (sprite == nullptr) return;
    sprite->GetTrellin()->SetActive(false);
    Smeltry::Transform* t = sprite->GetTransform();
    const glm::vec3 p = t->LocalPosition();
    const glm::vec3 s = t->LocalScale();
    logoAnimation = std::make_shared<VORN::Tween::ParalleledAnimation>();
    Build::Fade(*logoAnimation, sprite, 0.0f, 1.0f, duration);
    // A logo authored at scale 2 starts at 2.3 and shrinks to 2.
    Build::Scale(*logoAnimation, t, 1.15f * s, s, duration, Ease::Circ::Out);
    // From local position (0, 1, 3) the start is (0, 1.5, 3.2).
    Build::MoveLocal(*logoAnimation, t, p + glm::vec3(0.0f, 0.5f, 0.2f), p, duration, Ease::Circ::Out);
}

void DisplayGameLogoAction::OnDestroy() {
    // The tween works on the sprite and its transform, so it is stopped when this component goes.
    // It is empty if Awake found no logo.
    if (logoAnimation) logoAnimation->Abort();
}

Smeltry::Task<> DisplayGameLogoAction::Exec(Tarsk::Utils::AsyncActions::ActionContext /*context*/) {
    // Awake left the object inactive, so it is switched on before the tween plays.
    RequireField(logo.Get(), "logo").GetTrellin()->SetActive(true);
    co_await Utils::AsyncUtils::PlayAsync(logoAnimation);
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
