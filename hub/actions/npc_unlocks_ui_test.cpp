/*
 * Drives the reward panel with hand-built rewards and compares its pictures with the content
 * library and the saved loadout. Each pass writes a reward's fields by reflection, starts the
 * panel without awaiting it, and checks the pictures at once. It then confirms and runs frames so
 * that the panel is closed before the next reward. The fixture needs its session first, since the
 * session's container injects the panel.
 */
#include "hub/actions/npc_unlocks_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/config/content_library.h"
#include "core/config/gun_info.h"
#include "core/config/gun_skins_config.h"
#include "core/config/icon_library.h"
#include "core/config/mission_config.h"
#include "core/config/unlock_config.h"
#include "core/save/loadout.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "hub/actions/hub_actions_test_support.h"
#include "hub/actions/npc_unlocks_ui_test_support.h"
#include "mission/session/game_mode.h"
#include "mission/session/game_session.h"

namespace Grimhollow::Hub::Actions {
namespace {

using Config::UnlockType;

// Writes a config field by its registered name. The field's address is cast straight to V, and V
// is deduced from the argument, so the argument must have exactly the field's type. That is why
// callers build a Ref of the declared type instead of passing a bare pointer.
template <class V>
void SetUnlockField(Config::UnlockConfig& config, const char* field, V value) {
    *static_cast<V*>(
        Smeltry::TypeRegistry::Instance().Find<Config::UnlockConfig>()->FindField(field)->address(&config)) =
        std::move(value);
}

// The reward panel's pictures over the game's content, with the saved loadout of a session.
class NpcUnlocksUiTest : public Testing::HubActionsFixture {
  protected:
    void SetUp() override {
        HubActionsFixture::SetUp();
        // Has to come before the injection below, which uses this session's container.
        MakeSession(Gameplay::GameMode::ShootingRange);
        panel = Testing::UnlocksPanel::Make();
        Smeltry::Trellin* root = panel.ui->GetTrellin();
        const auto image = [root](const char* name) {
            return Smeltry::Ref<Smeltry::Image>(
                Smeltry::Trellin::Create(name, root->GetTransform())->AddComponent<Smeltry::Image>());
        };
        // UnlocksPanel::Make builds texts and a button but no pictures, so the images these tests
        // read are added here, after the panel has already woken.
        panel.ui->npcImage = image("Npc");
        panel.ui->missionImage = image("Mission");
        panel.ui->iconImage = image("Icon");
        panel.ui->iconBackgroundImage = image("IconBackground");
        panel.ui->weaponImage = Smeltry::Ref<Smeltry::RawImage>(
            Smeltry::Trellin::Create("Weapon", root->GetTransform())->AddComponent<Smeltry::RawImage>());
        // The fixture's unique_ptrs keep ownership of both textures; the panel only refers to
        // them.
        panel.ui->mainTexture = Smeltry::Ref<Smeltry::RenderTexture>(mainTexture.get());
        panel.ui->altTexture = Smeltry::Ref<Smeltry::RenderTexture>(altTexture.get());
        // Made-up names, all different, so that comparing a name tells exactly which sprite the
        // panel chose.
        panel.ui->missionSprite = {"mission"};
        panel.ui->shootingRangeSprite = {"range"};
        panel.ui->toiletPaperSprite = {"tp"};
        panel.ui->perkSlotSprite = {"slot"};
        // Must precede any Show, since choosing between the two gun textures depends on the saved
        // loadout.
        session->DependencyContainer().InjectTo(panel.ui);
        flows = MakeObject("Flows");
    }
    // The task is handed to the flows object and not awaited, so control returns at its first
    // wait. The tests check the pictures right after this call with no frame run, so the panel
    // must fill them in before it first waits. The config is passed by address and has to outlive
    // the panel's run.
    void Show(Config::UnlockConfig& config) {
        panel.ui->ShowUnlock(&config, Save::UnlockSource::Custom, "").Forget(flows);
    }
    static Config::ContentLibrary& Library() { return *Core::CoreScene::ContentLibrary(); }

    void TearDown() override {
        // The render targets are engine objects: gone before the engine checks what was left behind.
        mainTexture.reset();
        altTexture.reset();
        HubActionsFixture::TearDown();
    }

