/*
 * Records the current run on the day's course and replays the kept one beside it. The start event
 * only sets a flag; the next LateUpdate calls Begin, which clears the last run's data and may load
 * a track, and then takes sample 0 and shows the ghost's sample 0 in the same frame. The turn-back
 * event marks a sample, and completion compares the finished run with the file and may write it.
 * GhostTrack turns a run into JSON and back, and Read checks what the replay later relies on, such
 * as equal list lengths and a turn back that lies within them.
 */
#include "run/GhostRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/Channel.h"
#include "persistence/GameKeysAsset.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/GameObject.h"
#include "run/CharacterCollectableHandler.h"
#include "track/DailyCourseAsset.h"

namespace hh {

namespace {
// Longer than any run: an hour of frames.
constexpr size_t kMostSamples = 60 * 60 * 60;
}  // namespace

std::string GhostTrack::Write() const {
    nlohmann::json x = nlohmann::json::array();
    nlohmann::json y = nlohmann::json::array();
    nlohmann::json z = nlohmann::json::array();
    // The rounding is done in double because the JSON numbers are doubles: 12.34567 is written as
    // 12.346, while a rounded float widened afterwards would print a long tail of digits.
    for (const glm::vec3& p : places) {
        // Millimetres are plenty for a figure seen beside the runner.
        x.push_back(std::round(static_cast<double>(p.x) * 1000.0) / 1000.0);
        y.push_back(std::round(static_cast<double>(p.y) * 1000.0) / 1000.0);
        z.push_back(std::round(static_cast<double>(p.z) * 1000.0) / 1000.0);
    }
    // The value 1 under "ghost" is the format mark that Read demands before it looks at anything
    // else.
    nlohmann::json out = {{"ghost", 1}, {"course", course}, {"haul", haul}, {"x", x},
                          {"y", y},     {"z", z},           {"pile", piles}};
    // A run that never turned back is written as null, which Read treats like a missing entry.
    out["turnBack"] = turnBack ? nlohmann::json(*turnBack) : nlohmann::json(nullptr);
    return out.dump();
}

// Parsing runs with exceptions off, so malformed text gives a discarded value, which is not an
// object and fails the first check. Each refusal goes through `fail`, which sets `error` and
// returns nothing; a half-filled track is never handed out.
std::optional<GhostTrack> GhostTrack::Read(std::string_view text, std::string& error) {
    const nlohmann::json in = nlohmann::json::parse(text, nullptr, false);
    auto fail = [&](const char* why) {
        error = why;
        return std::nullopt;
    };
    if (!in.is_object() || in.value("ghost", 0) != 1) return fail("it is not a ghost track of format 1");
    GhostTrack out;
    const auto course = in.find("course");
    const auto haul = in.find("haul");
    if (course == in.end() || !course->is_string()) return fail("it names no course");
    if (haul == in.end() || !haul->is_number_integer() || haul->get<int64_t>() < 0 ||
        haul->get<int64_t>() > INT32_MAX)
        return fail("its haul is not a count of coins");
    out.course = course->get<std::string>();
    out.haul = static_cast<int32_t>(haul->get<int64_t>());
    const char* names[] = {"x", "y", "z", "pile"};
    for (const char* name : names) {
        const auto it = in.find(name);
        if (it == in.end() || !it->is_array() || it->size() > kMostSamples)
            return fail("its samples are not lists");
    }
    // The loop above has proved that the four keys exist, which indexing a const JSON object
    // requires.
    const size_t n = in["x"].size();
    if (in["y"].size() != n || in["z"].size() != n || in["pile"].size() != n)
        return fail("its lists differ in length");
    for (size_t i = 0; i < n; ++i) {
        const nlohmann::json& px = in["x"][i];
        const nlohmann::json& py = in["y"][i];
        const nlohmann::json& pz = in["z"][i];
        const nlohmann::json& pile = in["pile"][i];
        if (!px.is_number() || !py.is_number() || !pz.is_number() || !pile.is_number_integer())
            return fail("a sample is not numbers");
        const glm::vec3 p(px.get<float>(), py.get<float>(), pz.get<float>());
        // JSON has no infinities, but a number such as 1e39 fits a double and not a float, so
        // finiteness is checked after the conversion.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return fail("a sample is not finite");
        out.places.push_back(p);
        out.piles.push_back(static_cast<int32_t>(std::clamp<int64_t>(pile.get<int64_t>(), 0, 100000)));
    }
    if (const auto turn = in.find("turnBack"); turn != in.end() && !turn->is_null()) {
        // With 10 samples the turn back may be 0 to 9. An empty track accepts none, and a negative
        // number is not unsigned and fails too.
        if (!turn->is_number_unsigned() || turn->get<uint64_t>() >= n)
            return fail("its turn back is not one of its samples");
        out.turnBack = static_cast<size_t>(turn->get<uint64_t>());
    }
    return out;
}

// The day "2026-01-15" gives "ghost-2026-01-15.json". Begin and LevelCompleted both use this name,
// so a day has one file.
std::filesystem::path GhostRun::FileOf(const std::filesystem::path& folder, std::string_view day) {
    return folder / fmt::format("ghost-{}.json", day);
}

void GhostRun::OnEnable() {
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.GameStartEvent, this, &GhostRun::GameStarted);
    subscriptions_.Add(&links.CharcterTurnBackEvent, this, &GhostRun::TurnedBack);
    subscriptions_.Add(&links.LevelCompleteEvent, this, &GhostRun::LevelCompleted);
    subscriptions_.Add(&links.GameOverEvent, this, &GhostRun::GameOver);
}

