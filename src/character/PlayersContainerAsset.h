#pragma once
// Every character asset, in paging order.

#include <vector>

namespace hh {

class PlayerCredentialsAsset;

class PlayersContainerAsset {
  public:
    std::vector<PlayerCredentialsAsset*> players;
};

}  // namespace hh
