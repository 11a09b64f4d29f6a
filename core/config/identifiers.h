/*
 * Turns qualified names into 32-bit identifiers at compile time and groups them in three tables:
 * animation callbacks, animation layers and animation states. Each constant hashes a string that
 * repeats its table and its own name, and each table ends with an array that lists its constants
 * for code that needs to walk them. The string decides the value, so editing it changes the
 * identifier and breaks the match with data that stored the old one. Nothing ties the string to
 * the constant's name, so both must be changed together.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The identifiers that the animation assets and the zombie animation layer share. Each is the
// 32-bit FNV-1a hash of its table and constant name ("ZombieAnimations.ATTACK"), so an authoring
// tool can derive the same value from the name alone.
namespace Grimhollow::Config::Identifiers {

// Being constexpr, it lets the tables below be compile-time constants. Bytes are taken in order
// and case counts, so "Attack" and "ATTACK" give different values. Empty text returns the starting
// value unchanged. As a worked case, "a" goes from 0x811C9DC5 to 0x811C9DA4 after the XOR and to
// 0xE40C292C after the multiplication.
constexpr std::uint32_t Hash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (char c : text) {
        // The cast keeps a char above 127 from being sign-extended where char is signed, which
        // would flip the upper 24 bits. The XOR must come before the multiplication; the other
        // order is a different hash with different identifiers.
        hash ^= static_cast<std::uint8_t>(c);
        // Unsigned arithmetic wraps modulo 2^32, and the hash relies on that wrap. A tool that
        // derives the same values in wider integers has to cut the product to 32 bits at each
        // step.
        hash *= 16777619u;
    }
    return hash;
}

namespace AnimationCallbacks {
// A new callback needs its constant here, an entry in All and a larger array size. Too many
// entries for the size won't compile, but too few do: the unfilled places become 0.
inline constexpr std::uint32_t ACTIVATE_RAGDOLL = Hash("AnimationCallbacks.ACTIVATE_RAGDOLL");
inline constexpr std::uint32_t DAMAGE_PLAYER = Hash("AnimationCallbacks.DAMAGE_PLAYER");
inline constexpr std::uint32_t BUFF_ANIMATION_CALLBACK = Hash("AnimationCallbacks.BUFF_ANIMATION_CALLBACK");
inline constexpr std::uint32_t THROW_ANIMATION_CALLBACK = Hash("AnimationCallbacks.THROW_ANIMATION_CALLBACK");
inline constexpr std::uint32_t PLAY_AUDIO = Hash("AnimationCallbacks.PLAY_AUDIO");
// The name keeps its _ANIMATION_CALLBACK ending inside the hashed string as well; shortening
// either copy alone would leave name and value out of step.
inline constexpr std::uint32_t KNOCK_DOWN_ANIMATION_CALLBACK =
    Hash("AnimationCallbacks.KNOCK_DOWN_ANIMATION_CALLBACK");
inline constexpr std::uint32_t PUSHBACK_ANIMATION_CALLBACK =
    Hash("AnimationCallbacks.PUSHBACK_ANIMATION_CALLBACK");
inline constexpr std::uint32_t ATTACK_SLOW_MOTION = Hash("AnimationCallbacks.ATTACK_SLOW_MOTION");
inline constexpr std::uint32_t SCREAMER_SCREAM = Hash("AnimationCallbacks.SCREAMER_SCREAM");
inline constexpr std::uint32_t SCREAMER_SCREAM_END = Hash("AnimationCallbacks.SCREAMER_SCREAM_END");
// ZombieAnimations has a constant of the same name. The table prefix inside the string is what
// gives the two different values.
inline constexpr std::uint32_t BOSS_TRANSFORM = Hash("AnimationCallbacks.BOSS_TRANSFORM");
// The true and false forms are two unrelated numbers, so one can't be computed from the other and
// a handler has to compare against both.
inline constexpr std::uint32_t SET_DOWN_TRUE = Hash("AnimationCallbacks.SET_DOWN_TRUE");
inline constexpr std::uint32_t SET_DOWN_FALSE = Hash("AnimationCallbacks.SET_DOWN_FALSE");
inline constexpr std::uint32_t DESTROY_PUMPKIN_HEAD = Hash("AnimationCallbacks.DESTROY_PUMPKIN_HEAD");
// Every identifier of the table, in declaration order.
inline constexpr std::array<std::uint32_t, 14> All{
    ACTIVATE_RAGDOLL,
    DAMAGE_PLAYER,
    BUFF_ANIMATION_CALLBACK,
    THROW_ANIMATION_CALLBACK,
    PLAY_AUDIO,
    KNOCK_DOWN_ANIMATION_CALLBACK,
    PUSHBACK_ANIMATION_CALLBACK,
    ATTACK_SLOW_MOTION,
    SCREAMER_SCREAM,
    SCREAMER_SCREAM_END,
    BOSS_TRANSFORM,
    SET_DOWN_TRUE,
    SET_DOWN_FALSE,
    DESTROY_PUMPKIN_HEAD,
};
}  // namespace AnimationCallbacks

namespace ZombieAnimationLayers {
// These identify layers by hash and are not layer indexes, so they can't be used to index an array
// or be compared by order.
inline constexpr std::uint32_t BASE_LAYER = Hash("ZombieAnimationLayers.BASE_LAYER");
inline constexpr std::uint32_t UPPER_BODY_ACTION_LAYER =
    Hash("ZombieAnimationLayers.UPPER_BODY_ACTION_LAYER");
inline constexpr std::uint32_t ACTION_LAYER = Hash("ZombieAnimationLayers.ACTION_LAYER");
inline constexpr std::uint32_t UPPER_BODY_ADDITIVE_LAYER =
    Hash("ZombieAnimationLayers.UPPER_BODY_ADDITIVE_LAYER");
// Every identifier of the table, in declaration order.
inline constexpr std::array<std::uint32_t, 4> All{
    BASE_LAYER,
    UPPER_BODY_ACTION_LAYER,
    ACTION_LAYER,
    UPPER_BODY_ADDITIVE_LAYER,
};
}  // namespace ZombieAnimationLayers

namespace ZombieAnimations {
// The values follow no numeric order or grouping, so a family such as the hit reactions can't be
// tested with a range check; each member has to be named.
inline constexpr std::uint32_t MOVEMENT = Hash("ZombieAnimations.MOVEMENT");
inline constexpr std::uint32_t FALL = Hash("ZombieAnimations.FALL");
inline constexpr std::uint32_t LAND = Hash("ZombieAnimations.LAND");
inline constexpr std::uint32_t HIT_REACTION_HEAD = Hash("ZombieAnimations.HIT_REACTION_HEAD");
inline constexpr std::uint32_t HIT_REACTION_TORSO = Hash("ZombieAnimations.HIT_REACTION_TORSO");
inline constexpr std::uint32_t HIT_REACTION_RIGHT_ARM = Hash("ZombieAnimations.HIT_REACTION_RIGHT_ARM");
inline constexpr std::uint32_t HIT_REACTION_LEFT_ARM = Hash("ZombieAnimations.HIT_REACTION_LEFT_ARM");
inline constexpr std::uint32_t HIT_REACTION_RIGHT_LEG = Hash("ZombieAnimations.HIT_REACTION_RIGHT_LEG");
inline constexpr std::uint32_t HIT_REACTION_LEFT_LEG = Hash("ZombieAnimations.HIT_REACTION_LEFT_LEG");
inline constexpr std::uint32_t KILL_HEADSHOT = Hash("ZombieAnimations.KILL_HEADSHOT");
inline constexpr std::uint32_t KILL_TORSO = Hash("ZombieAnimations.KILL_TORSO");
inline constexpr std::uint32_t KILL_EXPLOSION = Hash("ZombieAnimations.KILL_EXPLOSION");
// ATTACK is an identifier of its own, not a parent of ATTACK_LEFT and ATTACK_RIGHT further down.
// Comparing with it matches neither of them.
inline constexpr std::uint32_t ATTACK = Hash("ZombieAnimations.ATTACK");
inline constexpr std::uint32_t BUFF = Hash("ZombieAnimations.BUFF");
inline constexpr std::uint32_t RAGE = Hash("ZombieAnimations.RAGE");
inline constexpr std::uint32_t STUN = Hash("ZombieAnimations.STUN");
inline constexpr std::uint32_t LEFT_THROW = Hash("ZombieAnimations.LEFT_THROW");
inline constexpr std::uint32_t RIGHT_THROW = Hash("ZombieAnimations.RIGHT_THROW");
// Written as one word here but as KNOCK_DOWN in the two leg variants and in the callback table.
// The underscore is part of the hashed text, so the spellings aren't interchangeable.
inline constexpr std::uint32_t KNOCKDOWN = Hash("ZombieAnimations.KNOCKDOWN");
inline constexpr std::uint32_t PUSHBACK = Hash("ZombieAnimations.PUSHBACK");
inline constexpr std::uint32_t KNOCK_DOWN_LEFT_LEG = Hash("ZombieAnimations.KNOCK_DOWN_LEFT_LEG");
inline constexpr std::uint32_t KNOCK_DOWN_RIGHT_LEG = Hash("ZombieAnimations.KNOCK_DOWN_RIGHT_LEG");
inline constexpr std::uint32_t SCREAM_SHORT = Hash("ZombieAnimations.SCREAM_SHORT");
inline constexpr std::uint32_t SCREAM_MEDIUM = Hash("ZombieAnimations.SCREAM_MEDIUM");
inline constexpr std::uint32_t SCREAM_LONG = Hash("ZombieAnimations.SCREAM_LONG");
inline constexpr std::uint32_t DODGE_RIGHT = Hash("ZombieAnimations.DODGE_RIGHT");
inline constexpr std::uint32_t DODGE_LEFT = Hash("ZombieAnimations.DODGE_LEFT");
// The state, as opposed to the callback of the same name; passing one where the other is expected
// compiles, since both are plain 32-bit integers.
inline constexpr std::uint32_t BOSS_TRANSFORM = Hash("ZombieAnimations.BOSS_TRANSFORM");
inline constexpr std::uint32_t ATTACK_LEFT = Hash("ZombieAnimations.ATTACK_LEFT");
inline constexpr std::uint32_t ATTACK_RIGHT = Hash("ZombieAnimations.ATTACK_RIGHT");
inline constexpr std::uint32_t KILL_WEAKSPOT = Hash("ZombieAnimations.KILL_WEAKSPOT");
inline constexpr std::uint32_t DODGE_FAST_RIGHT = Hash("ZombieAnimations.DODGE_FAST_RIGHT");
inline constexpr std::uint32_t DODGE_FAST_LEFT = Hash("ZombieAnimations.DODGE_FAST_LEFT");
// Every identifier of the table, in declaration order.
inline constexpr std::array<std::uint32_t, 33> All{
    MOVEMENT,
    FALL,
    LAND,
    HIT_REACTION_HEAD,
    HIT_REACTION_TORSO,
    HIT_REACTION_RIGHT_ARM,
    HIT_REACTION_LEFT_ARM,
    HIT_REACTION_RIGHT_LEG,
    HIT_REACTION_LEFT_LEG,
    KILL_HEADSHOT,
    KILL_TORSO,
    KILL_EXPLOSION,
    ATTACK,
    BUFF,
    RAGE,
    STUN,
    LEFT_THROW,
    RIGHT_THROW,
    KNOCKDOWN,
    PUSHBACK,
    KNOCK_DOWN_LEFT_LEG,
    KNOCK_DOWN_RIGHT_LEG,
    SCREAM_SHORT,
    SCREAM_MEDIUM,
    SCREAM_LONG,
    DODGE_RIGHT,
    DODGE_LEFT,
    BOSS_TRANSFORM,
    ATTACK_LEFT,
    ATTACK_RIGHT,
    KILL_WEAKSPOT,
    DODGE_FAST_RIGHT,
    DODGE_FAST_LEFT,
};
}  // namespace ZombieAnimations

}  // namespace Grimhollow::Config::Identifiers
