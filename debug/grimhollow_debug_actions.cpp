/*
 * Carries out the debug menu's actions on the save record, the content library, the graphics
 * settings and the running mission. Some methods add menu buttons whose callbacks run later, and
 * the rest do the work directly. Actions that need the save or the library fetch them through two
 * helpers that throw when there is none, while missing scene objects, cameras and refs are skipped
 * quietly. Asynchronous work is started and not awaited. Several unlock actions have an overload
 * that takes the library, so one lookup can serve a whole batch.
 */
#include "debug/grimhollow_debug_actions.h"

#include <cmath>
#include <cstdint>

#include "core/cameras/headset_camera.h"
#include "core/config/achievement.h"
#include "core/config/content_library.h"
#include "core/config/gun_info.h"
#include "core/config/mission_config.h"
#include "core/platform/achievements_api.h"
#include "core/platform/leaderboards_api.h"
#include "core/save/inventory.h"
#include "core/save/inventory_item.h"
#include "core/save/loadout.h"
#include "core/save/loadout_slot.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "core/vr/vr_player_rig.h"
#include "debug/menu/debug_menu.h"
#include "debug/vr_srp_batcher_profiler.h"
#include "engine/input/debug_information.h"
#include "engine/math/random.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_pipeline_asset.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "mission/flow/end_mission_service.h"
#include "story/cutscenes/cutscene_scene.h"

namespace Grimhollow::Debug {

namespace {

// Turns a missing record into an exception that says what is missing, so callers can use the
// reference without a check.
Save::SaveGameData& SaveData() {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    if (save == nullptr) throw Smeltry::NullReferenceException("There is no save record");
    return *save;
}

Config::ContentLibrary& Library() {
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (library == nullptr) throw Smeltry::NullReferenceException("There is no content library");
    return *library;
}

// The work an action starts is not awaited; it belongs to the menu, which lives as long as the
// process, so it is never cut short by the scene change it may start.
template <class T>
void StartUnderDebugMenu(Smeltry::Task<T> task) {
    if (VORN::DebugMenu::DebugMenu::HasInstance()) {
        std::move(task).Forget(&VORN::DebugMenu::DebugMenu::Instance());
    } else {
        // No owner exists in this case, so the text tells where the task came from.
        std::move(task).ForgetUnowned("a debug action run without a debug menu");
    }
}

}  // namespace

void GrimhollowDebugActions::Describe(Smeltry::TypeBuilder<GrimhollowDebugActions>& t) {
    t.Field("achievementsConfig", &GrimhollowDebugActions::achievementsConfig);
    t.Field("debugMenu", &GrimhollowDebugActions::debugMenu);
}

VORN::DebugMenu::DebugMenu& GrimhollowDebugActions::Menu() const {
    // A menu assigned in the scene takes precedence; the shared instance is the fallback.
    if (auto* menu = debugMenu.Get()) return *menu;
    return VORN::DebugMenu::DebugMenu::Instance();
}

void GrimhollowDebugActions::AddAchievementButtons() {
    const Config::AchievementsConfig* config = achievementsConfig.Get();
    if (config == nullptr) return;
    for (const Config::Achievement& achievement : config->Achievements()) {
        // Copied for the callback, which runs long after this loop and must not depend on the
        // config entry still being there.
        const std::string apiName = achievement.ApiName();
        Menu().AddButton(
            "Achievement/Unlock " + achievement.Name(),
            [apiName] { StartUnderDebugMenu(Platform::AchievementsApi::UnlockAchievement(apiName)); }, false);
    }
}

void GrimhollowDebugActions::GraphicSettingsInitialize() {
    // The menu can outlast this object, so each callback checks the ref and does nothing once the
    // object is gone.
    const Smeltry::Ref<GrimhollowDebugActions> self(this);
    Menu().AddButton(
        "System/Graphics/ToggleSRPBatching",
        [self] {
            if (auto* actions = self.Get()) actions->ToggleSrpBatching();
        },
        false);
    const auto& names = Smeltry::QualitySettings::names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The position in the name list is the quality level that is set later. It is captured by
        // value, so each button keeps its own.
        const int index = static_cast<int>(i);
        Menu().AddButton(
            "System/Graphics/Quality/" + names[i],
            [self, index] {
                if (auto* actions = self.Get()) actions->SetQualitySetting(index);
            },
            false);
    }
    // Without a headset camera no profiler is made. The ref then stays empty, which
    // ToggleSrpBatching allows for.
    GetOrCreateObjectUnderHeadsetCam("SRPBatchingProfiler", [self](Smeltry::Trellin& object) {
        if (auto* actions = self.Get()) actions->profiler = object.AddComponent<VRSrpBatcherProfiler>();
    });
}

