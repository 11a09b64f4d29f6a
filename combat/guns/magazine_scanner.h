#pragma once

#include <memory>

#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "foundation/game_utils/abstract_scanner.h"

namespace Smeltry {
class LineRenderer;
class Renderer;
}  // namespace Smeltry

namespace VORN::Tween {
class ColorShaderPropertyAnimation;
}

namespace Grimhollow::Gameplay::Weapons {

class Gun;
class MagazineReloader;

// The scanner at a gun's magazine well: on while the gun waits for a magazine, it takes one from a
// reloader in reach and, until it does, shows where the well is (a pulsing hit box and a guide line
// from the belt).
class MagazineScanner : public Utils::AbstractScanner {
    SMELTRY_TYPE(MagazineScanner, Utils::AbstractScanner)

  public:
    MagazineScanner();
    ~MagazineScanner() override;
    static void Describe(Smeltry::TypeBuilder<MagazineScanner>& t);

    void Init(Gun* owner);
    void HideAllHints();
    bool HintsVisible() const { return hintsVisible; }

    Smeltry::Ref<Smeltry::LineRenderer> line;
    Smeltry::Ref<Smeltry::Renderer> hitBox;
    Smeltry::Color highLightColor{1.0f, 1.0f, 1.0f, 1.0f};

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    bool ProcessScanResult(Smeltry::Collider* collider) override;
    void OnPostScan(bool wasScanSuccessful) override;

  private:
    void ShowHints();

    Smeltry::Ref<Gun> gun;
    std::shared_ptr<VORN::Tween::ColorShaderPropertyAnimation> shaderAnimation;
    Smeltry::Ref<MagazineReloader> scanResult;
    bool hintsVisible = false;
};

}  // namespace Grimhollow::Gameplay::Weapons
