/*
 * Lists the range's classes and one enum with the engine's shared type registry, so that content
 * can refer to them by name. The grade configuration test shows the use: it calls this function
 * first and then loads JSON whose "type" is a class name and whose "fields" carry the names given
 * in that class's Describe. A class that such content names therefore has to be registered before
 * the content is loaded.
 */
#include "range/register_types.h"

#include "engine/reflect/type_registry.h"
#include "range/abstract_shooting_range_course.h"
#include "range/course_launch_menu_behaviour.h"
#include "range/double_tap_dummy.h"
#include "range/menus/course_real_time_stats_display.h"
#include "range/menus/course_select_menu_behaviour.h"
#include "range/menus/course_ui_item.h"
#include "range/menus/doughnut_timer.h"
#include "range/menus/hub_shooting_range_access_gui.h"
#include "range/menus/shooting_range_hub_menu.h"
#include "range/menus/shooting_range_leaderboard_menu_behaviour.h"
#include "range/menus/shooting_range_loadout_previewer_button.h"
#include "range/menus/shooting_range_rank_box.h"
#include "range/menus/shooting_range_summary_panel.h"
#include "range/quickdraw_shooting_range_course.h"
#include "range/shooting_range_entry_point.h"
#include "range/shooting_range_grade_config.h"
#include "range/shooting_range_pause_menu_handlers.h"
#include "range/shooting_range_player_access_service.h"
#include "range/shooting_range_player_gun_behaviour.h"
#include "range/targets/abstract_shooting_range_animator.h"
#include "range/targets/abstract_shooting_range_bullet_hit_receiver.h"
#include "range/targets/practice_dummy_piece.h"
#include "range/targets/practice_target_ring.h"
#include "range/targets/quit_course_button.h"
#include "range/targets/shooting_range_dummy_health.h"
#include "range/targets/shooting_range_dummy_health_bar.h"
#include "range/targets/shooting_range_launch_animator.h"
#include "range/targets/shooting_range_movement_animator.h"
#include "range/targets/shooting_range_practice_dummy.h"
#include "range/targets/shooting_range_practice_speed_object.h"
#include "range/targets/shooting_range_practice_target_board.h"
#include "range/targets/shooting_range_tactical_retreat_target.h"
#include "range/targets/shooting_range_target.h"
#include "range/targets/shooting_range_target_piece.h"
#include "range/targets/shooting_range_target_wave.h"

namespace Grimhollow {

void RegisterShootingRangeTypes() {
    using namespace ShootingRange;
    auto& registry = Smeltry::TypeRegistry::Instance();
    // The strings are what content writes for a course kind, as in "courseType": "Accuracy", which
    // loads as ShootingRangeCourseType::Accuracy. Renaming one here means changing the content
    // that uses it, while the enumerator itself can be renamed freely.
    registry.RegisterEnum<ShootingRangeCourseType>({{ShootingRangeCourseType::Speed, "Speed"},
                                                    {ShootingRangeCourseType::Accuracy, "Accuracy"},
                                                    {ShootingRangeCourseType::Quickdraw, "Quickdraw"}});
    // A plain class and not an asset: it is the row type inside ShootingRangeGradeConfig's
    // gradeBoundaries, which content writes as a list of objects with a grade and a
    // gradeTargetValue.
    registry.Register<GradeBoundary>();
    registry.Register<ShootingRangeGradeConfig>();
    registry.Register<DoubleTapDummy>();
    registry.Register<ShootingRangeEntryPoint>();
    registry.Register<ShootingRangePauseMenuHandlers>();
    registry.Register<ShootingRangePlayerAccessService>();
    registry.Register<ShootingRangePlayerGunBehaviour>();
    // The abstract course is listed ahead of the concrete kinds. Speed and Accuracy have no
    // include named after them above, so they reach this file through another header in the list.
    registry.Register<AbstractShootingRangeCourse>();
    registry.Register<SpeedShootingRangeCourse>();
    registry.Register<AccuracyShootingRangeCourse>();
    registry.Register<QuickdrawShootingRangeCourse>();
    registry.Register<CourseLaunchMenuBehaviour>();
    registry.Register<CourseSelectMenuBehaviour>();
    // Several menu types from here on, such as this one and CourseFolder, also have no include of
    // their own name. Dropping an include that looks unused can therefore remove more than the
    // type it is named after.
    registry.Register<CourseTypesFolder>();
    registry.Register<CourseTypeUiItem>();
    registry.Register<CourseFolder>();
    registry.Register<CourseUiItem>();
    registry.Register<ShootingRangeRankBox>();
    registry.Register<ShootingRangeLoadoutPreviewerButton>();
    registry.Register<ShootingRangeLeaderboardMenuBehaviour>();
    registry.Register<ShootingRangeSummaryPanel>();
    registry.Register<ShootingRangeCourseGradesDisplay>();
    registry.Register<ShootingRangeCourseSummaryGradeIndicator>();
    registry.Register<ShootingRangeHubMenu>();
    registry.Register<HubShootingRangeAccessGui>();
    registry.Register<CourseRealTimeStatsDisplay>();
    registry.Register<DoughnutTimer>();
    registry.Register<ShootingRangeTargetWave>();
    registry.Register<ShootingRangeTarget>();
    registry.Register<ShootingRangeTargetPiece>();
    // The abstract receiver and animator are registered next to the concrete target parts, just as
    // the abstract course is above.
    registry.Register<AbstractShootingRangeBulletHitReceiver>();
    registry.Register<AbstractShootingRangeAnimator>();
    registry.Register<ShootingRangeMovementAnimator>();
    registry.Register<ShootingRangeLaunchAnimator>();
    registry.Register<ShootingRangeDummyHealth>();
    registry.Register<ShootingRangeDummyHealthBar>();
    registry.Register<PracticeDummyPiece>();
    registry.Register<ShootingRangePracticeDummy>();
    registry.Register<PracticeTargetRing>();
    registry.Register<ShootingRangePracticeTargetBoard>();
    registry.Register<ShootingRangePracticeSpeedObject>();
    registry.Register<QuitCourseButton>();
    registry.Register<ShootingRangeTacticalRetreatTarget>();
}

}  // namespace Grimhollow
