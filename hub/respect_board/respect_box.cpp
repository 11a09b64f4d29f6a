/*
 * Shows one box of the board in either of two states: its number, or the icon and colour of an
 * NPC. SetCompleted switches to the stamped state in one go, while Stamp grows the icon first and
 * changes the rest of the box only when the growth has ended. Both look up the icon and colour
 * through the content library, and a failed lookup leaves the earlier value in place.
 */
#include "hub/respect_board/respect_box.h"

#include <string>

#include "core/config/content_library.h"
#include "core/config/icon_library.h"
#include "core/startup/core_scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/async_utils.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/scale_animation.h"

namespace Grimhollow::Hub::RespectBoard {

namespace {

void ShowImage(const Smeltry::Ref<Smeltry::Image>& image, bool shown) {
    if (Smeltry::Image* i = image.Get()) i->GetTrellin()->SetActive(shown);
}

}  // namespace

void RespectBox::Describe(Smeltry::TypeBuilder<RespectBox>& t) {
    t.Field("numberText", &RespectBox::numberText);
    t.Field("outline", &RespectBox::outline);
    t.Field("unlockIcon", &RespectBox::unlockIcon);
    t.Field("npcIcon", &RespectBox::npcIcon);
    t.Field("hasReward", &RespectBox::hasReward);
    t.Field("stampEvent", &RespectBox::stampEvent);
    t.Field("rewardStampEvent", &RespectBox::rewardStampEvent);
}

void RespectBox::Init(int index) {
    // The index counts from zero and the label from one, so index 0 reads "1".
    if (Smeltry::Text* text = numberText.Get()) text->SetText(std::to_string(index + 1));
}

void RespectBox::SetNpcColor(Config::Npc npc) {
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    Smeltry::Color color;
    // The lookup comes last in the condition, so color is passed on only after TryGetNpcColor has
    // reported success.
    if (library != nullptr && outline.Get() != nullptr && library->IconLibrary().TryGetNpcColor(npc, color))
        outline->SetColor(color);
}

void RespectBox::SetNpcIcon(Config::Npc npc) {
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    Config::SpriteReference sprite;
    if (library != nullptr && library->IconLibrary().TryGetNpcIcon(npc, sprite)) shownIcon = sprite;
}

void RespectBox::SetCompleted(Config::Npc npc) {
    SetNpcColor(npc);
    SetNpcIcon(npc);
    ShowImage(npcIcon, true);
    ShowImage(unlockIcon, false);
    if (Smeltry::Text* text = numberText.Get()) text->GetTrellin()->SetActive(false);
}

Smeltry::Task<> RespectBox::Stamp(Config::Npc npc) {
    SetNpcIcon(npc);
    ShowImage(npcIcon, true);
    if (Smeltry::Image* icon = npcIcon.Get()) {
        // Kept in a member rather than a local so that OnDestroy can stop it mid-growth.
        scaleUpAnimation = std::make_shared<VORN::Tween::ScaleAnimation>(
            icon->GetTrellin()->GetTransform(), glm::vec3(0.0f), glm::vec3(1.0f), SCALE_DURATION,
            &VORN::Tween::Easings::Ease::Sine::InOut);
        scaleUpAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    }
    stampEvent.Post(GetTrellin());
    if (hasReward) rewardStampEvent.Post(GetTrellin());
    // The box can be destroyed while the icon grows. This reference is taken before the wait and
    // tested after it, before any member is touched.
    const Smeltry::Ref<RespectBox> self(this);
    if (scaleUpAnimation) co_await Utils::AsyncUtils::PlayAsync(scaleUpAnimation);
    if (self.Get() == nullptr) co_return;
    // The number and the unlock icon stay visible during the growth and go only once the NPC icon
    // has reached full size.
    ShowImage(unlockIcon, false);
    if (Smeltry::Text* text = numberText.Get()) text->GetTrellin()->SetActive(false);
    SetNpcColor(npc);
}

void RespectBox::OnDestroy() {
    if (scaleUpAnimation) scaleUpAnimation->Abort();
}

}  // namespace Grimhollow::Hub::RespectBoard
