/*
 * Turns a JSON mapping file into a checked config and runs the players built from it. Load() reads
 * the text and Parse() checks it section by section, stopping with an exception at the first
 * problem. Start() gives each player its own custom controllers and maps, then hooks Update() into
 * the frame's input phase and Stop() into quitting. In each frame the input sources are raised
 * before the players evaluate. Stop() destroys the players, so pointers from GetPlayer(),
 * Players() and Controllers() must not be kept past it.
 */
#include "engine/input/input_mapping.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "engine/data/content_exception.h"
#include "engine/data/content_paths.h"
#include "engine/data/json_error_text.h"
#include "engine/event/frame_hooks.h"

namespace Smeltry::Input {

namespace {

using Json = nlohmann::ordered_json;

// Walks a mapping file keeping the path of the field it is at, so a failure can name it.
class MappingReader {
  public:
    explicit MappingReader(std::string source) : source_(std::move(source)) {}

    // Does not return, so callers can use a value straight after its check without an else branch.
    [[noreturn]] void Fail(const std::string& field, const std::string& reason) const {
        throw ContentException(source_, "", field, reason);
    }

    // Refuses unknown keys, so a misspelt optional key fails instead of quietly leaving its
    // default in place. It is also the check that the value is an object, so it runs before any
    // field is read. Absent keys are left to the readers below.
    void ExpectKeys(const Json& object, const std::string& at,
                    std::initializer_list<const char*> allowed) const {
        if (!object.is_object()) Fail(at, "must be an object");
        for (const auto& item : object.items()) {
            bool known = false;
            for (const char* key : allowed) known = known || item.key() == key;
            if (!known) Fail(Join(at, item.key()), "unknown key");
        }
    }

    const Json& Required(const Json& object, const std::string& at, const char* key) const {
        auto it = object.find(key);
        if (it == object.end()) Fail(Join(at, key), "missing");
        return *it;
    }

    // Without a fallback the key is required. The fallback covers an absent key only: a null or a
    // string under that key still fails.
    int Int(const Json& object, const std::string& at, const char* key,
            std::optional<int> fallback = {}) const {
        auto it = object.find(key);
        if (it == object.end()) {
            if (!fallback) Fail(Join(at, key), "missing");
            return *fallback;
        }
        // A number written as 1.0 fails too, since the parser stores it as floating point.
        if (!it->is_number_integer() || *it < std::numeric_limits<int>::min() ||
            *it > std::numeric_limits<int>::max())
            Fail(Join(at, key), "must be a whole number");
        return it->get<int>();
    }

    std::string String(const Json& object, const std::string& at, const char* key) const {
        const Json& v = Required(object, at, key);
        if (!v.is_string() || v.get_ref<const std::string&>().empty())
            Fail(Join(at, key), "must be a non-empty string");
        return v.get<std::string>();
    }

    bool Bool(const Json& object, const std::string& at, const char* key, bool fallback) const {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_boolean()) Fail(Join(at, key), "must be true or false");
        return it->get<bool>();
    }

    // The reference points into the parsed document, so it lasts only as long as the root does. An
    // empty list is accepted.
    const Json& Array(const Json& object, const std::string& at, const char* key) const {
        const Json& v = Required(object, at, key);
        if (!v.is_array()) Fail(Join(at, key), "must be a list");
        return v;
    }

    // At the root the key stands alone, as in "players"; deeper down "maps[2]" and "layout" give
    // "maps[2].layout".
    static std::string Join(const std::string& at, const std::string& key) {
        return at.empty() ? key : at + "." + key;
    }
    static std::string Index(const std::string& at, std::size_t i) {
        return at + "[" + std::to_string(i) + "]";
    }

  private:
    std::string source_;
};

// Ids must be unique within one list only. Axes and buttons are read by separate calls, so axis 0
// and button 0 can both exist on one controller.
std::map<int, std::string> ReadElements(const MappingReader& r, const Json& list, const std::string& at) {
    std::map<int, std::string> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string here = MappingReader::Index(at, i);
        r.ExpectKeys(list[i], here, {"id", "name"});
        const int id = r.Int(list[i], here, "id");
        if (!out.emplace(id, r.String(list[i], here, "name")).second)
            r.Fail(here + ".id", "repeats an element id");
    }
    return out;
}