void GhostRun::Start() {
    if (GameObject* figure = Figure.get()) figure->SetActive(false);
    if (GameObject* marker = TurnBackMarker.get()) marker->SetActive(false);
}

// After the start's handlers have all run: only then does the daily course say whether this run is its.
void GhostRun::Begin() {
    startPending_ = false;
    recording_ = links.dailyCourse.underWay;
    run_ = GhostTrack{};
    ghost_.reset();
    shown_ = 0;
    if (!recording_) return;
    run_.course = links.dailyCourse.today;
    // Without a store the setting is not asked for and the ghost counts as wanted. Recording is
    // already on by now, so switching the ghost off hides it but still lets a better run be kept.
    const bool wanted = links.gameKeys.store() == nullptr || links.gameKeys.GetSettingGhost() != 0;
    if (!wanted || links.dailyCourse.ghostFolder.empty()) return;
    std::ifstream in(FileOf(links.dailyCourse.ghostFolder, links.dailyCourse.today), std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<GhostTrack> kept = GhostTrack::Read(text.str(), error);
    // An empty track must be refused here: LateUpdate takes the number of places minus one, which
    // would wrap around at zero.
    if (!kept || kept->course != links.dailyCourse.today || kept->places.empty()) return;
    ghost_ = std::move(kept);
    if (GameObject* marker = TurnBackMarker.get(); marker != nullptr && ghost_->turnBack) {
        marker->transform().SetPosition(ghost_->places[*ghost_->turnBack] + offset);
        marker->SetActive(true);
    }
    if (GameObject* figure = Figure.get()) figure->SetActive(true);
}

void GhostRun::LateUpdate() {
    if (startPending_) Begin();
    // Place and pile are added together or not at all, so the lists stay equal in length, as Read
    // demands. A frame in which nobody answers for the runner adds no sample.
    if (recording_ && run_.places.size() < kMostSamples) {
        if (GameObject* runner = links.getMeCurrentSelectedPlayerEvent.Ask()) {
            const auto* pile = runner->GetComponent<CharacterCollectableHandler>();
            run_.places.push_back(runner->transform().position());
            run_.piles.push_back(pile != nullptr ? pile->GetCollectablesLength() : 0);
        }
    }
    if (ghost_) {
        // The ghost stands where its run ended once it has run it all.
        Show(std::min(shown_, ghost_->places.size() - 1));
        ++shown_;
    }
}

void GhostRun::Show(size_t sample) {
    GameObject* figure = Figure.get();
    if (figure == nullptr) return;
    figure->transform().SetPosition(ghost_->places[sample] + offset);
    if (GameObject* column = PileColumn.get()) {
        // Ten coins give a height of 0.6 and a centre at 1.05 + 0.3 = 1.35. Raising the centre by
        // half the height keeps the foot at 1.05 for a mesh one unit tall. The scale stays above
        // zero even for an empty pile, whose column is hidden.
        const float height = static_cast<float>(ghost_->piles[sample]) * kCoinHeight;
        column->SetActive(height > 0.0f);
        column->transform().SetLocalScale({1.0f, std::max(height, 0.001f), 1.0f});
        column->transform().SetLocalPosition({0.0f, 1.05f + 0.5f * height, 0.0f});
    }
}

void GhostRun::TurnedBack() {
    // Marks the latest sample taken: after 42 samples that is index 41.
    if (recording_) run_.turnBack = run_.places.size() > 0 ? run_.places.size() - 1 : 0;
}

void GhostRun::LevelCompleted(float /*time*/) {
    if (!recording_) return;
    // Cleared first, so a second completion does nothing and sampling ends here.
    recording_ = false;
    if (run_.places.empty() || links.dailyCourse.ghostFolder.empty()) return;
    if (run_.turnBack && *run_.turnBack >= run_.places.size()) run_.turnBack.reset();
    run_.haul = run_.piles.back();
    const std::filesystem::path file = FileOf(links.dailyCourse.ghostFolder, run_.course);
    std::string error;
    std::ifstream in(file, std::ios::binary);
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        const std::optional<GhostTrack> kept = GhostTrack::Read(text.str(), error);
        // A tie keeps the older track: against a kept haul of 40, only 41 or more is written. A
        // file that Read refuses does not stand in the way.
        if (kept && kept->haul >= run_.haul) return;
    }
    // Written beside and moved over the old one, so a crash leaves one whole file or the other.
    const std::filesystem::path partial = file.string() + ".partial";
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << run_.Write();
        if (!out.flush()) {
            std::fprintf(stderr, "haulhome: cannot write the ghost %s\n", partial.string().c_str());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    if (ec)
        std::fprintf(stderr, "haulhome: cannot keep the ghost %s: %s\n", file.string().c_str(),
                     ec.message().c_str());
}

// A lost run is never written; a ghost on show plays on.
void GhostRun::GameOver(float /*time*/) { recording_ = false; }

}  // namespace hh
