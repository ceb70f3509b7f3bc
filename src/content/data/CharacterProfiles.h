#pragma once
// What the characters file says about a character besides its values: the name on its plate in the
// menu and the look its model is built in, by character Id.

#include <cstdint>
#include <map>
#include <string>

namespace hh {

struct CharacterLook;

struct CharacterProfile {
    std::string name;
    const CharacterLook* look = nullptr;  // null: the default look
};

struct CharacterProfiles {
    std::map<int32_t, CharacterProfile> byId;

    [[nodiscard]] const CharacterProfile* Find(int32_t id) const {
        const auto found = byId.find(id);
        return found != byId.end() ? &found->second : nullptr;
    }
};

}  // namespace hh
