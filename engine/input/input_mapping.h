#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/event.h"
#include "engine/input/controller.h"
#include "engine/input/controller_map.h"
#include "engine/input/mapping_player.h"

namespace Smeltry::Input {

// What a mapping file declares (docs/content-format.md, "Input mapping").
struct InputMappingConfig {
    struct PlayerEntry {
        int id = 0;
        std::string name;
    };
    struct ActionEntry {
        int id = 0;
        std::string name;
        int categoryId = 0;
    };
    struct CustomControllerEntry {
        std::string name;
        int sourceId = 0;
        std::string typeGuid;
        std::map<int, std::string> axes;
        std::map<int, std::string> buttons;
    };
    struct MapEntry {
        std::string customController;  // the definition's name; empty for the keyboard
        ControllerKind controllerType = ControllerKind::Custom;
        int categoryId = 0;
        int layoutId = 0;
        bool enabled = true;
        std::vector<ActionElementMap> elements;
    };

    // How far an axis must be pushed before the actions it feeds count as pressed.
    float axisButtonThreshold = 0.5f;
    std::vector<PlayerEntry> players;
    std::map<int, std::string> categories;
    std::vector<ActionEntry> actions;
    std::vector<CustomControllerEntry> customControllers;
    std::vector<MapEntry> maps;

    // Throws ContentException naming `source` and the field at fault; nothing is kept from a
    // file that fails.
    static InputMappingConfig Parse(std::string_view text, const std::string& source);
    // Reads a mapping file named relative to the content root.
    static InputMappingConfig Load(std::string_view relativePath);
};

// The input-mapping facility: players, their controllers and maps, and the actions worked out of
// them once a frame in the input phase, after the XR devices have been polled. Every player holds
// every custom controller and every map of the configuration. Torn down when the application quits.
class InputMapping {
  public:
    // Builds the players and hooks the frame. Replaces a facility already running.
    static void Start(const InputMappingConfig& config);
    static void Stop();
    static bool IsReady();

    // Null when no player has that id, or the facility is not ready.
    static Player* GetPlayer(int playerId);
    static std::vector<Player*> Players();
    // Every controller the players hold, player by player: the keyboard, then the custom controllers.
    static std::vector<Controller*> Controllers();

    // Raised once a frame before the players' actions are worked out: feed custom controllers here.
    static Event<>& InputSourceUpdate();
};

}  // namespace Smeltry::Input
