#pragma once
// Physics layers given to scene objects. The runner's ground and slope rays look at Ground only.

namespace hh {

struct Layers {
    static constexpr int Default = 0;
    static constexpr int Ground = 8;  // everything the runner stands on
};

}  // namespace hh
