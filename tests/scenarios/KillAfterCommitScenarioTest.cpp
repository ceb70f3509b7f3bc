// Every change that sets several keys is one commit: the whole game is played in a child process up to
// a change, the child is ended right after each single commit the change makes (as a kill -9 at that
// moment would), and the store it leaves must hold the change whole or not at all.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "character/ContainerAsset.h"
#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "content/SharedAssets.h"
#include "core/Channel.h"
#include "menu/AccessoryBoxUIInfo.h"
#include "menu/CharacterUpgradeStatsManager.h"
#include "platform/device/Random.h"
#include "platform/input/InputEvent.h"
#include "support/HeadlessGame.h"
#include "support/ScopedWallClock.h"
#include "support/TempFolder.h"
#include "track/DailyCourseAsset.h"

namespace hh {
namespace {

constexpr int kFps = 60;
// The child's exit code after a change it finished: this plus the commits the change made.
constexpr int kFinished = 100;

int g_commitsLeft = -1;  // in the child: the commits still allowed, or -1 while not armed
int g_commits = 0;

struct KillCase {
    const char* name;
    std::function<void(testing::HeadlessGame&)> prepare;  // before the change; commits here do not count
    std::function<void(testing::HeadlessGame&)> change;
    // Keys (or "Key.member" of a save record) the change touches.
    std::vector<std::string> watched;
};

// What the watched keys hold, as one text.
std::string Watched(const PreferenceStore& store, const std::vector<std::string>& watched) {
    std::ostringstream out;
    for (const std::string& name : watched) {
        const size_t dot = name.find('.');
        const std::string key = name.substr(0, dot);
        out << name << '=';
        const std::optional<PreferenceValue> value = store.Read(key);
        if (!value) {
            out << "<absent>";
        } else if (dot != std::string::npos) {
            const auto record = nlohmann::json::parse(std::get<std::string>(*value), nullptr, false);
            out << (record.is_object() && record.contains(name.substr(dot + 1))
                        ? record[name.substr(dot + 1)].dump()
                        : "<none>");
        } else {
            std::visit([&](const auto& v) { out << v; }, *value);
        }
        out << "; ";
    }
    return out.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Plays `c` in a child process on `folder`, ended right after the `killAfter`-th commit of the change
// (never, when 0). Returns the child's exit code; the watched keys before and after the change are left
// in the folder's "before" and "after" files.
int PlayInChild(const KillCase& c, const std::filesystem::path& folder, int killAfter) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child != 0) {
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The child: nothing of it may return into the test runner.
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 2);
    testing::HeadlessGameOptions options;
    options.store.afterCommit = [] {
        if (g_commitsLeft < 0) return;
        ++g_commits;
        if (--g_commitsLeft == 0) _exit(0);
    };
    testing::HeadlessGame game(folder, std::move(options));
    game.ToMenu();
    c.prepare(game);
    WriteFile(folder / "before", Watched(*game.store, c.watched));
    g_commitsLeft = killAfter > 0 ? killAfter : 1'000'000;
    g_commits = 0;
    c.change(game);
    const int commits = g_commits;
    g_commitsLeft = -1;
    WriteFile(folder / "after", Watched(*game.store, c.watched));
    _exit(kFinished + commits);
}

void SetWallet(testing::HeadlessGame& game, const std::string& coins) {
    game.keys().SetCoins(coins);
    GameChannels::Of(game.assets).CallToUpdateCoinsEvent.Raise(0.0f, false);
    game.Step(2);
}

// The box of the second hat of the container, 120 coins (hat id 2).
GameObject* SecondHat(testing::HeadlessGame& game) {
    const auto& hats = game.assets.single<ContainerAsset>()[AccessoryKind::Hat].items;
    for (AccessoryBoxUIInfo* box : game.scene().FindObjectsOfType<AccessoryBoxUIInfo>(true)) {
        if (box->item == hats.at(1)) return &box->gameObject();
    }
    return nullptr;
}

bool TapObject(testing::HeadlessGame& game, GameObject* object) {
    if (object == nullptr) return false;
    UiLayout layout;
    layout.Build(game.scene(), game.input->ui().screenSize);
    for (const UiElement& e : layout.elements()) {
        if (&e.graphic->gameObject() != object) continue;
        game.script->Tap({e.rect.x + e.rect.width / 2, e.rect.y + e.rect.height / 2});
        game.Step(2);
        return true;
    }
    return false;
}

PlayerCredentialsAsset& First(testing::HeadlessGame& game) {
    return *game.assets.single<PlayersContainerAsset>().players.front();
}

// The window loses focus and gains it again: the energy handlers read their stored timers back. The run
// is not paused meanwhile.
void Refocus(testing::HeadlessGame& game) {
    game.script->Push(InputEvent::Of(InputEventType::FocusLost));
    game.Step();
    game.script->Push(InputEvent::Of(InputEventType::FocusGained));
    game.Step();
}

// Spends the first character's last unit on a run, so that its refill timer runs from 360 s.
void StartRunAtOneUnit(testing::HeadlessGame& game) {
    game.keys().SetSettingAutoPause(0);
    First(game).playerCredentials.Energy = 1;
    game.Tap("PlayButton");
    game.Step(kFps);
}

class KillAfterCommit : public ::testing::Test {
  protected:
    testing::ScopedWallClock wallClock{638396640000000000};  // 1 Jan 2024
};

TEST_F(KillAfterCommit, EveryChangeIsKeptWholeOrNotAtAll) {
    const std::vector<std::string> hatKeys = {"Coins", "HatUnlock2", "HatSelected"};
    const std::vector<std::string> energyKeys = {"CharacterCredentialSaveData1.Energy",
                                                 "CharacterEnergyTimer1", "CharacterEnergyTimeLeft1"};
    const std::vector<KillCase> cases = {
        {"buying a hat",
         [](testing::HeadlessGame& g) {
             SetWallet(g, "500");
             g.Tap("ShopButton");
             TapObject(g, SecondHat(g));
         },
         [](testing::HeadlessGame& g) { g.Tap("BuyAndSellButton"); }, hatKeys},
        {"selling a worn hat",
         [](testing::HeadlessGame& g) {
             SetWallet(g, "500");
             g.Tap("ShopButton");
             TapObject(g, SecondHat(g));
             g.Tap("BuyAndSellButton");
             g.Tap(g.FindActive("HatPage")->transform().Find("OwnedPageButton")->gameObject().name);
             TapObject(g, SecondHat(g));
         },
         [](testing::HeadlessGame& g) { g.Tap("BuyAndSellButton"); }, hatKeys},
        {"a stat upgrade",
         [](testing::HeadlessGame& g) { SetWallet(g, "500"); },
         [](testing::HeadlessGame& g) { g.Find<CharacterUpgradeStatsManager>()->BuySpeed(); },
         {"Coins", "CharacterCredentialSaveData1.SpeedUpgradePrice",
          "CharacterCredentialSaveData1.OriginalSpeed"}},
        {"buying a character",
         [](testing::HeadlessGame& g) {
             SetWallet(g, "100000");
             g.Tap("NextButton");
         },
         [](testing::HeadlessGame& g) { g.Find<CharacterUpgradeStatsManager>()->BuyCharacter(); },
         {"Coins", "CharacterUnlock2"}},
        {"the start of a run", [](testing::HeadlessGame&) {},
         [](testing::HeadlessGame& g) {
             g.Tap("PlayButton");
             g.Step(2);
         },
         energyKeys},
        {"a unit due during a run",
         [](testing::HeadlessGame& g) {
             StartRunAtOneUnit(g);
             // 5 s left, read back when the window next gains focus.
             g.keys().SetCharacterEnergyTimeLeft(1, 5.0f);
             Refocus(g);
         },
         [](testing::HeadlessGame& g) { g.Step(10 * kFps); }, energyKeys},
        {"banking a haul on the day's course",
         [](testing::HeadlessGame& g) {
             Random::Shared().Seed(7);
             g.assets.single<DailyCourseAsset>().today = "2024-01-01";
             First(g).OriginalStamina = First(g).MinMaxStamina.y;  // home with its pile whatever the course
             g.Tap("DailyButton");
             g.StepUntil([&] { return g.FindActive("JumpButton") != nullptr; }, 4 * kFps);
             g.Step(4 * kFps);
             g.PressKey(Key::Backspace);
         },
         [](testing::HeadlessGame& g) {
             g.StepUntil([&] { return g.FindActive("RetryButton") != nullptr; }, 60 * kFps);
         },
         {"Coins", std::string(DailyCourseAsset::kBestKey)}},
        {"units credited on return",
         [this](testing::HeadlessGame& g) {
             StartRunAtOneUnit(g);
             wallClock.clock.AdvanceSeconds(800);  // two periods and more
         },
         [](testing::HeadlessGame& g) { Refocus(g); }, energyKeys},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t start = wallClock.clock.NowTicks();
        testing::TempFolder whole;
        const int finished = PlayInChild(c, whole.Path(), 0);
        ASSERT_GT(finished, kFinished) << "the change was not played to its end, or it stored nothing";
        const int commits = finished - kFinished;
        const std::string before = ReadFile(whole / "before");
        const std::string after = ReadFile(whole / "after");
        ASSERT_NE(before, after) << "the change changed nothing";
        for (int n = 1; n <= commits; ++n) {
            SCOPED_TRACE("killed after commit " + std::to_string(n) + " of " + std::to_string(commits));
            wallClock.clock.Set(start);
            testing::TempFolder killed;
            ASSERT_EQ(PlayInChild(c, killed.Path(), n), 0);
            ASSERT_EQ(ReadFile(killed / "before"), before);
            std::string error;
            const auto store = SqlitePreferenceStore::Open(killed / kPreferenceFileName, &error);
            ASSERT_NE(store, nullptr) << error;
            const std::string left = Watched(*store, c.watched);
            EXPECT_TRUE(left == before || left == after)
                << "half a change: " << left << "\nbefore: " << before << "\nafter:  " << after;
        }
        wallClock.clock.Set(start);
    }
}

}  // namespace
}  // namespace hh
