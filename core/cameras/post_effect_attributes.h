#pragma once

#include <string>

namespace Grimhollow::Core::Cameras {

// Per-placeholder post-effect settings a scene may put beside its placeholder camera, and the
// post-effect controls they are handed to. The game ships no implementation of any of them yet;
// the placeholder and the post-effect handler only look for them.

class IBloomAttributes {
  public:
    virtual ~IBloomAttributes() = default;
};

class IColorGradingAttributes {
  public:
    virtual ~IColorGradingAttributes() = default;
    // The colour lookup texture the scene wants, by asset path.
    virtual const std::string& LookupTexture() const = 0;
};

class IColorGradingControls {
  public:
    virtual ~IColorGradingControls() = default;
    virtual void SetLookupTexture(const std::string& texture) = 0;
};

}  // namespace Grimhollow::Core::Cameras
