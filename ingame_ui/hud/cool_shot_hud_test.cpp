/*
 * Tests two pieces of shot feedback, a pop-up word and a combo indicator. Both fixtures build
 * their object inactive, fill in its references and only then activate it, so the components wake
 * with their fields set. The word tests call the Play methods directly and compare text, sound and
 * pose. The indicator tests instead raise the shot service's event with hand-made shot data, then
 * step frames to see the display come and go.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/config/wise_ids.h"
#include "core/save/save_game_data.h"
#include "engine/render/sprite_renderer.h"
#include "foundation/tween/float_shader_property_animation.h"
#include "ingame_ui/hud/css_combo_indicator.h"
#include "ingame_ui/hud/css_text.h"
#include "ingame_ui/hud/hud_test_support.h"
#include "mission/navigation/player_movement_service.h"

namespace Grimhollow::Gameplay::UI::Gameplay {
namespace {

using Config::CoolShotAbility;
using Config::CoolShotType;

class CssTextTest : public Testing::HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        Smeltry::Trellin* object = MakeInactive("Word");
        word = object->AddComponent<CssText>();
        word->targetText = MakeText("Text", object);
        object->SetActive(true);
    }
    // The flag lives in the shared save data, outside the fixture, so a test that sets it has to
    // put it back.
    static void SetArcade(bool on) {
        Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData()->SetIsArcadeMode(on);
    }
    CssText* word = nullptr;
};

TEST_F(CssTextTest, WordsBreakAtTheirMarkedLineExceptTheStandeesWord) {
    // SetUp switched the object on, so finding it off means that the word hid itself.
    EXPECT_FALSE(word->GetTrellin()->ActiveSelf());
    word->PlayCssAnimation(CoolShotAbility::DoubleTap);
    EXPECT_TRUE(word->GetTrellin()->ActiveSelf());
    EXPECT_EQ(word->targetText->text(), "Double\nTap");
    word->PlayCssAnimation(CoolShotAbility::Vengeance);
    // The doubled backslash is meant: this word holds a backslash and an n as two characters,
    // where the one above has a real line break.
    EXPECT_EQ(word->targetText->text(), "Venge\\nance");

    // An ability without a word shows nothing, yet counts as the last one.
    word->targetText->SetText("");
    // With the old word cleared away, any text found now would come from this call.
    word->PlayCssAnimation(CoolShotAbility::None);
    EXPECT_EQ(word->targetText->text(), "");
    EXPECT_EQ(word->PreviousCss, CoolShotAbility::None);

    // So a frame lasts 0.125 s in these tests, as 22 of them make 2.75 s.
    RunFrames(22);  // 2.75 s: at least 1.5 s of show, 1 s of waiting and the fade
    EXPECT_FALSE(word->GetTrellin()->ActiveSelf());
}

TEST_F(CssTextTest, PenaltyAndBonusSignsFlipInAnArcadeRun) {
    struct Case {
        bool arcade;
        bool bonus;
        float seconds;
        const char* shown;
        std::uint32_t sound;
    };
    // A normal run counts time up and an arcade run counts it down, so the same 3 second penalty
    // reads +3.0 in one and -3.0 in the other. A bonus is passed in as a negative number and flips
    // the same way, from -2.5 to +2.5. The sound depends only on penalty or bonus, not on the
    // mode.
    const Case cases[] = {
        {false, false, 3.0f, "Penalty\n+3.0 Sec", WiseIds::EVENTS::PLAY_UI_DUNDERKINPENALTY},
        {true, false, 3.0f, "Penalty\n-3.0 Sec", WiseIds::EVENTS::PLAY_UI_DUNDERKINPENALTY},
        {false, true, -2.5f, "Bonus\n-2.5 Sec", WiseIds::EVENTS::PLAY_SFX_UI_CONFIRM},
        {true, true, -2.5f, "Bonus\n+2.5 Sec", WiseIds::EVENTS::PLAY_SFX_UI_CONFIRM},
    };
    for (const Case& c : cases) {
        SetArcade(c.arcade);
        if (c.bonus) {
            word->PlayBonusAnimation(c.seconds);
        } else {
            word->PlayPenaltyAnimation(c.seconds);
        }
        EXPECT_EQ(word->targetText->text(), c.shown);
        // All cases post on the same object, so only the last sound belongs to this one.
        EXPECT_EQ(PostedOn(word->targetText->GetTrellin()).back(), c.sound) << c.shown;
    }
    SetArcade(false);
}

TEST_F(CssTextTest, ASecondWordResetsThePoseAndReplacesTheFirstAtOnce) {
    word->PlayCssAnimation(CoolShotAbility::HeadHunt);
    // Gives the first word 0.375 s to move the object, so that the pose checks below can prove a
    // reset.
    RunFrames(3);
    word->PlayDodgedAnimation();
    EXPECT_EQ(word->targetText->text(), "Miss");
    EXPECT_EQ(word->GetTransform()->LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(word->GetTransform()->LocalPosition(), glm::vec3(0.0f));
}

class CssComboIndicatorTest : public Testing::HudFixture {
  protected:
    // Tests that need a perk put it on before calling this, so that it is already worn when the
    // services are injected.
    CssComboIndicator* MakeIndicator() {
        Smeltry::Trellin* object = MakeInactive("Combo");
        auto* made = object->AddComponent<CssComboIndicator>();
        made->backgroundSprite = Smeltry::Trellin::Create("Background", object->GetTransform())
                                     ->AddComponent<Smeltry::SpriteRenderer>();
        made->fillSprite =
            Smeltry::Trellin::Create("Fill", object->GetTransform())->AddComponent<Smeltry::SpriteRenderer>();
        made->comboText = MakeText("Count", object);
        made->comboTextPulse = MakeText("Pulse", object);
        object->SetActive(true);
        Inject(made);
        return made;
    }
    // The chain index counts from zero, and a negative total duration stands for slow motion
    // without a set end.
    static CoolShots::CoolShotInfo Shot(int chainIndex, CoolShotType type = CoolShotType::Gun,
                                        float totalDuration = 2.0f) {
        CoolShots::CoolShotInfo info;
        info.CurrentChainIndex = chainIndex;
        info.CssType = type;
        info.TotalDuration = totalDuration;
        info.Position = {1.0f, 2.0f, 3.0f};
        return info;
    }
};

TEST_F(CssComboIndicatorTest, AChainOfGunShotsShowsNoCountThenTimesTwoThenTimesThree) {
    CssComboIndicator* combo = MakeIndicator();
    EXPECT_FALSE(combo->IsShowing());
    EXPECT_EQ(combo->ComboTranslation(), "Combo");
    // The first shot of a chain brings the indicator up at the shot's position, but with its count
    // text disabled.
    CoolShots()->OnCssTriggered.Invoke(Shot(0));
    EXPECT_TRUE(combo->IsShowing());
    EXPECT_EQ(combo->GetTransform()->Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(combo->comboText->Enabled());
    CoolShots()->OnCssTriggered.Invoke(Shot(1));
    EXPECT_TRUE(combo->comboText->Enabled());
    // The number shown is the index plus one: index 1 reads as times 2, and index 2 below as times
    // 3.
    EXPECT_EQ(combo->comboText->text(), "<size=2.5>\u00d7<size=4>2\n<size=1.5><#E72C08>Combo");
    CoolShots()->OnCssTriggered.Invoke(Shot(2));
    EXPECT_EQ(combo->comboTextPulse->text(), "<size=2.5>\u00d7<size=4>3\n<size=1.5><#E72C08>Combo");

    // A danger shot breaks the chain: the count falls apart and the indicator goes.
    CoolShots()->OnCssTriggered.Invoke(Shot(0, CoolShotType::Danger));
    // Twelve frames, 1.5 s, leave the count time to fall apart before the check.
    RunFrames(12);
    EXPECT_FALSE(combo->IsShowing());
}

TEST_F(CssComboIndicatorTest, AnOpenEndedSlowMotionHasNoCountdownAndTheRingEndsTheDisplay) {
    CssComboIndicator* combo = MakeIndicator();
    CoolShots()->OnCssTriggered.Invoke(Shot(0, CoolShotType::Style, -1.0f));
    EXPECT_FALSE(combo->backgroundSprite->Enabled());
    EXPECT_FALSE(combo->CountdownAnimation()->IsPlaying());

    // The same indicator is used again, so the background switched off by the open-ended shot has
    // to come back.
    CoolShots()->OnCssTriggered.Invoke(Shot(0, CoolShotType::Gun, 1.0f));
    EXPECT_TRUE(combo->backgroundSprite->Enabled());
    EXPECT_TRUE(combo->CountdownAnimation()->IsPlaying());
    RunFrames(12);  // the second-long ring, then the hide
    EXPECT_FALSE(combo->IsShowing());
}

TEST_F(CssComboIndicatorTest, LeavingANodeEndsTheDisplayUnlessAdrenalineIsWorn) {
    struct Case {
        bool adrenaline;
        bool showingAfterLeaving;
    };
    // The case without the perk has to run first, since nothing takes the perk off again within
    // the test.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        if (c.adrenaline) WearPerks({Config::PerkType::AdrenalineShot});
        CssComboIndicator* combo = MakeIndicator();
        // Thirty seconds far outlast the eight frames, one second in all, that follow, so the
        // countdown cannot be what ends the display.
        CoolShots()->OnCssTriggered.Invoke(Shot(0, CoolShotType::Gun, 30.0f));
        RunFrames(4);
        Service<PlayerMovementService>()->OnLeft.Invoke();
        RunFrames(4);
        EXPECT_EQ(combo->IsShowing(), c.showingAfterLeaving) << c.adrenaline;
        // Destroyed at once, so that the first case's indicator does not answer the second case's
        // events.
        Smeltry::Object::DestroyImmediate(combo->GetTrellin());
    }
}

TEST_F(CssComboIndicatorTest, HardModeNeverShowsTheIndicator) {
    WearPerks({Config::PerkType::HardMode});
    CssComboIndicator* combo = MakeIndicator();
    // The same shot makes the indicator appear in the chain test, so the perk alone accounts for
    // the difference.
    CoolShots()->OnCssTriggered.Invoke(Shot(0));
    EXPECT_FALSE(combo->IsShowing());
}

}  // namespace
}  // namespace Grimhollow::Gameplay::UI::Gameplay
