// Each file is parsed and checked completely into plain values first; only a file set without faults
// reaches the registry. Faults are reported by throwing ContentFault (content/ContentReader.h) and turned
// into the returned message at the one entry point.
#include "content/loader/ContentLoader.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <glm/glm.hpp>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "character/AccessoryKindInfo.h"
#include "character/ContainerAsset.h"
#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "content/art/SpriteId.h"
#include "content/data/CharacterProfiles.h"
#include "content/data/ContentReader.h"
#include "content/data/CourseData.h"
#include "content/data/CourseDataReader.h"
#include "content/data/HurdleKinds.h"
#include "content/models/AccessoryModels.h"
#include "content/models/CharacterLooks.h"
#include "content/models/HurdleModels.h"
#include "content/prefabs/CharacterTemplate.h"
#include "core/Assets.h"
#include "persistence/GameKeysAsset.h"
#include "platform/render/Material.h"
#include "platform/ui/Sprite.h"
#include "run/HurdleCredentialsAsset.h"

namespace hh {

namespace {

// One entry of characters.json as plain values, spelled like the members of the file. It owns
// everything except the look, which it only points to.
struct CharacterValues {
    int32_t id = 0;
    std::string skinName;
    glm::vec4 skinColour{1.0f};
    float InitialSpeed = 0, InitialStamina = 0, InitialMudSpeed = 0, InitialJumpSpeed = 0;
    // A whole number, although its range below is a pair of floats, so ReadCharacters converts it
    // for the comparison.
    int32_t InitialStrengthOfHoldingCoins = 0;
    glm::vec2 MinMaxSpeed{}, MinMaxStamina{}, MinMaxStrengthOfHoldingCoins{}, MinMaxJumpSpeed{};
    int32_t CharacterBuyPrice = 0;
    int32_t InitialSpeedUpgradePrice = 0, InitialStaminaUpgradePrice = 0;
    int32_t InitialStrengthOfHoldingCoinUpgradePrice = 0, InitialJumpUpgradePrice = 0;
    int32_t totalEnergy = 0;
    std::string name;                     // on the menu's plate
    const CharacterLook* look = nullptr;  // null: the default look
};

// Upper bounds far above the shipped values that keep sums and objects within reason.
constexpr int32_t kMaxCharacterPrice = 9'999'999;  // prices rise by 10 a purchase from here
// The upper end for totalEnergy, which starts at 1: a character without energy is refused.
constexpr int32_t kMaxEnergy = 99;
// Holds for each of the two counts separately, so one belt can carry up to 20 bottles.
constexpr int32_t kMaxBeltBottles = 10;  // of each kind

// Returns the characters in file order, with unique Ids and with Id 1 among them. Everything that
// can be wrong with an entry is settled here, because StoreCharacters makes no checks of its own.
std::vector<CharacterValues> ReadCharacters(const Json& root, const std::string& file) {
    EntryReader top(root, file, "the file");
    const Json& list = top.List("characters");
    top.OnlyKnown();

    std::vector<CharacterValues> out;
    std::set<int32_t> ids;
    for (size_t i = 0; i < list.size(); ++i) {
        EntryReader e(list[i], file, fmt::format("character {}", i + 1));
        CharacterValues c;
        c.id = e.Int("Id");
        // insert reports in second whether the Id was new, so a repeated Id is found at its second
        // use and the message names the later entry.
        if (!ids.insert(c.id).second)
            e.Fail(fmt::format(" has the Id {} of an earlier character; give it its own", c.id));

        // The nested object has a reader of its own, so its faults name the material as well as
        // the character, and its members get their own OnlyKnown.
        const Json& skin = e.Member("characterSkinMaterial");
        EntryReader s(skin, file, fmt::format("character {} \"characterSkinMaterial\"", i + 1));
        c.skinName = s.Text("name");
        c.skinColour = s.Colour("colour");
        s.OnlyKnown();

        c.InitialSpeed = e.Float("InitialSpeed", 0.0f, true);
        c.InitialStamina = e.Float("InitialStamina", 0.0f, true);
        c.InitialStrengthOfHoldingCoins = e.Int("InitialStrengthOfHoldingCoins", 0);
        c.InitialMudSpeed = e.Float("InitialMudSpeed", 0.0f, true);
        c.InitialJumpSpeed = e.Float("InitialJumpSpeed", 0.0f, true);
        c.MinMaxSpeed = e.Range("MinMaxSpeed");
        c.MinMaxStamina = e.Range("MinMaxStamina");
        c.MinMaxStrengthOfHoldingCoins = e.Range("MinMaxStrengthOfHoldingCoins");
        c.MinMaxJumpSpeed = e.Range("MinMaxJumpSpeed");
        // Each starting value must lie in its range, so the ranges have to be read first. Mud
        // speed is not tested, as it has no range in the file.
        e.Within("InitialSpeed", c.InitialSpeed, c.MinMaxSpeed);
        e.Within("InitialStamina", c.InitialStamina, c.MinMaxStamina);
        e.Within("InitialStrengthOfHoldingCoins", static_cast<float>(c.InitialStrengthOfHoldingCoins),
                 c.MinMaxStrengthOfHoldingCoins);
        e.Within("InitialJumpSpeed", c.InitialJumpSpeed, c.MinMaxJumpSpeed);
        c.CharacterBuyPrice = e.Int("CharacterBuyPrice", 0, kMaxCharacterPrice);
        c.InitialSpeedUpgradePrice = e.Int("InitialSpeedUpgradePrice", 0, kMaxCharacterPrice);
        c.InitialStaminaUpgradePrice = e.Int("InitialStaminaUpgradePrice", 0, kMaxCharacterPrice);
        c.InitialStrengthOfHoldingCoinUpgradePrice =
            e.Int("InitialStrengthOfHoldingCoinUpgradePrice", 0, kMaxCharacterPrice);
        c.InitialJumpUpgradePrice = e.Int("InitialJumpUpgradePrice", 0, kMaxCharacterPrice);
        c.totalEnergy = e.Int("totalEnergy", 1, kMaxEnergy);
        c.name = e.OptionalText("name");
        // Without a model the look stays null, which stands for the default. A given name is
        // resolved to its look right away, so an unknown one is a fault of the file and storing
        // needs no lookup.
        if (const std::string model = e.OptionalText("model"); !model.empty()) {
            c.look = CharacterLooks::Find(model);
            if (c.look == nullptr) {
                e.Fail(fmt::format(": \"model\" \"{}\" is not a known character look; use one of {}", model,
                                   fmt::join(CharacterLooks::Names(), ", ")));
            }
        }
        e.OnlyKnown();
        out.push_back(c);
    }
    // Only decided after the loop, since the character with Id 1 may stand anywhere in the list.
    // The fault is thrown directly because it belongs to the file and not to one entry.
    if (ids.count(1) == 0) {
        throw ContentFault{
            fmt::format("{}: no character has the Id 1; the starter character needs it", file)};
    }
    return out;
}

// One accessory of any kind: its id, up to two bonus values and its price.
struct ItemValues {
    // Unique within its kind only: a hat and a shoe may share an id. The value -1 is taken, as it
    // means "none".
    int32_t id = 0;
    // Used by hats, shoes and gloves; for backpacks and belts it stays 0.
    float bonus = 0.0f;
    // A backpack's strength of holding coins, or a belt's stamina bottles.
    int32_t count1 = 0;
    // A belt's boast bottles; 0 for every other kind.
    int32_t count2 = 0;
    // A float holds every whole number up to 16,777,216 exactly, so whole prices below kMaxPrice
    // suffer no rounding.
    float price = 0.0f;
    std::string model;  // name of its look (AccessoryModels); empty for none
};

// Prices from here on would be written with an exponent.
constexpr float kMaxPrice = 10000000.0f;

struct KindValues {
    // The number of the kind itself, not of an item; no two kinds may share it.
    int32_t type = 0;
    std::vector<ItemValues> items;
};

// The kinds in the order of the file's members: the first fault reported is the first in the file.
constexpr std::array<AccessoryKind, 5> kFileOrder{AccessoryKind::Hat, AccessoryKind::Backpack,
                                                  AccessoryKind::Shoe, AccessoryKind::Glove,
                                                  AccessoryKind::Belt};

// An item's bonus: one number for most kinds, a belt's two bottle counts.
void ReadBonus(EntryReader& e, AccessoryKind kind, ItemValues& item) {
    // Each kind fills only its own fields and leaves the others at 0. StoreBonus takes the values
    // back out of the same fields, so the two switches have to change together.
    switch (kind) {
        case AccessoryKind::Hat:
        case AccessoryKind::Shoe:
        case AccessoryKind::Glove:
            item.bonus = e.Float(std::string(Info(kind).bonusField), 0.0f);
            break;
        case AccessoryKind::Backpack:
            // A whole number with a lower bound of 0 and no upper one, unlike the bottle counts of
            // a belt.
            item.count1 = e.Int(std::string(Info(kind).bonusField), 0);
            break;
        case AccessoryKind::Belt:
            // Every bottle is an object on the belt.
            item.count1 = e.Int("totalStaminaBottles", 0, kMaxBeltBottles);
            item.count2 = e.Int("totalBoastBottles", 0, kMaxBeltBottles);
            break;
    }
}

// All five kinds must be present in the file, and the map returned has an entry for each.
// StoreAccessories depends on that, since it looks up every kind without asking whether it is
// there.
std::map<AccessoryKind, KindValues> ReadAccessories(const Json& root, const std::string& file) {
    EntryReader top(root, file, "the file");
    std::map<AccessoryKind, KindValues> out;
    // Lives outside the loop because types are compared across kinds. The set of ids further down
    // starts afresh for each kind, so only items of the same kind can clash.
    std::set<int32_t> types;
    for (AccessoryKind kind : kFileOrder) {
        const AccessoryKindInfo& info = Info(kind);
        const std::string member(info.fileMember);
        const std::string identity(info.identityField);
        EntryReader c(top.Member(member), file, fmt::format("\"{}\"", member));
        KindValues values;
        values.type = c.Int("Type");
        if (!types.insert(values.type).second) {
            c.Fail(
                fmt::format(": \"Type\" {} is used by another kind; give every kind its own", values.type));
        }
        const Json& list = c.List(std::string(info.fileList));
        c.OnlyKnown();
        std::set<int32_t> ids;
        // The part whose models this kind's names are looked up in. PartOf returns an optional
        // that is opened unchecked, so every kind in kFileOrder needs a part.
        const AccessoryPart look = *AccessoryModels::PartOf(kind);
        for (size_t i = 0; i < list.size(); ++i) {
            std::string lower(info.word);
            // std::tolower is undefined for negative values, which a plain char can have, hence
            // the cast to unsigned char first. The word must not be empty. From "Hat" the second
            // item is called "hat 2" in messages.
            lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
            EntryReader e(list[i], file, fmt::format("{} {}", lower, i + 1));
            ItemValues item;
            item.id = e.Int(identity);
            if (item.id == -1) e.Fail(fmt::format(": \"{}\" -1 means \"none\"; use another id", identity));
            if (!ids.insert(item.id).second) {
                e.Fail(fmt::format(": \"{}\" {} is used by an earlier {}; give it its own", identity, item.id,
                                   lower));
            }
            ReadBonus(e, kind, item);
            item.price = e.Float("price", 0.0f);
            // The price's text is also the coin string the wallet is charged with: whole digits only.
            if (const bool whole = item.price == std::floor(item.price); !whole || item.price >= kMaxPrice) {
                // The two ways to fail are printed differently: a whole price that is too high in
                // plain digits, as 10000000 and not with an exponent, and a broken one with its
                // fraction, as 12.5.
                e.Fail(
                    fmt::format(": \"price\" must be a whole number of coins below {}, not {}",
                                static_cast<int64_t>(kMaxPrice),
                                whole ? fmt::format("{:.0f}", item.price) : fmt::format("{}", item.price)));
            }
            item.model = e.OptionalText("model");
            // The model is built only to learn whether the name exists, and the result is dropped.
            // StoreModel and Picture later open their results for this part without a test,
            // relying on this line.
            if (!item.model.empty() && !AccessoryModels::Make(look, item.model)) {
                e.Fail(fmt::format(": \"model\" \"{}\" is not a known {} model; use one of {}", item.model,
                                   lower, fmt::join(AccessoryModels::Names(look), ", ")));
            }
            e.OnlyKnown();
            values.items.push_back(item);
        }
        out[kind] = std::move(values);
    }
    // Stands after the loop, unlike in the other readers, because the members of the top level are
    // asked for one by one as the kinds are read.
    top.OnlyKnown();
    return out;
}

// Copies checked values into the registry and joins the assets by pointers. Both lists are cleared
// first, so loading again does not add characters twice; named assets of an Id that has since left
// the file are not removed here.
void StoreCharacters(const std::vector<CharacterValues>& characters, Assets& assets) {
    auto& players = assets.single<PlayersContainerAsset>();
    players.players.clear();
    auto& profiles = assets.single<CharacterProfiles>();
    profiles.byId.clear();
    for (const CharacterValues& c : characters) {
        // The look may be null here, for a character that names no model.
        profiles.byId[c.id] = CharacterProfile{c.name, c.look};
        // All assets of a character hang on this name: Id 1 gives "Character1",
        // "Character1.characterIdentity", "Character1.characterSkinMaterial" and
        // "Character1.model". Unique Ids keep two characters from writing to the same ones.
        const std::string name = fmt::format("Character{}", c.id);
        auto& p = assets.get<PlayerCredentialsAsset>(name);
        auto& identity = assets.get<UniqueIdentityAsset>(name + ".characterIdentity");
        identity.Id = c.id;
        auto& skin = assets.get<Material>(name + ".characterSkinMaterial");
        skin.name = c.skinName;
        skin.colour = c.skinColour;

        p.characterIdentity = &identity;
        p.characterSkinMaterial = &skin;
        // The file has one number for each stat, and both the initial and the original field start
        // from it.
        p.InitialSpeed = p.OriginalSpeed = c.InitialSpeed;
        p.InitialStamina = p.OriginalStamina = c.InitialStamina;
        p.InitialStrengthOfHoldingCoins = p.OrginalStrengthOfHoldingCoins = c.InitialStrengthOfHoldingCoins;
        p.InitialMudSpeed = p.OriginalMudSpeed = c.InitialMudSpeed;
        p.InitialJumpSpeed = p.OriginalJumpSpeed = c.InitialJumpSpeed;
        p.MinMaxSpeed = c.MinMaxSpeed;
        p.MinMaxStamina = c.MinMaxStamina;
        p.MinMaxStrengthOfHoldingCoins = c.MinMaxStrengthOfHoldingCoins;
        p.MinMaxJumpSpeed = c.MinMaxJumpSpeed;
        p.CharacterBuyPrice = c.CharacterBuyPrice;
        // The price in playerCredentials starts out equal to the initial one from the file; the
        // same holds for the three upgrades below.
        p.InitialSpeedUpgradePrice = p.playerCredentials.SpeedUpgradePrice = c.InitialSpeedUpgradePrice;
        p.InitialStaminaUpgradePrice = p.playerCredentials.StaminaUpgradePrice = c.InitialStaminaUpgradePrice;
        p.InitialStrengthOfHoldingCoinUpgradePrice = p.playerCredentials.StrengthOfHoldingCoinUpgradePrice =
            c.InitialStrengthOfHoldingCoinUpgradePrice;
        p.InitialJumpUpgradePrice = p.playerCredentials.JumpPrice = c.InitialJumpUpgradePrice;
        // Energy starts full, at the character's total.
        p.playerCredentials.totalEnergy = p.playerCredentials.Energy = c.totalEnergy;

        p.container = &assets.single<ContainerAsset>();
        p.GameKeys = &assets.single<GameKeysAsset>();
        // Comes after the fields above because Make is handed p and the registry: by now the skin,
        // the stats, the container and this character's profile are in place.
        assets.get<Prefab>(name + ".model") = CharacterTemplate::Make(p, assets);
        // The list keeps addresses of registry assets and owns nothing, so its entries must stay
        // where they are in the registry.
        players.players.push_back(&p);
    }
    // Closes the circle: each character points to the game keys, and the game keys point back to
    // the list of characters.
    assets.single<GameKeysAsset>().playersContainer = &players;
}

// The recipe of an item's look, kept in the registry as "<item>.<field>" so that its address is stable.
const Prefab* StoreModel(Assets& assets, const std::string& item, std::string_view field, AccessoryPart part,
                         const std::string& model) {
    // Null tells the holder of the pointer that the item has no model, and no registry entry is
    // made for it.
    if (model.empty()) return nullptr;
    // The entry is fetched first and then assigned to, so the pointer handed out leads to the
    // registry's own copy and not to the temporary that Make returns.
    auto& prefab = assets.get<Prefab>(fmt::format("{}.{}", item, field));
    prefab = *AccessoryModels::Make(part, model);  // the name was checked while reading
    return &prefab;
}

// The shop picture of an item: its model's, or the kind's icon for an item without a model.
const Sprite* Picture(AccessoryKind kind, const std::string& model) {
    if (model.empty()) return &Sprites::Get(AccessoryModels::Icon(kind));
    return AccessoryModels::Picture(*AccessoryModels::PartOf(kind), model);  // checked while reading
}

// The counterpart of ReadBonus. It sets only the stats that belong to the kind and leaves the
// others of the asset as they are.
void StoreBonus(AccessoryKind kind, const ItemValues& v, AccessoryStatsAsset& s) {
    switch (kind) {
        case AccessoryKind::Hat:
            s.Stamina = v.bonus;
            break;
        case AccessoryKind::Shoe:
            s.Speed = v.bonus;
            break;
        case AccessoryKind::Glove:
            s.MudSpeed = v.bonus;
            break;
        case AccessoryKind::Backpack:
            s.StrengthOfHoldingCoins = v.count1;
            break;
        case AccessoryKind::Belt:
            s.totalStaminaBottles = v.count1;
            s.totalBoastBottles = v.count2;
            break;
    }
}

// Fills the container of one kind and its item assets.
void StoreKind(Assets& assets, AccessoryKind kind, const KindValues& values) {
    const AccessoryKindInfo& info = Info(kind);
    // The same ContainerAsset that StoreCharacters hands to every character, so items stored here
    // are reached through each of them.
    AccessoryContainer& container = assets.single<ContainerAsset>()[kind];
    auto& type = assets.get<UniqueIdentityAsset>(fmt::format("{}.Type", info.fileMember));
    type.Id = values.type;
    container.Type = &type;
    // Emptied before filling, so a repeated load replaces the list and the items keep the order of
    // the file.
    container.items.clear();
    for (const ItemValues& item : values.items) {
        // Word and id together name the asset: with the word "Hat", id 3 becomes "Hat3". As ids
        // are unique within a kind, no item overwrites another of its kind.
        const std::string name = fmt::format("{}{}", info.word, item.id);
        auto& stats = assets.get<AccessoryStatsAsset>(name);
        auto& identity = assets.get<UniqueIdentityAsset>(fmt::format("{}.{}", name, info.identityField));
        identity.Id = item.id;
        stats.Identity = &identity;
        stats.price = item.price;
        StoreBonus(kind, item, stats);
        stats.Object = StoreModel(assets, name, info.modelField, *AccessoryModels::PartOf(kind), item.model);
        // Asked with true, PartOf gives the left part, and only kinds that have one get a
        // LeftObject. Both sides use the same model name but are stored under different field
        // names, so neither replaces the other.
        if (const std::optional<AccessoryPart> left = AccessoryModels::PartOf(kind, true))
            stats.LeftObject = StoreModel(assets, name, info.leftModelField, *left, item.model);
        stats.ItemSprite = Picture(kind, item.model);
        container.items.push_back(&stats);
    }
}

void StoreAccessories(const std::map<AccessoryKind, KindValues>& kinds, Assets& assets) {
    // at() throws std::out_of_range for a missing kind, which Load does not catch; the map from
    // ReadAccessories has every kind of kFileOrder.
    for (AccessoryKind kind : kFileOrder) StoreKind(assets, kind, kinds.at(kind));
}

struct HurdleValues {
    // Unique among the hurdles; the hurdleKinds lists of the course's slots refer to it.
    int32_t id = 0;
    std::string model;
    float staminaDamage = 0.0f;
    float speedDamage = 0.0f;
};

// The course starts with the first five kinds only, so there must be at least five.
constexpr size_t kStartingHurdleKinds = 5;

// Returns the kinds in file order, which has a meaning here: the first five are the ones a course
// starts with, so moving an entry in the file can change the start.
std::vector<HurdleValues> ReadHurdles(const Json& root, const std::string& file) {
    EntryReader top(root, file, "the file");
    const Json& list = top.List("hurdles");
    top.OnlyKnown();
    // Tested before any entry is read: a file with four kinds fails at once, whatever the entries
    // hold, and one with five goes on.
    if (list.size() < kStartingHurdleKinds) {
        top.Fail(
            fmt::format(": \"hurdles\" has {} kinds; the start of a course draws from the first {}, add more",
                        list.size(), kStartingHurdleKinds));
    }
    std::vector<HurdleValues> out;
    std::set<int32_t> ids;
    for (size_t i = 0; i < list.size(); ++i) {
        EntryReader e(list[i], file, fmt::format("hurdle {}", i + 1));
        HurdleValues h;
        h.id = e.Int("Id");
        if (!ids.insert(h.id).second)
            e.Fail(fmt::format(" has the Id {} of an earlier hurdle; give it its own", h.id));
        h.model = e.Text("model");
        if (!HurdleModels::Has(h.model)) {
            // Collects the valid names for the message, each in quotes. The separator is left out
            // while the text is still empty, so two names come out as "a", "b".
            std::string known;
            for (std::string_view name : HurdleModels::Names())
                known += fmt::format("{}\"{}\"", known.empty() ? "" : ", ", name);
            e.Fail(fmt::format(": \"model\" \"{}\" is not a hurdle model; use one of {}", h.model, known));
        }
        h.staminaDamage = e.Float("staminaDamage", 0.0f);
        h.speedDamage = e.Float("speedDamage", 0.0f);
        e.OnlyKnown();
        out.push_back(h);
    }
    return out;
}

// Keeps the order of the vector in HurdleKinds, so the first five of the file are also the first
// five there. The list is cleared first, so a second load does not double it.
void StoreHurdles(const std::vector<HurdleValues>& hurdles, Assets& assets) {
    auto& kinds = assets.single<HurdleKinds>();
    kinds.kinds.clear();
    for (const HurdleValues& h : hurdles) {
        const std::string name = fmt::format("Hurdle{}", h.id);
        auto& credentials = assets.get<HurdleCredentialsAsset>(name);
        auto& identity = assets.get<UniqueIdentityAsset>(name + ".Id");
        identity.Id = h.id;
        credentials.Id = &identity;
        credentials.staminaDamage = h.staminaDamage;
        credentials.speedDamage = h.speedDamage;
        // Pairs the address of the damage asset in the registry with the model's name. The model
        // stays a name at this point; no prefab is made for it here.
        kinds.kinds.push_back({&credentials, h.model});
    }
}

}  // namespace

// Returns true with everything stored, or false with the message in error, which is left alone on
// success. All reading and checking stands before the first Store call, so a ContentFault from it
// leaves the registry as it was.
bool ContentLoader::Load(const std::filesystem::path& folder, Assets& assets, std::string& error) {
    try {
        // Shown gives the name that messages use, while the file itself is opened through the
        // folder path; each reader gets the former for its faults.
        const std::string charactersFile = Shown(folder, "characters.json");
        const std::string accessoriesFile = Shown(folder, "accessories.json");
        const std::string hurdlesFile = Shown(folder, "hurdles.json");
        // The parsed JSON is needed only during this call, as the values returned hold no
        // references into it. The other three files are handled the same way.
        const std::vector<CharacterValues> characters =
            ReadCharacters(ParseFile(folder / "characters.json", charactersFile), charactersFile);
        const std::map<AccessoryKind, KindValues> accessories =
            ReadAccessories(ParseFile(folder / "accessories.json", accessoriesFile), accessoriesFile);
        const std::vector<HurdleValues> hurdles =
            ReadHurdles(ParseFile(folder / "hurdles.json", hurdlesFile), hurdlesFile);
        const std::string segmentsFile = Shown(folder, "segments.json");
        CourseData course = ReadCourse(ParseFile(folder / "segments.json", segmentsFile), segmentsFile);
        // The one check across two files, so it can only run once both the hurdles and the course
        // are read. A slot without hurdleKinds has nothing to look up and passes.
        for (size_t s = 0; s < course.slots.size(); ++s) {
            for (int32_t id : course.slots[s].hurdleKinds) {
                const bool known = std::any_of(hurdles.begin(), hurdles.end(),
                                               [id](const HurdleValues& h) { return h.id == id; });
                if (!known) {
                    throw ContentFault{
                        fmt::format("{}: slot {} lists the hurdle kind {}, which hurdles.json does not have; "
                                    "use one of its Ids",
                                    segmentsFile, s + 1, id)};
                }
            }
        }
        // Accessories go first, so the item containers are already filled when StoreCharacters
        // hands the registry to CharacterTemplate::Make.
        StoreAccessories(accessories, assets);
        StoreCharacters(characters, assets);
        StoreHurdles(hurdles, assets);
        // Moved in whole, replacing the course of an earlier load; the local course must not be
        // used after this.
        assets.single<CourseData>() = std::move(course);
        return true;
    } catch (const ContentFault& fault) {
        // Only a ContentFault becomes a message. Any other exception, such as one for lack of
        // memory, passes on to the caller.
        error = fault.message;
        return false;
    }
}

}  // namespace hh
