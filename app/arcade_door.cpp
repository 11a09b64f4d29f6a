#include "app/arcade_door.h"

#include <memory>

#include "arcade/arcade_mode_shop.h"
#include "arcade/arcade_shop_level_offers.h"
#include "arcade/arcade_shop_upgrade_offers.h"
#include "core/config/arcade_shop_config.h"
#include "core/config/content_library.h"
#include "core/config/mission_config.h"
#include "core/loading/scene_loader.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/object/debug.h"
#include "engine/object/ref.h"
#include "engine/scene/object_queries.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"
#include "foundation/di/dependency_container.h"
#include "hub/hub_entry_point.h"
#include "hub/ui/canvas_animator.h"
#include "mission/level/level.h"
#include "mission/navigation/nav_node.h"
#include "mission/session/end_session_service.h"
#include "mission/session/game_session.h"

namespace Grimhollow::App {

bool ArcadeDoor::StartFromHub() {
    Hub::HubEntryPoint* hub = Smeltry::FindObjectOfType<Hub::HubEntryPoint>();
    Gameplay::GameSession* session = hub != nullptr ? hub->Session() : nullptr;
    if (session == nullptr || Core::Loading::SceneLoader::IsChangingScene()) {
        Smeltry::Debug::LogError("An arcade run starts from the hub once the hub has its session");
        return false;
    }
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    Config::MissionConfig* firstLevel = library != nullptr ? library->ArcadeInitialMissionConfig() : nullptr;
    if (firstLevel == nullptr) {
        Smeltry::Debug::LogError(
            "The content library names no first arcade level (arcadeInitialMissionConfig)");
        return false;
    }
    Smeltry::Debug::Log(kStartingMessage);

    Save::SaveGameData* save = Save::SaveGameData::Instance();
    auto run = std::make_shared<Save::ArcadeModeSessionData>();
    run->Init();
    run->SetIsArcadeMode(true);
    run->SetSkipSplashScreen(true);
    save->CurrentSessionData().SetArcadeModeSessionData(run);

    const Smeltry::Ref<Gameplay::EndSessionService> endSession(
        session->DependencyContainer().GetDependency<Gameplay::EndSessionService>());
    if (Gameplay::EndSessionService* service = endSession.Get()) service->RequestEndSession();
    (void)Gameplay::Level::SequentialLoadAsync(firstLevel, [endSession] {
        if (Gameplay::EndSessionService* service = endSession.Get()) service->RequestDestroySession();
        (void)Save::SaveGameData::Instance()->TrySave();
    });
    return true;
}

namespace {

Arcade::ArcadeModeShop* OpenShop() {
    auto* shop = Smeltry::FindObjectOfType<Arcade::ArcadeModeShop>();
    const Hub::UI::CanvasAnimator* screen = shop != nullptr ? shop->canvasAnimator.Get() : nullptr;
    if (screen == nullptr || screen->IsHidden() || screen->canvasGroup.Get() == nullptr ||
        screen->canvasGroup->alpha() < 1.0f || shop->missionSelector.Get() == nullptr)
        return nullptr;
    return shop->missionSelector->HasOffers() ? shop : nullptr;
}

}  // namespace

void ArcadeDoor::BuyInShop() {
    Arcade::ArcadeModeShop* shop = OpenShop();
    if (shop == nullptr) return;
    Smeltry::Toggle* level = nullptr;
    for (const auto& ref : shop->missionSelector->MissionSelectButtons()) {
        const Config::ArcadeMissionConfig* offer =
            ref.Get() != nullptr ? ref->CurrentArcadeMissionConfig() : nullptr;
        if (offer != nullptr && offer->ExtraTime() == 20.0f && offer->PercentageMultiplier() == 10.0f &&
            offer->Currency() == Config::ArcadeCurrency::TP && offer->Cost() == 5)
            level = ref->Toggle();
    }
    if (level != nullptr) {
        Smeltry::Debug::Log("The scripted player takes the level of +20 s, +10 % for 5 TP");
        level->SetIsOn(true);
    } else {
        shop->missionSelector->SelectRandomFreeChoice();
    }
    if (shop->upgradeSelector.Get() == nullptr) return;
    for (const auto& ref : shop->upgradeSelector->UpgradeButtons()) {
        const Config::ArcadeUpgradeConfig* offer = ref.Get() != nullptr ? ref->CurrentUpgrade() : nullptr;
        const auto* time =
            offer != nullptr ? dynamic_cast<Config::TimeUpgradeConfig*>(offer->Upgrade()) : nullptr;
        if (time == nullptr || time->ExtraTime() != 30.0f || ref->button.Get() == nullptr) continue;
        Smeltry::Debug::Log("The scripted player buys the upgrade of +30 s");
        ref->button->onClick.Invoke();
        return;
    }
}

void ArcadeDoor::ChooseDefaultLevel() {
    if (Arcade::ArcadeModeShop* shop = OpenShop()) shop->missionSelector->SelectRandomFreeChoice();
}

void ArcadeDoor::PressShopContinue() {
    Arcade::ArcadeModeShop* shop = OpenShop();
    if (shop == nullptr || shop->continueButton.Get() == nullptr) return;
    if (Smeltry::Button* button = shop->continueButton->button.Get()) button->onClick.Invoke();
}

}  // namespace Grimhollow::App
