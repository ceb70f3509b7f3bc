#pragma once
// The hurdle kinds of content/hurdles.json in file order (the first five suit the start of a course):
// each kind's damage asset and the name of its model (see HurdleModels).

#include <string>
#include <vector>

namespace hh {

class HurdleCredentialsAsset;

struct HurdleKind {
    HurdleCredentialsAsset* credentials = nullptr;
    std::string model;
};

struct HurdleKinds {
    std::vector<HurdleKind> kinds;
};

}  // namespace hh
