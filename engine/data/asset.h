#pragma once

#include <string>

#include "engine/object/object.h"

namespace Smeltry {

class AssetDatabase;

// Base of configuration records and other loaded assets. An asset is an engine object owned by
// the asset database, which caches it by path: a Ref to it reads null once it is unloaded.
class Asset : public Object {
    SMELTRY_TYPE(Asset, Object)

  public:
    Asset() = default;
    // The asset path: "Assets/" + the file's path under the content root.
    const std::string& AssetPath() const noexcept { return assetPath_; }
    // The GUID the file carries, or empty.
    const std::string& Guid() const noexcept { return guid_; }

  private:
    friend class AssetDatabase;
    std::string assetPath_;
    std::string guid_;
};

// Any other file under the content root, read as text (a build manifest, a table).
class TextAsset final : public Asset {
    SMELTRY_TYPE(TextAsset, Asset)

  public:
    TextAsset() = default;
    const std::string& Text() const noexcept { return text_; }

  private:
    friend class AssetDatabase;
    std::string text_;
};

}  // namespace Smeltry