void GrimhollowDebugActions::AddCutsceneButtons() {
    struct CutsceneButton {
        Config::CutsceneId id;
        const char* name;
    };
    static constexpr CutsceneButton kCutscenes[] = {
        {Config::CutsceneId::CharacterIntroduction, "CharacterIntroduction"},
        {Config::CutsceneId::InvitationIntroduction, "InvitationIntroduction"},
        {Config::CutsceneId::Gh100Complete, "Gh100Complete"},
    };
    for (const CutsceneButton& cutscene : kCutscenes) {
        const Config::CutsceneId id = cutscene.id;
        Menu().AddButton(std::string("Cutscenes/Load ") + cutscene.name,
                         [id] { StartUnderDebugMenu(Cutscene::CutsceneScene::LoadAsync(id, {})); });
    }
}

void GrimhollowDebugActions::ToggleCollisionLaser() {
    for (auto* rig : Smeltry::FindObjectsOfType<Core::VR::Rig::VrPlayerRig>(true)) {
        for (const auto& laser : rig->CollisionLasers()) {
            // Flips each laser by its own flag, so two lasers in different states swap instead of
            // ending up alike. Empty slots are skipped.
            if (auto* l = laser.Get()) l->GetTrellin()->SetActive(!l->GetTrellin()->ActiveSelf());
        }
    }
}

void GrimhollowDebugActions::AddCurrency(int amount) {
    SaveData().Inventory().CurrencyWallet().Adjust(amount);
}

void GrimhollowDebugActions::SetQualitySetting(int index) {
    Smeltry::QualitySettings::SetQualityLevel(index, true);
}

void GrimhollowDebugActions::ToggleSrpBatching() {
    if (auto* pipeline = Smeltry::GraphicsSettings::currentRenderPipeline()) {
        pipeline->SetUseSrpBatcher(!pipeline->useSrpBatcher());
    }
    // Statistics gathered before the switch would mix with those after it, so they start again.
    // This also happens when there is no pipeline to switch.
    if (auto* p = profiler.Get()) p->ResetStats();
}

// Starts one post per mission that has a leaderboard name, without waiting for the one before. All
// posts use the current loadout.
void GrimhollowDebugActions::PostOnAllLeaderboards() {
    auto& loadout = SaveData().Loadout();
    for (const auto& missionRef : Library().MissionConfigs()) {
        const Config::MissionConfig* mission = missionRef.Get();
        if (mission == nullptr || mission->LeaderboardApiName().empty()) continue;
        // The made-up time lies up to ten seconds above the mission's target, so repeated posts
        // differ.
        const float seconds = mission->GetMissionTargetTime() + Smeltry::Random::Range(0.0f, 10.0f);
        // Seconds become whole milliseconds: a target of 90 s plus 4.25 s gives 94250. Widening to
        // double first keeps the product precise, and llround rounds to the nearest value where a
        // plain cast would cut off.
        const auto score = static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * 1000.0));
        StartUnderDebugMenu(
            Platform::LeaderboardsApi::PostScore(mission->LeaderboardApiName(), score, loadout));
    }
}

