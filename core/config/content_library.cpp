/*
 * Builds lookup tables over the loaded configuration lists and answers queries from them.
 * ContentLibrary::OnAfterDeserialize drives the work: it runs each library's Init once the fields
 * are filled, and InitMember puts the member's name in front of the path of a duplicate-key error.
 * The tables refer back to the lists by address, reference, weak pointer or position, so a list
 * that changes afterwards needs its Init run again. Two tables follow other timing: a cutscene
 * entry maps its quality levels on first request, and the sound-event names are reread when the
 * audio banks change.
 */
#include "core/config/content_library.h"

#include <algorithm>
#include <cctype>
#include "core/config/content_key_errors.h"

#include <fmt/format.h>

#include "core/save/inventory_item.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {

namespace {
using ContentKeyErrors::InitMember;
using ContentKeyErrors::ThrowDuplicate;

// Writes a list position as part of a field path, so 3 becomes "[3]". InitMember adds no dot
// before a bracket, which lets "perkConfigs" and "[3].perkType" join as "perkConfigs[3].perkType".
std::string At(std::size_t index) {
    return "[" + std::to_string(index) + "]";
}
}  // namespace

void GunLibrary::Describe(Smeltry::TypeBuilder<GunLibrary>& t) {
    t.Field("guns", &GunLibrary::guns);
}

// Finds guns only after Init has filled the map. The reference points into the guns vector, so it
// lasts only while that vector keeps its elements in place.
const GunInfo& GunLibrary::GetGunInfo(int gunId) const {
    const auto it = lookup.find(gunId);
    if (it == lookup.end()) throw Smeltry::ArgumentException("Invalid gun Id " + std::to_string(gunId));
    return *it->second;
}

// The map stores the addresses of the vector's elements, so adding or removing guns afterwards can
// leave it pointing at the wrong place until Init runs again.
void GunLibrary::Init() {
    lookup.clear();
    for (std::size_t i = 0; i < guns.size(); ++i) {
        GunInfo& gun = guns[i];
        gun.Init();
        // emplace refuses a second gun of the same id and leaves the first in place. If the guns
        // at positions 0 and 2 both have id 7, the error names guns[2].gunId, the later of the
        // two.
        if (!lookup.emplace(gun.GunId(), &gun).second) {
            ThrowDuplicate("guns" + At(i) + ".gunId", std::to_string(gun.GunId()));
        }
    }
}

void GunLibrary::CleanCachedContent() {
    for (const GunInfo& gun : guns) {
        if (GunSkinsConfig* skins = gun.Skins().Get()) skins->CleanCachedContent();
    }
}

// An unknown type and a reference that no longer resolves raise the same error, so the returned
// pointer is never null. GetItemDisplayName relies on this when it dereferences the result
// directly.
PerkConfig* PerkLibrary::GetPerkConfig(PerkType perkType) const {
    const auto it = lookup.find(perkType);
    if (it == lookup.end() || it->second.Get() == nullptr) {
        throw Smeltry::ArgumentException("Invalid perk type " +
                                         Smeltry::TypeRegistry::Instance().EnumName(perkType));
    }
    return it->second.Get();
}

// Empty references are skipped, so positions in perks can differ from those in configs: A, empty,
// B gives perks A, B. Errors use the position in configs, so a clash on B is reported at [2],
// where the designer's list has it.
void PerkLibrary::Init(const std::vector<Smeltry::Ref<PerkConfig>>& configs) {
    perks.clear();
    lookup.clear();
    for (std::size_t i = 0; i < configs.size(); ++i) {
        PerkConfig* perk = configs[i].Get();
        if (perk == nullptr) continue;
        if (!lookup.emplace(perk->PerkType(), Smeltry::Ref<PerkConfig>(perk)).second) {
            ThrowDuplicate(At(i) + ".perkType", Smeltry::TypeRegistry::Instance().EnumName(perk->PerkType()));
        }
        perks.emplace_back(perk);
    }
}

// The pointer handed out does not keep the task alive, so it may be used only while the task's
// owner still holds it. On failure it is null.
bool TasksLibrary::TryGetTask(const std::string& taskGuid,
                              Gameplay::MissionTasks::IMissionTask*& task) const {
    task = nullptr;
    const auto it = lookup.find(taskGuid);
    if (it == lookup.end()) return false;
    // The table holds tasks weakly, so an entry can outlive its task; lock then gives null and the
    // lookup counts as a miss.
    const auto held = it->second.lock();
    task = held.get();
    return task != nullptr;
}

