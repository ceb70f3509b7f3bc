#include "presentation/PanelMotion.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "presentation/UiCues.h"

namespace hh {

PanelMotion::Part PanelMotion::Grows(Transform& moved, float awayScale) {
    return {Ref<Transform>(&moved), {}, awayScale};
}

PanelMotion::Part PanelMotion::Slides(Transform& moved, glm::vec2 away) {
    return {Ref<Transform>(&moved), away, 1.0f};
}

void PanelMotion::Awake() {
    group_ = gameObject().GetComponent<CanvasGroup>();
    if (group_ == nullptr) group_ = &gameObject().AddComponent<CanvasGroup>();
}

void PanelMotion::KeepRest() {
    // Taken once, at rest, before the first pose: builders may fill `parts` after adding the component.
    if (restKept_) return;
    restKept_ = true;
    for (const Part& part : parts) {
        Rest r;
        if (const Transform* t = part.moved.get()) r = {t->localPosition(), t->localScale()};
        rest_.push_back(r);
    }
    if (const Graphic* b = backdrop.get()) backdropAlpha_ = b->color.w;
}

void PanelMotion::OnEnable() {
    KeepRest();
    const bool move = moveOnEnable || openAsked_;
    openAsked_ = false;
    openness_ = move ? 0.0f : 1.0f;
    direction_ = move ? 1 : 0;
    TakeInput(true);
    Pose();
}

void PanelMotion::OnDisable() {
    // Hidden at once (by a parent, or mid-motion): the next showing starts afresh from the rest.
    openness_ = 1.0f;
    direction_ = 0;
    TakeInput(true);
    Pose();
}

void PanelMotion::Open() {
    if (!gameObject().activeSelf()) {
        openAsked_ = true;
        gameObject().SetActive(true);  // OnEnable starts the way in
        if (UiCues* c = cues.get()) c->PanelIn();
        return;
    }
    if (direction_ < 0) {
        Turn(1);
        TakeInput(true);
        if (UiCues* c = cues.get()) c->PanelIn();
    }
}

void PanelMotion::Turn(int direction) {
    // The openness on the new curve that gives today's pose: both curves rise from 0 to (at least) 1,
    // so halving the interval finds where the new one first reaches it.
    const float target = std::clamp(Eased(), 0.0f, 1.0f);
    direction_ = direction;
    const Ease curve = direction > 0 ? ease : closeEase;
    float lo = 0.0f;
    float hi = 1.0f;
    for (int i = 0; i < 24; ++i) {
        const float mid = 0.5f * (lo + hi);
        (Evaluate(curve, mid) < target ? lo : hi) = mid;
    }
    openness_ = hi;
}

float PanelMotion::Eased() const { return Evaluate(direction_ < 0 ? closeEase : ease, openness_); }

void PanelMotion::Close() {
    GameObject& object = gameObject();
    if (!object.activeSelf() || direction_ < 0) return;
    if (!object.activeInHierarchy() || closeSeconds <= 0.0f) {
        if (onHidden) onHidden();
        object.SetActive(false);
        return;
    }
    Turn(-1);
    TakeInput(false);
    if (UiCues* c = cues.get()) c->PanelOut();
}

bool PanelMotion::shown() const { return gameObject().activeSelf() && direction_ >= 0; }

void PanelMotion::Show(GameObject& panel, bool shown) {
    if (auto* motion = panel.GetComponent<PanelMotion>()) {
        if (shown)
            motion->Open();
        else
            motion->Close();
        return;
    }
    panel.SetActive(shown);
}

bool PanelMotion::Shown(const GameObject& panel) {
    if (const auto* motion = panel.GetComponent<PanelMotion>()) return motion->shown();
    return panel.activeSelf();
}

void PanelMotion::Update() {
    if (direction_ == 0) return;
    // Sums of frame times fall a hair short of the seconds they add up to: the last step snaps.
    constexpr float kSnap = 1e-4f;
    const float dt = Time::unscaledDeltaTime();
    if (direction_ > 0) {
        openness_ = openSeconds > 0.0f ? openness_ + dt / openSeconds : 1.0f;
        if (openness_ >= 1.0f - kSnap) {
            openness_ = 1.0f;
            direction_ = 0;
        }
        Pose();
        return;
    }
    openness_ -= dt / closeSeconds;
    if (openness_ <= kSnap) openness_ = 0.0f;
    Pose();
    if (openness_ > 0.0f) return;
    if (onHidden) onHidden();
    // OnDisable puts the rest back; a callback that opened the panel again keeps it.
    if (direction_ < 0) gameObject().SetActive(false);
}

void PanelMotion::Pose() {
    KeepRest();
    const float eased = Eased();
    for (size_t i = 0; i < parts.size() && i < rest_.size(); ++i) {
        Transform* t = parts[i].moved.get();
        if (t == nullptr) continue;
        const Part& part = parts[i];
        // Only what the part moves is set, so other effects on it (a pulse, a shake) keep the rest.
        if (part.away != glm::vec2(0.0f))
            t->SetLocalPosition(rest_[i].position + glm::vec3(part.away * (1.0f - eased), 0.0f));
        if (part.awayScale != 1.0f)
            t->SetLocalScale(rest_[i].scale * (part.awayScale + (1.0f - part.awayScale) * eased));
    }
    // The dim comes at once with the panel (it takes the stray taps from the first frame) and fades
    // out as the panel goes.
    if (Graphic* b = backdrop.get())
        b->color.w = direction_ < 0 ? backdropAlpha_ * std::clamp(eased, 0.0f, 1.0f) : backdropAlpha_;
}

void PanelMotion::TakeInput(bool take) {
    if (group_ == nullptr) return;
    group_->interactable = take;
    group_->blocksRaycasts = take;
}

}  // namespace hh
