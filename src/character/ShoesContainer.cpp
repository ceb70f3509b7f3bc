/*
 * Totals speed over the matching shoes: repeated entries with the same id add up, null entries are
 * skipped, and without a match both sums stay unchanged.
 */
#include "character/ShoesContainer.h"

#include "character/PlayerCredentialsClass.h"

namespace hh {

PlayerCredentialsClass& ShoesContainer::SetShoesStats(PlayerCredentialsClass& p) const {
    for (const ShoeStatsAsset* shoe : Shoes) {
        if (shoe == nullptr || shoe->ShoeIdentity == nullptr || shoe->ShoeIdentity->Id != p.ShoeIdentity)
            continue;
        p.TotalSpeed += shoe->Speed;
        p.Speed = p.TotalSpeed;
    }
    return p;
}

}  // namespace hh