// A guid must be unique across all missions, not just within one. Empty missions and tasks are
// skipped but still counted in the path, so a clash on the second task of the third mission reads
// [2].missionTasks[1].guid.
void TasksLibrary::Init(const std::vector<Smeltry::Ref<MissionConfig>>& missions) {
    lookup.clear();
    for (std::size_t i = 0; i < missions.size(); ++i) {
        const MissionConfig* mission = missions[i].Get();
        if (mission == nullptr) continue;
        const auto& tasks = mission->MissionTasks();
        for (std::size_t j = 0; j < tasks.size(); ++j) {
            if (!tasks[j]) continue;
            if (!lookup.emplace(tasks[j]->Guid(), tasks[j]).second) {
                ThrowDuplicate(At(i) + ".missionTasks" + At(j) + ".guid", tasks[j]->Guid());
            }
        }
    }
}

void AchievementsConfig::Describe(Smeltry::TypeBuilder<AchievementsConfig>& t) {
    t.Field("achievements", &AchievementsConfig::achievements);
}

// The table gives a position, not an address, so it survives the vector moving its storage but not
// a reordering. A miss sets the out pointer to null.
bool AchievementsConfig::TryGetAchievement(AchievementType type, const Achievement*& achievement) const {
    const auto it = lookup.find(type);
    achievement = it == lookup.end() ? nullptr : &achievements[it->second];
    return achievement != nullptr;
}

void AchievementsConfig::Init() {
    lookup.clear();
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        if (!lookup.emplace(achievements[i].AchievementType(), i).second) {
            ThrowDuplicate("achievements" + At(i) + ".achievementType",
                           Smeltry::TypeRegistry::Instance().EnumName(achievements[i].AchievementType()));
        }
    }
}

void SkinTone::Describe(Smeltry::TypeBuilder<SkinTone>& t) {
    t.Field("normalSkinToneMaterialRef", &SkinTone::normalSkinToneMaterialRef);
    t.Field("skinToneColor", &SkinTone::skinToneColor);
    t.Field("zombieSkinToneMaterialRef", &SkinTone::zombieSkinToneMaterialRef);
}

void SkinToneLibrary::Describe(Smeltry::TypeBuilder<SkinToneLibrary>& t) {
    t.Field("skinTones", &SkinToneLibrary::skinTones);
}

// The index accessors come through here, so the range rule sits in one place. With three tones, 0
// to 2 pass while -1 and 3 throw; an empty list refuses every index. The check also keeps a
// negative value from wrapping in the unsigned cast below.
const SkinTone& SkinToneLibrary::At(int index) const {
    if (index < 0 || index >= SkinToneCount()) {
        throw Smeltry::IndexOutOfRangeException("No skin tone exists for index " + std::to_string(index));
    }
    return skinTones[static_cast<std::size_t>(index)];
}
SkinTone& SkinToneLibrary::At(int index) {
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting const away again is allowed because the object is not const here.
    return const_cast<SkinTone&>(std::as_const(*this).At(index));
}

Smeltry::Color SkinToneLibrary::GetSkinToneColorFromIndex(int index) const {
    return At(index).skinToneColor;
}
Smeltry::MaterialAsset* SkinToneLibrary::GetNormalSkinToneMaterialFromIndex(int index) {
    return At(index).normalSkinToneMaterialRef.Material();
}
Smeltry::MaterialAsset* SkinToneLibrary::GetZombieSkinToneMaterialFromIndex(int index) {
    return At(index).zombieSkinToneMaterialRef.Material();
}
void SkinToneLibrary::CleanCachedContent() {
    for (SkinTone& tone : skinTones) {
        tone.normalSkinToneMaterialRef.Unload();
        tone.zombieSkinToneMaterialRef.Unload();
    }
}

void CutsceneConfig::Describe(Smeltry::TypeBuilder<CutsceneConfig>& t) {
    t.Field("qualitySetting", &CutsceneConfig::qualitySetting);
    t.Field("sceneConfig", &CutsceneConfig::sceneConfig);
}

