/*
 * Turns a played session into input events plus one 16-bit state value a frame, and checks a later
 * session against them. Recorder and player both fold the same FrameState into one running hash
 * after every frame, so a frame's value depends on all the frames before it. The recorder gets its
 * events through the input system's observer; the player queues them on a script before its first
 * frame. AfterFrame has to run exactly once a frame, when the frame is done, since both sides
 * count frames by its calls.
 */
#include "game/ReplaySession.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "content/SharedAssets.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/App.h"
#include "platform/app/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "run/CharacterCollectableHandler.h"
#include "run/CharacterMovement.h"
#include "track/RandomTrackGeneration.h"

namespace hh {

int64_t FrameWallClock::NowTicks() const {
    // Computed from the frame count rather than summed up frame by frame, so rounding errors do
    // not pile up over a long session. With a step of 0.25 s, frame 8 lies 2 * kTicksPerSecond
    // after the start.
    return start_ + std::llround(static_cast<double>(frames_) * frameSeconds_ * kTicksPerSecond);
}

std::string ContentHash(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    // The error_code overloads report through ec instead of throwing. A missing folder gives an
    // iterator equal to end, so nothing is hashed and the result is that of an empty list.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), folder, ec));
    }
    // The order in which a directory is walked is unspecified and the hash depends on order, so
    // the paths are sorted first.
    std::sort(files.begin(), files.end());
    Fnv64 hash;
    for (const fs::path& file : files) {
        // The path is relative and written with forward slashes on every platform, so neither the
        // folder's place nor the separator changes the hash.
        hash.Text(file.generic_string());
        std::ifstream in(folder / file, std::ios::binary);
        for (std::istreambuf_iterator<char> c(in), end; c != end; ++c) hash.Byte(static_cast<uint8_t>(*c));
        // The zero marks where the contents end and the next name begins; without it, contents
        // "ab" before a name "c" could feed the hash the same bytes as "a" before "bc".
        hash.Byte(0);
    }
    return HashText(hash.value());
}

std::map<std::string, PreferenceValue> StoreSnapshot(const PreferenceStore& store) {
    std::map<std::string, PreferenceValue> out;
    for (const std::string& key : store.Keys()) {
        // A key whose value cannot be read is left out, not stored with a default.
        if (std::optional<PreferenceValue> value = store.Read(key)) out.emplace(key, std::move(*value));
    }
    return out;
}

nlohmann::json CharacterStats(Assets& assets) {
    nlohmann::json out = nlohmann::json::array();
    // The array keeps the container's order, and the player compares whole arrays, so characters
    // in another order count as a difference.
    for (const PlayerCredentialsAsset* character : assets.single<PlayersContainerAsset>().players) {
        if (character == nullptr) continue;
        const PlayerCredentialsClass& c = character->playerCredentials;
        // A character without an identity is listed under id -1, so its stats are still compared.
        out.push_back(
            {{"id", character->characterIdentity != nullptr ? character->characterIdentity->Id : -1},
             {"stamina", c.TotalStamina},
             {"speed", c.TotalSpeed},
             {"mudSpeed", c.TotalMudSpeed},
             {"jump", c.TotalJumpSpeed},
             {"holding", c.TotalStrengthOfHoldingCoins},
             {"energy", c.Energy},
             {"accessories",
              {c.HatIdentity, c.ShoeIdentity, c.GloveIdentity, c.BackpackIdentity, c.BeltIdentity}}});
    }
    return out;
}

void FrameState::AddTo(Fnv64& hash) {
    // The float's bits (memcpy: the browser toolchain's library has no std::bit_cast).
    auto real = [&hash](float v) {
        // Hashing the bits makes the check exact: a difference in the last bit counts, and 0.0 and
        // -0.0 hash differently.
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        hash.Bytes(bits);
    };
    // What is folded, and in which order, is part of what a recording means: adding, dropping or
    // moving a value here makes existing recordings stop matching.
    hash.Bytes(engine_.clock.frameCount);
    Scene* scene = engine_.scenes.active();
    hash.Text(scene != nullptr ? scene->name() : "");
    for (int k = 0; k < kKeyCount; ++k) hash.Byte(input_.IsKeyDown(static_cast<Key>(k)) ? 1 : 0);
    hash.Bytes(static_cast<uint32_t>(input_.ui().heldCount()));
    // A missing runner, component or character adds nothing to the hash, so its absence has to be
    // the same on both sides too.
    if (GameObject* runner = GameChannels::Of(assets_).getMeCurrentSelectedPlayerEvent.Ask()) {
        const glm::vec3 at = runner->transform().position();
        for (int i = 0; i < 3; ++i) real(at[i]);
        if (const auto* movement = runner->GetComponent<CharacterMovement>()) {
            real(movement->_currentSpeed);
            hash.Byte(movement->rotate ? 1 : 0);
        }
        if (const auto* pile = runner->GetComponent<CharacterCollectableHandler>())
            hash.Bytes(pile->GetCollectablesLength());
    }
    if (const PlayerCredentialsAsset* character =
            GameChannels::Of(assets_).GetCurrentPlayerCredentialsEvent.Ask()) {
        if (character->characterIdentity != nullptr) hash.Bytes(character->characterIdentity->Id);
        real(character->playerCredentials.Stamina);
    }
    if (scene != nullptr) {
        // The course is looked for again only when something was added to the scene.
        if (scene->additionStamp() != courseStamp_) {
            // The stamp is stored even when the search finds nothing, which keeps a scene without
            // a course from being searched every frame.
            courseStamp_ = scene->additionStamp();
            course_ = Ref<RandomTrackGeneration>(scene->FindObjectOfType<RandomTrackGeneration>(true));
        }
        if (const RandomTrackGeneration* course = course_.get())
            hash.Bytes(static_cast<uint32_t>(course->trackList.size()));
    }
    hash.Text(assets_.single<GameKeysAsset>().GetCoins());
}

