#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/aiming_script_provider.h"
#include "app/headless_runner.h"
#include "engine/event/event.h"

namespace Grimhollow::App {

// One stretch of the scripted player's road: what begins it, and what the player does then.
struct RoadStage {
    enum class Trigger {
        // A scene of this path has opened since the previous stage began.
        SceneOpened,
        // The object at this path (a root's name, then the names below it, joined by "/") is active
        // and on a drawn canvas, if it is on one.
        ObjectShown,
    };

    std::string name;
    Trigger trigger = Trigger::SceneOpened;
    std::string target;
    // An input script inside the content directory, played from the trigger on: its frames and
    // times count from `scriptOrigin` (its frame at the trigger) and the time then.
    std::string script;
    int scriptOrigin = 1;
    // The runner's stand-in for a way on the game does not offer yet: called as the stage begins.
    std::function<void()> door;
    // What the stage waits for beside its trigger (a door that needs the scene it opens from
    // ready); nothing when the trigger is enough.
    std::function<bool()> ready;
    // Passed over when the trigger of a later stage comes first.
    bool optional = false;
    // Not a step of the way but something the game may put in it anywhere, any number of times (a
    // reward panel on a return to the hub): begins each time its trigger comes again, whichever stage
    // the road waits for, which goes on waiting.
    bool standing = false;
};

// The stages of a road in order: each begins at its trigger and logs "The scripted player begins "
// and its name; an optional stage whose trigger does not come is passed over once a later stage's
// does. The road is travelled once its last stage has begun. Standing stages stand apart from the
// order: each begins, and logs so, on every frame its trigger comes after a frame it did not.
class ScriptedRoad {
  public:
    explicit ScriptedRoad(std::vector<RoadStage> stages);
    ~ScriptedRoad();
    ScriptedRoad(const ScriptedRoad&) = delete;
    ScriptedRoad& operator=(const ScriptedRoad&) = delete;

    // After each frame: begins whichever stage's trigger came.
    void Check();
    bool IsTravelled() const { return next >= stages.size(); }
    // The stage waited for, or the last one once the road is travelled.
    const RoadStage& Waiting() const;

  private:
    bool Triggered(const RoadStage& stage) const;
    void Begin(std::size_t index);
    // Begins the standing stage whose trigger came since the last frame, if one did.
    bool CheckStanding();
    void Play(const RoadStage& stage, std::optional<AimingScriptProvider::Prepared> script);

    std::vector<RoadStage> stages;
    std::vector<RoadStage> standing;
    // Each standing stage's script, read when the road is laid out and played from a copy each time.
    std::vector<std::optional<AimingScriptProvider::Prepared>> standingScripts;
    // Whether each standing stage's trigger was there on the last frame.
    std::vector<char> standingUp;
    // Each stage's script, read when the road is laid out; empty once played, or if it could not
    // be read then (its stage reads it again as it begins, and says why it cannot).
    std::vector<std::optional<AimingScriptProvider::Prepared>> prepared;
    std::size_t next = 0;
    std::vector<std::string> opened;
    Smeltry::Subscription sceneLoaded;
};

// The landing page's calibration questions answered: the leading hand, the skin tone, sitting or
// standing and subtitles for a new player; only sitting or standing for a returning one.
std::vector<RoadStage> CalibrationQuestionStages();

// The road a run plays when nothing else is asked: the landing page's questions, the tutorial, the
// character introduction, the hub, mission select's launch of the Quarry to its summary, back to the
// hub (the characters' rewards, the loadout), mode select's arcade button into an arcade run (the
// landing page, three levels with the shop between them, the pause menu's Exit to hub), the range
// (a course, its summary, another course, home), and the hub's pause menu's Quit.
std::vector<RoadStage> DefaultRoad();

// The default run: the road played through, from the boot to the pause menu's Quit in the hub. Ends
// with 0 once the road is travelled and the game has quit; with 1 and one error naming the stage
// waited for when a stage's trigger does not come within two minutes, the frames run out or the
// game quits first.
int RunScriptedRoad(RunOptions options);

// Whether the object at `path` is up: active, and drawn where it sits on a canvas.
bool IsObjectShown(const std::string& path);

}  // namespace Grimhollow::App
