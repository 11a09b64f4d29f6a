/*
 * Runs the hub panel that presents one unlock at a time. ShowUnlock fills the panel in three steps
 * (where the unlock came from, its texts, its picture), awaits the show animation, then enables
 * the collider and the confirm button. Confirming starts hiding the panel, and the coroutine ends
 * once the confirmation group's alpha reaches zero, so a caller can await one unlock before
 * showing the next. The panel is reused, so the steps switch parts off as well as on; otherwise
 * pieces of an earlier unlock would remain visible.
 */
#include "hub/actions/npc_unlocks_ui.h"

#include <string>

#include "core/config/content_library.h"
#include "core/config/gun_info.h"
#include "core/config/gun_skins_config.h"
#include "core/config/icon_library.h"
#include "core/config/mission_config.h"
#include "core/config/perk_config.h"
#include "core/config/unlock_config.h"
#include "core/save/i_loadout.h"
#include "core/save/mission_data.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/async/waits.h"
#include "engine/localization/localization_manager.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/scale_animation.h"
#include "foundation/tween/sequenced_animation.h"
#include "hub/ui/canvas_animator.h"
#include "hub/weapon_render_target_library.h"
#include "mission/session/loadout_service.h"
#include "mission/session/weapon_render_target_library_access_service.h"

