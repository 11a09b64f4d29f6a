/*
 * Checks the HUD's resource templates, as opposed to pieces built in code. Each test instantiates
 * a loaded template, injects it from the started session's container, then drives it through a
 * timer or an event and reads the outcome off its texts. Injection must come before the event,
 * since it supplies the services the pieces work with.
 */
#include <gtest/gtest.h>

#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_rig.h"
#include "engine/data/resources.h"
#include "engine/scene/instantiate.h"
#include "foundation/game_utils/time_format_tool.h"
#include "ingame_ui/hud/checkpoint_timer_display.h"
#include "ingame_ui/hud/css_combo_indicator.h"
#include "ingame_ui/hud/current_mission_time_display.h"
#include "ingame_ui/hud/hud_test_support.h"
#include "ingame_ui/hud/mission_start_gui.h"
#include "ingame_ui/hud/mission_timeout_gui.h"
#include "ingame_ui/hud/player_hud.h"
#include "ingame_ui/hud/zombie_health_bar.h"
#include "ingame_ui/hud/zombie_health_damage_text.h"
#include "ingame_ui/hud/zombie_health_damage_text_controller.h"
#include "mission/flow/checkpoint_info.h"
#include "mission/flow/mission_timer_service.h"

namespace Grimhollow::Gameplay::UI {
namespace {

using HudContentTest = Testing::HudFixture;

TEST_F(HudContentTest, TheRigCarriesTheClockTheSplitsAndTheComboIndicator) {
    const Smeltry::Trellin* original = Smeltry::Resources::Load<Smeltry::Trellin>("GameplayPlayerRig");
    ASSERT_NE(original, nullptr);
    Smeltry::Trellin* rig = Smeltry::Instantiate(original);
    auto* hud = rig->GetComponentInChildren<PlayerHud>(true);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->CheckpointTimerDisplay(), nullptr);
    auto* clock = rig->GetComponentInChildren<CurrentMissionTimeDisplay>(true);
    ASSERT_NE(clock, nullptr);
    ASSERT_NE(rig->GetComponentInChildren<Gameplay::CssComboIndicator>(true), nullptr);
    // The fixture has already started the session, so the clone receives live services here; the
    // frames and the checkpoint event below depend on it.
    session->DependencyContainer().InjectToTrellin(rig, true);

    MissionTimerService* timer = Service<MissionTimerService>();
    timer->StartTimer();
    // The expected text is one 0.125 s frame behind the timer, which has moved on once more than
    // the clock has drawn.
    RunSessionFrames(9);
    EXPECT_EQ(clock->timeText->text(), Utils::TimeFormatTool::FormatTime(timer->TimeElapsed() - 0.125f));
    // Elapsed 10 s against a best of 12 s gives 10 - 12 = -2 s; the 2.0 between them is the
    // display duration.
    timer->OnCheckpointReached.Invoke(CheckpointInfo(0, 10.0f, 2.0f, 12.0f, false));
    EXPECT_EQ(hud->CheckpointTimerDisplay()->differenceTimeText->text(), "-00:02.000");
}

TEST_F(HudContentTest, TheZombieBarTemplateShowsAHitOnTheZombieItIsPlacedOn) {
    const Smeltry::Trellin* original = Smeltry::Resources::Load<Smeltry::Trellin>("Hud/ZombieHealthBar");
    ASSERT_NE(original, nullptr);
    auto* rig = MakeInactive("Zombie")->AddComponent<Enemies::ZombieRig>();
    Smeltry::Trellin* zombie = Smeltry::Trellin::Create("ZombieBody");
    auto* health = zombie->AddComponent<Enemies::ZombieHealth>();
    health->Initialize(rig);
    Smeltry::Trellin* barObject = Smeltry::Instantiate(original, zombie->GetTransform());
    auto* bar = barObject->GetComponent<Gameplay::ZombieHealthBar>();
    ASSERT_NE(bar, nullptr);
    // Assigned before injection, so the bar already knows its zombie when the container completes
    // it.
    bar->health = health;
    Inject(bar);

    Damage::ZombieDamageInfo info(nullptr, Smeltry::RaycastHit{}, nullptr, false, glm::vec3(0.0f));
    info.DamageInfo = Damage::DamageInfo(12.0f, 12.0f, false);
    health->OnDamaged.Invoke(info);
    EXPECT_TRUE(bar->IsFrameVisible());
    // This first hit is read from pool entry 1, not 0, and 12.0 damage is written without
    // decimals.
    EXPECT_EQ(bar->damageTextController->damageTextPool[1]->targetText->text(), "12");

    // These two are only checked to load; the streamed name tells which one failed.
    for (const char* panel : {"Hud/MissionStartPanel", "Hud/MissionTimeoutPanel"}) {
        EXPECT_NE(Smeltry::Resources::Load<Smeltry::Trellin>(panel), nullptr) << panel;
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay::UI
