/*
 * Loads game content through ContentLoader and checks both outcomes: the shipped folder must give
 * a complete, balanced set of assets, and damaged copies must be refused with an exact message.
 * ShippedContentTest loads the real folder into a fresh registry before each test and then reads
 * the linked assets from it. BrokenContentTest writes the shipped files to a temporary folder,
 * changes one of them and loads that folder instead. The expected texts quote values and positions
 * from the shipped files, so editing that content can require edits here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "character/ContainerAsset.h"
#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "content/art/SpriteId.h"
#include "content/data/CourseData.h"
#include "content/data/HurdleKinds.h"
#include "content/loader/ContentLoader.h"
#include "core/Assets.h"
#include "persistence/GameKeysAsset.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Sprite.h"
#include "run/HurdleCredentialsAsset.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

using Json = nlohmann::json;

const std::filesystem::path kShipped = HH_CONTENT_DIR;

// Each call parses the file anew, so a caller may change the result without affecting later reads.
// A missing or malformed file makes the parse throw, which fails the running test.
Json ReadShipped(const char* file) {
    std::ifstream in(kShipped / file);
    return Json::parse(in);
}

class ShippedContentTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests below can rely on a
    // completed load and don't check for it again.
    void SetUp() override { ASSERT_TRUE(ContentLoader::Load(kShipped, assets, error)) << error; }
    Assets assets;
    std::string error;
};

TEST_F(ShippedContentTest, CharactersDifferAndTheFirstIsTheCheapStarter) {
    const auto& players = assets.single<PlayersContainerAsset>().players;
    // This has to be fatal, because front() on an empty list would be undefined.
    ASSERT_GE(players.size(), 4u);
    // The starter is recognised by Id 1, which the loader also insists on; its place at the front
    // of the list is checked only here.
    EXPECT_EQ(players.front()->characterIdentity->Id, 1);
    std::set<float> speeds;
    std::set<std::string> skins;
    for (const PlayerCredentialsAsset* p : players) {
        speeds.insert(p->InitialSpeed);
        skins.insert(p->characterSkinMaterial->name);
        // The first character is compared with itself as well, which holds because equal prices
        // are allowed here. The strict increase from one character to the next is checked in the
        // test below.
        EXPECT_GE(p->CharacterBuyPrice, players.front()->CharacterBuyPrice);
        // Loaded values start unupgraded, with the first prices and full energy.
        EXPECT_EQ(p->OriginalSpeed, p->InitialSpeed);
        EXPECT_EQ(p->OrginalStrengthOfHoldingCoins, p->InitialStrengthOfHoldingCoins);
        EXPECT_EQ(p->playerCredentials.SpeedUpgradePrice, p->InitialSpeedUpgradePrice);
        EXPECT_EQ(p->playerCredentials.Energy, p->playerCredentials.totalEnergy);
    }
    // A set drops duplicates, so equal sizes mean that no two characters share a starting speed
    // or, on the next line, a skin material name.
    EXPECT_EQ(speeds.size(), players.size());
    EXPECT_EQ(skins.size(), players.size());
}

// Each character, in paging order, costs more than the one before and starts where that one's upgrades
// end: a player who maxes a character and buys the next never plays a weaker one, and finds more room
// to upgrade the capacity and the jump. No character carries more than the run's camera frames.
TEST_F(ShippedContentTest, EachCharacterStartsWhereTheLastOnesUpgradesEnd) {
    constexpr int32_t kFramedPile = 150;  // coins the run's camera keeps in view
    const auto& players = assets.single<PlayersContainerAsset>().players;
    ASSERT_GE(players.size(), 2u);
    // The limit applies to the fully upgraded capacity, the upper end of the range, since that is
    // the largest pile a character can reach through upgrades.
    for (const PlayerCredentialsAsset* p : players)
        EXPECT_LE(PlayerCredentialsAsset::WholeBound(p->MinMaxStrengthOfHoldingCoins.y), kFramedPile)
            << p->characterIdentity->Id;
    // Neighbours are compared pairwise, starting from the second character. The first one's jump
    // range is [4.5, 5.3], for example, so the second must start with a jump speed of 5.3 or more.
    for (size_t i = 1; i < players.size(); ++i) {
        const PlayerCredentialsAsset& before = *players[i - 1];
        const PlayerCredentialsAsset& next = *players[i];
        SCOPED_TRACE("character " + std::to_string(next.characterIdentity->Id));
        EXPECT_GT(next.CharacterBuyPrice, before.CharacterBuyPrice);
        EXPECT_GE(next.InitialSpeed, before.MinMaxSpeed.y);
        EXPECT_GE(next.InitialStamina, before.MinMaxStamina.y);
        EXPECT_GE(next.InitialStrengthOfHoldingCoins,
                  PlayerCredentialsAsset::WholeBound(before.MinMaxStrengthOfHoldingCoins.y));
        EXPECT_GE(next.InitialJumpSpeed, before.MinMaxJumpSpeed.y);
        // Mud speed is compared by starting value alone, with no upgrade range involved.
        EXPECT_GE(next.InitialMudSpeed, before.InitialMudSpeed);
        // These two are strict: matching the earlier character's upper limit is not enough, the
        // new one must be higher.
        EXPECT_GT(next.MinMaxStrengthOfHoldingCoins.y, before.MinMaxStrengthOfHoldingCoins.y);
        EXPECT_GT(next.MinMaxJumpSpeed.y, before.MinMaxJumpSpeed.y);
    }
}

// Items sorted by price give at least as much for more coins, so every purchase is a step up.
template <class Item>
void ExpectProgression(std::vector<Item*> items, const std::function<float(const Item&)>& bonus,
                       const char* kind) {
    EXPECT_GE(items.size(), 4u) << kind;
    // The list was taken by value, so sorting reorders a copy of the pointers and the container
    // keeps its own order, which other tests index into.
    std::sort(items.begin(), items.end(), [](const Item* a, const Item* b) { return a->price < b->price; });
    for (size_t i = 1; i < items.size(); ++i) {
        // Both comparisons are strict, so two items of one kind with the same price, or with the
        // same bonus, fail.
        EXPECT_GT(items[i]->price, items[i - 1]->price) << kind;
        EXPECT_GT(bonus(*items[i]), bonus(*items[i - 1])) << kind << " " << i;
    }
}

TEST_F(ShippedContentTest, AccessoriesMakeAProgression) {
    const ContainerAsset& c = assets.single<ContainerAsset>();
    // The item type is spelled out because the compiler cannot deduce it from a lambda passed as a
    // std::function.
    ExpectProgression<AccessoryStatsAsset>(
        c[AccessoryKind::Hat].items, [](const AccessoryStatsAsset& h) { return h.Stamina; }, "hats");
    ExpectProgression<AccessoryStatsAsset>(
        c[AccessoryKind::Shoe].items, [](const AccessoryStatsAsset& s) { return s.Speed; }, "shoes");
    ExpectProgression<AccessoryStatsAsset>(
        c[AccessoryKind::Glove].items, [](const AccessoryStatsAsset& g) { return g.MudSpeed; }, "gloves");
    ExpectProgression<AccessoryStatsAsset>(
        c[AccessoryKind::Backpack].items,
        [](const AccessoryStatsAsset& b) { return static_cast<float>(b.StrengthOfHoldingCoins); },
        "backpacks");
    ExpectProgression<AccessoryStatsAsset>(
        c[AccessoryKind::Belt].items,
        [](const AccessoryStatsAsset& b) {
            // Folds two counts into one rank in which a stamina bottle outweighs the boast
            // bottles. One stamina and two boast bottles give 12, still below the 20 of two
            // stamina bottles alone.
            return static_cast<float>(b.totalStaminaBottles * 10 + b.totalBoastBottles);
        },
        "belts");
    // These bounds also keep the ranking above sound: with at most 2 boast bottles, the weight of
    // 10 cannot be overtaken.
    for (const AccessoryStatsAsset* belt : c[AccessoryKind::Belt].items) {
        EXPECT_GE(belt->totalStaminaBottles, 1);
        EXPECT_LE(belt->totalStaminaBottles, 3);
        EXPECT_GE(belt->totalBoastBottles, 0);
        EXPECT_LE(belt->totalBoastBottles, 2);
    }
}

TEST_F(ShippedContentTest, CharactersAreWiredToTheSharedAssetsAndOwnChannels) {
    const auto& players = assets.single<PlayersContainerAsset>().players;
    // The links are compared by address, since a character wired to an equal but separate copy
    // would miss changes made to the shared asset.
    EXPECT_EQ(assets.single<GameKeysAsset>().playersContainer, &assets.single<PlayersContainerAsset>());
    std::set<const void*> channels;
    for (const PlayerCredentialsAsset* p : players) {
        EXPECT_EQ(p->GameKeys, &assets.single<GameKeysAsset>());
        EXPECT_EQ(p->container, &assets.single<ContainerAsset>());
        // Collects addresses, so two characters handing out the same channels object shrink the
        // set and fail the count below.
        channels.insert(&p->channels());
    }
    EXPECT_EQ(channels.size(), players.size());  // no channel shared between characters
}

TEST_F(ShippedContentTest, EveryAccessoryHasItsOwnLookAndEveryCharacterItsBody) {
    const ContainerAsset& c = assets.single<ContainerAsset>();
    std::set<std::string> names;
    // The assertion inside the lambda leaves only the lambda, not the test. A missing model is
    // therefore reported, adds no name and also makes the final count come up short.
    auto look = [&](const Prefab* model) {
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->build);
        names.insert(model->name);
    };
    for (const AccessoryStatsAsset* h : c[AccessoryKind::Hat].items) look(h->Object);
    for (const AccessoryStatsAsset* b : c[AccessoryKind::Backpack].items) look(b->Object);
    for (const AccessoryStatsAsset* b : c[AccessoryKind::Belt].items) look(b->Object);
    // Shoes and gloves come as a pair of separate models, so both sides are checked and both must
    // have their own name.
    for (const AccessoryStatsAsset* s : c[AccessoryKind::Shoe].items) {
        look(s->Object);
        look(s->LeftObject);
    }
    for (const AccessoryStatsAsset* g : c[AccessoryKind::Glove].items) {
        look(g->Object);
        look(g->LeftObject);
    }
    // The expected number of names: one for each hat, backpack and belt, two for each shoe and
    // glove. Four shoes, for instance, account for eight names.
    const size_t items = c[AccessoryKind::Hat].items.size() + c[AccessoryKind::Backpack].items.size() +
                         c[AccessoryKind::Belt].items.size() + 2 * c[AccessoryKind::Shoe].items.size() +
                         2 * c[AccessoryKind::Glove].items.size();
    EXPECT_EQ(names.size(), items) << "no two items share a look";
    // The second shoe's left model must also be reachable by name and be the very same object that
    // the item points to.
    EXPECT_EQ(assets.find<Prefab>("Shoe2.LeftShoeObject"), c[AccessoryKind::Shoe].items[1]->LeftObject);

    for (const PlayerCredentialsAsset* p : assets.single<PlayersContainerAsset>().players) {
        // The body is looked up by a name built from the character's Id, so Id 1 needs a prefab
        // called "Character1.model".
        const Prefab* body =
            assets.find<Prefab>("Character" + std::to_string(p->characterIdentity->Id) + ".model");
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->build);
    }
}

TEST_F(ShippedContentTest, EveryAccessoryHasItsOwnPictureAndAWholePrice) {
    const ContainerAsset& c = assets.single<ContainerAsset>();
    std::set<const Sprite*> pictures;
    size_t items = 0;
    // Takes the three values apart from the item so that every kind shares the same checks. The
    // counter rises only after both pointers proved valid, which makes it match the number of
    // pictures collected.
    auto picture = [&](const Sprite* sprite, float price, const Prefab* look) {
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(look, nullptr);
        // The picture is the model's: the look's name starts with the model name.
        EXPECT_EQ(look->name.rfind(sprite->name, 0), 0u) << sprite->name << " for " << look->name;
        // The price is a float, so a fraction could slip in; a value equal to its own floor has
        // none.
        EXPECT_EQ(price, std::floor(price)) << sprite->name;
        pictures.insert(sprite);
        ++items;
    };
    for (const AccessoryStatsAsset* h : c[AccessoryKind::Hat].items)
        picture(h->ItemSprite, h->price, h->Object);
    // A pair has a single picture, so only Object is matched against it; the left model is left to
    // the look test above.
    for (const AccessoryStatsAsset* s : c[AccessoryKind::Shoe].items)
        picture(s->ItemSprite, s->price, s->Object);
    for (const AccessoryStatsAsset* g : c[AccessoryKind::Glove].items)
        picture(g->ItemSprite, g->price, g->Object);
    for (const AccessoryStatsAsset* b : c[AccessoryKind::Backpack].items)
        picture(b->ItemSprite, b->price, b->Object);
    for (const AccessoryStatsAsset* b : c[AccessoryKind::Belt].items)
        picture(b->ItemSprite, b->price, b->Object);
    // Sprites are compared by address, so two items of any kinds pointing at the same sprite make
    // the set smaller than the count.
    EXPECT_EQ(pictures.size(), items) << "no two items share a picture";
}

TEST_F(ShippedContentTest, HurdleKindsEachHaveTheirOwnModelAndDamage) {
    const std::vector<HurdleKind>& kinds = assets.single<HurdleKinds>().kinds;
    ASSERT_GE(kinds.size(), 6u);
    std::set<std::string> models;
    std::set<int32_t> ids;
    for (const HurdleKind& kind : kinds) {
        models.insert(kind.model);
        ids.insert(kind.credentials->Id->Id);
        // The registry must return the same object that the kind points to, under a name made from
        // the Id: Id 1 is found as "Hurdle1".
        EXPECT_EQ(assets.find<HurdleCredentialsAsset>("Hurdle" + std::to_string(kind.credentials->Id->Id)),
                  kind.credentials);
        // Stricter than the loader, which accepts a damage of 0: a shipped hurdle has to cost
        // something in both stamina and speed.
        EXPECT_GT(kind.credentials->staminaDamage, 0.0f) << kind.model;
        EXPECT_GT(kind.credentials->speedDamage, 0.0f) << kind.model;
    }
    EXPECT_EQ(models.size(), kinds.size());
    EXPECT_EQ(ids.size(), kinds.size());
}

// A content folder holding the shipped files with one change applied.
class BrokenContentTest : public ::testing::Test {
  protected:
    // Writes all four files afresh from the shipped ones, so changes from an earlier call do not
    // pile up and the chosen file holds the only fault. The name must match one of the four
    // exactly; otherwise the change is never applied and the folder stays valid.
    void Write(const char* file, const std::function<void(Json&)>& change) {
        for (const char* name : {"characters.json", "accessories.json", "hurdles.json", "segments.json"}) {
            Json j = ReadShipped(name);
            if (std::string(name) == file) change(j);
            // The temporary stream closes at the end of this statement, so the file is complete on
            // disk before anything loads it.
            std::ofstream(folder / name) << j.dump(2);
        }
    }
    std::string LoadWith(const char* file, const std::function<void(Json&)>& change) {
        Write(file, change);
        return Load();
    }
    // For content that a JSON value cannot express, such as broken syntax. An intact set is
    // written first and then one file is overwritten with the raw text.
    std::string LoadText(const char* file, const std::string& text) {
        Write(file, [](Json&) {});
        std::ofstream(folder / file) << text;
        return Load();
    }
    // Loads the folder as it stands and expects a refusal, returning the message for the caller to
    // compare. The registry is new on every call, so one attempt cannot influence the next. A test
    // that expects a successful load must call ContentLoader itself.
    std::string Load() {
        Assets assets;
        std::string error;
        EXPECT_FALSE(ContentLoader::Load(folder.Path(), assets, error));
        // Nothing half-loaded reaches the registry.
        EXPECT_TRUE(assets.single<PlayersContainerAsset>().players.empty());
        // Checking players and course together covers a fault in either file: when segments.json
        // is bad, the characters must stay out of the registry even though their own file is fine.
        EXPECT_TRUE(assets.single<CourseData>().slots.empty());
        return error;
    }
    // Messages begin with the last part of the folder's path, not the full path, so only that part
    // goes into the expected text.
    std::string FolderName() const { return folder.Path().filename().string(); }
    testing::TempFolder folder;
};

// Runs a table of single changes and compares each whole message. Rewording a message in the
// loader, or changing a limit it quotes, means updating the matching row here.
TEST_F(BrokenContentTest, FaultsNameTheFileTheEntryAndTheFix) {
    struct Case {
        const char* file;
        std::function<void(Json&)> change;
        const char* message;  // after "<folder>/"
    };
    // Changes index from 0 while messages count from 1, so ["characters"][1] is reported as
    // "character 2". That number is the place in the list and not the Id: the row that gives the
    // second character the Id 1 still calls it character 2.
    const std::vector<Case> cases = {
        {"characters.json", [](Json& j) { j["characters"][1].erase("InitialSpeed"); },
         "characters.json: character 2 has no \"InitialSpeed\"; add it"},
        {"characters.json", [](Json& j) { j["characters"][0]["InitialStamina"] = "lots"; },
         "characters.json: character 1: \"InitialStamina\" must be a number, not \"lots\""},
        {"characters.json", [](Json& j) { j["characters"][2]["CharacterBuyPrice"] = 12.5; },
         "characters.json: character 3: \"CharacterBuyPrice\" must be a whole number, not 12.5"},
        {"characters.json", [](Json& j) { j["characters"][1]["Id"] = 1; },
         "characters.json: character 2 has the Id 1 of an earlier character; give it its own"},
        {"characters.json", [](Json& j) { j["characters"].erase(0); },
         "characters.json: no character has the Id 1; the starter character needs it"},
        {"characters.json", [](Json& j) { j["characters"][0]["IntialSpeed"] = 4; },
         "characters.json: character 1 has an unknown member \"IntialSpeed\"; remove it or correct its "
         "spelling"},
        {"characters.json",
         [](Json& j) {
             // A braced list of numbers becomes a JSON array. Both values are acceptable alone;
             // the fault is that the minimum 9 is above the maximum 3.
             j["characters"][0]["MinMaxSpeed"] = {9, 3};
         },
         "characters.json: character 1: \"MinMaxSpeed\" must be [min, max] with 0 <= min <= max, not [9,3]"},
        {"characters.json", [](Json& j) { j["characters"][0]["InitialJumpSpeed"] = 9; },
         "characters.json: character 1: \"InitialJumpSpeed\" is 9, outside its range [4.5, 5.3]; move one of "
         "them"},
        {"characters.json", [](Json& j) { j["characters"][3]["InitialMudSpeed"] = 0; },
         "characters.json: character 4: \"InitialMudSpeed\" is 0; it must be greater than 0"},
        {"characters.json",
         [](Json& j) {
             // Only the middle part breaks the rule, since 2 lies outside 0 to 1.
             j["characters"][0]["characterSkinMaterial"]["colour"] = {1, 2, 0};
         },
         "characters.json: character 1 \"characterSkinMaterial\": \"colour\" must be [r, g, b] with parts "
         "from 0 to "
         "1, not [1,2,0]"},
        {"characters.json", [](Json& j) { j["characters"][2]["model"] = "Knight"; },
         "characters.json: character 3: \"model\" \"Knight\" is not a known character look; use one of "
         "Hauler, Sprite, Robot, Fox"},
        {"characters.json", [](Json& j) { j["characters"][0]["name"] = 7; },
         "characters.json: character 1: \"name\" must be a non-empty text, not 7"},
        {"characters.json", [](Json& j) { j["characters"] = Json::array(); },
         "characters.json: the file: \"characters\" must be a list with at least one entry"},
        {"accessories.json", [](Json& j) { j["beltContainer"]["Belts"][2].erase("totalBoastBottles"); },
         "accessories.json: belt 3 has no \"totalBoastBottles\"; add it"},
        {"accessories.json", [](Json& j) { j["hatsContainer"]["Hats"][1]["HatIdentity"] = -1; },
         "accessories.json: hat 2: \"HatIdentity\" -1 means \"none\"; use another id"},
        {"accessories.json", [](Json& j) { j["shoesContainer"]["Shoes"][3]["ShoeIdentity"] = 1; },
         "accessories.json: shoe 4: \"ShoeIdentity\" 1 is used by an earlier shoe; give it its own"},
        {"accessories.json", [](Json& j) { j["gloveContainer"]["Type"] = j["hatsContainer"]["Type"]; },
         "accessories.json: \"gloveContainer\": \"Type\" 1 is used by another kind; give every kind its own"},
        {"accessories.json",
         [](Json& j) { j["backpacksContainer"]["Backpacks"][0]["StrengthOfHoldingCoins"] = -2; },
         "accessories.json: backpack 1: \"StrengthOfHoldingCoins\" is -2; it must be at least 0"},
        {"accessories.json", [](Json& j) { j.erase("gloveContainer"); },
         "accessories.json: the file has no \"gloveContainer\"; add it"},
        {"accessories.json", [](Json& j) { j["hatsContainer"]["Hats"][2]["price"] = 12.5; },
         "accessories.json: hat 3: \"price\" must be a whole number of coins below 10000000, not 12.5"},
        {"accessories.json", [](Json& j) { j["beltContainer"]["Belts"][0]["price"] = 10000000; },
         "accessories.json: belt 1: \"price\" must be a whole number of coins below 10000000, not 10000000"},
        {"accessories.json", [](Json& j) { j["hatsContainer"]["Hats"][1]["model"] = "Fez"; },
         "accessories.json: hat 2: \"model\" \"Fez\" is not a known hat model; use one of Cap, TopHat, "
         "Beanie, "
         "Crown"},
        {"accessories.json", [](Json& j) { j["shoesContainer"]["Shoes"][0]["model"] = "Cap"; },
         "accessories.json: shoe 1: \"model\" \"Cap\" is not a known shoe model; use one of Sneaker, Boot, "
         "Racer, "
         "Winged"},
        {"accessories.json", [](Json& j) { j["beltContainer"]["Belts"][0]["model"] = 3; },
         "accessories.json: belt 1: \"model\" must be a non-empty text, not 3"},
        {"hurdles.json", [](Json& j) { j["hurdles"][2]["model"] = "wall"; },
         "hurdles.json: hurdle 3: \"model\" \"wall\" is not a hurdle model; use one of \"crate\", \"log\", "
         "\"barrier\", \"hay\", \"rocks\", \"fence\", \"barrels\""},
        {"hurdles.json", [](Json& j) { j["hurdles"][1]["staminaDamage"] = -1; },
         "hurdles.json: hurdle 2: \"staminaDamage\" is -1; it must be at least 0"},
        {"hurdles.json", [](Json& j) { j["hurdles"][4]["Id"] = j["hurdles"][0]["Id"]; },
         "hurdles.json: hurdle 5 has the Id 1 of an earlier hurdle; give it its own"},
        {"hurdles.json",
         [](Json& j) {
             // Keeps the first four kinds, one fewer than the five that the start of a course
             // draws from.
             j["hurdles"] = Json::array({j["hurdles"][0], j["hurdles"][1], j["hurdles"][2], j["hurdles"][3]});
         },
         "hurdles.json: the file: \"hurdles\" has 4 kinds; the start of a course draws from the first 5, add "
         "more"},
        {"segments.json", [](Json& j) { j["slots"][1]["segments"] = Json::array(); },
         "segments.json: slot 2 has no segments; add one or remove the slot"},
        {"segments.json", [](Json& j) { j["slots"] = Json::array(); },
         "segments.json: the file: \"slots\" must be a list with at least one entry"},
        {"segments.json", [](Json& j) { j["slots"][0]["segments"][0]["ground"][0]["kind"] = "ice"; },
         "segments.json: slot 1 segment 1 ground stretch 1: \"kind\" is \"ice\"; "
         "use \"flat\", \"mud\", \"up\" or \"down\""},
        {"segments.json", [](Json& j) { j["slots"][1]["segments"][0]["ground"][0]["angle"] = 30; },
         "segments.json: slot 2 segment 1 ground stretch 1: \"angle\" is 30, outside its range [10, 25]; "
         "move one of them"},
        {"segments.json", [](Json& j) { j["slots"][0]["segments"][0]["ground"][1]["angle"] = 10; },
         "segments.json: slot 1 segment 1 ground stretch 2 has an unknown member \"angle\"; "
         "remove it or correct its spelling"},
        {"segments.json", [](Json& j) { j["slots"][0]["segments"][0]["ground"][0]["length"] = 14; },
         "segments.json: slot 1 segment 1: the ground is 21.5 units long; make it 8 to 12 units"},
        {"segments.json", [](Json& j) { j["slots"][0]["segments"][0]["coinLines"][0]["to"] = 11; },
         "segments.json: slot 1 segment 1 coin line 1 runs from 1 to 11; "
         "keep it within the segment, 0 to 10, with from <= to"},
        {"segments.json", [](Json& j) { j["slots"][0]["segments"][1]["coinArcs"][0]["count"] = 1; },
         "segments.json: slot 1 segment 2 coin arc 1: \"count\" is 1; it must be at least 2"},
        {"segments.json", [](Json& j) { j["slots"][0]["segments"][2]["hurdles"] = {3}; },
         "segments.json: slot 1 segment 3: hurdle place 1 at z 3 is not on level ground; move it onto a flat "
         "stretch"},
        {"segments.json", [](Json& j) { j["slots"][0]["segments"][0]["hurdles"] = {9.9}; },
         "segments.json: slot 1 segment 1: hurdle place 1 at z 9.9 needs 0.3 units of ground on each side; "
         "keep it within 0 to 10"},
        {"segments.json", [](Json& j) { j["slots"][0]["segments"][0].erase("coinArcs"); },
         "segments.json: slot 1 segment 1 has no \"coinArcs\"; add it"},
        {"segments.json", [](Json& j) { j["slots"][2]["colour"] = "brown"; },
         "segments.json: slot 3: \"colour\" must be [r, g, b] with parts from 0 to 1, not \"brown\""},
        // Upper bounds: what would cost the scene memory or overflow a sum is refused by name.
        {"segments.json", [](Json& j) { j["slots"][0]["segments"][1]["coinArcs"][0]["count"] = 2000000; },
         "segments.json: slot 1 segment 2 coin arc 1: \"count\" is 2000000; it must be at most 25"},
        {"segments.json",
         [](Json& j) {
             // Repeats the first arc until there are 17, one past the limit of 16, so each entry
             // is valid and only their number is wrong.
             Json& arcs = j["slots"][0]["segments"][1]["coinArcs"];
             while (arcs.size() < 17) arcs.push_back(arcs[0]);
         },
         "segments.json: slot 1 segment 2: \"coinArcs\" has 17 entries; keep it to at most 16"},
        {"segments.json",
         [](Json& j) {
             Json& lines = j["slots"][0]["segments"][0]["coinLines"];
             lines = Json::array();
             // Each line runs from 0 to 10 in steps of 0.5 and holds 21 coins, both ends included.
             // Six lines make 126, so the segment's total breaks the limit of 100 although no
             // single line does.
             for (int i = 0; i < 6; ++i)
                 lines.push_back({{"from", 0}, {"to", 10}, {"spacing", 0.5}, {"height", 0.5}});
         },
         "segments.json: slot 1 segment 1: it holds 126 coins; keep it to at most 100"},
        {"segments.json", [](Json& j) { j["slots"][0]["segments"][0]["coinLines"][0]["height"] = 1e6; },
         "segments.json: slot 1 segment 1 coin line 1: \"height\" is 1000000; it must be at most 10"},
        {"segments.json", [](Json& j) { j["slots"][0]["segments"][0]["hurdles"] = {1e300}; },
         "segments.json: slot 1 segment 1: hurdle place 1 is out of range"},
        {"segments.json",
         [](Json& j) {
             // The outer array lists the hurdle places and the inner one is a double hurdle. Its
             // two parts are only 0.3 apart, below the minimum of 0.8.
             j["slots"][0]["segments"][0]["hurdles"] = Json::array({Json::array({2.9, 3.2})});
         },
         "segments.json: slot 1 segment 1: the double hurdle 1 runs from z 2.9 to 3.2; put the second 0.8 to "
         "3 "
         "units after the first, at the same height"},
        {"segments.json",
         [](Json& j) {
             // The first two places are 1.6 apart, within the allowed 0.8 to 3, so it is the third
             // number that has to be refused.
             j["slots"][0]["segments"][0]["hurdles"] = Json::array({Json::array({2.9, 4.5, 4.6})});
         },
         "segments.json: slot 1 segment 1: hurdle place 1 is a list of 3; a double hurdle is a pair [z, z2]"},
        {"segments.json",
         [](Json& j) {
             // The parts are 3.1 apart, which also exceeds the largest gap of 3. The expected
             // message pins that the ground under the second part is reported before the gap.
             j["slots"][0]["segments"][0]["hurdles"] = Json::array({Json::array({2.9, 6.0})});
         },
         "segments.json: slot 1 segment 1: hurdle place 1 at z 6 is not on level ground; move it onto a flat "
         "stretch"},
        {"segments.json",
         [](Json& j) {
             // Kind 1 exists and 99 does not, so the message must pick out the bad entry. This
             // rule spans two files: the list is in segments.json, the Ids are in hurdles.json.
             j["slots"][1]["hurdleKinds"] = {1, 99};
         },
         "segments.json: slot 2 lists the hurdle kind 99, which hurdles.json does not have; use one of its "
         "Ids"},
        {"segments.json", [](Json& j) { j["slots"][1]["hurdleKinds"] = Json::array(); },
         "segments.json: slot 2: \"hurdleKinds\" is empty; list some Ids or leave it out"},
        {"segments.json", [](Json& j) { j["leans"][0]["weight"] = 0; },
         "segments.json: lean 1: \"weight\" is 0; it must be greater than 0"},
        {"segments.json", [](Json& j) { j["leans"][1]["descent"] = 101; },
         "segments.json: lean 2: \"descent\" is 101; it must be at most 100"},
        {"segments.json", [](Json& j) { j["leans"][1]["uphill"] = 1; },
         "segments.json: lean 2 has an unknown member \"uphill\"; remove it or correct its spelling"},
        {"segments.json",
         [](Json& j) {
             // The lean's own weight is valid, but with climb, level and descent all 0 it could
             // not choose any segment. The message names the first slot where that happens.
             j["leans"][0] = {{"name", "Nowhere"}, {"weight", 1}, {"climb", 0}, {"level", 0}, {"descent", 0}};
         },
         "segments.json: lean 1 (\"Nowhere\") gives no weight to any segment of slot \"Meadow\"; weigh one "
         "of the shapes its segments have"},
        {"characters.json", [](Json& j) { j["characters"][0]["totalEnergy"] = 1000; },
         "characters.json: character 1: \"totalEnergy\" is 1000; it must be at most 99"},
        {"characters.json", [](Json& j) { j["characters"][1]["CharacterBuyPrice"] = 2147483647; },
         "characters.json: character 2: \"CharacterBuyPrice\" is 2147483647; it must be at most 9999999"},
        {"characters.json", [](Json& j) { j["characters"][1]["Id"] = 18446744073709551615u; },
         "characters.json: character 2: \"Id\" is out of range"},
        {"characters.json",
         [](Json& j) {
             // This pair is in order, so the expected text leaves out the "0 <= min <= max" rule
             // that the reversed pair [9,3] is told about.
             j["characters"][0]["MinMaxSpeed"] = {0, 1e300};
         },
         "characters.json: character 1: \"MinMaxSpeed\" must be [min, max], not [0,1e+300]"},
        {"characters.json",
         [](Json& j) {
             while (j["characters"].size() < 65) j["characters"].push_back(j["characters"][0]);
         },
         "characters.json: the file: \"characters\" has 65 entries; keep it to at most 64"},
        {"accessories.json", [](Json& j) { j["beltContainer"]["Belts"][0]["totalStaminaBottles"] = 1000000; },
         "accessories.json: belt 1: \"totalStaminaBottles\" is 1000000; it must be at most 10"},
    };
    // Some rows break more than one rule, and the exact text then fixes which is reported. The 65
    // characters, for example, are mostly copies sharing the Id 1, yet the message must be about
    // their number.
    for (const Case& c : cases) {
        EXPECT_EQ(LoadWith(c.file, c.change), FolderName() + "/" + c.message);
    }
}

TEST_F(BrokenContentTest, AnItemWithoutAModelLoadsWithNoLook) {
    // Uses Write and loads by hand, because Load() expects a failure and this folder has to load.
    Write("accessories.json", [](Json& j) {
        j["gloveContainer"]["Gloves"][2].erase("model");
        j["hatsContainer"]["Hats"][0].erase("model");
    });
    Assets assets;
    std::string error;
    ASSERT_TRUE(ContentLoader::Load(folder.Path(), assets, error)) << error;
    const ContainerAsset& c = assets.single<ContainerAsset>();
    EXPECT_EQ(c[AccessoryKind::Hat].items[0]->Object, nullptr);
    // The second hat keeps its model and serves as the control: dropping one entry's model must
    // not affect its neighbours.
    EXPECT_NE(c[AccessoryKind::Hat].items[1]->Object, nullptr);
    EXPECT_EQ(c[AccessoryKind::Glove].items[2]->Object, nullptr);
    // One model entry supplies both gloves of a pair, so leaving it out must clear the left one
    // too.
    EXPECT_EQ(c[AccessoryKind::Glove].items[2]->LeftObject, nullptr);
    // Without a model the shop shows the kind's icon.
    EXPECT_EQ(c[AccessoryKind::Hat].items[0]->ItemSprite, &Sprites::Get(SpriteId::Hat));
    EXPECT_EQ(c[AccessoryKind::Glove].items[2]->ItemSprite, &Sprites::Get(SpriteId::Glove));
    EXPECT_EQ(c[AccessoryKind::Hat].items[1]->ItemSprite, Sprites::Find("TopHat"));
}

TEST_F(BrokenContentTest, UnreadableAndInvalidFilesAreNamed) {
    const std::string syntax = LoadText("accessories.json", "{\"hatsContainer\": [1, 2,}");
    // Finding the prefix at position 0 is a starts-with test. The parser's own wording in the
    // brackets stays unchecked except for the position, so it may vary.
    EXPECT_EQ(syntax.rfind(FolderName() + "/accessories.json: is not valid JSON (", 0), 0u) << syntax;
    // Column 25 is the closing brace: the comma in column 24 promises another list element that
    // never comes.
    EXPECT_NE(syntax.find("line 1, column 25"), std::string::npos) << syntax;
    EXPECT_NE(syntax.find("; fix the syntax"), std::string::npos) << syntax;

    // The accessories file is still the broken one from above, so this also pins that a fault in
    // characters.json is reported ahead of one in accessories.json.
    std::filesystem::remove(folder / "characters.json");
    EXPECT_EQ(Load(),
              FolderName() + "/characters.json: cannot be read; restore the file from the game's content");

    // A folder now takes the missing file's name. It exists but cannot be read as a file, and so
    // needs a message of its own.
    std::filesystem::create_directory(folder / "characters.json");
    EXPECT_EQ(Load(), FolderName() +
                          "/characters.json: is a folder, not a file; remove the folder and restore the file "
                          "from the game's content");
}

// Hostile files end in a message, not in a crash: a number beyond a double, nesting deep enough to
// overflow the stack of anything recursive, and a file of a size no content file has.
TEST_F(BrokenContentTest, HostileFilesAreRefusedWithAMessage) {
    // The largest double is about 1.8e308, so 1e400 is correct JSON syntax that no double can
    // hold. The message must quote the number so it can be found in the file.
    const std::string overflow = LoadText("hurdles.json", R"({"hurdles": [{"Id": 1e400}]})");
    EXPECT_EQ(overflow.rfind(FolderName() + "/hurdles.json: has a number too large to hold (", 0), 0u)
        << overflow;
    EXPECT_NE(overflow.find("1e400"), std::string::npos) << overflow;

    const std::string nested =
        LoadText("hurdles.json", "\n" + std::string(100000, '[') + std::string(100000, ']'));
    EXPECT_EQ(nested,
              FolderName() +
                  "/hurdles.json: nests lists and objects more than 16 deep (line 2); no content file "
                  "needs that, fix the brackets");
    // Brackets inside texts are text.
    const std::string quoted = LoadText("hurdles.json", "{\"hurdles\": \"" + std::string(100, '[') + "\"}");
    EXPECT_EQ(quoted,
              FolderName() + "/hurdles.json: the file: \"hurdles\" must be a list with at least one entry");

    // The text is 11 characters before the padding, 2097152 spaces and 2 after, 2097165 bytes in
    // all. It is valid JSON with an empty list, so the expected message also shows that size is
    // judged before content.
    const std::string large =
        LoadText("segments.json", "{\"slots\": [" + std::string(2 * 1024 * 1024, ' ') + "]}");
    EXPECT_EQ(
        large.rfind(FolderName() + "/segments.json: is 2097165 bytes, larger than a content file may be", 0),
        0u)
        << large;
}

}  // namespace
}  // namespace hh