struct State {
    std::vector<std::unique_ptr<Player>> players;
    Event<> inputSourceUpdate;
    Subscription frameHook;
    Subscription quitHook;
    // A flag of its own, because a config with an empty players list still counts as started.
    bool ready = false;
};

State& GetState() {
    static State state;
    return state;
}

// Sources go first so that the players evaluate the values fed in this frame and not those of the
// frame before.
void Update() {
    auto& st = GetState();
    if (!st.ready) return;
    st.inputSourceUpdate.Invoke();
    for (const auto& player : st.players) player->Evaluate();
}

}  // namespace

InputMappingConfig InputMappingConfig::Parse(std::string_view text, const std::string& source) {
    MappingReader r(source);
    Json root;
    try {
        root = Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // The library's exception becomes a ContentException with an empty field path, as no field
        // has been reached yet.
        r.Fail("", std::string("not valid JSON: ") + detail::JsonErrorText(e));
    }
    r.ExpectKeys(root, "",
                 {"axisButtonThreshold", "players", "categories", "actions", "customControllers", "maps"});

    InputMappingConfig config;
    // Optional: when the key is absent the config's initial value stays.
    if (auto it = root.find("axisButtonThreshold"); it != root.end()) {
        if (!it->is_number() || !std::isfinite(it->get<double>()) || *it <= 0.0 || *it > 1.0)
            r.Fail("axisButtonThreshold", "must be a number above 0 and at most 1");
        config.axisButtonThreshold = it->get<float>();
    }

    const Json& players = r.Array(root, "", "players");
    std::set<int> playerIds;
    for (std::size_t i = 0; i < players.size(); ++i) {
        const std::string at = MappingReader::Index("players", i);
        r.ExpectKeys(players[i], at, {"id", "name"});
        // Braces evaluate their entries from left to right, so with both fields bad the id is the
        // one reported.
        PlayerEntry p{r.Int(players[i], at, "id"), r.String(players[i], at, "name")};
        if (!playerIds.insert(p.id).second) r.Fail(at + ".id", "repeats a player id");
        config.players.push_back(std::move(p));
    }

    // Read ahead of actions and maps, as both are checked against these ids.
    const Json& categories = r.Array(root, "", "categories");
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const std::string at = MappingReader::Index("categories", i);
        r.ExpectKeys(categories[i], at, {"id", "name"});
        const int id = r.Int(categories[i], at, "id");
        if (!config.categories.emplace(id, r.String(categories[i], at, "name")).second)
            r.Fail(at + ".id", "repeats a category id");
    }

    const Json& actions = r.Array(root, "", "actions");
    // Kept beyond this section, because the elements of the maps are checked against it further
    // down.
    std::set<int> actionIds;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const std::string at = MappingReader::Index("actions", i);
        r.ExpectKeys(actions[i], at, {"id", "name", "category"});
        ActionEntry a{r.Int(actions[i], at, "id"), r.String(actions[i], at, "name"),
                      r.Int(actions[i], at, "category")};
        if (!actionIds.insert(a.id).second) r.Fail(at + ".id", "repeats an action id");
        if (!config.categories.contains(a.categoryId)) r.Fail(at + ".category", "names no declared category");
        config.actions.push_back(std::move(a));
    }

    const Json& customs = r.Array(root, "", "customControllers");
    std::set<int> sourceIds;
    for (std::size_t i = 0; i < customs.size(); ++i) {
        const std::string at = MappingReader::Index("customControllers", i);
        r.ExpectKeys(customs[i], at, {"name", "sourceId", "typeGuid", "axes", "buttons"});
        CustomControllerEntry c;
        c.name = r.String(customs[i], at, "name");
        c.sourceId = r.Int(customs[i], at, "sourceId");
        c.typeGuid = r.String(customs[i], at, "typeGuid");
        c.axes = ReadElements(r, r.Array(customs[i], at, "axes"), at + ".axes");
        c.buttons = ReadElements(r, r.Array(customs[i], at, "buttons"), at + ".buttons");
        // Start() copies the source id into a map as its controller id, so two controllers must
        // not share one.
        if (!sourceIds.insert(c.sourceId).second) r.Fail(at + ".sourceId", "repeats a source id");
        // Maps refer to a custom controller by name, so a repeated name would leave it unclear
        // which one is meant.
        for (const auto& other : config.customControllers)
            if (other.name == c.name) r.Fail(at + ".name", "repeats a custom controller name");
        config.customControllers.push_back(std::move(c));
    }

    const Json& maps = r.Array(root, "", "maps");
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const std::string at = MappingReader::Index("maps", i);
        r.ExpectKeys(maps[i], at,
                     {"controller", "customController", "category", "layout", "enabled", "elements"});
        MapEntry m;
        const std::string kind = r.String(maps[i], at, "controller");
        // Stays null for a keyboard map; the element loop below tells the two kinds of map apart
        // by it. It points into config.customControllers, which no longer grows at this stage.
        const CustomControllerEntry* custom = nullptr;
        if (kind == "custom") {
            m.controllerType = ControllerKind::Custom;
            m.customController = r.String(maps[i], at, "customController");
            for (const auto& c : config.customControllers)
                if (c.name == m.customController) custom = &c;
            if (custom == nullptr) r.Fail(at + ".customController", "names no declared custom controller");
        } else if (kind == "keyboard") {
            m.controllerType = ControllerKind::Keyboard;
            // Refused instead of ignored, so a map whose controller kind was mistyped does not
            // pass as a keyboard map.
            if (maps[i].contains("customController"))
                r.Fail(at + ".customController", "only custom maps name one");
        } else {
            r.Fail(at + ".controller", "must be \"custom\" or \"keyboard\"");
        }
        m.categoryId = r.Int(maps[i], at, "category");
        if (!config.categories.contains(m.categoryId)) r.Fail(at + ".category", "names no declared category");
        // Layouts are declared nowhere in the file, so the number is taken without a cross-check,
        // and 0 stands in when it is absent.
        m.layoutId = r.Int(maps[i], at, "layout", 0);
        m.enabled = r.Bool(maps[i], at, "enabled", true);
        const Json& elements = r.Array(maps[i], at, "elements");
        for (std::size_t j = 0; j < elements.size(); ++j) {
            const std::string here = MappingReader::Index(at + ".elements", j);
            r.ExpectKeys(elements[j], here, {"axis", "button", "key", "action"});
            ActionElementMap e;
            // Counts how many of the three keys are present: an element with both "axis" and "key"
            // gives 2 and one with neither nor a "button" gives 0, and both fail.
            const int kinds = static_cast<int>(elements[j].contains("axis")) +
                              elements[j].contains("button") + elements[j].contains("key");
            if (kinds != 1) r.Fail(here, "needs exactly one of axis, button and key");
            if (elements[j].contains("key")) {
                if (custom != nullptr) r.Fail(here + ".key", "keys belong to keyboard maps");
                // A key is stored as a button whose element id is the key code, which is what
                // Keyboard::GetButtonById() looks up. No list of known keys limits it.
                e.elementType = ElementType::Button;
                e.elementId = r.Int(elements[j], here, "key");
            } else {
                if (custom == nullptr) r.Fail(here, "keyboard maps take keys");
                const bool axis = elements[j].contains("axis");
                e.elementType = axis ? ElementType::Axis : ElementType::Button;
                e.elementId = r.Int(elements[j], here, axis ? "axis" : "button");
                // The id is looked up among elements of its own kind, so "axis": 3 fails on a
                // controller that has only a button 3.
                const auto& known = axis ? custom->axes : custom->buttons;
                if (!known.contains(e.elementId))
                    r.Fail(here + (axis ? ".axis" : ".button"), "is no element of " + custom->name);
            }
            e.actionId = r.Int(elements[j], here, "action");
            if (!actionIds.contains(e.actionId)) r.Fail(here + ".action", "names no declared action");
            m.elements.push_back(e);
        }
        config.maps.push_back(std::move(m));
    }
    return config;
}

