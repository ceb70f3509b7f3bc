#pragma once
// Placeholder of the tween engine so the frame loop links; the full engine replaces it.

namespace hh {

class TweenEngine {
public:
    void Advance(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    void Clear() {}
};

}  // namespace hh
