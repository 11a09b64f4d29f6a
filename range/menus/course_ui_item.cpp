/*
 * Shows one course as a tile, with its name, description, best result, rank, reward marks and lock
 * state, and turns a click into a request to open that course. The course object supplies the
 * config, and the save supplies the record that goes with it. TryUnlock settles isUnlocked, which
 * Refresh and HandleClick then read, so it has to run before a Refresh that is to show the tile as
 * playable. OnCreated stores the home positions that Refresh later returns the canvases to, so it
 * must come before the first Refresh.
 */
#include "range/menus/course_ui_item.h"

#include <string>
#include <utility>

#include "core/config/wise_ids.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/exceptions.h"
#include "engine/render/sprite.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "range/abstract_shooting_range_course.h"
#include "range/menus/course_select_menu_behaviour.h"
#include "range/menus/range_menu_format.h"
#include "range/menus/shooting_range_rank_box.h"

namespace Grimhollow::ShootingRange {

namespace {
// Does nothing for an unset reference, so a tile can go without any of its optional icons and
// boxes.
void SetTrellinActive(const Smeltry::Ref<Smeltry::Trellin>& object, bool active) {
    if (Smeltry::Trellin* found = object.Get()) found->SetActive(active);
}
}  // namespace

// The strings are the names the members are registered under, apart from their C++ identifiers:
// renaming a member leaves its registered name as it was unless the string changes too.
void CourseUiItem::Describe(Smeltry::TypeBuilder<CourseUiItem>& t) {
    t.Field("shootingRangeCourse", &CourseUiItem::shootingRangeCourse);
    t.Field("hiddenCanvasTransform", &CourseUiItem::hiddenCanvasTransform);
    t.Field("courseSelect", &CourseUiItem::courseSelect);
    t.Field("unlockedSprite", &CourseUiItem::unlockedSprite);
    t.Field("rankBox", &CourseUiItem::rankBox);
    t.Field("taskBox", &CourseUiItem::taskBox);
    t.Field("taskStrikethroughs", &CourseUiItem::taskStrikethroughs);
    t.Field("missionAkEvent", &CourseUiItem::missionAkEvent);
    t.Field("overrideTimeBoxAnimationYOffset", &CourseUiItem::overrideTimeBoxAnimationYOffset);
    t.Method("RefreshTranslation", &CourseUiItem::RefreshTranslation);
    t.Method("HandleClick", &CourseUiItem::HandleClick);
}

// The field refers to the object that carries the course, so the component is looked up on each
// call. Null comes back when the object is unset or has no such component, and callers must check
// for it.
AbstractShootingRangeCourse* CourseUiItem::ShootingRangeCourse() const {
    const Smeltry::Trellin* course = shootingRangeCourse.Get();
    return course != nullptr ? course->GetComponent<AbstractShootingRangeCourse>() : nullptr;
}

void CourseUiItem::OnCreated() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
    timeBoxAnimationYOffset = overrideTimeBoxAnimationYOffset;
    // Reads a part's local position, or the origin when the part is unset. The positions are taken
    // here, before a refresh or a hover can move anything, because they serve as the home
    // positions from then on.
    const auto at = [](const auto& ref) {
        const auto* found = ref.Get();
        return found != nullptr ? found->GetTrellin()->GetTransform()->LocalPosition() : glm::vec3(0.0f);
    };
    initialNamePosition = at(nameText);
    initialShadowNamePosition = at(nameTextShadow);
    initialAddressPosition = at(addressText);
    initialShadowAddressPosition = at(addressTextShadow);
    initialHiddenCanvasPosition = at(hiddenCanvasTransform);
    initialLockedCanvasPosition = at(lockedCanvasTransform);
    RefreshTranslation();
    SetDescriptionActive(false);
    if (Smeltry::Button* clickable = button.Get()) clickable->onClick.Add(this, &CourseUiItem::HandleClick);
    // A tile starts locked; the scene's first refresh applies the unlock rule.
    SetTrellinActive(lockIcon, true);
    SetTrellinActive(newIcon, false);
    if (Smeltry::Image* image = previewImage.Get()) image->SetSprite(lockedSprite.Get());
}

// Takes back the click handler added in OnCreated before the base class tears down, so that the
// button can't call into a destroyed tile.
void CourseUiItem::OnDestroying() {
    if (Smeltry::Button* clickable = button.Get())
        clickable->onClick.Remove(this, &CourseUiItem::HandleClick);
    AbstractMissionUIItem::OnDestroying();
}

void CourseUiItem::SetDescriptionActive(bool active) {
    if (Smeltry::Text* description = addressText.Get()) description->GetTrellin()->SetActive(active);
    if (Smeltry::Text* shadow = addressTextShadow.Get()) shadow->GetTrellin()->SetActive(active);
}

