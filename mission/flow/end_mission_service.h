#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/save/current_session_data.h"
#include "core/save/end_mission_reason.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Hub {
class TournamentService;
}
namespace Grimhollow::Gameplay::MissionTasks {
class MissionTaskService;
}

namespace Grimhollow::Gameplay {

class EndSessionService;
class ILoadoutService;
class LootService;
class MissionConfigAccessService;
class MissionTimerService;

// Ends the mission, once per session: builds the run's summary, records completion, best time and
// checkpoints, posts the boards, adds the loot to the wallet, tells every listener, ends the
// session, saves and loads what comes next (the summary, a cutscene, the arcade's next step).
class EndMissionService final : public Smeltry::Object {
    SMELTRY_TYPE(EndMissionService, Smeltry::Object)

  public:
    static constexpr const char* kAlreadyEndedMessage =
        "The mission has already ended; this later end of the mission is ignored: ";
    static constexpr const char* kNoSaveEntryMessage =
        "The mission has no entry in the save, so this completion is not recorded: ";

    static void Describe(Smeltry::TypeBuilder<EndMissionService>& t);

    // Runs on by itself; the scene change it starts goes on after the session is gone.
    void EndMission(EndMissionReason reason);
    // The end is decided here and shown first (the death's fade, the time-out's beat); only
    // EndMission with this reason finishes it. False when the mission has already ended.
    bool BeginEndMission(EndMissionReason reason);
    // True from the moment the end was decided, also while it is still being shown: no other way
    // out of the mission may go ahead then, or the run's own end would find its session gone.
    bool HasMissionEnded() const;

    // A board's score for a run: whole milliseconds, half away from zero.
    static std::int64_t ScoreOf(float seconds);

    Smeltry::Event<LevelSummary::MissionSummaryInfo&> OnMissionEnded;

  private:
    Smeltry::Task<> LoadNextScene(EndMissionReason reason, bool firstCompletion, bool hasEntry,
                                  std::shared_ptr<LevelSummary::MissionSummaryInfo> summary);
    void PostScore(const std::string& board, float seconds) const;

    Smeltry::Ref<ILoadoutService> loadoutService;
    Smeltry::Ref<MissionTimerService> missionTimerService;
    Smeltry::Ref<LootService> lootService;
    Smeltry::Ref<MissionTasks::MissionTaskService> missionTaskService;
    Smeltry::Ref<EndSessionService> endSessionService;
    Smeltry::Ref<MissionConfigAccessService> missionConfigAccessService;
    Smeltry::Ref<Hub::TournamentService> tournamentService;
    bool hasMissionEnded = false;
    std::optional<EndMissionReason> decidedReason;
};

}  // namespace Grimhollow::Gameplay
