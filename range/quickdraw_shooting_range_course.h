#pragma once

#include <string>

#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "foundation/update/timer.h"
#include "foundation/utils/ranged_value.h"
#include "range/abstract_shooting_range_course.h"

namespace Smeltry {
class Text;
template <class T>
class TypeBuilder;
}  // namespace Smeltry
namespace Grimhollow::Gameplay {
class IPlayerBeltAccessService;
}

namespace Grimhollow::ShootingRange {

// Graded by score per second. The gun waits in a forward holster: a group is released a random
// moment after the gun is holstered and reloaded, and only then may the player draw.
class QuickdrawShootingRangeCourse : public AbstractShootingRangeCourse {
    SMELTRY_TYPE(QuickdrawShootingRangeCourse, AbstractShootingRangeCourse)

  public:
    static constexpr const char* DROP_GUN_TEXT_LOCALIZATION_ID = "Menus/Holster Your Gun";
    static constexpr const char* READY_TEXT_LOCALIZATION_ID = "Menus/Ready";

    static void Describe(Smeltry::TypeBuilder<QuickdrawShootingRangeCourse>& t);

    QuickdrawShootingRangeCourse();

    void StartGame() override;
    void GiveUp() override;
    // Bound to the language change in scene data.
    void RefreshTranslations();
    const std::string& CurrentLocalizationId() const { return currentLocalizationId; }

    Smeltry::Ref<Smeltry::Text> toolTipText;
    Tarsk::Utils::RangedValue randomDelayRange{1.0f, 2.0f};

  protected:
    void OnDestroy() override;
    float RunValue() const override { return runDps; }
    bool TryUpdateBestScore() override;
    void UpdateRunGrade() override { runGrade = GradeOf(runDps); }
    void UpdateBestGrade() override { bestGrade = GradeOf(bestDps); }
    Smeltry::Task<> PostLeaderboardScores() override { return PostScore(runDps); }
    void RequestStartCurrentGroup() override;
    void StartCurrentGroup() override;
    void CheckGameFinished() override;
    void HandleGameFinished() override;

  private:
    void ShowToolTip(const char* term);
    void HideToolTip();
    void SetGunTakeable(bool value);
    void HandleGunDropped(Gameplay::Weapons::Gun* gun);

    Smeltry::Ref<Gameplay::IPlayerBeltAccessService> beltAccessService;
    VORN::Utils::Timer readyTimer{0.0f};
    std::string currentLocalizationId = READY_TEXT_LOCALIZATION_ID;
    Smeltry::Subscriptions droppedSubscriptions;
};

}  // namespace Grimhollow::ShootingRange