// Draws the tile from whatever isUnlocked holds by now; the unlock rule itself isn't run here.
void CourseUiItem::HandleSceneInitialized() {
    Refresh();
}

void CourseUiItem::RefreshTranslation() {
    const AbstractShootingRangeCourse* course = ShootingRangeCourse();
    const Config::ShootingRangeCourseConfig* config = course != nullptr ? course->CourseConfig() : nullptr;
    // Without a course or config the lines keep the text they had.
    if (config == nullptr) return;
    const std::string name = MenuFormat::CourseName(*config);
    const std::string description =
        Utils::LocalizationUtils::GetTranslation("Menus/" + config->CourseDescription());
    // Each string goes to a line and to its shadow, which must match or the shadow would show
    // different words.
    for (const auto& [line, value] :
         {std::pair{&nameText, &name}, std::pair{&nameTextShadow, &name},
          std::pair{&addressText, &description}, std::pair{&addressTextShadow, &description}}) {
        if (Smeltry::Text* text = line->Get()) text->SetText(*value);
    }
}

// Applies the unlock rule: a training course is open at once, any other depends on the record of
// the course before it. That course must be completed, and then either its best grade is D or a
// value below D's, or its id is 0, in which case the grade doesn't matter. A missing previous
// record throws, so a caller looping over tiles must catch it to reach the rest. The method only
// ever unlocks; it never sets isUnlocked back to false.
void CourseUiItem::TryUnlock() {
    const AbstractShootingRangeCourse* course = ShootingRangeCourse();
    const Config::ShootingRangeCourseConfig* config = course != nullptr ? course->CourseConfig() : nullptr;
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    if (config == nullptr || save == nullptr) return;
    if (config->IsTrainingCourse()) {
        Unlock();
        return;
    }
    const Save::ShootingRangeCourseData& records = save->ShootingRangeData();
    const int previousId = records.GetPreviousCourseId(config->CourseId());
    Save::ShootingRangeDataEntry previous;
    if (!records.TryGetCourseData(previousId, previous))
        throw Smeltry::InvalidOperationException("Save data with ID: " + std::to_string(previousId) +
                                                 " Does not exist!");
    if (!previous.IsCompleted()) return;
    if (static_cast<int>(previous.BestGrade()) <= static_cast<int>(ShootingRangeGrade::D) ||
        previous.CourseId() == 0)
        Unlock();
}

// Sets the tile's flag before looking at the save, so the tile becomes playable even when no
// record is found. The course is told to unlock only if its record is still locked, which makes
// repeated calls harmless to the save.
void CourseUiItem::Unlock() {
    isUnlocked = true;
    AbstractShootingRangeCourse* course = ShootingRangeCourse();
    Save::ShootingRangeDataEntry record;
    if (course == nullptr || !MenuFormat::TryGetRecord(course->CourseConfig(), record) || record.IsUnlocked())
        return;
    course->Unlock();
}

void CourseUiItem::UpdateRecords() {
    const AbstractShootingRangeCourse* course = ShootingRangeCourse();
    const Config::ShootingRangeCourseConfig* config = course != nullptr ? course->CourseConfig() : nullptr;
    Save::ShootingRangeDataEntry record;
    // The course is dereferenced below without a check of its own, so this return also has to
    // cover the case of a null course, whose config is null.
    if (!MenuFormat::TryGetRecord(config, record)) return;
    const bool reachedD = static_cast<int>(record.BestGrade()) <= static_cast<int>(ShootingRangeGrade::D);
    // With a reward, the strike-throughs follow whether the save already holds it, and are
    // switched both on and off. Without one, the box is hidden and the strike-throughs are only
    // switched on, once the grade reaches D.
    if (const Config::UnlockConfig* reward = course->UnlockConfig()) {
        const bool granted = Save::SaveGameData::Instance()->UnlocksData().HasUnlock(*reward);
        for (const auto& strike : taskStrikethroughs) SetTrellinActive(strike, granted);
        SetTrellinActive(taskBox, true);
    } else {
        SetTrellinActive(taskBox, false);
        if (reachedD)
            for (const auto& strike : taskStrikethroughs) SetTrellinActive(strike, true);
    }
    if (Smeltry::Text* rank = rankText.Get()) rank->SetText(MenuFormat::GradeLetter(record.BestGrade()));
    if (Smeltry::CanvasGroup* marker = rankMarker.Get())
        marker->GetTrellin()->SetActive(record.BestGrade() != ShootingRangeGrade::F);
    if (ShootingRangeRankBox* box = rankBox.Get()) box->InitWithCourseConfig(config);
    Smeltry::Text* best = bestTimeText.Get();
    if (best == nullptr) return;
    // The course type picks which record counts: time for Speed, score for Accuracy, damage rate
    // for Quickdraw. Until the course is completed a placeholder stands in for the number. An
    // unknown type throws, which also ends the Refresh that called this before it sets the lock
    // state.
    switch (MenuFormat::CourseTypeOf(config)) {
        case ShootingRangeCourseType::Speed:
            best->SetText(record.IsCompleted()
                              ? MenuFormat::FormatValue(ShootingRangeCourseType::Speed, record.BestTime(), 1)
                              : NULL_TIME_VALUE);
            break;
        case ShootingRangeCourseType::Accuracy:
            best->SetText(record.IsCompleted() ? MenuFormat::FormatValue(ShootingRangeCourseType::Accuracy,
                                                                         record.BestScore(), 1)
                                               : NULL_SCORE_VALUE);
            break;
        case ShootingRangeCourseType::Quickdraw:
            best->SetText(record.IsCompleted() ? MenuFormat::FormatValue(ShootingRangeCourseType::Quickdraw,
                                                                         record.BestDps(), 1)
                                               : NULL_DPS_VALUE);
            break;
        default:
            throw Smeltry::ArgumentOutOfRangeException("courseType");
    }
}

