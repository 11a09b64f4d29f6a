/*
 * Gives the object tag strings constant names, so that code need not repeat the literals.
 */
#pragma once

namespace Grimhollow::Config {

// Object tags.
struct Tags {
    // These are C strings, so == between two of them compares addresses, not text.
    static constexpr const char* UNTAGGED = "Untagged";
    static constexpr const char* RESPAWN = "Respawn";
    static constexpr const char* FINISH = "Finish";
    static constexpr const char* EDITOR_ONLY = "EditorOnly";
    static constexpr const char* MAIN_CAMERA = "MainCamera";
    static constexpr const char* PLAYER = "Player";
    static constexpr const char* GAME_CONTROLLER = "GameController";
    static constexpr const char* FX_TEMPORAIRE = "FxTemporaire";
};

}  // namespace Grimhollow::Config
