#pragma once

#include <cstdint>
#include <string>

#include "core/config/external_types.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/data/asset.h"
#include "engine/object/ref.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Dialogue {

// The numbered dialogue situations and pools; their names belong to the dialogue room.
enum class DialoguePoolId : std::int32_t;

// One spoken line as authored. Only the data lives here; the dialogue players read it.
struct DialogueLine {
    std::uint32_t id = 0;
    Config::Npc npc{};
    Utils::VellumDropdowns::WiseEvent akEvent;
    std::string subtitlesLine;
    bool isRadio = false;
    float initialDelay = 0.3f;
    Smeltry::Ref<Smeltry::Asset> lipSyncAnimationClip;

    Config::Npc Npc() const { return npc; }
    const Utils::VellumDropdowns::WiseEvent& AkEvent() const { return akEvent; }
    const std::string& SubtitlesLine() const { return subtitlesLine; }
    bool IsRadio() const { return isRadio; }
    float InitialDelay() const { return initialDelay; }
    const Smeltry::Ref<Smeltry::Asset>& LipSyncAnimationClip() const { return lipSyncAnimationClip; }

    static void Describe(Smeltry::TypeBuilder<DialogueLine>& t);
};

}  // namespace Grimhollow::Dialogue
