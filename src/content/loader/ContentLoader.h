#pragma once
// Reads the authored content files (characters.json, accessories.json, hurdles.json, segments.json)
// into the shared assets at start-up, and wires the character assets to the shared key store,
// containers and channels.
//
// Registry names given to what is loaded: "Character<Id>" (with its "Character<Id>.characterIdentity",
// ".characterSkinMaterial" and ".model" (the recipe of its body, CharacterTemplate); its own channels
// come with the character, character/CharacterChannels.h), "Hat<Id>", "Shoe<Id>", "Glove<Id>",
// "Backpack<Id>" and "Belt<Id>" (each with "<name>.<identity field>", and "<name>.<model field>" for the
// recipe of its look named by the item's optional "model", e.g. "Shoe2.LeftShoeObject"), "<container
// field>.Type" for the kind ids, and "Hurdle<Id>" (with "Hurdle<Id>.Id") for the hurdle kinds. The
// character list, ContainerAsset (the five kinds' containers), HurdleKinds (the hurdle kinds in file order)
// and the course (CourseData) are singles of the registry. Loading is what declares these names: the registry
// is frozen after start-up, and none but the declared ones can be asked for then.

#include <filesystem>
#include <string>

namespace hh {

class Assets;

class ContentLoader {
  public:
    ContentLoader() = delete;

    // Loads the files from `folder`. Everything is checked before anything is stored; on a fault
    // returns false and sets `error` to a message naming the file, the entry and the fix.
    [[nodiscard]] static bool Load(const std::filesystem::path& folder, Assets& assets, std::string& error);
};

}  // namespace hh