InputMappingConfig InputMappingConfig::Load(std::string_view relativePath) {
    // The path doubles as the source name that failures report.
    return Parse(ContentPaths::ReadFile(relativePath), std::string(relativePath));
}

void InputMapping::Start(const InputMappingConfig& config) {
    // Makes a second Start() replace the first instead of adding to it. It also drops the
    // listeners of InputSourceUpdate(), so a source has to subscribe after Start(), not before.
    Stop();
    auto& st = GetState();
    for (const auto& p : config.players) {
        auto player = std::make_unique<Player>(p.id, p.name, config.axisButtonThreshold);
        // Built anew for each player: two players and two declared controllers make four objects,
        // and a source id is then unique only within one player.
        for (const auto& c : config.customControllers)
            player->AddCustomController(
                std::make_unique<CustomController>(c.sourceId, c.name, c.typeGuid, c.axes, c.buttons));
        // Starts over for each player, so a map's id is its position in config.maps and the same
        // id occurs once under every player.
        int mapId = 0;
        for (const auto& m : config.maps) {
            ControllerMap map;
            map.id = mapId++;
            map.categoryId = m.categoryId;
            map.layoutId = m.layoutId;
            map.controllerType = m.controllerType;
            map.enabled = m.enabled;
            map.elements = m.elements;
            // A keyboard map keeps controller id 0, the id Keyboard gives itself. Parse() has
            // already made sure that a custom map's name finds its controller.
            if (m.controllerType == ControllerKind::Custom)
                for (const auto& c : config.customControllers)
                    if (c.name == m.customController) map.controllerId = c.sourceId;
            player->AddMap(std::move(map));
        }
        st.players.push_back(std::move(player));
    }
    // Hooked in once the players are complete. The subscriptions are kept in the state so that
    // Stop() can end them.
    st.frameHook = FrameHooks::Add(FramePhase::Input, Update);
    st.quitHook = FrameHooks::Quitting().Add([] { Stop(); });
    st.ready = true;
}