void GrimhollowDebugActions::EndMission() {
    MissionEndDebugAction* action = Smeltry::FindObjectOfType<MissionEndDebugAction>(true);
    // Checked before the menu is hidden, so the menu stays open when there is no mission to end.
    if (action == nullptr) return;
    if (VORN::DebugMenu::DebugMenu::HasInstance()) VORN::DebugMenu::DebugMenu::Instance().Hide();
    action->EndMission();
}

void GrimhollowDebugActions::SkipOnboarding() {
    SkipOnboarding(Library());
}

// Brings a save to the state after onboarding: the onboarding is marked as skipped, one
// invitational mission and the shooting range are unlocked, and a second gun is handed out. The
// record is written once, after all the changes.
void GrimhollowDebugActions::SkipOnboarding(Config::ContentLibrary& library) {
    auto& save = SaveData();
    save.OnboardingData().SkipOnboarding();
    for (const auto& missionRef : library.MissionConfigs()) {
        const Config::MissionConfig* mission = missionRef.Get();
        if (mission == nullptr || !mission->IsInvitational()) continue;
        if (auto* entry = save.MissionData().TryGetMissionDataEntry(mission->Guid())) entry->Unlock();
        // Stops at the first invitational mission in library order, whether or not the save has an
        // entry for it.
        break;
    }
    save.ShootingRangeData().Unlock();
    const Config::GunInfo& gun = library.GunLibrary().GetGunInfo(2);
    auto& inventory = save.Inventory();
    // The slot is touched only when the gun is new to the save, so a player who already owns it
    // keeps the loadout as it is.
    if (!inventory.HasGun(gun.GunId())) {
        auto item = std::make_shared<Save::GunInventoryItem>(gun.GunId());
        inventory.AddItem(item);
        if (auto slot = save.Loadout().SecondaryWeaponSlot()) {
            // The slot is unlocked before it is given the gun, and it receives the same shared
            // item that went into the inventory.
            slot->Unlock();
            slot->Equip(item);
        }
    }
    save.Save();
}

void GrimhollowDebugActions::ToggleMapwrightDebugInformation() {
    Smeltry::Trellin* object = GetOrCreateObjectUnderHeadsetCam(
        "DebugInformation",
        [](Smeltry::Trellin& created) { created.AddComponent<Smeltry::Input::DebugInformation>(); });
    if (object != nullptr) object->SetActive(!object->ActiveSelf());
}

void GrimhollowDebugActions::UnlockAllLevels() {
    auto& missions = SaveData().MissionData();
    for (const auto& entry : missions.MissionDataEntries()) {
        // The loop sees the entries as const, so each one is looked up again by its guid to get
        // one that can be changed.
        if (auto* progress = missions.TryGetMissionDataEntry(entry.Guid())) progress->Unlock();
    }
}

void GrimhollowDebugActions::UnlockAllGuns() {
    UnlockAllGuns(Library());
}

void GrimhollowDebugActions::UnlockAllGuns(Config::ContentLibrary& library) {
    auto& inventory = SaveData().Inventory();
    for (const Config::GunInfo& gun : library.GunLibrary().Guns()) {
        // Without this check, running the action again would add a second item for a gun that is
        // already owned.
        if (!inventory.HasGun(gun.GunId()))
            inventory.AddItem(std::make_shared<Save::GunInventoryItem>(gun.GunId()));
    }
}

void GrimhollowDebugActions::UnlockAllGunSkins() {
    UnlockAllGunSkins(Library());
}

void GrimhollowDebugActions::UnlockAllGunSkins(Config::ContentLibrary& library) {
    auto& inventory = SaveData().Inventory();
    for (const Config::GunInfo& gun : library.GunLibrary().Guns()) {
        std::shared_ptr<Save::GunSkinSetInventoryItem> skinSet;
        // A gun without a skin set in the inventory is passed over, so this action adds no skin
        // sets of its own.
        if (!inventory.TryGetGunSkinSet(gun.GunId(), skinSet) || !skinSet) continue;
        const Config::GunSkinsConfig* skins = gun.Skins().Get();
        if (skins == nullptr) continue;
        for (const auto& skin : skins->AllSkins()) {
            // Skins that are already unlocked are left alone, so a second run changes nothing.
            if (!skinSet->HasSkinUnlocked(skin.Index())) skinSet->UnlockGunSkin(skin.Index());
        }
    }
}

