/*
 * Keeps the layer names as string constants, so that code can refer to a layer without repeating
 * its literal.
 */
#pragma once

namespace Grimhollow::Config {

// Physics layer names.
struct Layers {
    static constexpr const char* DEFAULT = "Default";
    static constexpr const char* TRANSPARENT_F_X = "TransparentFX";
    // This value contains a space, unlike "IgnoreNavMesh" below; the text, not the constant's
    // spelling, is what a lookup by name compares.
    static constexpr const char* IGNORE_RAYCAST = "Ignore Raycast";
    static constexpr const char* WATER = "Water";
    static constexpr const char* U_I = "UI";
    static constexpr const char* PLAYER = "Player";
    static constexpr const char* ENEMY = "Enemy";
    static constexpr const char* ABSTRACT_SPACE = "AbstractSpace";
    static constexpr const char* HITBOX = "Hitbox";
    static constexpr const char* FLOOR = "Floor";
    static constexpr const char* WALL = "Wall";
    static constexpr const char* IGNORE_NAV_MESH = "IgnoreNavMesh";
    static constexpr const char* PLAYER_ZOMBIE_COLLISION = "PlayerZombieCollision";
    static constexpr const char* ZOMBIE = "Zombie";
};

}  // namespace Grimhollow::Config
