#pragma once
// Whether this session has had a key or game-controller press: key hints are worth showing only to a
// player who uses keys. Set by the input system on the first such press; a new input system (a new
// session) starts without it.

namespace hh {

class KeyInputSeen {
  public:
    KeyInputSeen() = delete;

    [[nodiscard]] static bool seen() { return seen_; }
    static void Mark() { seen_ = true; }
    static void Reset() { seen_ = false; }

  private:
    static inline bool seen_ = false;
};

}  // namespace hh