ReplayRecorder::ReplayRecorder(Engine& engine, Assets& assets, InputSystem& input, Replay start)
    : assets_(assets), input_(input), state_(engine, assets, input), replay_(std::move(start)) {
    // The callback captures this, so the recorder must stay at one address (copies are deleted)
    // and must unhook itself before it goes. Each event keeps the frame number the input system
    // reports, which the player later hands to the script.
    input_.SetObserver([this](uint64_t frame, const InputEvent& event) {
        replay_.events.push_back({frame, event});
    });
}

ReplayRecorder::~ReplayRecorder() { input_.SetObserver({}); }

void ReplayRecorder::AfterFrame() {
    state_.AddTo(hash_);
    // The cast keeps the low 16 bits: a hash ending in 9abc is stored as 0x9abc. A difference can
    // slip through one frame's check by chance, which is why the full value is kept as well.
    replay_.frameHashes.push_back(static_cast<uint16_t>(hash_.value()));
    // Rewritten every frame, so a Save at any moment holds a final hash that belongs to its last
    // frame.
    replay_.finalHash = hash_.value();
    // The characters' stats once the first scene has set them up.
    if (replay_.frameHashes.size() == 1) replay_.characters = CharacterStats(assets_);
}

bool ReplayRecorder::Save(const std::filesystem::path& file, std::string& error) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << WriteReplay(replay_);
    // Flushed before the test, so that a failure which shows only when the buffered bytes are
    // written, such as a full disk, is reported as well as a failed open.
    out.flush();
    if (!out) {
        error = fmt::format("cannot write the replay {}; give a file in a folder that exists", file.string());
        return false;
    }
    return true;
}

// The replay is held by reference and the input system reads from the script until the destructor
// detaches it, so both must outlive the player.
ReplayPlayer::ReplayPlayer(Engine& engine, Assets& assets, InputSystem& input, ScriptedInput& script,
                           const Replay& replay)
    : assets_(assets), input_(input), replay_(replay), state_(engine, assets, input) {
    for (const ReplayEvent& e : replay.events) script.At(e.frame, e.event);
    input_.TakeOnlyFrom(&script);
    input_.ui().screenSize =
        glm::vec2(static_cast<float>(replay.screenWidth), static_cast<float>(replay.screenHeight));
}

ReplayPlayer::~ReplayPlayer() { input_.TakeOnlyFrom(nullptr); }

void ReplayPlayer::AfterFrame() {
    state_.AddTo(hash_);
    ++frames_;
    if (frames_ == 1) {
        // Differing stats neither stop the replay nor spoil a match by themselves. The text is
        // kept as a clue, and Finish prints it only when the replay fails.
        const nlohmann::json stats = CharacterStats(assets_);
        if (stats != replay_.characters)
            charactersDiffer_ = fmt::format(
                "the characters' stats differ from the recorded ones:\n  here     {}\n  recorded {}",
                stats.dump(), replay_.characters.dump());
    }
    // Only the first difference is kept, since the running hash carries it into the later frames.
    // The second test also guards the index below: frames past the recorded end have no entry.
    if (firstDifference_ || frames_ > replay_.frames()) return;
    const auto played = static_cast<uint16_t>(hash_.value());
    // frames_ counts from 1 and frameHashes from 0, so the first frame is checked against entry 0.
    if (played != replay_.frameHashes[frames_ - 1]) {
        firstDifference_ = frames_;
        playedAtDifference_ = played;
    }
}

int ReplayPlayer::Finish() const {
    const bool complete = frames_ == replay_.frames();
    // The full final hash is compared too, because it catches a difference that the 16-bit frame
    // values missed.
    const bool match = complete && !firstDifference_ && hash_.value() == replay_.finalHash;
    nlohmann::json line = {{"frames", frames_},
                           {"recordedFrames", replay_.frames()},
                           {"hash", HashText(hash_.value())},
                           {"recordedHash", HashText(replay_.finalHash)},
                           {"match", match}};
    if (firstDifference_) line["firstDifferentFrame"] = *firstDifference_;
    std::printf("%s\n", line.dump().c_str());
    // Flushed here so that the JSON line comes before the explanation when both streams go to the
    // same place.
    std::fflush(stdout);
    if (match) return kExitDone;
    if (firstDifference_) {
        std::fprintf(stderr,
                     "haulhome: the replay parts from its recording at frame %llu (state %04x there, %04x "
                     "recorded); state hash after frame %llu: %s, recorded %s\n",
                     static_cast<unsigned long long>(*firstDifference_), playedAtDifference_,
                     replay_.frameHashes[*firstDifference_ - 1], static_cast<unsigned long long>(frames_),
                     HashText(hash_.value()).c_str(), HashText(replay_.finalHash).c_str());
    } else if (!complete) {
        std::fprintf(stderr, "haulhome: the replay stopped at frame %llu of %llu, before its end\n",
                     static_cast<unsigned long long>(frames_),
                     static_cast<unsigned long long>(replay_.frames()));
    } else {
        std::fprintf(stderr, "haulhome: the replay ends in state hash %s, recorded %s\n",
                     HashText(hash_.value()).c_str(), HashText(replay_.finalHash).c_str());
    }
    if (!charactersDiffer_.empty()) std::fprintf(stderr, "haulhome: %s\n", charactersDiffer_.c_str());
    return kExitBadData;
}

}  // namespace hh
