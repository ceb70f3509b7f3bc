#pragma once
// Runs every tween of the game. The frame loop calls BeginFrame once the frame's clock has moved and
// Advance once the frame's updates and delayed tasks are done.
//
// Timing: a tween counts game time from the moment it was created, like a delayed task does. One made
// during a frame (in an update, a task or another tween's callback) does not get that frame's time; one
// made between frames gets the whole next frame. Its start value is read when its delay is over.
//
// Storage: tweens live in one contiguous array of slots (hot per-frame data) with a parallel deque of
// callbacks (touched only by custom tweens and on completion), recycled through a free list, so a steady
// number of tweens allocates nothing per frame. Killing only marks a slot; Advance hands dead slots back
// to the free list as it passes them. Tweens created during Advance are appended and joined in the same
// pass, and every access re-reads the slot by index after user code ran, since that code may create
// (growing the array) or kill tweens. Targets are watched through their life token: a tween whose target
// is gone dies without touching it.

#include <cstdint>
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace hh {

class Object;

// What a tween drives.
enum class TweenProperty : uint8_t {
    Position,          // Transform, world space
    LocalPosition,     // Transform
    Rotation,          // Transform, world space; shortest way (quaternion slerp)
    LocalRotation,     // Transform; shortest way
    LocalScale,        // Transform
    Alpha,             // Graphic: colour alpha
    FillAmount,        // Image: fill amount, kept within 0..1
    AnchoredPosition,  // RectTransform
    Custom,            // getter and setter
};

class TweenEngine {
  public:
    TweenEngine();
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // The engine the Tween facade creates tweens in (the current engine's), or null.
    [[nodiscard]] static TweenEngine* Current();
    static void SetCurrent(TweenEngine* engine);

    // A tween of a built-in property of `target` (whose type must match the property) towards `to`:
    // x for scalars, x and y for anchored positions, Euler degrees for rotations.
    TweenHandle Create(TweenProperty property, Object& target, const glm::vec3& to, float duration);
    // A tween of a custom value read and written through the two functions.
    TweenHandle CreateCustom(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                             const glm::vec3& to, float duration);

    // Frame loop.
    void BeginFrame() { inFrame_ = true; }
    void Advance(float deltaTime, float unscaledDeltaTime);
    // Kills every tween without completing it and drops their callbacks (teardown).
    void Clear();

    // Tweens by target object: the object given at creation (or SetTarget). They return how many tweens
    // they reached.
    int Pause(const Object& target);
    int Play(const Object& target);
    int Kill(const Object& target, bool complete = false);
    int KillAll(bool complete = false);

    [[nodiscard]] bool IsTweening(const Object& target) const;  // any active tween, paused or not
    [[nodiscard]] size_t activeCount() const;
    // Slots held, in use or free for reuse: what the engine's memory grows with.
    [[nodiscard]] size_t slotCount() const { return slots_.size(); }

  private:
    friend class TweenHandle;

    enum class Status : uint8_t { Free, Active, Dead };

    struct Slot {
        Object* target = nullptr;          // null for a custom tween without target
        std::weak_ptr<const bool> life;    // the target's life token
        glm::vec4 from{0.0f};              // start value; rotations keep the start quaternion (x, y, z, w)
        glm::vec4 to{0.0f};                // end value of the first loop
        glm::vec3 input{0.0f};             // end (or offset) as given
        glm::vec3 fromInput{0.0f};         // explicit start given with From
        glm::vec3 axis{0.0f, 1.0f, 0.0f};  // rotations: turn from start to end
        float angle = 0.0f;
        double elapsed = 0.0;  // game seconds since creation, pauses excluded
        float delay = 0.0f;
        float duration = 0.0f;
        EaseParams easeParams;
        int32_t loops = 1;  // -1: endless
        uint32_t generation = 0;
        TweenProperty property = TweenProperty::Custom;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        Status status = Status::Free;
        bool started = false;
        bool paused = false;
        bool listed = false;  // in live_
        bool fresh = false;   // created during the current frame: its first Advance adds no time
        bool relative = false;
        bool hasFrom = false;
        bool ignoreTimeScale = false;
    };
    struct Callbacks {
        std::function<void()> onComplete;
        std::function<glm::vec3()> getter;
        std::function<void(const glm::vec3&)> setter;
    };

    TweenHandle Allocate(TweenProperty property, Object* target, const glm::vec3& to, float duration);
    [[nodiscard]] static TweenEngine* EngineOf(const TweenHandle& handle);
    [[nodiscard]] static Slot* SlotOf(const TweenHandle& handle);
    [[nodiscard]] Slot* Find(uint32_t slot, uint32_t generation);
    [[nodiscard]] const Slot* Find(uint32_t slot, uint32_t generation) const;
    void KillSlot(uint32_t slot, uint32_t generation, bool complete);
    void Step(uint32_t slot, double dt);
    void Begin(uint32_t slot);
    void ApplyProgress(uint32_t slot, double played);
    void ApplyLoopPoint(uint32_t slot, int64_t loop, float progress);
    void Write(uint32_t slot, const glm::vec4& value);
    [[nodiscard]] glm::vec4 Read(uint32_t slot);
    void Finish(uint32_t slot);
    void Complete(uint32_t slot);
    void Release(uint32_t slot);
    void SetFromValue(uint32_t slot, const glm::vec3& value);

    std::vector<Slot> slots_;
    std::deque<Callbacks> callbacks_;  // deque: user code running from an element survives growth
    std::vector<uint32_t> free_;
    // Slots Advance visits, in creation order: every running tween, plus paused and finished ones not
    // yet dropped. Paused tweens leave it, so thousands of paused tweens cost a frame nothing.
    std::vector<uint32_t> live_;
    // A paused tween is off live_, so nothing notices when its target is destroyed: such slots are
    // handed back when the slots have grown to this many (then it doubles from what is still in use).
    size_t reclaimAt_ = 256;
    void ReclaimOrphans();
    void List(uint32_t slot);
    void CompactLive();
    std::shared_ptr<TweenEngine*> self_;  // handles watch it to know the engine still exists
    int advancing_ = 0;                   // inside Advance
    int userDepth_ = 0;                   // inside user code called by the engine
    bool inFrame_ = false;                // between BeginFrame and the end of Advance
};

}  // namespace hh