void CutsceneEntry::Describe(Smeltry::TypeBuilder<CutsceneEntry>& t) {
    t.Field("cutsceneConfigs", &CutsceneEntry::cutsceneConfigs);
}

Tarsk::SceneMagic::SceneConfig* CutsceneEntry::GetConfig() {
    using Utils::QualityConfig;
    if (!built) {
        // Built aside and kept only when whole, so a conflict fails every call, not just the first.
        std::map<QualityConfig::Levels, Smeltry::Ref<Tarsk::SceneMagic::SceneConfig>> map;
        for (const CutsceneConfig& config : cutsceneConfigs) {
            for (QualityConfig::Levels level : Utils::QualityUtils::GetQualityLevels()) {
                // The setting is a bit mask, so one configuration can serve several levels. If the
                // levels were 1, 2 and 4, a setting of 5 would serve 1 and 4, and a second
                // configuration with 4 would then conflict.
                if ((static_cast<std::int32_t>(config.qualitySetting) & static_cast<std::int32_t>(level)) ==
                    0)
                    continue;
                // Tested by hand because emplace would quietly keep the first scene and hide the
                // conflict.
                if (map.contains(level)) {
                    throw Smeltry::InvalidOperationException(
                        "Scene Quality Conflict: " + Smeltry::TypeRegistry::Instance().EnumName(level) +
                        " is assigned to multiple phases.");
                }
                map.emplace(level, config.sceneConfig);
            }
        }
        byLevel = std::move(map);
        // Set only after the whole map is in place. From here on, changes to cutsceneConfigs are
        // not picked up.
        built = true;
    }
    // Read on every call, so a change of quality level selects another scene without rebuilding
    // the map.
    const QualityConfig::Levels active = Utils::QualityUtils::GetActiveQualityLevel();
    const auto it = byLevel.find(active);
    if (it == byLevel.end()) {
        throw Smeltry::KeyNotFoundException("The given key '" +
                                            Smeltry::TypeRegistry::Instance().EnumName(active) +
                                            "' was not present in the dictionary.");
    }
    // A level may be filed with an unset scene reference, so the result can be null even when the
    // level is found.
    return it->second.Get();
}

void CutsceneLibrary::Describe(Smeltry::TypeBuilder<CutsceneLibrary>& t) {
    t.Field("characterIntroduction", &CutsceneLibrary::characterIntroduction);
    t.Field("invitationalIntroduction", &CutsceneLibrary::invitationalIntroduction);
    t.Field("gh100Complete", &CutsceneLibrary::gh100Complete);
}

Tarsk::SceneMagic::SceneConfig* CutsceneLibrary::GetCutsceneSceneConfig(CutsceneId cutsceneId) {
    switch (cutsceneId) {
        case CutsceneId::CharacterIntroduction:
            return characterIntroduction.GetConfig();
        case CutsceneId::InvitationIntroduction:
            return invitationalIntroduction.GetConfig();
        case CutsceneId::Gh100Complete:
            return gh100Complete.GetConfig();
    }
    // Reached by a value outside the enum, such as 0 cast to CutsceneId.
    throw Smeltry::ArgumentOutOfRangeException("cutsceneId");
}

void DialogueLibrary::Describe(Smeltry::TypeBuilder<DialogueLibrary>& t) {
    t.Field("dialogueLinesConfigs", &DialogueLibrary::dialogueLinesConfigs);
}

// Unlike the other tables, a repeated id is only logged and loading goes on. Lists are read in
// order, so if two configurations hold id 40, the line from the earlier one is used.
void DialogueLibrary::Init() {
    lookup.clear();
    for (std::size_t k = 0; k < dialogueLinesConfigs.size(); ++k) {
        const auto& ref = dialogueLinesConfigs[k];
        const DialogueLinesConfig* config = ref.Get();
        if (config == nullptr) continue;
        const auto& lines = config->DialogueLines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lookup.emplace(lines[i].id, Where{ref, i}).second) continue;
            Smeltry::Debug::LogWarning(
                fmt::format("Duplicate DialogueLine ID detected: {0} from DialogueLinesconfig : {1}",
                            lines[i].id, config->Name()),
                config);
        }
    }
    // The result is dropped; the call fills the event-name cache now instead of at the first
    // subtitle lookup.
    SonorelIDs();
}

