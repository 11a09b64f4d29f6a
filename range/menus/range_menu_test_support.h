/*
 * Builds the objects that range menu tests work on: course templates with configs the fixture
 * owns, save records for them, tiles, pages and a whole wired menu. A test makes its courses first
 * and then calls AddRecords, since the save learns only of configs that exist by then. MakeMenu
 * does this itself, and OpenLaunchPanel then clicks through the menu it built. The course
 * templates all share the one grade table of the base fixture, so changing its course type changes
 * the kind of every course at once.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/config/shooting_range_course_config.h"
#include "core/save/save_game_data.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "hub/ui/canvas_animator.h"
#include "range/abstract_shooting_range_course.h"
#include "range/course_launch_menu_behaviour.h"
#include "range/course_test_support.h"
#include "range/menus/course_select_menu_behaviour.h"
#include "range/menus/course_ui_item.h"
#include "range/menus/shooting_range_leaderboard_menu_behaviour.h"
#include "range/shooting_range_grade_config.h"

namespace Grimhollow::ShootingRange::Testing {

// Course templates with their own ids, records for them in the save, and tiles that show them.
class RangeMenuFixture : public CourseFixture {
  protected:
    // The configs point at the base fixture's grade table, so they are released before the base
    // tears down.
    void TearDown() override {
        configs.clear();
        CourseFixture::TearDown();
    }

    // An inactive course template of the fixture's grade table, as the range scene keeps them.
    AbstractShootingRangeCourse* MakeCourseTemplate(int id, bool training = false) {
        // The config sits behind a unique_ptr because the course keeps a raw pointer to it: later
        // calls may grow the vector and move its elements, but the config's address stays the
        // same. The reference itself is good only until the next emplace_back.
        auto& made = configs.emplace_back(std::make_unique<Config::ShootingRangeCourseConfig>());
        made->SetCourseId(id);
        made->SetIsTrainingCourse(training);
        made->SetLeaderboardApiName("range_" + std::to_string(id));
        made->SetGradeConfig(grades.get());
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Course " + std::to_string(id));
        object->SetActive(false);
        auto* course = object->AddComponent<SpeedShootingRangeCourse>();
        course->courseConfig = made.get();
        return course;
    }
    // The save gains a record for every course made so far, as a new game does from the content.
    void AddRecords() {
        // Init receives all the configs made so far in one list, so a template made after this
        // call has no record until AddRecords is called again.
        std::vector<Config::ShootingRangeCourseConfig*> all;
        for (const auto& made : configs) all.push_back(made.get());
        Save::SaveGameData::Instance()->ShootingRangeData().Init(all);
    }
    static void SetRecord(int id, bool completed, ShootingRangeGrade grade, bool unlocked = true) {
        // The best time is fixed at 5 and the best score at 0, so callers vary just the
        // completion, unlock and grade. A test that needs another score or time writes its own
        // entry.
        Save::SaveGameData::Instance()->ShootingRangeData().UpdateCourseRecords(
            Save::ShootingRangeDataEntry(id, completed, unlocked, 0.0f, 5.0f, 0.0f, grade));
    }
    static Save::ShootingRangeDataEntry Record(int id) {
        // The lookup's result is dropped, so an id without a record raises no failure here; the
        // caller gets the entry as the lookup left it.
        Save::ShootingRangeDataEntry entry;
        Save::SaveGameData::Instance()->ShootingRangeData().TryGetCourseData(id, entry);
        return entry;
    }
    static CourseUiItem* MakeTile(AbstractShootingRangeCourse* course, int position = 0) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Tile");
        auto* tile = object->AddComponent<CourseUiItem>();
        // The tile refers to the course's object, not to its component.
        tile->shootingRangeCourse = course->GetTrellin();
        tile->bestTimeText =
            Smeltry::Trellin::Create("Best", object->GetTransform())->AddComponent<Smeltry::Text>();
        tile->positionIdx = position;
        return tile;
    }

    // The canvas group goes on the same object as the animator that drives it, so showing or
    // hiding the canvas concerns the whole page object.
    static Hub::UI::CanvasAnimator* MakeCanvas(Smeltry::Trellin* object) {
        auto* canvas = object->AddComponent<Hub::UI::CanvasAnimator>();
        canvas->canvasGroup = object->AddComponent<Smeltry::CanvasGroup>();
        return canvas;
    }
    template <class Page>
    Page* MakePage(const char* name, const char* title) {
        // The page comes back inactive with its title and canvas set. The caller fills in the
        // remaining references and then activates the object, as MakeMenu does at its end.
        Smeltry::Trellin* object = Smeltry::Trellin::Create(name);
        object->SetActive(false);
        auto* page = object->AddComponent<Page>();
        page->folderName = title;
        page->canvasAnimator = MakeCanvas(object);
        return page;
    }
    // The range menu as the range scene holds it: one course type whose page has two training
    // courses in slots at x 0 and 2, the launch panel, the board page and a back button with its
    // label.
    void MakeMenu() {
        // These locals are the fixture's own fields, which stay null until this method has run.
        coursesPage = MakePage<CourseFolder>("Courses", "Speed");
        typesPage = MakePage<CourseTypesFolder>("Types", "Course Types");
        launch = MakePage<CourseLaunchMenuBehaviour>("Launch", "");
        board = MakePage<ShootingRangeLeaderboardMenuBehaviour>("Board", "");
        Smeltry::Trellin* menuObject = Smeltry::Trellin::Create("CourseSelect");
        menuObject->SetActive(false);
        menu = menuObject->AddComponent<CourseSelectMenuBehaviour>();
        menu->folderTitle =
            Smeltry::Trellin::Create("Title", menuObject->GetTransform())->AddComponent<Smeltry::Text>();
        menu->backButtonText =
            Smeltry::Trellin::Create("BackLabel", menuObject->GetTransform())->AddComponent<Smeltry::Text>();
        menu->backButtonObject = menu->backButtonText->GetTrellin();
        menu->rootFolder = typesPage;
        menu->missionLaunchMenu = launch;
        menu->missionLeaderboardMenuBehaviour = board;

        for (int index = 0; index < 2; ++index) {
            // The two tiles get course ids 10 and 11 and positions 0 and 1, both as training
            // courses.
            CourseUiItem* tile = MakeTile(MakeCourseTemplate(10 + index, true), index);
            tile->courseSelect = menu;
            tile->GetTrellin()->GetTransform()->SetParent(coursesPage->GetTrellin()->GetTransform());
            tile->GetTrellin()->GetTransform()->SetLocalPosition(
                {2.0f * static_cast<float>(index), 0.0f, 0.0f});
            // The two lists are filled in step, so an index names the same tile in both.
            coursesPage->courses.emplace_back(tile);
            coursesPage->transforms.emplace_back(tile->GetTrellin()->AddComponent<Smeltry::RectTransform>());
        }
        auto* type = Smeltry::Trellin::Create("Type", typesPage->GetTrellin()->GetTransform())
                         ->AddComponent<CourseTypeUiItem>();
        type->folder = coursesPage;
        type->missionSelect = menu;
        typesPage->courseTypes = {type};
        // Has to follow the loop above, because the records are made from the configs that it
        // created.
        AddRecords();

        // The panel's own session start is switched off; the fixture calls HandleSceneInitialized
        // by hand below, once everything is wired and injected.
        launch->startWithSession = false;
        launch->courseSelectMenuBehaviour = menu;
        launch->startMissionButton = Smeltry::Trellin::Create("Start", launch->GetTrellin()->GetTransform())
                                         ->AddComponent<Smeltry::Button>();
        launch->leaderboardButton = Smeltry::Trellin::Create("Board", launch->GetTrellin()->GetTransform())
                                        ->AddComponent<Smeltry::Button>();
        launch->courseParent = Smeltry::Trellin::Create("CourseParent")->GetTransform();
        // Nothing is activated until the references between the menu, its pages and the panel are
        // in place. The menu object comes last, after the pages it refers to.
        for (Smeltry::Trellin* object : {coursesPage->GetTrellin(), typesPage->GetTrellin(),
                                         launch->GetTrellin(), board->GetTrellin(), menuObject})
            object->SetActive(true);
        // Injection comes before HandleSceneInitialized, so the panel has its services when it is
        // told that the scene is ready. The one frame afterwards lets the new objects settle
        // before a test acts.
        container->InjectToTrellin(launch->GetTrellin(), true);
        launch->HandleSceneInitialized();
        RunFrames(1);
    }
    // Unwraps the menu's references into plain pointers, so a test can compare the history
    // directly with typesPage, coursesPage or launch.
    std::vector<Hub::UI::AbstractUiFolder*> History() const {
        std::vector<Hub::UI::AbstractUiFolder*> pages;
        for (const auto& page : menu->FolderHistory()) pages.push_back(page.Get());
        return pages;
    }
    // Shows the menu and walks it to the launch panel of the first course, each step settled.
    void OpenLaunchPanel() {
        // Needs MakeMenu to have run. The walk goes from the types page to the courses page to the
        // launch panel, and the three frames after each step let its page change finish before the
        // next click.
        menu->Show();
        RunFrames(3);
        typesPage->courseTypes[0]->HandleClick();
        RunFrames(3);
        coursesPage->courses[0]->HandleClick();
        RunFrames(3);
    }

    // Owns every config the templates point to, so it must not be cleared while a course made from
    // it is still in use.
    std::vector<std::unique_ptr<Config::ShootingRangeCourseConfig>> configs;
    CourseTypesFolder* typesPage = nullptr;
    CourseFolder* coursesPage = nullptr;
    CourseLaunchMenuBehaviour* launch = nullptr;
    ShootingRangeLeaderboardMenuBehaviour* board = nullptr;
    CourseSelectMenuBehaviour* menu = nullptr;
};

}  // namespace Grimhollow::ShootingRange::Testing