namespace Grimhollow::Hub::Actions {

namespace {

// The prefix is added here, so callers pass the bare term.
std::string MenuTerm(const std::string& term) {
    return Smeltry::LocalizationManager::GetTranslation("Menus/" + term);
}

void SetShown(const Smeltry::Ref<Smeltry::Trellin>& object, bool shown) {
    if (Smeltry::Trellin* o = object.Get()) o->SetActive(shown);
}

void SetTextShown(const Smeltry::Ref<Smeltry::Text>& text, bool shown) {
    if (Smeltry::Text* t = text.Get()) t->GetTrellin()->SetActive(shown);
}

void Write(const Smeltry::Ref<Smeltry::Text>& text, const std::string& value) {
    if (Smeltry::Text* t = text.Get()) t->SetText(value);
}

// Mission names carry colour and size markup for their tiles; the panel shows them plain.
std::string WithoutModifiers(const std::string& text) {
    // Drops everything from '<' up to the next '>': "<b>Mill</b>" becomes "Mill". A '>' outside a
    // tag is kept, so "a > b" is unchanged, while a '<' that is never closed swallows the rest of
    // the text.
    std::string plain;
    bool inTag = false;
    for (const char c : text) {
        if (c == '<') {
            inTag = true;
        } else if (c == '>' && inTag) {
            inTag = false;
        } else if (!inTag) {
            plain += c;
        }
    }
    return plain;
}

}  // namespace

void NpcUnlocksUi::Describe(Smeltry::TypeBuilder<NpcUnlocksUi>& t) {
    t.Field("canvasAnimator", &NpcUnlocksUi::canvasAnimator);
    t.Field("unlocksConfirmationCanvasGroup", &NpcUnlocksUi::unlocksConfirmationCanvasGroup);
    t.Field("canvasCollider", &NpcUnlocksUi::canvasCollider);
    t.Field("sourceText", &NpcUnlocksUi::sourceText);
    t.Field("mainText", &NpcUnlocksUi::mainText);
    t.Field("taskText", &NpcUnlocksUi::taskText);
    t.Field("unlockNameText", &NpcUnlocksUi::unlockNameText);
    t.Field("unlockDescriptionText", &NpcUnlocksUi::unlockDescriptionText);
    t.Field("missionUnlockNameText", &NpcUnlocksUi::missionUnlockNameText);
    t.Field("missionUnlockAddressText", &NpcUnlocksUi::missionUnlockAddressText);
    t.Field("missionNameShadowText", &NpcUnlocksUi::missionNameShadowText);
    t.Field("missionAddressShadowText", &NpcUnlocksUi::missionAddressShadowText);
    t.Field("tpText", &NpcUnlocksUi::tpText);
    t.Field("iconBackground", &NpcUnlocksUi::iconBackground);
    t.Field("smallIconBackground", &NpcUnlocksUi::smallIconBackground);
    t.Field("leftAreaBox", &NpcUnlocksUi::leftAreaBox);
    t.Field("tickIcons", &NpcUnlocksUi::tickIcons);
    t.Field("equipButton", &NpcUnlocksUi::equipButton);
    t.Field("unlocksConfirmButton", &NpcUnlocksUi::unlocksConfirmButton);
    t.Inject("weaponRenderTargetLibraryAccessService", &NpcUnlocksUi::weaponRenderTargetLibraryAccessService);
    t.Inject("loadoutService", &NpcUnlocksUi::loadoutService);
    t.Field("npcImage", &NpcUnlocksUi::npcImage);
    t.Field("missionImage", &NpcUnlocksUi::missionImage);
    t.Field("iconImage", &NpcUnlocksUi::iconImage);
    t.Field("iconBackgroundImage", &NpcUnlocksUi::iconBackgroundImage);
    t.Field("weaponImage", &NpcUnlocksUi::weaponImage);
    t.Field("mainTexture", &NpcUnlocksUi::mainTexture);
    t.Field("altTexture", &NpcUnlocksUi::altTexture);
    t.Field("missionSprite", &NpcUnlocksUi::missionSprite);
    t.Field("perkSlotSprite", &NpcUnlocksUi::perkSlotSprite);
    t.Field("shootingRangeSprite", &NpcUnlocksUi::shootingRangeSprite);
    t.Field("toiletPaperSprite", &NpcUnlocksUi::toiletPaperSprite);
    t.Field("exUpgradesSprite", &NpcUnlocksUi::exUpgradesSprite);
    t.Field("zombieHandsSprite", &NpcUnlocksUi::zombieHandsSprite);
    t.Field("perkIconColor", &NpcUnlocksUi::perkIconColor);
}

// Prepares the closed state and builds the tick animation once; ShowSource replays it for each
// unlock earned through ticks.
void NpcUnlocksUi::Awake() {
    // Off until ShowUnlock has finished showing the panel, so the hidden panel does not take
    // pointer hits.
    if (Smeltry::Collider* collider = canvasCollider.Get()) collider->SetEnabled(false);
    ticksAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    ticksAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    // Each assigned tick grows from scale 0 to 1; empty references add no step.
    for (const auto& tick : tickIcons) {
        if (Smeltry::Trellin* icon = tick.Get())
            ticksAnimation->Add(std::make_shared<VORN::Tween::ScaleAnimation>(
                icon->GetTransform(), glm::vec3(0.0f), glm::vec3(1.0f), TICKS_SCALE_DURATION,
                &VORN::Tween::Easings::Ease::Sine::InOut));
    }
}

// Covers destruction while the panel is open, when HandleUnlocksConfirm has not yet removed the
// listener. The animation is aborted because it works on the ticks' transforms.
void NpcUnlocksUi::OnDestroy() {
    if (Smeltry::Button* button = equipButton.Get())
        button->onClick.Remove(this, &NpcUnlocksUi::HandleUnlocksConfirm);
    if (Smeltry::Button* button = unlocksConfirmButton.Get())
        button->onClick.Remove(this, &NpcUnlocksUi::HandleUnlocksConfirm);
    if (ticksAnimation) ticksAnimation->Abort();
}

// relatedGuid is taken by value because a coroutine may outlive its caller's string; the coroutine
// keeps its own copy. Its meaning depends on source: a task's guid for Task, a mission's guid for
// AchievementTicks, and unused for the other two.
Smeltry::Task<> NpcUnlocksUi::ShowUnlock(Config::UnlockConfig* unlockConfig, Save::UnlockSource source,
                                         std::string relatedGuid, Config::Npc overrideNpc) {
    // Returns before touching the panel, so a caller awaiting an empty unlock is not left waiting
    // for a confirmation.
    if (unlockConfig == nullptr || unlockConfig->UnlockType() == Config::UnlockType::Nothing) co_return;
    // The override wins unless it is None; otherwise the config names the character.
    shownNpc = overrideNpc != Config::Npc::None ? overrideNpc : unlockConfig->Npc();
    if (Config::ContentLibrary* library = Core::CoreScene::ContentLibrary()) {
        Config::SpriteReference portrait;
        // Assigned only when the lookup succeeds, so a missing portrait leaves the previous one in
        // place.
        if (library->IconLibrary().TryGetNpcIcon(shownNpc, portrait)) shownNpcSprite = portrait;
    }
    // All the filling is done before the first await, so the panel is complete when its animation
    // begins and the config is not read after a suspension.
    ShowSource(source, relatedGuid);
    ShowContent(*unlockConfig);
    ShowPicture(*unlockConfig);
    if (Smeltry::Button* button = equipButton.Get()) button->GetTrellin()->SetActive(false);
    // The panel can be destroyed while the coroutine is suspended. This reference allows that to
    // be noticed, which the bare this pointer does not.
    const Smeltry::Ref<NpcUnlocksUi> self(this);
    if (UI::CanvasAnimator* animator = canvasAnimator.Get()) co_await animator->ShowAsync();
    // Must come before the next use of a member, since this may no longer exist after the await.
    if (self.Get() == nullptr) co_return;
    // Input opens only after the show animation, so a click during it cannot confirm an unlock the
    // player has not yet seen.
    if (Smeltry::Collider* collider = canvasCollider.Get()) collider->SetEnabled(true);
    if (Smeltry::Button* button = unlocksConfirmButton.Get())
        button->onClick.Add(this, &NpcUnlocksUi::HandleUnlocksConfirm);
    // Waits on the group's alpha rather than on the click, so the task lasts through the hiding
    // too. The wait also ends if the panel is destroyed or has no group, which keeps the caller
    // from hanging. It captures self, not this, for the same reason as above.
    co_await Smeltry::WaitWhile([self] {
        const NpcUnlocksUi* panel = self.Get();
        const Smeltry::CanvasGroup* group =
            panel != nullptr ? panel->unlocksConfirmationCanvasGroup.Get() : nullptr;
        return group != nullptr && group->alpha() > 0.0f;
    });
}

// Closes input first, then starts to hide; it does not wait, as ShowUnlock is watching the alpha.
void NpcUnlocksUi::HandleUnlocksConfirm() {
    if (Smeltry::Collider* collider = canvasCollider.Get()) collider->SetEnabled(false);
    // ShowUnlock adds the listener each time, so without this removal a second unlock would
    // register it twice.
    if (Smeltry::Button* button = unlocksConfirmButton.Get())
        button->onClick.Remove(this, &NpcUnlocksUi::HandleUnlocksConfirm);
    if (UI::CanvasAnimator* animator = canvasAnimator.Get()) animator->Hide();
}

// Sets up the area that tells how the unlock was earned. Each case states the visibility of both
// texts and of the left box, because the previous unlock may have left them in another state.
void NpcUnlocksUi::ShowSource(Save::UnlockSource source, const std::string& relatedGuid) {
    const bool ticks = source == Save::UnlockSource::AchievementTicks;
    for (const auto& tick : tickIcons) {
        if (Smeltry::Trellin* icon = tick.Get()) {
            icon->SetActive(ticks);
            // Shrunk to nothing before the animation plays, so ticks waiting for their turn are
            // not seen at full size.
            if (ticks) icon->GetTransform()->SetLocalScale(glm::vec3(0.0f));
        }
    }
    switch (source) {
        case Save::UnlockSource::Task: {
            Write(sourceText, Smeltry::LocalizationManager::GetTranslation(TASK_SOURCE_TEXT_LOCALIZATION_ID));
            std::string name;
            Gameplay::MissionTasks::IMissionTask* task = nullptr;
            // The conditions run in order: a library must exist, the guid must be found, and the
            // task must not be null before its name is read.
            if (const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
                library != nullptr && library->TasksLibrary().TryGetTask(relatedGuid, task) &&
                task != nullptr)
                name = task->GetName();
            // Written even when no task was found, so the empty name replaces the task name of an
            // earlier unlock.
            Write(taskText, name);
            SetTextShown(sourceText, true);
            SetTextShown(taskText, true);
            SetShown(leftAreaBox, true);
            break;
        }
        case Save::UnlockSource::AchievementTicks: {
            const Config::MissionConfig* mission = nullptr;
            if (const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary()) {
                // The loop has no early exit, so if two configs shared a guid the later one would
                // be used.
                for (const auto& config : library->MissionConfigs()) {
                    if (config.Get() != nullptr && config->Guid() == relatedGuid) mission = config.Get();
                }
            }
            // The two translations are joined with nothing between them, so a space has to come
            // from the second text itself.
            if (mission != nullptr)
                Write(sourceText,
                      MenuTerm(mission->DisplayName()) +
                          Smeltry::LocalizationManager::GetTranslation(TICKS_SOURCE_TEXT_LOCALIZATION_ID));
            SetTextShown(sourceText, true);
            SetTextShown(taskText, false);
            SetShown(leftAreaBox, true);
            // Restarts the shared sequence that Awake built.
            if (ticksAnimation) ticksAnimation->Play();
            break;
        }
        case Save::UnlockSource::GunRangeCourse:
            Write(sourceText,
                  Smeltry::LocalizationManager::GetTranslation(COURSE_SOURCE_TEXT_LOCALIZATION_ID));
            SetTextShown(sourceText, true);
            SetTextShown(taskText, false);
            SetShown(leftAreaBox, false);
            break;
        // A custom unlock has no source to name, so the whole area stays hidden.
        case Save::UnlockSource::Custom:
            SetTextShown(sourceText, false);
            SetTextShown(taskText, false);
            SetShown(leftAreaBox, false);
            break;
    }
}

// Works in two passes: first it picks one of three layouts by switching parts on and off, then the
// switch writes the texts. The layouts are mission (name and address with shadows), toilet paper
// (a single amount text) and the rest (name and description).
void NpcUnlocksUi::ShowContent(const Config::UnlockConfig& config) {
    using Config::UnlockType;
    const UnlockType type = config.UnlockType();
    const bool mission = type == UnlockType::Mission;
    SetShown(iconBackground, !mission);
    // For a Perk both tests pass and the pair is shown; Mission and ToiletPaper each fail one and
    // use their own texts.
    SetTextShown(unlockNameText, !mission && type != UnlockType::ToiletPaper);
    SetTextShown(unlockDescriptionText, !mission && type != UnlockType::ToiletPaper);
    SetShown(smallIconBackground, mission);
    for (const auto* text : {&missionUnlockNameText, &missionUnlockAddressText, &missionNameShadowText,
                             &missionAddressShadowText})
        SetTextShown(*text, mission);
    SetTextShown(tpText, type == UnlockType::ToiletPaper);
    if (Smeltry::Image* image = missionImage.Get()) image->GetTrellin()->SetActive(mission);
    // Cleared first, so an unlock that is not a mission does not keep the last mission's preview.
    shownMissionSprite = {};
    if (mission) {
        if (const auto* missionConfig =
                dynamic_cast<const Config::MissionConfig*>(config.MissionConfig().Get()))
            shownMissionSprite = missionConfig->MissionPreviewSprite();
    }

    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    // Shared by the types whose wording is fixed. The English phrases are themselves the
    // localization terms, so editing one changes the key that is looked up, not just the text.
    const auto named = [this](const std::string& main, const std::string& name,
                              const std::string& description) {
        Write(mainText, MenuTerm(main));
        Write(unlockNameText, MenuTerm(name));
        Write(unlockDescriptionText, MenuTerm(description));
    };
    switch (type) {
        case UnlockType::Mission: {
            Write(mainText, MenuTerm("Level Unlocked!"));
            if (const auto* missionConfig =
                    dynamic_cast<const Config::MissionConfig*>(config.MissionConfig().Get())) {
                // Markup is stripped after translation, because the tags may be in the translated
                // text. The shadow texts get the same strings as the texts they sit behind and
                // must be kept equal to them.
                const std::string name = WithoutModifiers(MenuTerm(missionConfig->DisplayName()));
                const std::string address = WithoutModifiers(MenuTerm(missionConfig->AddressText()));
                Write(missionUnlockNameText, name);
                Write(missionNameShadowText, name);
                Write(missionUnlockAddressText, address);
                Write(missionAddressShadowText, address);
            }
            break;
        }
        case UnlockType::Gun: {
            Write(mainText, MenuTerm("Weapon Unlocked!"));
            if (library != nullptr) {
                const Config::GunInfo& gun = library->GunLibrary().GetGunInfo(config.GunId());
                Write(unlockNameText, MenuTerm(gun.DisplayName()));
                Write(unlockDescriptionText, MenuTerm(gun.UnlockDescription()));
            }
            break;
        }
        case UnlockType::Perk: {
            Write(mainText, MenuTerm("Perk Unlocked!"));
            if (library != nullptr) {
                const Config::PerkConfig* perk = library->PerkLibrary().GetPerkConfig(config.PerkType());
                Write(unlockNameText, MenuTerm(perk->DisplayName()));
                Write(unlockDescriptionText, MenuTerm(perk->PerkDescriptionLocalisationId()));
            }
            break;
        }
        case UnlockType::ToiletPaper:
            Write(mainText, MenuTerm("Extra TP!"));
            // An amount of 3 gives "3 " followed by the translated "TP".
            Write(tpText, std::to_string(config.ToiletPaperAmount()) + " " + MenuTerm("TP"));
            break;
        case UnlockType::ShootingRange:
            named("Gun Range Unlocked!", "Gun Range",
                  "Want to put your shooting skills to test? Time to try the Gun range!");
            break;
        case UnlockType::PerkSlot:
            named("Perk Slot Unlocked!", "Loadout Slot",
                  "An extra perk loadout slot. Cause you can never have too many perks!");
            break;
        case UnlockType::GunSkin: {
            Write(mainText, MenuTerm("Gun Skin Unlocked"));
            const Config::GunSkinsConfig* skins = config.GunSkinsConfig().Get();
            const int index = config.GunSkinIndex();
            // Accepts only positions inside the list: with four skins, 0 to 3. The sign is tested
            // before the size is compared, and the cast to size_t below relies on that. With
            // another index just the heading is written.
            if (skins != nullptr && index >= 0 && index < static_cast<int>(skins->AllSkins().size())) {
                Write(unlockNameText,
                      MenuTerm(skins->AllSkins()[static_cast<std::size_t>(index)].DisplayName()));
                Write(unlockDescriptionText,
                      MenuTerm(skins->AllSkins()[static_cast<std::size_t>(index)].UnlockText()));
            }
            break;
        }
        case UnlockType::ExUpgrades:
            named("Congratulations!", "EX Upgrades", "Upgrade your guns even more!");
            break;
        case UnlockType::ZombieHands:
            named("Zombie Hands Unlocked!", "Zombie Hands", "Zombie Hand skin tone (see 'options' to apply)");
            break;
        case UnlockType::Nothing:
            break;
    }
}

// Sends each type to ShowIcon or ShowWeapon, which switch off each other's image, so a rendered
// weapon and an icon are not shown together.
void NpcUnlocksUi::ShowPicture(const Config::UnlockConfig& config) {
    using Config::UnlockType;
    const Smeltry::Color white = Smeltry::Color::white();
    switch (config.UnlockType()) {
        case UnlockType::Mission:
            ShowIcon(missionSprite, white, true);
            break;
        case UnlockType::Gun:
            // A plain gun unlock does not read the config's skin index and passes -1 in its place.
            ShowWeapon(config.GunId(), true, -1);
            break;
        case UnlockType::Perk: {
            // Stays default-constructed when there is no library, and ShowIcon still switches the
            // panel over to its icon.
            Config::SpriteReference icon;
            if (Config::ContentLibrary* library = Core::CoreScene::ContentLibrary())
                library->IconLibrary().TryGetPerkIcon(config.PerkType(), icon);
            ShowIcon(icon, perkIconColor, true);
            break;
        }
        case UnlockType::ToiletPaper:
            // The one icon drawn without its background.
            ShowIcon(toiletPaperSprite, white, false);
            break;
        case UnlockType::ShootingRange:
            ShowIcon(shootingRangeSprite, white, true);
            break;
        case UnlockType::PerkSlot:
            ShowIcon(perkSlotSprite, white, true);
            break;
        case UnlockType::GunSkin: {
            const Config::GunSkinsConfig* skins = config.GunSkinsConfig().Get();
            if (skins == nullptr) break;
            const Gameplay::LoadoutService* loadouts = loadoutService.Get();
            const Save::ILoadout* loadout = loadouts != nullptr ? loadouts->CurrentLoadout() : nullptr;
            // A skin is shown as a secondary weapon when the current loadout carries that gun
            // there. If the skin is for gun 2 and the secondary weapon is gun 2, isMain becomes
            // false and altTexture is used. With no loadout service, no loadout or another gun, it
            // is shown as a main weapon.
            const bool secondary = loadout != nullptr && loadout->HasSecondaryWeapon() &&
                                   loadout->SecondaryWeaponGunId() == skins->GunId();
            ShowWeapon(skins->GunId(), !secondary, config.GunSkinIndex());
            break;
        }
        case UnlockType::ExUpgrades:
            ShowIcon(exUpgradesSprite, white, true);
            break;
        case UnlockType::ZombieHands:
            ShowIcon(zombieHandsSprite, white, true);
            break;
        case UnlockType::Nothing:
            break;
    }
}

// The colour is set on each call, so the tint given to a perk icon does not carry over to the next
// one, which passes white.
void NpcUnlocksUi::ShowIcon(const Config::SpriteReference& sprite, const Smeltry::Color& color,
                            bool withBackground) {
    if (Smeltry::RawImage* weapon = weaponImage.Get()) weapon->SetEnabled(false);
    if (Smeltry::Image* icon = iconImage.Get()) {
        icon->SetEnabled(true);
        icon->SetColor(color);
    }
    // The sprite is kept as a reference in a member rather than set on the image here.
    shownIconSprite = sprite;
    if (Smeltry::Image* background = iconBackgroundImage.Get()) background->SetEnabled(withBackground);
}

// Shows a weapon through a texture instead of a sprite: the image is pointed at one of two
// textures, and the library is asked to display the gun.
void NpcUnlocksUi::ShowWeapon(int gunId, bool isMain, int skinIndex) {
    if (Smeltry::Image* icon = iconImage.Get()) icon->SetEnabled(false);
    // Drops the earlier icon along with disabling its image, so no stale reference is held while a
    // weapon is shown.
    shownIconSprite = {};
    if (Smeltry::RawImage* weapon = weaponImage.Get()) {
        weapon->SetEnabled(true);
        // The same isMain flag picks the texture here and is passed to TryDisplayWeapon below. The
        // two must agree, or the panel would look at a different target from the one requested.
        weapon->SetTexture(isMain ? mainTexture.Get() : altTexture.Get());
    }
    const Gameplay::WeaponRenderTargetLibraryAccessService* access =
        weaponRenderTargetLibraryAccessService.Get();
    // The library is reached through an injected service and either may be absent; the texture is
    // then assigned but no weapon is requested.
    if (WeaponRenderTargetLibrary* library = access != nullptr ? access->Library() : nullptr)
        library->TryDisplayWeapon(gunId, isMain, skinIndex);
}

}  // namespace Grimhollow::Hub::Actions