// Resolves the stored reference and position afresh on each call. A configuration that is gone, or
// a list now too short for the position, counts as not found.
const Dialogue::DialogueLine* DialogueLibrary::FindLine(std::uint32_t id) const {
    const auto it = lookup.find(id);
    if (it == lookup.end()) return nullptr;
    const DialogueLinesConfig* config = it->second.config.Get();
    if (config == nullptr || it->second.index >= config->DialogueLines().size()) return nullptr;
    return &config->DialogueLines()[it->second.index];
}

const Dialogue::DialogueLine& DialogueLibrary::GetDialogueFromId(std::uint32_t id) const {
    const Dialogue::DialogueLine* line = FindLine(id);
    if (line == nullptr) {
        throw Smeltry::KeyNotFoundException("The given key '" + std::to_string(id) +
                                            "' was not present in the dictionary.");
    }
    return *line;
}

const std::map<std::uint32_t, std::string>& DialogueLibrary::SonorelIDs() const {
    const std::uint64_t version = Smeltry::AudioEngine::BanksVersion();
    // The empty test makes the first call read the names even if the engine's version equals the
    // initial 0. It also means an empty result is read again on every call. A refresh clears the
    // map, so iterators and strings taken from it earlier do not survive a bank change.
    if (version != sonorelBanksVersion || sonorelIDs.empty()) {
        sonorelIDs.clear();
        for (auto& [id, name] : Smeltry::AudioEngine::EventNames()) sonorelIDs.emplace(id, std::move(name));
        sonorelBanksVersion = version;
    }
    return sonorelIDs;
}

namespace {
// The search resumes after the inserted text, so a replacement is never scanned again:
// "play_play_play" becomes "play_play", not "play". The pattern must not be empty, since it would
// match everywhere and the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}
}  // namespace

std::string DialogueLibrary::GetSonorelIDNameByID(std::uint32_t eventId) const {
    std::string key;
    GetSonorelIDNameByID(eventId, key);
    return key;
}

// "Play_Play_DIA_Cut_Boss_GH100_01" is lowered, then becomes "play_dia_cut_boss_gh100_01",
// "play_dia_cut_boss_GH100_01" and finally "dia_cut_boss_GH100_01". The order matters: lowering
// last would undo "GH100", and the boss prefix may appear only once the doubled "play" is gone. An
// unknown event throws before key is touched.
void DialogueLibrary::GetSonorelIDNameByID(std::uint32_t eventId, std::string& key) const {
    const auto& names = SonorelIDs();
    const auto it = names.find(eventId);
    if (it == names.end()) {
        throw Smeltry::KeyNotFoundException("The given key '" + std::to_string(eventId) +
                                            "' was not present in the dictionary.");
    }
    key.assign(it->second);
    // The lambda takes an unsigned char because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    ReplaceAll(key, "play_play", "play");
    ReplaceAll(key, "gh100", "GH100");
    ReplaceAll(key, "play_dia_cut_boss_", "dia_cut_boss_");
}

// An entry whose line no longer resolves stays in the result with a null pointer, so callers must
// check each one.
std::map<std::uint32_t, const Dialogue::DialogueLine*> DialogueLibrary::GetAllDialogueLines() const {
    std::map<std::uint32_t, const Dialogue::DialogueLine*> all;
    for (const auto& [id, where] : lookup) all.emplace(id, FindLine(id));
    return all;
}