// Updates the records first, so a locked tile shows them too, and then draws either the locked or
// the unlocked look. Without a record the lock state stays as it was.
void CourseUiItem::Refresh() {
    UpdateRecords();
    const AbstractShootingRangeCourse* course = ShootingRangeCourse();
    Save::ShootingRangeDataEntry record;
    if (course == nullptr || !MenuFormat::TryGetRecord(course->CourseConfig(), record)) return;
    // Playability follows the unlock rule, not the record's own flag.
    if (!isUnlocked) {
        SetLocked();
        return;
    }
    SetTrellinActive(lockIcon, false);
    // Text lines and canvases go back to their home places before the hover info is built, so a
    // refresh in the middle of a hover doesn't start from a shifted position.
    PlaceTextLines(0.0f);
    if (Smeltry::RectTransform* hidden = hiddenCanvasTransform.Get())
        hidden->GetTrellin()->GetTransform()->SetLocalPosition(initialHiddenCanvasPosition);
    if (Smeltry::RectTransform* locked = lockedCanvasTransform.Get())
        locked->GetTrellin()->GetTransform()->SetLocalPosition(initialLockedCanvasPosition);
    if (Smeltry::Image* image = previewImage.Get()) image->SetSprite(unlockedSprite.Get());
    BuildHoverInfo(hiddenCanvasGroup.Get(), hiddenCanvasTransform.Get(), initialHiddenCanvasPosition);
    if (record.BestGrade() == ShootingRangeGrade::S) {
        hasSRank = true;
        SetTrellinActive(sRankOutline, true);
    }
    // An uncompleted course gets its text lines shifted by xOffsetName along with the new icon.
    // The reset to 0 above undoes the shift on the first refresh after completion.
    if (!record.IsCompleted()) PlaceTextLines(xOffsetName);
    SetTrellinActive(newIcon, !record.IsCompleted());
}

// A click on a locked tile plays the reject sound and goes no further; one on a tile that isn't
// interactable is dropped silently.
void CourseUiItem::HandleClick() {
    if (!isInteractable) return;
    if (!isUnlocked) {
        Smeltry::AudioEngine::PostEvent(WiseIds::EVENTS::PLAY_SFX_UI_REJECT, GetTrellin());
        return;
    }
    missionAkEvent.Post(GetTrellin());
    // The position goes out before the load request, so that a listener keeping track of the
    // chosen tile already has it when the launch panel starts to open.
    OnMissionClicked.Invoke(positionIdx);
    if (CourseSelectMenuBehaviour* menu = courseSelect.Get())
        menu->HandleLoadCourseRequested(ShootingRangeCourse());
    OpenPanel();
}

// The rank box takes input only while the panel is open; ClosePanel reverses both this and the
// description.
void CourseUiItem::OpenPanel() {
    AbstractMissionUIItem::OpenPanel();
    if (ShootingRangeRankBox* box = rankBox.Get()) box->SetInteractable(true);
    SetDescriptionActive(true);
}

void CourseUiItem::ClosePanel() {
    AbstractMissionUIItem::ClosePanel();
    if (ShootingRangeRankBox* box = rankBox.Get()) box->SetInteractable(false);
    SetDescriptionActive(false);
}

// Switches off the tile's whole object, not just its graphics, as when the page clears the other
// tiles away from the chosen one.
void CourseUiItem::Hide() {
    GetTrellin()->SetActive(false);
}

void CourseUiItem::Show() {
    GetTrellin()->SetActive(true);
}

}  // namespace Grimhollow::ShootingRange
