#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/scripted_gun_handling.h"
#include "app/scripted_mission_player.h"
#include "engine/xr/input_script.h"

namespace Grimhollow::App {

// The runner's reading of an input script: the engine's script, plus an "aim" list of steps that
// only the runner knows (docs/input-script.md). From an aim step on, a hand's controller is turned
// every frame, until the hand's next step, so that what the hand holds points at the head of the
// zombie to shoot first (`value` true), or its pointer or gun at a named object (`at`), or the hand
// fights as a player would (`fight` true: ScriptedMissionPlayer::Fight), or the empty hand holds the
// fore-grip of the gun in the other hand (`foreGrip` true), or the hand plays the quickdraw course
// (`quickdraw` true: ScriptedGunHandling); a head step turns the head to look at a named object
// (`at`). The rest of the script plays as the engine plays it.
class AimingScriptProvider final : public Smeltry::XRDeviceProvider {
  public:
    struct AimStep {
        std::optional<int> frame;
        std::optional<double> time;
        // The hand, or the head for a step that turns the head to look `at` an object.
        Smeltry::XRNode hand = Smeltry::XRNode::RightHand;
        bool aim = true;
        // The hand fights every fight as a player would (`fight` true).
        bool fight = false;
        // The hand holds the other hand's fore-grip (`foreGrip`) or plays the quickdraw (`quickdraw`).
        bool foreGrip = false;
        bool quickdraw = false;
        // The object to point at, by path; empty for a zombie aim step.
        std::string at;
    };

    // Throws Smeltry::InputScriptException naming the file and the entry at fault.
    static AimingScriptProvider Parse(std::string_view text, const std::string& source);
    // The file at `path`, played `laterFrames` frames later than it says: every frame and time moved
    // on by that many frames of the runner's 1/72 s, none before the first.
    static AimingScriptProvider Load(const std::string& path, int laterFrames = 0);
    // A script's text with its frames and times moved on so; a text that is no script object as it was.
    static std::string Shifted(std::string_view text, int laterFrames);

    // A script read and checked before its play, so that the frame its play begins on neither
    // reads nor parses it. Throws as Load does.
    struct Prepared {
        Smeltry::InputScript script;
        std::vector<AimStep> steps;
    };
    static Prepared Prepare(const std::string& path);
    // The prepared script, played `laterFrames` frames later than it says, as Load would play it.
    static std::unique_ptr<AimingScriptProvider> Play(Prepared prepared, int laterFrames);

    void Start(Smeltry::XRDeviceFeed& feed) override;
    void Poll(Smeltry::XRDeviceFeed& feed) override;

    const std::vector<AimStep>& AimSteps() const { return steps; }

  private:
    AimingScriptProvider(Smeltry::InputScript script, std::vector<AimStep> steps);

    Smeltry::InputScriptProvider script;
    std::vector<AimStep> steps;
    std::vector<bool> played;
    // What the head and each hand do now, as an index into `steps`; -1 for nothing.
    int head = -1;
    int left = -1;
    int right = -1;
    // Held apart so the provider can move while the player's listeners keep their address.
    std::unique_ptr<Gameplay::ScriptedMissionPlayer> marksman;
    ScriptedGunHandling gunHandling;
};

}  // namespace Grimhollow::App