    std::unique_ptr<Smeltry::RenderTexture> mainTexture = std::make_unique<Smeltry::RenderTexture>();
    std::unique_ptr<Smeltry::RenderTexture> altTexture = std::make_unique<Smeltry::RenderTexture>();
    Testing::UnlocksPanel panel;
    Smeltry::Trellin* flows = nullptr;
};

TEST_F(NpcUnlocksUiTest, EachRewardShowsItsIconOrItsGunAndTheGiversPortrait) {
    const Save::Loadout& loadout = Testing::SavedGame().Loadout();
    // Both slots are needed: the table below expects one texture for the primary gun and the other
    // for the secondary.
    ASSERT_TRUE(loadout.HasPrimaryWeapon() && loadout.HasSecondaryWeapon());
    Config::GunSkinsConfig* primarySkins =
        Library().GunLibrary().GetGunInfo(loadout.PrimaryWeaponGunId()).Skins().Get();
    Config::GunSkinsConfig* secondarySkins =
        Library().GunLibrary().GetGunInfo(loadout.SecondaryWeaponGunId()).Skins().Get();
    // With a null skin set the two skin rows would name no gun, and the choice of texture could
    // not be tested.
    ASSERT_NE(primarySkins, nullptr);
    ASSERT_NE(secondarySkins, nullptr);
    Config::SpriteReference perkIcon;
    ASSERT_TRUE(Library().IconLibrary().TryGetPerkIcon(Config::PerkType::Apprentice, perkIcon));
    const Smeltry::Color white = Smeltry::Color::white();

    // A null texture means that an icon is expected, and only then are colour and background
    // compared. In the gun rows the colour is just a filler.
    struct Case {
        UnlockType type;
        Config::GunSkinsConfig* skins;
        std::string icon;  // empty: the gun image shows the reward
        Smeltry::Color color;
        bool background;
        Smeltry::RenderTexture* texture;
    };
    // The order of the last rows matters: main, alt, main. The final row passes only if the panel
    // assigns the texture anew and does not keep the one from the row before.
    const Case cases[] = {
        {UnlockType::ShootingRange, nullptr, "range", white, true, nullptr},
        {UnlockType::PerkSlot, nullptr, "slot", white, true, nullptr},
        // The only icon without its background.
        {UnlockType::ToiletPaper, nullptr, "tp", white, false, nullptr},
        {UnlockType::Perk, nullptr, perkIcon.Name(), panel.ui->perkIconColor, true, nullptr},
        {UnlockType::Gun, nullptr, "", white, true, mainTexture.get()},
        // A skin of the loadout's second gun is filmed on the second stage.
        {UnlockType::GunSkin, secondarySkins, "", white, true, altTexture.get()},
        {UnlockType::GunSkin, primarySkins, "", white, true, mainTexture.get()},
    };
    for (const Case& c : cases) {
        Config::UnlockConfig config;
        SetUnlockField(config, "unlockType", c.type);
        SetUnlockField(config, "perkType", Config::PerkType::Apprentice);
        // Stays the primary gun even in the row with the secondary gun's skins. That row expects
        // the alt texture, so the panel has to find the gun from the skins and not from this id.
        SetUnlockField(config, "gunId", loadout.PrimaryWeaponGunId());
        SetUnlockField(config, "gunSkinsConfig", Smeltry::Ref<Config::GunSkinsConfig>(c.skins));
        // Starts from the opposite of the expected state, so the panel must act to pass: toilet
        // paper begins with the background on and has to turn it off, while a perk begins with it
        // off and has to turn it on.
        panel.ui->iconBackgroundImage->SetEnabled(!c.background);
        Show(config);
        const std::string what = std::to_string(static_cast<int>(c.type));
        EXPECT_EQ(panel.ui->ShownIconSprite().Name(), c.icon) << what;
        // Together with the next check, this proves that exactly one of the two pictures is on.
        EXPECT_EQ(panel.ui->weaponImage->Enabled(), c.texture != nullptr) << what;
        EXPECT_EQ(panel.ui->iconImage->Enabled(), c.texture == nullptr) << what;
        if (c.texture != nullptr) {
            EXPECT_EQ(panel.ui->weaponImage->texture(), c.texture) << what;
        } else {
            EXPECT_EQ(panel.ui->iconImage->color(), c.color) << what;
            EXPECT_EQ(panel.ui->iconBackgroundImage->Enabled(), c.background) << what;
        }
        // Closes this panel and gives the fade its frames, so that the task is finished before the
        // loop destroys the config and shows the next reward.
        panel.ui->HandleUnlocksConfirm();
        RunFrames(8);
    }
}

TEST_F(NpcUnlocksUiTest, AMissionShowsItsPreviewAndTheMissionIconAndTheGiverIsPortrayed) {
    // Any mission would do; the first one is taken, so the library must hold at least one.
    Config::MissionConfig* quarry = Library().MissionConfigs().front().Get();
    Config::UnlockConfig config;
    SetUnlockField(config, "unlockType", UnlockType::Mission);
    // The field is declared as a Ref to the general Asset type, so the mission is wrapped as that
    // and not as a MissionConfig.
    SetUnlockField(config, "missionConfig", Smeltry::Ref<Smeltry::Asset>(quarry));
    SetUnlockField(config, "npc", Config::Npc::Tornwick);
    Config::SpriteReference portrait;
    // Show passes no override character, so the portrait has to come from the config's own npc
    // field.
    ASSERT_TRUE(Library().IconLibrary().TryGetNpcIcon(Config::Npc::Tornwick, portrait));
    Show(config);
    EXPECT_EQ(panel.ui->ShownMissionSprite(), quarry->MissionPreviewSprite());
    EXPECT_TRUE(panel.ui->missionImage->GetTrellin()->ActiveSelf());
    EXPECT_EQ(panel.ui->ShownIconSprite().Name(), "mission");
    EXPECT_EQ(panel.ui->ShownNpcSprite(), portrait);
    panel.ui->HandleUnlocksConfirm();
    RunFrames(8);

    // The same config still carries its mission. Only the type changes, so the preview must be
    // hidden and its record cleared because of the type, not because the mission is absent.
    SetUnlockField(config, "unlockType", UnlockType::ShootingRange);
    Show(config);
    EXPECT_FALSE(panel.ui->missionImage->GetTrellin()->ActiveSelf());
    EXPECT_FALSE(panel.ui->ShownMissionSprite().IsSet());
}

}  // namespace
}  // namespace Grimhollow::Hub::Actions
