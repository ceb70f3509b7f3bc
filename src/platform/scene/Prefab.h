#pragma once
// A template: a named recipe that builds an object tree under a given root object.

#include <functional>
#include <string>

namespace hh {

class GameObject;

struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
};

}  // namespace hh
