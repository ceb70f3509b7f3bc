/*
 * Groups pointers to the accessory containers so that a character reaches them through one object;
 * PlayerCredentialsAsset::Reset accepts null for each of them.
 */
#pragma once
// The five accessory containers.

namespace hh {

class HatsContainer;
class BackpacksContainer;
class ShoesContainer;
class GloveContainer;
class BeltContainer;

class ContainerAsset {
  public:
    HatsContainer* hatsContainer = nullptr;
    BackpacksContainer* backpacksContainer = nullptr;
    ShoesContainer* shoesContainer = nullptr;
    GloveContainer* gloveContainer = nullptr;
    BeltContainer* beltContainer = nullptr;
};

}  // namespace hh