// perkLibrary and tasksLibrary are not bound here because they are derived: OnAfterDeserialize
// builds them from perkConfigs and missionConfigs.
void ContentLibrary::Describe(Smeltry::TypeBuilder<ContentLibrary>& t) {
    t.Field("skinToneLibrary", &ContentLibrary::skinToneLibrary);
    t.Field("iconLibrary", &ContentLibrary::iconLibrary);
    t.Field("gunLibrary", &ContentLibrary::gunLibrary);
    t.Field("unlocksConfigs", &ContentLibrary::unlocksConfigs);
    t.Field("perkConfigs", &ContentLibrary::perkConfigs);
    t.Field("newGameConfig", &ContentLibrary::newGameConfig);
    t.Field("coolShotConfig", &ContentLibrary::coolShotConfig);
    t.Field("currencyLootNode", &ContentLibrary::currencyLootNode);
    t.Field("achievementsConfig", &ContentLibrary::achievementsConfig);
    t.Field("gunRangeConfigs", &ContentLibrary::gunRangeConfigs);
    t.Field("bulletImpactDataLibrary", &ContentLibrary::bulletImpactDataLibrary);
    t.Field("hubSceneConfig", &ContentLibrary::hubSceneConfig);
    t.Field("landingPageSceneConfig", &ContentLibrary::landingPageSceneConfig);
    t.Field("levelSummarySceneConfig", &ContentLibrary::levelSummarySceneConfig);
    t.Field("cutsceneLibrary", &ContentLibrary::cutsceneLibrary);
    t.Field("missionConfigs", &ContentLibrary::missionConfigs);
    t.Field("hubDialoguePools", &ContentLibrary::hubDialoguePools);
    t.Field("globalGameplayDialogues", &ContentLibrary::globalGameplayDialogues);
    t.Field("gameplayDialogueConfig", &ContentLibrary::gameplayDialogueConfig);
    t.Field("dialogueLibrary", &ContentLibrary::dialogueLibrary);
    t.Field("arcadeTutorialMissionConfig", &ContentLibrary::arcadeTutorialMissionConfig);
    t.Field("arcadeInitialMissionConfig", &ContentLibrary::arcadeInitialMissionConfig);
    t.Field("arcadeLandingPageSceneConfig", &ContentLibrary::arcadeLandingPageSceneConfig);
    t.Field("arcadeLevelSummarySceneConfig", &ContentLibrary::arcadeLevelSummarySceneConfig);
    t.Field("arcadeShopStageConfigs", &ContentLibrary::arcadeShopStageConfigs);
    t.Field("arcadeModeStartingTP", &ContentLibrary::arcadeModeStartingTP);
    t.Field("arcadeModeStartingTime", &ContentLibrary::arcadeModeStartingTime).Positive();
    t.Field("arcadeModeStartingMedPacks", &ContentLibrary::arcadeModeStartingMedPacks);
}

// Needs the fields already filled, and stops at the first exception. A repeated perk type
// therefore leaves the icon, task, bullet impact and dialogue steps unrun, while guns and
// achievements are already done. The achievement and impact records are references that may be
// unset, in which case their step is skipped.
void ContentLibrary::OnAfterDeserialize() {
    // A key given twice fails the library's load, naming the key's field from here down.
    InitMember("gunLibrary", [this] { gunLibrary.Init(); });
    if (auto* achievements = achievementsConfig.Get()) {
        InitMember("achievementsConfig", [achievements] { achievements->Init(); });
    }
    InitMember("perkConfigs", [this] { perkLibrary.Init(perkConfigs); });
    iconLibrary.Init();
    InitMember("missionConfigs", [this] { tasksLibrary.Init(missionConfigs); });
    if (auto* impacts = bulletImpactDataLibrary.Get()) {
        InitMember("bulletImpactDataLibrary", [impacts] { impacts->Init(); });
    }
    InitMember("dialogueLibrary", [this] { dialogueLibrary.Init(); });
}

bool ContentLibrary::GetSprite(const Save::InventoryItem* item, SpriteReference& sprite) const {
    // Cleared first so that an item that is not a perk does not leave the caller's earlier sprite
    // in place. A null item also ends as false, since dynamic_cast of null gives null.
    sprite = SpriteReference{};
    const auto* perk = dynamic_cast<const Save::PerkInventoryItem*>(item);
    return perk != nullptr && iconLibrary.TryGetPerkIcon(perk->PerkType(), sprite);
}

// A null item fails both casts and gives an empty name. A gun or perk item whose id or type is not
// in the library throws instead.
std::string ContentLibrary::GetItemDisplayName(const Save::InventoryItem* item) const {
    if (const auto* gun = dynamic_cast<const Save::GunInventoryItem*>(item)) {
        return gunLibrary.GetGunInfo(gun->GunId()).DisplayName();
    }
    if (const auto* perk = dynamic_cast<const Save::PerkInventoryItem*>(item)) {
        return perkLibrary.GetPerkConfig(perk->PerkType())->DisplayName();
    }
    return "";
}

// The skin tones are a referenced record that may be unset, hence the check; the gun library is
// held by value and is always there.
void ContentLibrary::CleanCachedContent() {
    if (auto* tones = skinToneLibrary.Get()) tones->CleanCachedContent();
    gunLibrary.CleanCachedContent();
}

}  // namespace Grimhollow::Config
