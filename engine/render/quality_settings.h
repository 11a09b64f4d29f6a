#pragma once

#include <string>
#include <vector>

namespace Smeltry {

// How many bones may move one vertex of a skinned mesh.
enum class SkinWeights : int { OneBone = 1, TwoBones = 2, FourBones = 4, Unlimited = 255 };

// How textures are filtered at glancing angles, for every texture at once: off, on for the
// textures that ask for it, or on for all.
enum class AnisotropicFiltering : int { Disable = 0, Enable = 1, ForceEnable = 2 };

// The quality levels the build offers, by index, and the one in use. Each level carries its own
// settings; the setters change the current level's. Reset by Application::Initialize.
class QualitySettings {
  public:
    static const std::vector<std::string>& names();
    // Levels keep their settings by index; new levels start with the defaults.
    static void SetNames(std::vector<std::string> names);
    static int GetQualityLevel();
    // Out-of-range indices are clamped to the levels there are.
    static void SetQualityLevel(int index);
    // The same, saying whether the changes that cost a hitch (anti-aliasing and the like) are
    // applied now as well; headless there is nothing to apply, so the choice is only kept.
    static void SetQualityLevel(int index, bool applyExpensiveChanges);
    // What the latest change of level said; true (the plain setter's choice) until one says
    // otherwise.
    static bool lastChangeAppliedExpensiveChanges();

    // The current level's skin weights; two bones unless set.
    static SkinWeights skinWeights();
    static void SetSkinWeights(SkinWeights weights);

    // One mode for the whole application, whatever the level; Enable unless set.
    static AnisotropicFiltering anisotropicFiltering();
    static void SetAnisotropicFiltering(AnisotropicFiltering mode);

    // Back to the three default levels, level 0, default settings and filtering.
    static void Reset();
};

}  // namespace Smeltry
