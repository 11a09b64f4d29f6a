#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Smeltry {

class Trellin;

namespace detail {
class SceneData;
class Lifecycle;
}  // namespace detail

// A handle to a scene, valid while the scene is loaded (as scene handles are in the game's code):
// keep it by value, ask IsValid before use after a frame has passed.
class Scene {
  public:
    Scene() = default;

    bool IsValid() const;
    bool IsLoaded() const;
    const std::string& Name() const;
    const std::string& Path() const;
    int Handle() const noexcept { return handle_; }
    int RootCount() const;
    std::vector<Trellin*> GetRootTrellins() const;

    friend bool operator==(const Scene& a, const Scene& b) noexcept { return a.handle_ == b.handle_; }

  private:
    friend class SceneManager;
    friend class Trellin;
    friend class detail::SceneData;
    friend class detail::Lifecycle;
    explicit Scene(int handle) : handle_(handle) {}
    detail::SceneData* Data() const;
    int handle_ = 0;
};

namespace detail {

// The engine's side of a scene: it owns the root objects.
class SceneData {
  public:
    SceneData(int handle, std::string name, std::string path);
    ~SceneData();
    SceneData(const SceneData&) = delete;
    SceneData& operator=(const SceneData&) = delete;

    int handle;
    std::string name;
    std::string path;
    bool loaded = true;
    std::vector<std::unique_ptr<Trellin>> roots;

    Scene AsScene() const { return Scene(handle); }
};

}  // namespace detail

}  // namespace Smeltry
