#pragma once
// A panel that comes and goes with motion rather than a cut. It sits on the panel's root, the object
// its manager shows and hides, and moves the root's parts: each grows from `awayScale` and slides in
// from `away` (canvas units) to where it rests, over a backdrop dimmed at once. Hiding plays the
// same path backwards as the backdrop fades, and deactivates the root only once it is over; meanwhile
// a canvas group on the root takes every press and tap away from it, so a closing panel answers
// nothing and taps reach what lies under it. Showing a closing panel turns it back from where it stands.
//
// An "openness" from 0 to 1 runs in real time (panels also open and close while the game is frozen)
// and its eased value drives the pose: through `ease` on the way in, `closeEase` on the way out. A turn
// halfway picks the openness on the new curve that gives the pose it stands at, so it never jumps.
// Managers show and hide through Show(panel, shown), which falls back to a plain switch for an object
// without motion.

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"

namespace hh {

class CanvasGroup;
class GameObject;
class Graphic;
class Transform;
class UiCues;

class PanelMotion : public Component {
  public:
    struct Part {
        Ref<Transform> moved;
        glm::vec2 away{0.0f};    // where it comes from, off its resting place
        float awayScale = 1.0f;  // of its resting scale
    };
    std::vector<Part> parts;
    Ref<Graphic> backdrop;           // faded out with the parts; optional
    Ref<UiCues> cues;                // swishes as it is shown and hidden; optional
    std::function<void()> onHidden;  // once it is hidden, before the root goes inactive
    float openSeconds = 0.2f;        // real seconds
    float closeSeconds = 0.2f;       // real seconds
    Ease ease = Ease::OutBack;       // the way in
    Ease closeEase = Ease::OutQuad;  // played backwards on the way out: it leaves slowly, then fast
    // Whether an activation from elsewhere (the scene starting with it up) also plays the way in; Open
    // always does.
    bool moveOnEnable = true;

    // A part that grows from a little under its resting scale: the card of a modal panel.
    static Part Grows(Transform& moved, float awayScale = 0.86f);
    static Part Slides(Transform& moved, glm::vec2 away);

    void Open();
    void Close();
    // Up and not on its way out.
    [[nodiscard]] bool shown() const;
    [[nodiscard]] bool closing() const { return direction_ < 0; }
    [[nodiscard]] bool moving() const { return direction_ != 0; }
    [[nodiscard]] float openness() const { return openness_; }

    // Shows or hides `panel` through its motion when it has one, with a plain switch when not.
    static void Show(GameObject& panel, bool shown);
    // `panel` is up and not on its way out.
    [[nodiscard]] static bool Shown(const GameObject& panel);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct Rest {
        glm::vec3 position{0.0f};
        glm::vec3 scale{1.0f};
    };
    void KeepRest();
    void Turn(int direction);
    [[nodiscard]] float Eased() const;
    void Pose();
    void TakeInput(bool take);

    std::vector<Rest> rest_;
    bool restKept_ = false;
    bool openAsked_ = false;
    float backdropAlpha_ = 1.0f;
    CanvasGroup* group_ = nullptr;
    float openness_ = 1.0f;
    int direction_ = 0;  // +1 opening, -1 closing, 0 still
};

}  // namespace hh
