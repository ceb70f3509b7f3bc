/*
 * Moves each tween from creation to its last write, driven by one pass of Advance per frame.
 * Allocate fills a slot and lists it; Advance walks that list and gives each running slot its time
 * through Step, which calls Begin once the delay is over and then ApplyProgress, ApplyLoopPoint
 * and Write. Status goes from Free to Active to Dead and back to Free, and Release is the step
 * that closes the circle. Pausing and killing from outside mostly set flags which the next Advance
 * acts on. User code can run inside a getter, setter or completion callback and grow the slot
 * array, so slot references must not be used after such a call.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <utility>

#include "platform/scene/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace hh {

namespace {

// Frame times are summed in doubles; forgive the rounding of that sum at the ends of delays and plays.
constexpr double kTimeEpsilon = 1e-6;
// Plays shorter than this jump straight to their end.
constexpr float kMinDuration = 1e-6f;

// Rotations carry a quaternion in all four components of from, to and the written value; other
// properties use at most x, y and z and leave w at 0.
bool IsRotation(TweenProperty p) { return p == TweenProperty::Rotation || p == TweenProperty::LocalRotation; }

glm::vec4 ToVec4(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
// The glm constructor takes w first while the vector keeps it last, so the order differs from
// ToVec4 on purpose.
glm::quat ToQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }

// Depth counter for user code (callbacks, getters, setters) run by the engine.
struct Scoped {
    // A counter rather than a flag, because user code can nest: a completion callback may kill
    // another tween and so run a second callback. The destructor lowers it even when the callback
    // throws.
    explicit Scoped(int& counter) : c(counter) { ++c; }
    ~Scoped() { --c; }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;
    int& c;
};

TweenEngine* g_currentTweens = nullptr;

}  // namespace

TweenEngine* TweenEngine::Current() { return g_currentTweens; }
void TweenEngine::SetCurrent(TweenEngine* engine) { g_currentTweens = engine; }

// Handles reach the engine through this shared pointer to a pointer; it goes away with the engine,
// after which EngineOf yields null instead of a dangling address.
TweenEngine::TweenEngine() : self_(std::make_shared<TweenEngine*>(this)) {}

TweenEngine::~TweenEngine() { Clear(); }

TweenHandle TweenEngine::Create(TweenProperty property, Object& target, const glm::vec3& to, float duration) {
    assert(property != TweenProperty::Custom && "custom tweens need a getter and a setter");
    return Allocate(property, &target, to, duration);
}

TweenHandle TweenEngine::CreateCustom(std::function<glm::vec3()> getter,
                                      std::function<void(const glm::vec3&)> setter, const glm::vec3& to,
                                      float duration) {
    // Begin and Write call these without testing them, so both must be set before the tween first
    // runs.
    assert(getter && setter && "a custom tween needs a getter and a setter");
    TweenHandle handle = Allocate(TweenProperty::Custom, nullptr, to, duration);
    Callbacks& cb = callbacks_[handle.slot_];
    cb.getter = std::move(getter);
    cb.setter = std::move(setter);
    return handle;
}

TweenHandle TweenEngine::Allocate(TweenProperty property, Object* target, const glm::vec3& to,
                                  float duration) {
    uint32_t index = 0;
    // Orphans are looked for only when the array would otherwise have to grow, so the full scan is
    // rare.
    if (free_.empty() && advancing_ == 0 && slots_.size() >= reclaimAt_) ReclaimOrphans();
    // While Advance runs, new tweens go to the end so that the running pass still reaches them.
    if (!free_.empty() && advancing_ == 0) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
        callbacks_.emplace_back();
    }
    Slot& s = slots_[index];
    // The generation must survive the reset below, as it is what tells old handles to this slot
    // from the new one.
    const uint32_t generation = s.generation;
    s = Slot{};
    s.generation = generation;
    s.status = Status::Active;
    s.property = property;
    s.target = target;
    if (target) s.life = target->lifeToken();
    s.input = to;
    s.duration = std::max(0.0f, duration);
    s.easeParams = DefaultEaseParams(s.ease);
    // Mid-frame creation gives the tween a first step of zero time; between frames fresh stays
    // false and the next delta counts in full.
    s.fresh = inFrame_ || advancing_ > 0;
    List(index);
    return TweenHandle(self_, index, generation);
}

void TweenEngine::ReclaimOrphans() {
    size_t inUse = 0;
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        // Only unlisted slots qualify: a listed one still has its index in live_ and is handed
        // back by Advance. If it were freed here and reused, the index could stand in the list
        // twice and the tween would step twice a frame.
        if (s.status == Status::Active && s.paused && !s.listed && s.target && s.life.expired()) {
            Release(i);
        } else if (s.status != Status::Free) {
            ++inUse;
        }
    }
    // With 100 slots in use the next scan waits for 256 slots, with 300 in use for 600, so
    // scanning cost stays in proportion to growth.
    reclaimAt_ = std::max<size_t>(256, 2 * inUse);
}

// The listed flag keeps an index from entering live_ twice, so callers may call this without
// checking first.
void TweenEngine::List(uint32_t slot) {
    Slot& s = slots_[slot];
    if (s.listed) return;
    s.listed = true;
    live_.push_back(slot);
}

void TweenEngine::CompactLive() {
    std::erase_if(live_, [this](uint32_t i) {
        Slot& s = slots_[i];
        // Dead slots stay listed on purpose: Advance has yet to release them, and dropping them
        // here would leave them out of the free list.
        const bool drop = s.status == Status::Free || (s.status == Status::Active && s.paused);
        if (drop) s.listed = false;
        return drop;
    });
}

TweenEngine* TweenEngine::EngineOf(const TweenHandle& handle) {
    const std::shared_ptr<TweenEngine*> engine = handle.engine_.lock();
    return engine ? *engine : nullptr;
}

TweenEngine::Slot* TweenEngine::SlotOf(const TweenHandle& handle) {
    TweenEngine* engine = EngineOf(handle);
    return engine ? engine->Find(handle.slot_, handle.generation_) : nullptr;
}

// Null means the tween is finished, killed, recycled or has lost its target. The pointer is good
// only until slots_ grows, so it must not be kept across user code.
TweenEngine::Slot* TweenEngine::Find(uint32_t slot, uint32_t generation) {
    if (slot >= slots_.size()) return nullptr;
    Slot& s = slots_[slot];
    if (s.generation != generation || s.status != Status::Active) return nullptr;
    // The target test comes first because a tween without a target has an empty life token, which
    // also reports expired.
    return (s.target && s.life.expired()) ? nullptr : &s;
}

const TweenEngine::Slot* TweenEngine::Find(uint32_t slot, uint32_t generation) const {
    return const_cast<TweenEngine*>(this)->Find(slot, generation);
}

void TweenEngine::Advance(float deltaTime, float unscaledDeltaTime) {
    assert(advancing_ == 0 && userDepth_ == 0 && "Advance is not re-entrant");
    Scoped scope(advancing_);
    // The bound is re-read: tweens created by callbacks during this pass join it.
    bool compact = false;
    for (size_t k = 0; k < live_.size(); ++k) {
        const uint32_t i = live_[k];
        Slot& s = slots_[i];
        if (s.status == Status::Free) continue;
        // A tween completed by Step is released here one Advance later, since Step runs after this
        // check.
        if (s.status == Status::Dead || (s.target && s.life.expired())) {
            Release(i);
            compact = true;
            continue;
        }
        if (s.paused) {
            compact = true;
            continue;
        }
        const double dt =
            s.fresh ? 0.0 : static_cast<double>(s.ignoreTimeScale ? unscaledDeltaTime : deltaTime);
        s.fresh = false;
        Step(i, dt);
    }
    // Freed slots are reused only outside Advance, so their entries go before any reuse.
    if (compact) CompactLive();
    // Cleared last, so whatever is created from here until the next BeginFrame is not fresh.
    inFrame_ = false;
}

void TweenEngine::Step(uint32_t slot, double dt) {
    Slot& s = slots_[slot];
    s.elapsed += dt;
    // Time beyond the delay carries over into play: with a delay of 1 and 1.25 seconds elapsed,
    // the tween begins 0.25 seconds in.
    const double played = s.elapsed - static_cast<double>(s.delay);
    if (!s.started) {
        if (played < -kTimeEpsilon) return;
        Begin(slot);
        // The custom getter run by Begin may have killed this tween, and a killed one must not
        // write again.
        if (slots_[slot].status != Status::Active) return;
    }
    ApplyProgress(slot, std::max(0.0, played));
}

void TweenEngine::Begin(uint32_t slot) {
    // Set before the getter runs, so that a From given inside it is refused by SetFromValue.
    slots_[slot].started = true;
    glm::vec4 start{0.0f};
    if (slots_[slot].hasFrom) {
        const Slot& s = slots_[slot];
        start = IsRotation(s.property) ? ToVec4(QuatFromEuler(s.fromInput)) : glm::vec4(s.fromInput, 0.0f);
    } else {
        start = Read(slot);  // may run a custom getter
    }
    // The slot is fetched afresh here because the getter may have created tweens and moved the
    // array.
    Slot& s = slots_[slot];
    if (IsRotation(s.property)) {
        const glm::quat from = ToQuat(start);
        // A relative offset is multiplied on the right, so it turns about the axes of the start
        // orientation.
        glm::quat to = s.relative ? from * QuatFromEuler(s.input) : QuatFromEuler(s.input);
        // q and -q are the same orientation; pick the one that makes the turn at most half a revolution.
        if (glm::dot(from, to) < 0.0f) to = -to;
        // The turn that takes from to to when multiplied on the left, which is the order
        // ApplyLoopPoint uses.
        const glm::quat delta = glm::normalize(to * glm::inverse(from));
        const glm::vec3 v(delta.x, delta.y, delta.z);
        const float sinHalf = glm::length(v);
        // For a quarter turn sinHalf and w are both about 0.707, atan2 gives 45 degrees in radians
        // and the angle comes to 90. The sign choice above keeps w from being negative, hence the
        // half-revolution limit.
        s.angle = 2.0f * std::atan2(sinHalf, delta.w);
        s.axis = sinHalf > 1e-7f ? v / sinHalf : glm::vec3(0.0f, 1.0f, 0.0f);
        // With almost no turn the axis cannot be derived from v; any unit axis serves once the
        // angle is 0.
        if (sinHalf <= 1e-7f) s.angle = 0.0f;
        s.from = ToVec4(from);
        s.to = ToVec4(to);
    } else {
        s.from = start;
        s.to = s.relative ? start + glm::vec4(s.input, 0.0f) : glm::vec4(s.input, 0.0f);
    }
}

void TweenEngine::ApplyProgress(uint32_t slot, double played) {
    const Slot& s = slots_[slot];
    // Copied out before anything is written, since a custom setter may move the slot that s refers
    // to.
    const bool endless = s.loops < 0;
    const int64_t loops = std::max<int64_t>(1, s.loops);
    const double duration = static_cast<double>(s.duration);
    if (s.duration < kMinDuration) {
        // An endless tween without length holds the end value of its first loop, rewrites it each
        // frame and does not complete.
        ApplyLoopPoint(slot, endless ? 0 : loops - 1, 1.0f);
        if (!endless) Complete(slot);
        return;
    }
    // The last loop ends at progress 1 exactly, whatever the frame overshoots; otherwise the
    // target would stop just short or wrap to a new loop.
    if (!endless && played >= duration * static_cast<double>(loops) - kTimeEpsilon) {
        ApplyLoopPoint(slot, loops - 1, 1.0f);
        Complete(slot);
        return;
    }
    // With a duration of 2 and 5 seconds played this gives 2.5: loop index 2, the third, at
    // progress 0.5. A long frame may pass over whole loops without writing their ends.
    const double loopsPlayed = played / duration;  // not negative: truncation is the floor
    const auto loop = static_cast<int64_t>(loopsPlayed);
    const auto progress = static_cast<float>(loopsPlayed - static_cast<double>(loop));
    ApplyLoopPoint(slot, loop, std::clamp(progress, 0.0f, 1.0f));
}

void TweenEngine::ApplyLoopPoint(uint32_t slot, int64_t loop, float progress) {
    const Slot& s = slots_[slot];
    // Odd loops run the curve in reverse: progress 0.25 of loop 1 is evaluated at 0.75.
    const bool backwards = s.loopType == LoopType::Yoyo && loop % 2 == 1;
    const float eased = Evaluate(s.ease, backwards ? 1.0f - progress : progress, s.easeParams);
    // Incremental loops continue from where the last one ended: halfway through loop index 2, a
    // linear tween from 0 to 10 has amount 2.5 and writes 25.
    const float amount = s.loopType == LoopType::Incremental ? static_cast<float>(loop) + eased : eased;
    if (IsRotation(s.property)) {
        // Scaling an angle about a fixed axis lets the amount go past 1, as overshooting curves
        // and incremental loops need; a 90 degree turn then goes on to 180, 270 and so forth.
        const glm::quat q = glm::angleAxis(s.angle * amount, s.axis) * ToQuat(s.from);
        Write(slot, ToVec4(q));
    } else {
        Write(slot, s.from + (s.to - s.from) * amount);
    }
}

// Callers have checked that the target lives; no user code runs between that check and a built-in write.
void TweenEngine::Write(uint32_t slot, const glm::vec4& value) {
    Slot& s = slots_[slot];
    switch (s.property) {
        case TweenProperty::Position:
            static_cast<Transform*>(s.target)->SetPosition(glm::vec3(value));
            break;
        case TweenProperty::LocalPosition:
            static_cast<Transform*>(s.target)->SetLocalPosition(glm::vec3(value));
            break;
        case TweenProperty::Rotation:
            static_cast<Transform*>(s.target)->SetRotation(ToQuat(value));
            break;
        case TweenProperty::LocalRotation:
            static_cast<Transform*>(s.target)->SetLocalRotation(ToQuat(value));
            break;
        case TweenProperty::LocalScale:
            static_cast<Transform*>(s.target)->SetLocalScale(glm::vec3(value));
            break;
        case TweenProperty::Alpha:
            static_cast<Graphic*>(s.target)->color.w = value.x;
            break;
        case TweenProperty::FillAmount:
            static_cast<Image*>(s.target)->fillAmount = std::clamp(value.x, 0.0f, 1.0f);
            break;
        case TweenProperty::AnchoredPosition:
            static_cast<RectTransform*>(s.target)->anchoredPosition = glm::vec2(value);
            break;
        case TweenProperty::Custom: {
            Scoped user(userDepth_);
            // The setter lives in a deque, so it stays in place while it creates further tweens,
            // but s may be stale once it returns.
            callbacks_[slot].setter(glm::vec3(value));
            break;
        }
    }
}

glm::vec4 TweenEngine::Read(uint32_t slot) {
    const Slot& s = slots_[slot];
    switch (s.property) {
        case TweenProperty::Position:
            return glm::vec4(static_cast<Transform*>(s.target)->position(), 0.0f);
        case TweenProperty::LocalPosition:
            return glm::vec4(static_cast<Transform*>(s.target)->localPosition(), 0.0f);
        case TweenProperty::Rotation:
            return ToVec4(static_cast<Transform*>(s.target)->rotation());
        case TweenProperty::LocalRotation:
            return ToVec4(static_cast<Transform*>(s.target)->localRotation());
        case TweenProperty::LocalScale:
            return glm::vec4(static_cast<Transform*>(s.target)->localScale(), 0.0f);
        case TweenProperty::Alpha:
            return {static_cast<Graphic*>(s.target)->color.w, 0.0f, 0.0f, 0.0f};
        case TweenProperty::FillAmount:
            return {static_cast<Image*>(s.target)->fillAmount, 0.0f, 0.0f, 0.0f};
        case TweenProperty::AnchoredPosition:
            return {static_cast<RectTransform*>(s.target)->anchoredPosition, 0.0f, 0.0f};
        case TweenProperty::Custom: {
            Scoped user(userDepth_);
            return glm::vec4(callbacks_[slot].getter(), 0.0f);
        }
    }
    return glm::vec4(0.0f);
}

void TweenEngine::Complete(uint32_t slot) {
    Slot& s = slots_[slot];
    if (s.status != Status::Active) return;  // killed by its own setter
    // Marked before the callback runs, so a handle used inside it finds no active tween and cannot
    // complete this one again.
    s.status = Status::Dead;
    // Moved to a local so the function and its captures are gone from the slot when it runs, and
    // are freed on return.
    std::function<void()> callback = std::move(callbacks_[slot].onComplete);
    callbacks_[slot].onComplete = nullptr;
    if (callback) {
        Scoped user(userDepth_);
        callback();
    }
}

void TweenEngine::Finish(uint32_t slot) {
    if (slots_[slot].status != Status::Active) return;
    {
        const Slot& s = slots_[slot];
        if (s.target && s.life.expired()) {
            slots_[slot].status = Status::Dead;
            return;
        }
    }
    // A tween killed during its delay still needs its start value, which the eased end point and
    // relative targets are computed from.
    if (!slots_[slot].started) {
        Begin(slot);
        if (slots_[slot].status != Status::Active) return;
    }
    const Slot& s = slots_[slot];
    // The end of the last loop is not always the end value: a Yoyo tween of 2 loops finishes on
    // loop index 1, which runs backwards, and so lands on its start.
    int64_t loop = std::max<int64_t>(1, s.loops) - 1;
    if (s.loops < 0) {
        // Endless: the end of the loop under way.
        const double played = std::max(0.0, s.elapsed - static_cast<double>(s.delay));
        loop = s.duration < kMinDuration ? 0 : static_cast<int64_t>(std::floor(played / s.duration));
    }
    ApplyLoopPoint(slot, loop, 1.0f);
    Complete(slot);
}

void TweenEngine::Release(uint32_t slot) {
    Slot& s = slots_[slot];
    s.status = Status::Free;
    // Makes every outstanding handle to this slot stale before the slot can be reused.
    ++s.generation;
    s.target = nullptr;
    s.life.reset();
    // Captured state may run user code as it goes; drop it only once the slot is consistent.
    Callbacks dropped = std::move(callbacks_[slot]);
    callbacks_[slot] = Callbacks{};
    free_.push_back(slot);
}

void TweenEngine::SetFromValue(uint32_t slot, const glm::vec3& value) {
    Slot& s = slots_[slot];
    // Too late once started, as Begin has already worked out the start and the turn.
    if (s.started || (s.target && s.life.expired())) return;
    s.hasFrom = true;
    s.fromInput = value;
    // Written at once, so the target shows the given start during the delay too.
    Write(slot, IsRotation(s.property) ? ToVec4(QuatFromEuler(value)) : glm::vec4(value, 0.0f));
}

void TweenEngine::Clear() {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].status == Status::Active) {
            slots_[i].status = Status::Dead;
            // Listing guards against a second entry, so slots already in live_ are unaffected.
            List(i);  // paused ones too, so the next Advance hands them back
        }
    }
    // Inside user code the slots are only marked; the next Advance hands them back.
    if (advancing_ > 0 || userDepth_ > 0) return;
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        // Every slot is marked dead before the first release, so destructors of captured state
        // find no active tween to act on.
        if (slots_[i].status == Status::Dead) Release(i);
    }
    CompactLive();
}

int TweenEngine::Pause(const Object& target) {
    int count = 0;
    for (Slot& s : slots_) {
        if (s.status == Status::Active && s.target == &target) {
            // The slot stays in live_ until the next Advance meets it; nothing is removed here
            // because a callback may call this while the list is being walked.
            s.paused = true;
            ++count;
        }
    }
    return count;
}

int TweenEngine::Play(const Object& target) {
    int count = 0;
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (s.status == Status::Active && s.target == &target) {
            // Only a tween that was really paused is made fresh; one already running would
            // otherwise lose this frame's time.
            if (s.paused) s.fresh = inFrame_ || advancing_ > 0;
            s.paused = false;
            List(i);
            ++count;
        }
    }
    return count;
}

int TweenEngine::Kill(const Object& target, bool complete) {
    // Completion callbacks may start new tweens on the same target; those survive, so the set of tweens
    // to kill is fixed before any callback runs.
    std::vector<std::pair<uint32_t, uint32_t>> victims;
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.status == Status::Active && s.target == &target) victims.emplace_back(i, s.generation);
    }
    // Going through the generation skips a victim that an earlier callback has already finished,
    // though it still counts in the result.
    for (const auto& [slot, generation] : victims) KillSlot(slot, generation, complete);
    return static_cast<int>(victims.size());
}

int TweenEngine::KillAll(bool complete) {
    std::vector<std::pair<uint32_t, uint32_t>> victims;
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].status == Status::Active) victims.emplace_back(i, slots_[i].generation);
    }
    for (const auto& [slot, generation] : victims) KillSlot(slot, generation, complete);
    return static_cast<int>(victims.size());
}

void TweenEngine::KillSlot(uint32_t slot, uint32_t generation, bool complete) {
    Slot* s = Find(slot, generation);
    if (!s) return;
    if (complete) {
        // The pointer s is not used after this, as the completion callback may have grown the
        // array.
        Finish(slot);
    } else {
        s->status = Status::Dead;
    }
    List(slot);  // a paused slot has left the list; Advance must still hand it back
}

bool TweenEngine::IsTweening(const Object& target) const {
    return std::any_of(slots_.begin(), slots_.end(), [&](const Slot& s) {
        // No null test is needed here, since a slot matching the address of a real object has a
        // target.
        return s.status == Status::Active && s.target == &target && !(s.life.expired());
    });
}

size_t TweenEngine::activeCount() const {
    return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) {
        // Paused and delayed tweens count, and so do custom ones without a target, whose empty
        // token must not be taken for a lost target.
        return s.status == Status::Active && !(s.target && s.life.expired());
    }));
}

}  // namespace hh
