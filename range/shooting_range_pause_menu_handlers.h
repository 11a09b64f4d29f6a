#pragma once

#include "engine/async/task.h"
#include "engine/event/subscriptions.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}
namespace Grimhollow::Gameplay {
class EndSessionService;
}
namespace Grimhollow::Gameplay::UI::PauseMenu {
class PauseMenu;
}

namespace Grimhollow::ShootingRange {

class AbstractShootingRangeCourse;

// What the pause menu offers on the range: the way back to the hub between courses, restart and
// quit while one runs. During the range's onboarding step the training course cannot be left.
class ShootingRangePauseMenuHandlers final : public Smeltry::Object,
                                             public Sockwell::IDependencyInjectionCompleteHandler,
                                             public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(ShootingRangePauseMenuHandlers, Smeltry::Object)

  public:
    static void Describe(Smeltry::TypeBuilder<ShootingRangePauseMenuHandlers>& t);

    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;
    // Follows this course from now on, and no other.
    void Init(AbstractShootingRangeCourse* course);
    void CourseStarted();
    void CourseEnded();
    void HandleExitToHub();

  private:
    Smeltry::Task<> ExitToHubAsync(Smeltry::Ref<Gameplay::EndSessionService> service);
    static bool IsAtRangeOnboarding();

    Smeltry::Ref<Gameplay::EndSessionService> endSessionService;
    Smeltry::Ref<AbstractShootingRangeCourse> currentCourse;
    Smeltry::Ref<Gameplay::UI::PauseMenu::PauseMenu> boundMenu;
    Smeltry::Subscriptions menuSubscriptions;
    Smeltry::Subscriptions courseSubscriptions;
};

}  // namespace Grimhollow::ShootingRange
