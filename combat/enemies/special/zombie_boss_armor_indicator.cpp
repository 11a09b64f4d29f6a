/*
 * Shows the boss's armour bars when a hit lands on the armour and folds them away after a quiet
 * spell. Each OnArmorHit from the boss moves the bar of the armour being worn, calls Show and
 * plays a damage number. Show and Hide share two tween sequences that scale the same root, so one
 * is stopped or waited for before the other starts, and a timer restarted by each hit calls Hide.
 */
#include "combat/enemies/special/zombie_boss_armor_indicator.h"

#include "combat/enemies/special/zombie_boss_armor_bar.h"
#include "combat/enemies/special/zombie_boss_behaviour.h"
#include "engine/object/debug.h"
#include "engine/scene/trellin.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/function_call_animation.h"
#include "foundation/tween/scale_animation.h"
#include "foundation/tween/sequenced_animation.h"
#include "foundation/tween/wait_animation.h"
#include "ingame_ui/hud/zombie_health_damage_text_controller.h"

namespace Grimhollow::Gameplay::Enemies {

using VORN::Tween::Easings::Ease;

ZombieBossArmorIndicator::ZombieBossArmorIndicator() : hideTimer(1.0f) {}
ZombieBossArmorIndicator::~ZombieBossArmorIndicator() = default;

void ZombieBossArmorIndicator::Describe(Smeltry::TypeBuilder<ZombieBossArmorIndicator>& t) {
    t.Field("bossBehaviour", &ZombieBossArmorIndicator::bossBehaviour);
    t.Field("damageTextController", &ZombieBossArmorIndicator::damageTextController);
    t.Field("healthBars", &ZombieBossArmorIndicator::healthBars);
    t.Field("root", &ZombieBossArmorIndicator::root);
    t.Field("hideTimeout", &ZombieBossArmorIndicator::hideTimeout);
    t.Field("criticalDamageThreshold", &ZombieBossArmorIndicator::criticalDamageThreshold);
}

void ZombieBossArmorIndicator::Awake() {
    // TimesArmorBroken is used as an index into healthBars, so there has to be one bar for each
    // break. On a mismatch Awake leaves before the animations and the subscription exist, and Show
    // and Hide then return at once.
    if (healthBars.size() != static_cast<std::size_t>(ZombieBossBehaviour::REQUIRED_ARMOR_BREAKS)) {
        Smeltry::Debug::LogError(WRONG_BAR_COUNT_MESSAGE, this);
        SetEnabled(false);
        return;
    }
    using namespace VORN::Tween;
    Smeltry::Transform* indicator = root.Get();
    const glm::vec3 popped(1.1f, 1.1f, 1.0f);
    // Zero height folds the indicator flat; the pop-up grows from here past full size and settles
    // back to 1.
    const glm::vec3 folded(1.1f, 0.0f, 1.0f);
    showAnimation = std::make_unique<SequencedAnimation>();
    hideAnimation = std::make_unique<SequencedAnimation>();
    // Comes first in the sequence, so the root is active before its scale starts to move.
    showAnimation->Add(std::make_shared<FunctionCallAnimation>([this] {
        if (Smeltry::Transform* r = root.Get()) r->GetTrellin()->SetActive(true);
    }));
    hideAnimation->Add(std::make_shared<WaitAnimation>(0.2f));
    if (indicator != nullptr) {
        showAnimation->Add(
            std::make_shared<ScaleAnimation>(indicator, folded, popped, 0.05f, &Ease::Quad::Out));
        showAnimation->Add(
            std::make_shared<ScaleAnimation>(indicator, popped, glm::vec3(1.0f), 0.12f, &Ease::Back::Out));
        hideAnimation->Add(
            std::make_shared<ScaleAnimation>(indicator, glm::vec3(1.0f), folded, 0.25f, &Ease::Circ::InOut));
    }
    // Comes last, so the fold is seen before the root is switched off.
    hideAnimation->Add(std::make_shared<FunctionCallAnimation>([this] {
        if (Smeltry::Transform* r = root.Get()) r->GetTrellin()->SetActive(false);
    }));
    // Starts hidden, as the end of a hide leaves it.
    hideAnimation->Play();
    // Running the sequence to its end also runs its last step, which deactivates the root.
    hideAnimation->FastForward();
    hideTimer.SetDuration(hideTimeout);
    if (ZombieBossBehaviour* boss = bossBehaviour.Get())
        bossSubscriptions.Add(boss->OnArmorHit.Subscribe(this, &ZombieBossArmorIndicator::HandleArmorHit));
}

void ZombieBossArmorIndicator::HandleArmorHit(int value) {
    const ZombieBossBehaviour* boss = bossBehaviour.Get();
    if (boss == nullptr) return;
    // The boss raises this event before it counts the break and refills the points, so the index
    // still names the armour that was hit. A first body hit sends bar 0 to 14/15, about 0.93; a
    // head hit sends it to 0.
    const auto index = static_cast<std::size_t>(boss->TimesArmorBroken());
    if (index < healthBars.size()) {
        if (ZombieBossArmorBar* bar = healthBars[index].Get())
            bar->PlayAnimation(static_cast<float>(boss->CurrentArmorHitPoints()) /
                               static_cast<float>(ZombieBossBehaviour::ARMOR_MAX_HITS));
    }
    Show();
    if (UI::Gameplay::ZombieHealthDamageTextController* texts = damageTextController.Get())
        texts->PlayNextDamageTextAnimation(static_cast<float>(value), value >= criticalDamageThreshold,
                                           false);
}

// The running show counts as well, which covers the time before its first step has activated the
// root.
bool ZombieBossArmorIndicator::IsVisible() const {
    const Smeltry::Transform* r = root.Get();
    return (r != nullptr && r->GetTrellin()->ActiveSelf()) ||
           (showAnimation != nullptr && showAnimation->IsPlaying());
}

bool ZombieBossArmorIndicator::IsHiding() const {
    return hideAnimation != nullptr && hideAnimation->IsPlaying();
}

void ZombieBossArmorIndicator::Show() {
    if (showAnimation == nullptr) return;
    // Hits closer together than the timeout keep the indicator up: at 1 second, hits at 0 and 0.8
    // put the hide at 1.8.
    if (hideTimer.IsRunning()) hideTimer.Start(hideTimeout, [this] { Hide(); });
    if (IsVisible() && !IsHiding()) return;
    // The fold has to stop first, or its last step would switch off the root that is being shown
    // again.
    if (IsHiding()) hideAnimation->Abort();
    showAnimation->Play();
    hideTimer.Start(hideTimeout, [this] { Hide(); });
}

void ZombieBossArmorIndicator::Hide() {
    if (showAnimation == nullptr || !IsVisible() || IsHiding()) return;
    hideTimer.Stop();
    if (showAnimation->IsPlaying()) {
        // A hide that comes during the pop-up is passed on as a callback rather than started now,
        // so the two sequences don't scale the root at the same time.
        showAnimation->Play([this] { Hide(); });
        return;
    }
    hideAnimation->Play();
}

void ZombieBossArmorIndicator::OnDestroy() {
    // The timer and both sequences hold callbacks that capture this, so none may run on after the
    // indicator is gone.
    hideTimer.Stop();
    if (showAnimation != nullptr && showAnimation->IsPlaying()) showAnimation->Abort();
    if (hideAnimation != nullptr && hideAnimation->IsPlaying()) hideAnimation->Abort();
}

}  // namespace Grimhollow::Gameplay::Enemies