// Also runs at the head of each Start(), including the first, when there is nothing to undo. The
// flag drops first, so GetPlayer() answers null from then on, and the frame hook comes off before
// the players it would evaluate are destroyed.
void InputMapping::Stop() {
    auto& st = GetState();
    st.ready = false;
    st.frameHook.Unsubscribe();
    st.quitHook.Unsubscribe();
    st.players.clear();
    st.inputSourceUpdate.Clear();
}

bool InputMapping::IsReady() {
    return GetState().ready;
}

// Null before Start(), after Stop() and for an id the config did not declare.
Player* InputMapping::GetPlayer(int playerId) {
    auto& st = GetState();
    if (!st.ready) return nullptr;
    for (const auto& p : st.players)
        if (p->id() == playerId) return p.get();
    return nullptr;
}

// In the config's order, and empty while stopped because Stop() clears the players. The pointers
// stay owned by the state.
std::vector<Player*> InputMapping::Players() {
    std::vector<Player*> out;
    for (const auto& p : GetState().players) out.push_back(p.get());
    return out;
}

// Grouped by player, the keyboard ahead of the custom controllers: two players with one custom
// controller each give keyboard, custom, keyboard, custom.
std::vector<Controller*> InputMapping::Controllers() {
    std::vector<Controller*> out;
    for (const auto& p : GetState().players) {
        out.push_back(&p->keyboard());
        for (const auto& custom : p->customControllers()) out.push_back(custom.get());
    }
    return out;
}

// The event lives in the static state, so the reference stays good across Start() and Stop(),
// though its listeners do not survive either call.
Event<>& InputMapping::InputSourceUpdate() {
    return GetState().inputSourceUpdate;
}

}  // namespace Smeltry::Input
