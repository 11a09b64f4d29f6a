#pragma once

namespace Smeltry {

struct TypeInfo;

// The registered types content has made an instance of: components as scenes and templates are
// read, configuration records as the asset database loads them, the records content files nest in
// them. What a run reaches of the game's types, for a developer's report of what it never reached.
class ContentCreations {
  public:
    static void Note(const TypeInfo& type);
    static bool WasMade(const TypeInfo& type);
    // Starts the record afresh, for a new run in the same process.
    static void Forget();
};

}  // namespace Smeltry
