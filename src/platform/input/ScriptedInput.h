#pragma once
// Input from a script: events queued for the next frame or for a given frame. Headless runs and tests
// press keys and buttons through it exactly as a player would through the window.
//
//   auto& script = input.AddSource<ScriptedInput>();
//   script.Tap({270, 900});            // finger down on the next frame, up on the one after
//   script.At(120, InputEvent::KeyEvent(Key::Space, true));

#include <cstdint>
#include <map>
#include <vector>

#include "platform/input/InputSource.h"

namespace hh {

class ScriptedInput final : public InputSource {
  public:
    // Delivered on the next frame polled.
    void Push(const InputEvent& event) { next_.push_back(event); }
    // Delivered on frame `frame` (or the first frame polled after it).
    void At(uint64_t frame, const InputEvent& event) { timed_[frame].push_back(event); }

    void PressKey(Key key) { Push(InputEvent::KeyEvent(key, true)); }
    void ReleaseKey(Key key) { Push(InputEvent::KeyEvent(key, false)); }
    void PointerDown(glm::vec2 position, int64_t id = kMousePointer) {
        Push(InputEvent::Pointer(InputEventType::PointerDown, position, id));
    }
    void PointerUp(glm::vec2 position, int64_t id = kMousePointer) {
        Push(InputEvent::Pointer(InputEventType::PointerUp, position, id));
    }
    // Down on the next frame, up on the frame after it.
    void Tap(glm::vec2 position, int64_t id = kMousePointer) {
        PointerDown(position, id);
        afterNext_.push_back(InputEvent::Pointer(InputEventType::PointerUp, position, id));
    }

    [[nodiscard]] bool empty() const { return next_.empty() && timed_.empty() && afterNext_.empty(); }

    void Poll(uint64_t frame, std::vector<InputEvent>& out) override;

  private:
    std::vector<InputEvent> next_;
    std::vector<InputEvent> afterNext_;  // delivered one poll after next_
    std::map<uint64_t, std::vector<InputEvent>> timed_;
};

}  // namespace hh
