#pragma once
// The shared channels and value holders every scene wires its components to, created with their
// types at start-up so that a builder asking for one under the wrong type is caught at once.

namespace hh {

class Assets;

void CreateSharedAssets(Assets& assets);

}  // namespace hh