void GrimhollowDebugActions::UnlockAllPerks() {
    auto& save = SaveData();
    auto& perks = save.PerksData();
    for (const auto& entry : perks.PerkDataEntries()) {
        // Skipping unlocked perks keeps the inventory from getting a second item for them. For the
        // others, the perk's entry and its inventory item are updated together.
        if (entry.IsUnlocked()) continue;
        if (auto* perk = perks.TryGetPerkDataEntry(entry.PerkType())) perk->Unlock();
        save.Inventory().AddItem(std::make_shared<Save::PerkInventoryItem>(entry.PerkType()));
    }
}

void GrimhollowDebugActions::UnlockAllSlots() {
    for (const auto& slot : SaveData().Loadout().Slots()) {
        // A slot pointer may be empty, so it is tested before use.
        if (slot && !slot->IsUnlocked()) slot->Unlock();
    }
}

void GrimhollowDebugActions::UnlockExUpgrade() {
    SaveData().Inventory().UnlockExUpgrades();
}

void GrimhollowDebugActions::UnlockZombieHands() {
    SaveData().OptionsData().UnlockZombieHands();
}

void GrimhollowDebugActions::UnlockAll() {
    UnlockAll(Library());
}

// Guns are added before skins are unlocked, because the skin step reads the inventory and skips a
// gun that has no skin set there. Both steps use the library passed in.
void GrimhollowDebugActions::UnlockAll(Config::ContentLibrary& library) {
    UnlockAllLevels();
    UnlockAllGuns(library);
    UnlockAllPerks();
    UnlockAllSlots();
    UnlockAllGunSkins(library);
    UnlockExUpgrade();
    UnlockZombieHands();
}

void GrimhollowDebugActions::RefreshMiniTutorials() {
    SaveData().TutorialData().ResetAllTutorials();
}

// Finds a direct child of the current headset camera by name, or creates it there. It returns null
// when there is no camera. The configure callback runs for a new object only, after it has been
// parented, so components it adds already find the camera above them. A second call with the same
// name returns the existing object unchanged.
Smeltry::Trellin* GrimhollowDebugActions::GetOrCreateObjectUnderHeadsetCam(
    const std::string& objectName, const std::function<void(Smeltry::Trellin&)>& configure) {
    Smeltry::Camera* camera = Core::Cameras::HeadsetCamera::CurrentCamera();
    if (camera == nullptr) return nullptr;
    Smeltry::Transform* parent = camera->GetTransform();
    for (int i = 0; i < parent->ChildCount(); ++i) {
        Smeltry::Transform* child = parent->GetChild(i);
        if (child->GetTrellin()->Name() == objectName) return child->GetTrellin();
    }
    Smeltry::Trellin* created = Smeltry::Trellin::Create(objectName);
    // Keeps the local pose rather than the world pose, so the new object starts at the camera's
    // own position and moves with the head.
    created->GetTransform()->SetParent(parent, false);
    if (configure) configure(*created);
    return created;
}

void MissionEndDebugAction::Describe(Smeltry::TypeBuilder<MissionEndDebugAction>& t) {
    // The service is injected rather than set as a scene field. While the ref is empty, EndMission
    // does nothing.
    t.Inject("endMissionService", &MissionEndDebugAction::endMissionService);
}

void MissionEndDebugAction::EndMission() {
    if (auto* service = endMissionService.Get()) service->EndMission(Gameplay::EndMissionReason::Completed);
}

}  // namespace Grimhollow::Debug
