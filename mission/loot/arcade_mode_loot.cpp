/*
 * Adds shot arcade pickups to the current run's stage TP and decides which of a level's pickups
 * are active. Perks drive both parts, so the perk-dependent setup waits until injection has
 * delivered the loadout service; without a service, the code behaves as if no perk were worn. For
 * a pickup, the base class raises OnCollected before it calls PlayFeedback, so the total is
 * updated before the text appears.
 */
#include "mission/loot/arcade_mode_loot.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "core/config/perk_type.h"
#include "core/save/current_session_data.h"
#include "core/save/save_game_data.h"
#include "engine/object/debug.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/trellin.h"
#include "foundation/utils/collection_extensions.h"
#include "mission/session/i_loadout_service.h"

namespace Grimhollow::Gameplay::Loot {

int ArcadeModeCurrencyLoot::CollectShaderId() {
    static const int id = Smeltry::Shader::PropertyToID("_BuffToggle");
    return id;
}

void ArcadeModeCurrencyLoot::Describe(Smeltry::TypeBuilder<ArcadeModeCurrencyLoot>& t) {
    t.Inject("loadoutService", &ArcadeModeCurrencyLoot::loadoutService);
    t.Field("feedbackAnimator", &ArcadeModeCurrencyLoot::feedbackAnimator);
    t.Field("meshRenderer", &ArcadeModeCurrencyLoot::meshRenderer);
}

void ArcadeModeCurrencyLoot::Awake() {
    AbstractLootNode::Awake();
    // The base Awake runs first to prepare the delay timer and the appear animation that Drop and
    // Burst rely on.
    OnCollected.Add(this, &ArcadeModeCurrencyLoot::HandleCollected);
}

void ArcadeModeCurrencyLoot::HandleDependencyInjectionComplete() {
    const ILoadoutService* loadouts = loadoutService.Get();
    if (loadouts == nullptr || !loadouts->HasPerk(Config::PerkType::TpHunter)) return;
    if (Smeltry::Renderer* renderer = meshRenderer.Get())
        renderer->material().SetFloat(CollectShaderId(), 1.0f);
}

int ArcadeModeCurrencyLoot::GetCollectableValue() const {
    const ILoadoutService* loadouts = loadoutService.Get();
    return loadouts != nullptr && loadouts->HasPerk(Config::PerkType::DoubleArcadeTp) ? 2 : 1;
}

void ArcadeModeCurrencyLoot::HandleCollected(AbstractLootNode*, bool isHit) {
    if (!isHit) {
        // Landing is switched off for this class, so a collection without a shot is reported and
        // adds nothing.
        Smeltry::Debug::LogError(kNotShotMessage, this);
        return;
    }
    // Detaching after the first shot means this pickup pays into the run at most once; the landing
    // branch above returns with the handler still attached.
    OnCollected.Remove(this, &ArcadeModeCurrencyLoot::HandleCollected);
    // Without a run in the session data nothing is added. With one, a total of 4 becomes 5, or 6
    // with DoubleArcadeTp.
    if (const std::shared_ptr<Save::ArcadeModeSessionData>& run =
            Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData())
        run->SetCurrentStageTp(run->CurrentStageTp() + GetCollectableValue());
}

void ArcadeModeCurrencyLoot::PlayFeedback(Smeltry::Action onComplete) {
    if (BasicLootFeedbackAnimator* animator = feedbackAnimator.Get()) {
        animator->PlayCollectedFeedback(fmt::format(kFeedbackFormat, GetCollectableValue()),
                                        std::move(onComplete));
    } else if (onComplete) {
        // The callback deactivates the pickup, so it has to run even when there is no animator to
        // play.
        onComplete();
    }
}

void ArcadeModeLootRandomizer::Describe(Smeltry::TypeBuilder<ArcadeModeLootRandomizer>& t) {
    t.Inject("loadoutService", &ArcadeModeLootRandomizer::loadoutService);
    t.Field("maxNumberOfVisibleLoot", &ArcadeModeLootRandomizer::maxNumberOfVisibleLoot);
    t.Field("maxNumberOfVisibleLootTpHunter", &ArcadeModeLootRandomizer::maxNumberOfVisibleLootTpHunter);
    t.Field("arcadeModeCurrencyLoots", &ArcadeModeLootRandomizer::arcadeModeCurrencyLoots);
}

void ArcadeModeLootRandomizer::HandleDependencyInjectionComplete() {
    // Outside arcade mode the listed pickups are all switched off, whatever state the scene gave
    // them.
    if (Save::SaveGameData::Instance()->IsArcadeMode()) {
        ShowRandomLoots();
        return;
    }
    for (const auto& loot : arcadeModeCurrencyLoots)
        if (ArcadeModeCurrencyLoot* node = loot.Get()) node->GetTrellin()->SetActive(false);
}

void ArcadeModeLootRandomizer::ShowRandomLoots() {
    const ILoadoutService* loadouts = loadoutService.Get();
    int shown = loadouts != nullptr && loadouts->HasPerk(Config::PerkType::TpHunter)
                    ? maxNumberOfVisibleLootTpHunter
                    : maxNumberOfVisibleLoot;
    const int present = static_cast<int>(arcadeModeCurrencyLoots.size());
    // Asking for 8 out of 6 logs an error and lowers the limit to 6.
    if (shown > present) {
        Smeltry::Debug::LogError(kTooManyMessage + std::to_string(present), this);
        shown = present;
    }
    const auto shuffled = VORN::Utils::CollectionExtensions::Shuffle(arcadeModeCurrencyLoots);
    // The first places of the shuffled order are switched on and the others off, so a repeated
    // call makes a fresh choice. With 6 pickups and a limit of 3, indices 0 to 2 are shown and 3
    // to 5 hidden.
    for (int i = 0; i < present; ++i)
        if (ArcadeModeCurrencyLoot* node = shuffled[static_cast<std::size_t>(i)].Get())
            node->GetTrellin()->SetActive(i < shown);
}

}  // namespace Grimhollow::Gameplay::Loot
