#pragma once
// The shared channels and value holders every scene wires its components to, created with their
// types at start-up so that a builder asking for one under the wrong type is caught at once. This is
// the one declaration of their names: once start-up has frozen the registry, a name missing here is
// an error that points to this file.

namespace hh {

class Assets;

// Where a channel or value holder is declared, as the registry's error names it (from the repository root).
inline constexpr const char* kSharedAssetsFile = "src/content/SharedAssets.cpp";

void CreateSharedAssets(Assets& assets);

}  // namespace hh
