/*
 * Checks that the sounds named by code and by content exist in the shipped sound banks. The
 * fixture loads the banks, and each test then looks names up directly or makes an audio call and
 * collects the "unknown" warnings it causes. Two tests cover names and ids compiled into the game;
 * the last walks the content files, gathers their sound references through CollectSounds and
 * resolves them the same way. A failure therefore points to a mismatch between banks, code and
 * content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/enemies/special/scream_action.h"
#include "combat/enemies/special/zombie_projectile.h"
#include "combat/enemies/special/zombie_pumpkin_head.h"
#include "combat/enemies/special/zombie_weak_spot.h"
#include "combat/enemies/zombie_audio.h"
#include "combat/enemies/zombie_visual.h"
#include "combat/weapons/weapon_sounds.h"
#include "core/config/wise_ids.h"
#include "engine/audio/audio_engine.h"
#include "engine/data/content_paths.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"

namespace Grimhollow::Audio {
namespace {

namespace fs = std::filesystem;
using Smeltry::AudioEngine;

// Every bank under content/Audio, loaded together as the game's scenes load them over a run: a name
// the game posts must be declared by one of them, or the sound it stands for is dropped unheard.
class SoundBanksContentTest : public Smeltry::Testing::EngineFixture {
  protected:
    // Loads whatever banks the folder holds, so a new bank is covered without a change here.
    void SetUp() override {
        EngineFixture::SetUp();
        for (const auto& entry : fs::directory_iterator(Smeltry::ContentPaths::Root() / "Audio")) {
            if (entry.path().extension() != ".json") continue;
            const std::string bank = "Audio/" + entry.path().filename().string();
            ASSERT_TRUE(AudioEngine::LoadBank(bank)) << bank;
            banks.push_back(bank);
        }
        // With no banks loaded, every lookup would fail and hide the real cause, so setup stops
        // here.
        ASSERT_FALSE(banks.empty());
    }

    static std::string Lower(std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    }
    static std::string NameOf(std::uint32_t eventId) {
        // A linear search from id to name. An id that no bank declares gives an empty string,
        // which callers treat as not found.
        for (const auto& [id, name] : AudioEngine::EventNames()) {
            if (id == eventId) return name;
        }
        return {};
    }
    // The warnings of the sound engine that `call` caused: each names what no bank declares.
    template <class F>
    std::vector<std::string> Unknowns(F&& call) {
        // Drops earlier entries, so what remains comes from this call alone. Anything a test still
        // needs from the log has to be read before.
        log.Clear();
        call();
        std::vector<std::string> unknown;
        for (const std::string& warning : log.Warnings()) {
            // Depends on the engine's wording: a warning without "unknown" in it is not counted.
            if (warning.find("unknown") != std::string::npos) unknown.push_back(warning);
        }
        return unknown;
    }

    std::vector<std::string> banks;
};

TEST_F(SoundBanksContentTest, EveryEventTheGamePostsByNameIsDeclared) {
    using namespace Gameplay::Enemies;
    // Names the code holds as constants are taken from there, so a renamed constant is checked
    // under its new text. The literals have to be kept in step by hand.
    const std::vector<std::string> names = {
        // The options' reset, the pause menu, the summary screen, the music and scene changes.
        "RESET_SAVE_DATA",
        "DIA_GLOB_PAUSE",
        "DIA_GLOB_STOP",
        "DIA_GLOB_RESUME",
        "PLAY_SFX_UI_SCORE_COMPLETE_WHOOSH",
        "PLAY_SFX_UI_SCORE_COMPLETE_TIME_APPEAR",
        "PLAY_SFX_UI_SCORE_TIME_APPEAR",
        "PLAY_SFX_UI_SCORE_COMPLETE_TIME_DEDUCT",
        "MUSIC_PLAY",
        "STOP_ALL_SOUNDS",
        // The zombies' own sounds.
        "PLAY_SFX_UI_BUFFER_BUFF_2D",
        ZombieAudio::STOP_ZOMBIE_EMOTE_LOOP,
        ZombieVisual::SET_ZOMBIE_BIG_HEAD_ON,
        ZombieProjectile::BULLET_IMPACT_SOUND,
        ZombieWeakSpot::EXPLODE_SOUND,
        ZombiePumpkinHead::PUMPKIN_ON_SOUND,
        ZombiePumpkinHead::PUMPKIN_OFF_SOUND,
        ZombiePumpkinHead::BURST_SOUND,
        ScreamAction::CompletionSoundOf(ScreamType::Short),
        ScreamAction::CompletionSoundOf(ScreamType::Medium),
        ScreamAction::CompletionSoundOf(ScreamType::Long),
    };
    for (const std::string& name : names) {
        // EXPECT rather than ASSERT, so one run reports every missing name.
        EXPECT_TRUE(AudioEngine::EventId(name).has_value()) << "no bank declares the event " << name;
    }
}

TEST_F(SoundBanksContentTest, EveryStateAndParameterTheGameSetsByNameIsDeclared) {
    // Group and state are checked as a pair, since a state belongs to its group. Two groups may
    // each have a state of the same name.
    const std::pair<const char*, const char*> states[] = {
        {"GamePause", "ON"},
        {"GamePause", "OFF"},
        {"ScoreScreen", "SCORE_SCREEN_ENTER"},
        {"ScoreScreen", "SCORE_SCREEN_EXIT"},
        {"MusicGlobal", "IN_GAME"},
        {"MusicLevel", "CREDITS"},
        {"MusicLevel", "NONE"},
    };
    for (const auto& [group, state] : states) {
        // Comparing with an empty list instead of testing for emptiness makes a failure print the
        // warnings themselves.
        EXPECT_EQ(Unknowns([&] { AudioEngine::SetState(group, state); }), std::vector<std::string>{})
            << group << "/" << state;
    }
    // The value is of no interest here; the call is made to have the parameter's name looked up.
    EXPECT_EQ(Unknowns([] { AudioEngine::SetRTPCValue("VOLUME_MUSIC", 0.0f); }), std::vector<std::string>{});
}

// The id tables carry each sound's name beside its id: both must be what the banks declare.
#define GRIMHOLLOW_NAMED_ID(scope, name) std::pair<const char*, std::uint32_t>(#name, scope::name)

TEST_F(SoundBanksContentTest, TheIdTablesNameWhatTheBanksDeclare) {
    namespace Weapon = Gameplay::Weapons::WeaponSounds;
    namespace Events = WiseIds::EVENTS;
    // The macro makes the text from the constant's own name: CSS_RESET becomes the pair
    // "CSS_RESET" and Events::CSS_RESET. Text and id thus come from one token and can't be
    // mismatched in this table.
    const std::pair<const char*, std::uint32_t> events[] = {
        GRIMHOLLOW_NAMED_ID(Weapon, PLAY_WEAPON_SHOOT),
        GRIMHOLLOW_NAMED_ID(Weapon, PLAY_WEAPON_SHOOT_NO_AMMO),
        GRIMHOLLOW_NAMED_ID(Weapon, PLAY_WEAPON_EJECT_MAG),
        GRIMHOLLOW_NAMED_ID(Weapon, PLAY_WEAPON_INSERT_MAG),
        GRIMHOLLOW_NAMED_ID(Weapon, PLAY_IMPACT_BULLET),
        GRIMHOLLOW_NAMED_ID(Weapon, PLAY_WEAPON_RELOAD_FULL),
        GRIMHOLLOW_NAMED_ID(Weapon, PLAY_SFX_UI_PLR_WPN_GRAB),
        GRIMHOLLOW_NAMED_ID(Weapon, PLAY_SFX_UI_PLR_WPN_RELEASE),
        GRIMHOLLOW_NAMED_ID(Weapon, PLAY_SFX_UI_PLR_HAND_STABLE_GRAB),
        GRIMHOLLOW_NAMED_ID(Weapon, PLAY_SFX_UI_PLR_HAND_STABLE_RELEASE),
        GRIMHOLLOW_NAMED_ID(Events, PLAY_SFX_UI_HIGHLIGHT),
        GRIMHOLLOW_NAMED_ID(Events, PLAY_SFX_UI_REJECT),
        GRIMHOLLOW_NAMED_ID(Events, PLAY_SFX_UI_UPGRADE_COMPLETED),
        GRIMHOLLOW_NAMED_ID(Events, PLAY_SFX_UI_UPGRADE_LOOP),
        GRIMHOLLOW_NAMED_ID(Events, STOP_SFX_UI_UPGRADE_LOOP),
        GRIMHOLLOW_NAMED_ID(Events, PLAY_SFX_UI_ARCADE_TIME_WARNING_5S),
        GRIMHOLLOW_NAMED_ID(Events, SET_ARCADE_TIME_OUT),
        GRIMHOLLOW_NAMED_ID(Events, PLAY_SFX_UI_ARCADE_TIME_OUT),
        GRIMHOLLOW_NAMED_ID(Events, PLAY_IMPACT_PLAYER),
        GRIMHOLLOW_NAMED_ID(Events, PLAY_PLAYER_DEATH),
        GRIMHOLLOW_NAMED_ID(Events, PLAY_IMPACT_PLAYER_DEFLECT),
        GRIMHOLLOW_NAMED_ID(Events, CSS_RESET),
        GRIMHOLLOW_NAMED_ID(Events, CSS_ENTRY),
        GRIMHOLLOW_NAMED_ID(Events, CSS_ENTRY_ZOMBIE_INTRO),
        GRIMHOLLOW_NAMED_ID(Events, CSS_COMBO),
        GRIMHOLLOW_NAMED_ID(Events, CSS_EXIT_BEGIN),
        GRIMHOLLOW_NAMED_ID(Events, CSS_EXIT_FINISH),
        GRIMHOLLOW_NAMED_ID(Events, CSS_BREAK),
        GRIMHOLLOW_NAMED_ID(Events, PLAY_DIA_RADIO_ON),
        GRIMHOLLOW_NAMED_ID(Events, PLAY_DIA_RADIO_OFF),
        GRIMHOLLOW_NAMED_ID(Events, PLAY_SFX_MISSION_COMPLETE),
        GRIMHOLLOW_NAMED_ID(Events, PLAY_SFX_UI_END_LEVEL_SWIPE),
        GRIMHOLLOW_NAMED_ID(Events, PLAY_UI_DUNDERKINPENALTY),
        GRIMHOLLOW_NAMED_ID(Events, PLAY_SFX_UI_CONFIRM),
    };
    for (const auto& [name, id] : events) {
        // Looks up by id and compares names, so an id that belongs to a different event fails as
        // well as an undeclared one. Case is ignored, as the constants are upper case and a bank
        // may spell names otherwise.
        EXPECT_EQ(Lower(NameOf(id)), Lower(name)) << "the event " << name << " (id " << id << ")";
    }

    namespace Parameters = WiseIds::GAME_PARAMETERS;
    // Parameters are checked by id alone: setting each one must cause no warning, but its name is
    // not compared.
    const std::uint32_t parameters[] = {Weapon::AMMO_COUNT,        Parameters::UPGRADE_BAR,
                                        Parameters::VOLUME_MASTER, Parameters::VOLUME_MUSIC,
                                        Parameters::VOLUME_SFX,    Parameters::VOLUME_VO};
    for (const std::uint32_t id : parameters) {
        EXPECT_EQ(Unknowns([id] { AudioEngine::SetRTPCValue(id, 0.0f); }), std::vector<std::string>{});
    }
    namespace Mix = WiseIds::STATES::MASTERMIX;
    for (const std::uint32_t state : {Mix::STATE::SPEAKER, Mix::STATE::HEADPHONES}) {
        EXPECT_EQ(Unknowns([state] { AudioEngine::SetState(Mix::GROUP, state); }),
                  std::vector<std::string>{});
    }
    namespace Trigger = WiseIds::SWITCHES::CSSTRIGGER;
    // Switches are set per object, unlike states, so the calls below need one to act on.
    const Smeltry::Trellin* emitter = Smeltry::Trellin::Create("Emitter");
    for (const std::uint32_t value :
         {Trigger::SWITCH::WEAPON, Trigger::SWITCH::HEADSHOT, Trigger::SWITCH::WEAKSPOT,
          Trigger::SWITCH::EXPLOSION, Trigger::SWITCH::THROWABLE_SHOOT, Trigger::SWITCH::ZOMBIE,
          Trigger::SWITCH::THROWABLE, Trigger::SWITCH::INTRO}) {
        EXPECT_EQ(Unknowns([&] { AudioEngine::SetSwitch(Trigger::GROUP, value, emitter); }),
                  std::vector<std::string>{});
    }
}

#undef GRIMHOLLOW_NAMED_ID

// What content names as a sound: clip events that post or switch by name, and event fields (their
// key ends in "Event") holding an event's id.
void CollectSounds(const nlohmann::json& node, const std::string& file,
                   std::vector<std::pair<std::string, std::string>>& named,
                   std::vector<std::pair<std::string, std::uint32_t>>& ids) {
    // Array items keep the file name they came from, so a reference found deep down can still be
    // reported by file.
    if (node.is_array()) {
        for (const auto& item : node) CollectSounds(item, file, named, ids);
        return;
    }
    // Strings, numbers and other plain values end the recursion.
    if (!node.is_object()) return;
    const auto function = node.find("functionName");
    const auto parameter = node.find("stringParameter");
    // Both fields have to be present and be strings before get<std::string> is called, which would
    // throw on another type.
    if (function != node.end() && parameter != node.end() && function->is_string() &&
        parameter->is_string()) {
        // The function name is kept at the end of the location text, where the test later reads it
        // to tell posts from switches.
        if (*function == "PostEvent" || *function == "SetSwitch")
            named.emplace_back(file + ": " + function->get<std::string>(), parameter->get<std::string>());
    }
    for (const auto& [key, value] : node.items()) {
        // The length test comes first because size() - 5 would wrap around for a shorter key. For
        // "akEvent", 7 characters, the comparison starts at index 2 and matches "Event".
        const bool eventField = key.size() >= 5 && key.compare(key.size() - 5, 5, "Event") == 0;
        // A key with the right ending may hold something else, so the shape is checked too: an
        // object whose "value" is an unsigned number.
        if (eventField && value.is_object() && value.contains("value") &&
            value["value"].is_number_unsigned()) {
            const auto id = value["value"].get<std::uint32_t>();
            // Zero is passed over as no event chosen.
            if (id != 0) ids.emplace_back(file + ": " + key, id);
        }
        // Goes into each member, matched or not, so references nested at any depth are found.
        CollectSounds(value, file, named, ids);
    }
}

TEST_F(SoundBanksContentTest, EverySoundContentNamesIsDeclared) {
    const fs::path root = Smeltry::ContentPaths::Root();
    std::vector<std::pair<std::string, std::string>> named;
    std::vector<std::pair<std::string, std::uint32_t>> ids;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // generic_string uses forward slashes on every platform, which the "Audio/" test below
        // relies on.
        const std::string file = fs::relative(entry.path(), root).generic_string();
        const std::string extension = entry.path().extension().string();
        // The banks are the declarations being checked against, so their folder is not searched
        // for references.
        if (!entry.is_regular_file() || file.rfind("Audio/", 0) == 0) continue;
        if (extension != ".json" && extension != ".smeltry") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The false argument turns parse exceptions off; bad JSON comes back as a discarded value,
        // and the next line then names the file.
        const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << file;
        CollectSounds(document, file, named, ids);
    }
    // Keeps the test from passing with nothing checked, should the walk or the key names stop
    // matching.
    ASSERT_FALSE(named.empty()) << "the zombies' clips post their footsteps by name";
    const Smeltry::Trellin* emitter = Smeltry::Trellin::Create("Emitter");
    for (const auto& [where, name] : named) {
        // The location reads "file: PostEvent" or "file: SetSwitch", so its ending tells how the
        // name is to be resolved.
        if (where.ends_with("PostEvent")) {
            EXPECT_TRUE(AudioEngine::EventId(name).has_value()) << where << " " << name;
            continue;
        }
        const std::size_t slash = name.find('/');
        // Without a slash there is no group to split off, and the substr arithmetic below would be
        // meaningless.
        ASSERT_NE(slash, std::string::npos) << where << " " << name;
        const std::size_t end = name.find('/', slash + 1);
        const std::string group = name.substr(0, slash);
        // Takes the part between the first and second slash. For "Room/Stone/x", slash is 4 and
        // end is 10, so 10 - 4 - 1 = 5 characters from index 5 give "Stone". With no second slash
        // the rest of the string is the value.
        const std::string value = name.substr(slash + 1, end == std::string::npos ? end : end - slash - 1);
        EXPECT_EQ(Unknowns([&] { AudioEngine::SetSwitch(group, value, emitter); }),
                  std::vector<std::string>{})
            << where << " " << name;
    }
    for (const auto& [where, id] : ids) {
        // The id came from content without a name, so the message gives the file and field where
        // it was found.
        EXPECT_FALSE(NameOf(id).empty()) << where << " names the event id " << id;
    }
}

}  // namespace
}  // namespace Grimhollow::Audio
