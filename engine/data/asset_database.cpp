/*
 * Turns files under the content root into engine objects and keeps each one cached under its
 * relative path. A lookup by GUID first finds the path in an index built from the files, then goes
 * through the same path load. That load checks the cache, the path and the chain of loads in
 * progress before it builds a template, a record or a text asset. Records can load other records
 * while being read, so loading is re-entrant. All of it shares one static state without a lock.
 */
#include "engine/data/asset_database.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "engine/data/asset.h"
#include "engine/data/content_creations.h"
#include "engine/data/content_exception.h"
#include "engine/data/content_paths.h"
#include "engine/data/content_reader.h"
#include "engine/data/scene_file_reader.h"
#include "engine/scene/scene_manager_state.h"
#include "engine/scene/trellin.h"

namespace Smeltry {

namespace {

// Records that reference records load them on the way; a chain longer than this is a cycle or
// hostile content.
constexpr int kMaxLoadChain = 16;

// Just one of the two members is set. An asset is owned here and freed with the entry; a template
// is only referred to, so Get returns null once something else has destroyed it.
struct Entry {
    std::unique_ptr<Asset> asset;  // records and text
    Ref<Trellin> templateRoot;     // templates, owned by their holder in the assets scene
    Object* Get() const { return asset ? static_cast<Object*>(asset.get()) : templateRoot.Get(); }
};

struct DatabaseState {
    std::map<std::string, Entry> entries;
    std::vector<std::string> loading;  // the files being loaded right now, outermost first
    // GUID to file, built on the first GUID lookup by reading the content root's asset files.
    bool indexed = false;
    // Kept so that a changed content root is noticed and the index is built again.
    std::filesystem::path indexedRoot;
    std::unordered_map<std::string, std::string> guids;
    Ref<Trellin> holder;
};

DatabaseState& State() {
    static DatabaseState state;
    return state;
}

// Templates sit under one inactive holder in the assets scene: their own active flags stay as the
// file gives them, yet nothing in them ever wakes, and no query finds them.
Transform* Holder() {
    auto& st = State();
    // The reference reads null once the holder is destroyed, and a new one is then made on demand.
    if (!st.holder) {
        detail::SceneData* scene = detail::SceneManagerState::Get().EnsureAssets();
        Trellin* holder = Trellin::Create("Templates", scene->AsScene());
        holder->SetActive(false);
        st.holder = holder;
    }
    return st.holder->GetTransform();
}

// Gives the object name: "Config/table.txt" becomes "table", while "README" and ".env" stay whole
// because they have no dot or only a leading one. The template and record extensions are tried
// first and cut off as a unit, not just from the last dot.
std::string StemOf(const std::string& file) {
    std::string name = file.substr(file.rfind('/') + 1);
    for (std::string_view ext : {ContentPaths::kTemplateExtension, ContentPaths::kRecordExtension}) {
        if (name.ends_with(ext)) return name.substr(0, name.size() - ext.size());
    }
    const auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Builds a record from its JSON text and hands back its GUID through the last parameter, empty if
// the file has none. The type is checked fully before anything is created, and each check relies
// on Fail not returning.
std::unique_ptr<Asset> LoadRecord(const std::string& text, const std::string& file, std::string& guid) {
    // Has to come before the next line, which dereferences the lookup of Asset without a null
    // check.
    TypeRegistry::Instance().Register<TextAsset>();
    const TypeInfo& assetType = *TypeRegistry::Instance().Find<Asset>();
    detail::ContentReader reader(file);
    const detail::Json doc = reader.Parse(text);
    reader.ExpectKeys(doc, {"guid", "type", "fields"});
    guid = reader.ReadString(doc, "guid", "");
    const std::string typeName = reader.ReadString(doc, "type", "");
    if (typeName.empty()) reader.Fail("a record needs its \"type\" name");
    const TypeInfo* type = TypeRegistry::Instance().FindByName(typeName);
    if (type == nullptr) reader.Fail("unknown type \"" + typeName + "\"");
    if (!type->isObject || !type->DerivesFrom(assetType) || type == &assetType || typeName == "TextAsset") {
        reader.Fail("type " + typeName + " is not a configuration record (derived from Asset)");
    }
    if (!type->createObject) reader.Fail("type " + typeName + " cannot be created");
    std::unique_ptr<Object> made = type->createObject();
    ContentCreations::Note(*type);
    auto* asset = dynamic_cast<Asset*>(made.get());
    if (asset == nullptr)
        reader.Fail("type " + typeName + " is not a configuration record (derived from Asset)");
    // Released only after the cast has succeeded, so a failure above still frees the object. From
    // the next line on owned holds it, and a throw while the fields are read frees the half-filled
    // record.
    made.release();
    std::unique_ptr<Asset> owned(asset);
    reader.object = StemOf(file);
    if (const detail::Json* fields = reader.Member(doc, "fields")) {
        // Casting to void* gives the start of the most derived object, whose type describes the
        // fields; a plain Asset pointer need not be the same address.
        reader.ReadFields(*type, dynamic_cast<void*>(asset), *fields);
    }
    reader.ResolveReferences();
    return owned;
}

// Reads the "guid" of every asset file under the root (files that do not parse are passed over
// here; loading them reports their fault).
void BuildGuidIndex() {
    auto& st = State();
    const std::filesystem::path root = ContentPaths::Root();
    // The index is reused until the root changes or UnloadAll drops it, so files added in between
    // are not found by GUID.
    if (st.indexed && st.indexedRoot == root) return;
    st.guids.clear();
    st.indexed = true;
    st.indexedRoot = root;
    std::error_code ec;
    std::vector<std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string rel = std::filesystem::relative(it->path(), root, ec).generic_string();
        // A failure on one file skips only that file: the increment sets ec anew before the loop
        // tests it.
        if (ec || !ContentPaths::IsSafeRelative(rel)) continue;
        if (rel.ends_with(ContentPaths::kTemplateExtension) ||
            rel.ends_with(ContentPaths::kRecordExtension)) {
            files.push_back(rel);
        }
    }
    // Sorted, so that of two files claiming one GUID the same one always wins.
    std::sort(files.begin(), files.end());
    for (const std::string& rel : files) {
        // Caught per file, so that one unreadable file does not cost the others their entries.
        try {
            const std::string text = ContentPaths::ReadFile(rel);
            const detail::Json doc = detail::ContentReader(rel).Parse(text);
            if (!doc.is_object()) continue;
            auto g = doc.find("guid");
            if (g != doc.end() && g->is_string() && !g->get<std::string>().empty()) {
                // emplace leaves an existing key alone: if a/x and b/y carry the same GUID, a/x
                // stays.
                st.guids.emplace(g->get<std::string>(), rel);
            }
        } catch (const std::exception&) {
        }
    }
}

}  // namespace

// Looks only in the cache and never loads. Null means either not loaded or a template destroyed
// since.
Object* AssetDatabase::Find(const std::string& relativePath) {
    auto& st = State();
    auto it = st.entries.find(relativePath);
    return it == st.entries.end() ? nullptr : it->second.Get();
}

// Returns null only when the file does not exist; an unsafe path, a scene, a cycle or faulty
// content throws. The cache is filled at the very end, so a failed load leaves no entry and can be
// tried again.
Object* AssetDatabase::LoadAtPath(const std::string& file) {
    auto& st = State();
    if (Object* cached = Find(file)) return cached;
    if (!ContentPaths::IsSafeRelative(file)) {
        throw ContentException(file, "", "", ContentPaths::UnsafeReason(file));
    }
    if (!ContentPaths::Exists(file)) return nullptr;
    if (file.ends_with(ContentPaths::kSceneExtension)) {
        throw ContentException(file, "", "", "a scene is not an asset; load it through the scene manager");
    }
    // Needed because an unfinished asset is not cached yet: if A loads B and B asks for A, only
    // this list shows that A is already under way.
    if (std::find(st.loading.begin(), st.loading.end(), file) != st.loading.end()) {
        throw ContentException(file, "", "", "the asset references itself through other assets");
    }
    // With sixteen files in progress, a seventeenth is refused.
    if (static_cast<int>(st.loading.size()) >= kMaxLoadChain) {
        throw ContentException(
            file, "", "", "assets reference each other more than " + std::to_string(kMaxLoadChain) + " deep");
    }
    st.loading.push_back(file);
    // Takes the file off the list on return and on a throw alike; a leftover name would make the
    // next load look like a cycle.
    struct PopOnExit {
        ~PopOnExit() { State().loading.pop_back(); }
    } pop;

    const std::string text = ContentPaths::ReadFile(file);
    Entry entry;
    std::string guid;
    if (file.ends_with(ContentPaths::kTemplateExtension)) {
        Trellin* root = SceneFileReader::BuildTemplate(text, file, Holder(), &guid);
        root->SetName(StemOf(file));
        entry.templateRoot = root;
    } else {
        std::unique_ptr<Asset> asset;
        if (file.ends_with(ContentPaths::kRecordExtension)) {
            asset = LoadRecord(text, file, guid);
        } else {
            auto textAsset = std::make_unique<TextAsset>();
            textAsset->text_ = text;
            asset = std::move(textAsset);
        }
        asset->SetName(StemOf(file));
        asset->assetPath_ = "Assets/" + file;
        asset->guid_ = guid;
        entry.asset = std::move(asset);
    }
    // Taken before the entry is moved from, which empties it. The object itself does not move, so
    // the pointer stays good.
    Object* loaded = entry.Get();
    st.entries[file] = std::move(entry);
    return loaded;
}

// Null for an unknown GUID, and also if the indexed file has since been deleted.
Object* AssetDatabase::LoadByGuid(const std::string& guid) {
    BuildGuidIndex();
    auto& st = State();
    auto it = st.guids.find(guid);
    return it == st.guids.end() ? nullptr : LoadAtPath(it->second);
}

bool AssetDatabase::Unload(const std::string& relativePath) {
    auto& st = State();
    auto it = st.entries.find(relativePath);
    if (it == st.entries.end()) return false;
    // Taken out of the map before anything is destroyed, so code run by the destruction no longer
    // finds it. The path may be the map's own key, as in UnloadAll, and must not be read after the
    // erase.
    Entry entry = std::move(it->second);
    st.entries.erase(it);
    // A template belongs to its scene and has to be destroyed explicitly; a record or text is
    // freed when the local entry goes out of scope.
    if (entry.templateRoot) Object::DestroyImmediate(entry.templateRoot.Get());
    return true;
}

void AssetDatabase::UnloadAll() {
    auto& st = State();
    while (!st.entries.empty()) Unload(st.entries.begin()->first);
    st.guids.clear();
    st.indexed = false;
    // The holder goes after the templates beneath it have been unloaded one by one.
    if (st.holder) Object::DestroyImmediate(st.holder.Get());
    st.holder.Reset();
}

// Counts entries, including one whose template was destroyed elsewhere and not yet unloaded.
std::size_t AssetDatabase::LoadedCount() {
    return State().entries.size();
}

}  // namespace Smeltry
