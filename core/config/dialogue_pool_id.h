/*
 * Gives each dialogue situation a fixed number and pairs the enum with a macro that repeats the
 * same names. DialoguePool and the chatter config's EventConfig hold the enum, while the macro
 * applies X to each name so that a caller can generate one registration per entry. Nothing ties
 * the two lists together at compile time, so a new situation needs a line in both. Because
 * configuration stores the numbers, an existing one must not move, and a new situation takes an
 * unused number. No entry is 0, which is the value an id has before it is loaded.
 */
#pragma once

#include <cstdint>

namespace Grimhollow::Dialogue {

// The numbered dialogue situations; configuration stores the numbers. The third hub character's
// name is spelt "Tornwyck" from 114 on, and 244 starts in lower case: stored data uses these names.
enum class DialoguePoolId : std::int32_t {
    // The first twelve ids go by character and then by kind, three kinds to a character: 100 + 3 *
    // character + kind, both counted from 0. The third character's Ambient is 100 + 3 * 2 + 2 =
    // 108.
    BrackenfordLevelUp = 100,
    BrackenfordRandom = 101,
    BrackenfordAmbient = 102,
    VeskaraLevelUp = 103,
    VeskaraRandom = 104,
    VeskaraAmbient = 105,
    TornwickLevelUp = 106,
    TornwickRandom = 107,
    TornwickAmbient = 108,
    QuillmereLevelUp = 109,
    QuillmereRandom = 110,
    QuillmereAmbient = 111,
    // From here the grouping turns round: one kind at a time with the four characters inside it,
    // so the number is 112 + 4 * kind + character. TornwyckNoPb, third kind and third character,
    // is 112 + 4 * 2 + 2 = 122.
    BrackenfordLeaderboard = 112,
    VeskaraLeaderboard = 113,
    TornwyckLeaderboard = 114,
    QuillmereLeaderboard = 115,
    BrackenfordNewPb = 116,
    VeskaraNewPb = 117,
    TornwyckNewPb = 118,
    QuillmereNewPb = 119,
    BrackenfordNoPb = 120,
    VeskaraNoPb = 121,
    TornwyckNoPb = 122,
    QuillmereNoPb = 123,
    BrackenfordInvitationalEntry = 124,
    VeskaraInvitationalEntry = 125,
    TornwyckInvitationalEntry = 126,
    QuillmereInvitationalEntry = 127,
    BrackenfordLevelEntry = 128,
    VeskaraLevelEntry = 129,
    TornwyckLevelEntry = 130,
    QuillmereLevelEntry = 131,
    // 132 to 199 are unassigned, so the character ids can grow without renumbering what follows.
    PlayerKilled = 200,
    // The single-colour checkpoints run Green, Red, Amber, while the pairs below run Green, Amber,
    // Red. A colour index made for one group picks the wrong id in the other.
    CheckPointGreen = 201,
    CheckPointRed = 202,
    CheckPointAmber = 203,
    // Nine pairs with the second colour changing fastest: 204 + 3 * first + second, for Green 0,
    // Amber 1 and Red 2. AmberRed is 204 + 3 * 1 + 2 = 209.
    CheckPoint2GreenGreen = 204,
    CheckPoint2GreenAmber = 205,
    CheckPoint2GreenRed = 206,
    CheckPoint2AmberGreen = 207,
    CheckPoint2AmberAmber = 208,
    CheckPoint2AmberRed = 209,
    CheckPoint2RedGreen = 210,
    CheckPoint2RedAmber = 211,
    CheckPoint2RedRed = 212,
    // The same layout nine higher, so CheckPoint3AmberRed is 209 + 9 = 218.
    CheckPoint3GreenGreen = 213,
    CheckPoint3GreenAmber = 214,
    CheckPoint3GreenRed = 215,
    CheckPoint3AmberGreen = 216,
    CheckPoint3AmberAmber = 217,
    CheckPoint3AmberRed = 218,
    CheckPoint3RedGreen = 219,
    CheckPoint3RedAmber = 220,
    CheckPoint3RedRed = 221,
    // Here the colours run Red, Amber, Green, the reverse of the checkpoint pairs: 222 + 3 * first
    // + second, with Red 0, Amber 1 and Green 2. GreenAmber is 222 + 3 * 2 + 1 = 229.
    RunCompleteRedRed = 222,
    RunCompleteRedAmber = 223,
    RunCompleteRedGreen = 224,
    RunCompleteAmberRed = 225,
    RunCompleteAmberAmber = 226,
    RunCompleteAmberGreen = 227,
    RunCompleteGreenRed = 228,
    RunCompleteGreenAmber = 229,
    RunCompleteGreenGreen = 230,
    // Combo n is 230 + n, which makes CssCombo7 237. The next number already belongs to
    // CssComboEnder1, so an eighth combo could not continue the run.
    CssCombo1 = 231,
    CssCombo2 = 232,
    CssCombo3 = 233,
    CssCombo4 = 234,
    CssCombo5 = 235,
    CssCombo6 = 236,
    CssCombo7 = 237,
    // Ender n is 237 + n: CssComboEnder5 is 242, directly followed by the finale.
    CssComboEnder1 = 238,
    CssComboEnder2 = 239,
    CssComboEnder3 = 240,
    CssComboEnder4 = 241,
    CssComboEnder5 = 242,
    CssComboFinale = 243,
    // The macro list has to repeat the lower-case first letter, because CssComboBoo names no
    // enumerator.
    cssComboBoo = 244,
    DravikDodged = 245,
    DravikHitCss = 246,
    DravikFormChange = 247,
    DravikHeartShot = 248,
    // A different id from ArcadeDravikKilled at 603. Chatter lookups match the exact id, so a
    // config for one does not serve the other.
    DravikKilled = 249,
    BarrelExplosionKill1 = 250,
    BarrelExplosionKill2 = 251,
    ProjectileShot = 252,
    ProjectileHitPlayer = 253,
    SmgEmpty = 254,
    ShotgunEmpty = 255,
    ZombieKilled = 300,
    // Five spawn ids, then from 306 five kill ids in the same order, so a kill is its spawn plus
    // 5: ScreamerSpawn 304 gives ScreamerKilled 309. ZombieKilled and DunderkinKilled have no
    // spawn id.
    ToughSpawn = 301,
    FeralSpawn = 302,
    BufferSpawn = 303,
    ScreamerSpawn = 304,
    WeakSpotSpawn = 305,
    ToughKilled = 306,
    FeralKilled = 307,
    BufferKilled = 308,
    ScreamerKilled = 309,
    WeakSpotKilled = 310,
    // Separate from ToughKilled, so it can have its own lines and its own chance.
    ToughKilledWithShotgun = 311,
    ScreamerInterrupted = 312,
    WeakSpotBurts = 313,
    DunderkinKilled = 314,
    // Task n is 399 + n, so Task4 is 403.
    Task1 = 400,
    Task2 = 401,
    Task3 = 402,
    Task4 = 403,
    // Each checkpoint id from 201 to 221 has a banter id 299 higher, colour order included:
    // CheckPointAmber 203 gives 502 and CheckPoint3RedRed 221 gives 520. The RunComplete ids have
    // no such partner; 222 + 299 = 521 is unassigned.
    CheckPointGreenBanter = 500,
    CheckPointRedBanter = 501,
    CheckPointAmberBanter = 502,
    CheckPoint2GreenGreenBanter = 503,
    CheckPoint2GreenAmberBanter = 504,
    CheckPoint2GreenRedBanter = 505,
    CheckPoint2AmberGreenBanter = 506,
    CheckPoint2AmberAmberBanter = 507,
    CheckPoint2AmberRedBanter = 508,
    CheckPoint2RedGreenBanter = 509,
    CheckPoint2RedAmberBanter = 510,
    CheckPoint2RedRedBanter = 511,
    CheckPoint3GreenGreenBanter = 512,
    CheckPoint3GreenAmberBanter = 513,
    CheckPoint3GreenRedBanter = 514,
    CheckPoint3AmberGreenBanter = 515,
    CheckPoint3AmberAmberBanter = 516,
    CheckPoint3AmberRedBanter = 517,
    CheckPoint3RedGreenBanter = 518,
    CheckPoint3RedAmberBanter = 519,
    CheckPoint3RedRedBanter = 520,
    OutOfTime = 600,
    OutOfLives = 601,
    ShopHelp = 602,
    ArcadeDravikKilled = 603,
    ArcadeCheckpoint = 604,
    // The three warnings are consecutive, so warning n is 604 + n.
    FirstTimeWarning = 605,
    SecondTimeWarning = 606,
    ThirdTimeWarning = 607,
};

// Every id with its name, in the order above, for the type registry.
#define GRIMHOLLOW_DIALOGUE_POOL_IDS(X) \
    X(BrackenfordLevelUp)               \
    X(BrackenfordRandom)                \
    X(BrackenfordAmbient)               \
    X(VeskaraLevelUp)                   \
    X(VeskaraRandom)                    \
    X(VeskaraAmbient)                   \
    X(TornwickLevelUp)                  \
    X(TornwickRandom)                   \
    X(TornwickAmbient)                  \
    X(QuillmereLevelUp)                 \
    X(QuillmereRandom)                  \
    X(QuillmereAmbient)                 \
    X(BrackenfordLeaderboard)           \
    X(VeskaraLeaderboard)               \
    X(TornwyckLeaderboard)              \
    X(QuillmereLeaderboard)             \
    X(BrackenfordNewPb)                 \
    X(VeskaraNewPb)                     \
    X(TornwyckNewPb)                    \
    X(QuillmereNewPb)                   \
    X(BrackenfordNoPb)                  \
    X(VeskaraNoPb)                      \
    X(TornwyckNoPb)                     \
    X(QuillmereNoPb)                    \
    X(BrackenfordInvitationalEntry)     \
    X(VeskaraInvitationalEntry)         \
    X(TornwyckInvitationalEntry)        \
    X(QuillmereInvitationalEntry)       \
    X(BrackenfordLevelEntry)            \
    X(VeskaraLevelEntry)                \
    X(TornwyckLevelEntry)               \
    X(QuillmereLevelEntry)              \
    X(PlayerKilled)                     \
    X(CheckPointGreen)                  \
    X(CheckPointRed)                    \
    X(CheckPointAmber)                  \
    X(CheckPoint2GreenGreen)            \
    X(CheckPoint2GreenAmber)            \
    X(CheckPoint2GreenRed)              \
    X(CheckPoint2AmberGreen)            \
    X(CheckPoint2AmberAmber)            \
    X(CheckPoint2AmberRed)              \
    X(CheckPoint2RedGreen)              \
    X(CheckPoint2RedAmber)              \
    X(CheckPoint2RedRed)                \
    X(CheckPoint3GreenGreen)            \
    X(CheckPoint3GreenAmber)            \
    X(CheckPoint3GreenRed)              \
    X(CheckPoint3AmberGreen)            \
    X(CheckPoint3AmberAmber)            \
    X(CheckPoint3AmberRed)              \
    X(CheckPoint3RedGreen)              \
    X(CheckPoint3RedAmber)              \
    X(CheckPoint3RedRed)                \
    X(RunCompleteRedRed)                \
    X(RunCompleteRedAmber)              \
    X(RunCompleteRedGreen)              \
    X(RunCompleteAmberRed)              \
    X(RunCompleteAmberAmber)            \
    X(RunCompleteAmberGreen)            \
    X(RunCompleteGreenRed)              \
    X(RunCompleteGreenAmber)            \
    X(RunCompleteGreenGreen)            \
    X(CssCombo1)                        \
    X(CssCombo2)                        \
    X(CssCombo3)                        \
    X(CssCombo4)                        \
    X(CssCombo5)                        \
    X(CssCombo6)                        \
    X(CssCombo7)                        \
    X(CssComboEnder1)                   \
    X(CssComboEnder2)                   \
    X(CssComboEnder3)                   \
    X(CssComboEnder4)                   \
    X(CssComboEnder5)                   \
    X(CssComboFinale)                   \
    X(cssComboBoo)                      \
    X(DravikDodged)                     \
    X(DravikHitCss)                     \
    X(DravikFormChange)                 \
    X(DravikHeartShot)                  \
    X(DravikKilled)                     \
    X(BarrelExplosionKill1)             \
    X(BarrelExplosionKill2)             \
    X(ProjectileShot)                   \
    X(ProjectileHitPlayer)              \
    X(SmgEmpty)                         \
    X(ShotgunEmpty)                     \
    X(ZombieKilled)                     \
    X(ToughSpawn)                       \
    X(FeralSpawn)                       \
    X(BufferSpawn)                      \
    X(ScreamerSpawn)                    \
    X(WeakSpotSpawn)                    \
    X(ToughKilled)                      \
    X(FeralKilled)                      \
    X(BufferKilled)                     \
    X(ScreamerKilled)                   \
    X(WeakSpotKilled)                   \
    X(ToughKilledWithShotgun)           \
    X(ScreamerInterrupted)              \
    X(WeakSpotBurts)                    \
    X(DunderkinKilled)                  \
    X(Task1)                            \
    X(Task2)                            \
    X(Task3)                            \
    X(Task4)                            \
    X(CheckPointGreenBanter)            \
    X(CheckPointRedBanter)              \
    X(CheckPointAmberBanter)            \
    X(CheckPoint2GreenGreenBanter)      \
    X(CheckPoint2GreenAmberBanter)      \
    X(CheckPoint2GreenRedBanter)        \
    X(CheckPoint2AmberGreenBanter)      \
    X(CheckPoint2AmberAmberBanter)      \
    X(CheckPoint2AmberRedBanter)        \
    X(CheckPoint2RedGreenBanter)        \
    X(CheckPoint2RedAmberBanter)        \
    X(CheckPoint2RedRedBanter)          \
    X(CheckPoint3GreenGreenBanter)      \
    X(CheckPoint3GreenAmberBanter)      \
    X(CheckPoint3GreenRedBanter)        \
    X(CheckPoint3AmberGreenBanter)      \
    X(CheckPoint3AmberAmberBanter)      \
    X(CheckPoint3AmberRedBanter)        \
    X(CheckPoint3RedGreenBanter)        \
    X(CheckPoint3RedAmberBanter)        \
    X(CheckPoint3RedRedBanter)          \
    X(OutOfTime)                        \
    X(OutOfLives)                       \
    X(ShopHelp)                         \
    X(ArcadeDravikKilled)               \
    X(ArcadeCheckpoint)                 \
    X(FirstTimeWarning)                 \
    X(SecondTimeWarning)                \
    X(ThirdTimeWarning)

}  // namespace Grimhollow::Dialogue
