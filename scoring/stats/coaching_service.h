#pragma once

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

namespace Sockwell {
class DependencyContainer;
}

namespace Grimhollow::LevelSummary {
class MissionSummaryInfo;
}

namespace Grimhollow::Gameplay::Services {

// A coach of the session: it judges the summary as the mission ends and sets the summary's hint
// flags. What it counts in between it keeps in counts of its own, most for the application run.
class CoachingService : public Smeltry::Object,
                        public Sockwell::IDependencyInjectionCompleteHandler,
                        public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(CoachingService, Smeltry::Object)

  public:
    static void Describe(Smeltry::TypeBuilder<CoachingService>& t);

    void HandleDependencyInjectionComplete() final;
    void HandleDependenciesDestroyed() final;

  protected:
    // Whether this session is worth coaching at all; one that is not hears nothing.
    virtual bool IsCoaching() const { return true; }
    // What else the coach hears in the session, kept in `subscriptions` until the session goes.
    virtual void ListenToSession(Smeltry::Subscriptions& /*subscriptions*/) {}
    virtual void HandleMissionEnded(LevelSummary::MissionSummaryInfo& summary) = 0;
    // Retires the coach for the rest of the session: this mission's end is not judged.
    void StopJudging() { missionEndSubscriptions.Clear(); }

  private:
    Smeltry::Ref<Sockwell::DependencyContainer> dependencyContainer;
    Smeltry::Subscriptions sessionSubscriptions;
    Smeltry::Subscriptions missionEndSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Services
