/*
 * Tracks focus as an index into a list of button references. Resolve turns that index, or home
 * before any move, into a shown button without storing the result; Move, pressing and the
 * highlight all start from it. A press is remembered separately in held_, so its release does not
 * depend on where the focus is by then. LateUpdate brings the highlight into line with the focus.
 */
#include "platform/input/FocusRing.h"

#include "platform/input/KeyboardShortcuts.h"
#include "platform/ui/Button.h"

namespace hh {

int FocusRing::Add(Button& button) {
    // Entries are never removed, so a returned index stays valid for home and index_.
    buttons_.emplace_back(button);
    return static_cast<int>(buttons_.size()) - 1;
}

bool FocusRing::Shown(int index) const {
    if (index < 0 || index >= static_cast<int>(buttons_.size())) return false;
    const Button* b = buttons_[static_cast<size_t>(index)].get();
    return b != nullptr && b->isActiveAndEnabled();
}

bool FocusRing::Usable(int index) const {
    return Shown(index) && buttons_[static_cast<size_t>(index)]->interactable;
}

int FocusRing::Resolve() const {
    const int count = static_cast<int>(buttons_.size());
    const int start = index_ >= 0 ? index_ : home;
    // A button disabled where it stands keeps the focus: a second Enter on a Play that is starting the
    // run must not fall through to its neighbour.
    if (Shown(start)) return start;
    // Shown rejects indices outside the list, so the search needs no bounds checks: from 1 of 4
    // entries it tries 2, 0, then 3.
    for (int d = 1; d < count; ++d) {
        if (Shown(start + d)) return start + d;
        if (Shown(start - d)) return start - d;
    }
    return -1;
}

Button* FocusRing::focused() const {
    const int i = Resolve();
    return i >= 0 ? buttons_[static_cast<size_t>(i)].get() : nullptr;
}

void FocusRing::Move(int step) {
    const int from = Resolve();
    if (from < 0) return;
    const int count = static_cast<int>(buttons_.size());
    // Stored before the search, so with no other usable button the focus settles on the resolved
    // entry.
    index_ = from;
    for (int i = 1; i < count; ++i) {
        // The remainder of a negative number is negative in C++, hence the added count: from 0
        // with step -1 and 4 entries, -1 becomes 3.
        const int candidate = ((from + step * i) % count + count) % count;
        if (Usable(candidate)) {
            index_ = candidate;
            break;
        }
    }
    moved_ = true;
}

void FocusRing::PressFocused() {
    // A hold whose letting go never came (its key went to a shortcut list that was switched off).
    if (Button* old = held_.get()) old->Cancel();
    held_.reset();
    Button* b = focused();
    // Held only when Press returns true, so a refused press has no release to deliver.
    if (b != nullptr && b->Press()) held_.reset(b);
}

void FocusRing::ReleaseFocused() {
    Button* b = held_.get();
    // Cleared before Release, so if that call leads to OnDisable there is no hold left to cancel.
    held_.reset();
    if (b != nullptr) b->Release(true);
}

void FocusRing::BindKeys(KeyboardShortcuts& shortcuts) {
    const Ref<FocusRing> self(*this);
    shortcuts
        .AddAction(Key::Up,
                   [self] {
                       if (FocusRing* r = self.get()) r->MovePrevious();
                   })
        .padButton = PadButton::DPadUp;
    shortcuts
        .AddAction(Key::Down,
                   [self] {
                       if (FocusRing* r = self.get()) r->MoveNext();
                   })
        .padButton = PadButton::DPadDown;
    shortcuts
        .AddAction(
            Key::Enter,
            [self] {
                if (FocusRing* r = self.get()) r->PressFocused();
            },
            [self] {
                if (FocusRing* r = self.get()) r->ReleaseFocused();
            })
        .padButton = PadButton::A;
}

void FocusRing::LateUpdate() {
    GameObject* frame = highlight.get();
    if (frame == nullptr) return;
    Button* b = moved_ ? focused() : nullptr;
    if (b == nullptr) {
        if (frame->activeSelf()) frame->SetActive(false);
        return;
    }
    Transform& t = frame->transform();
    if (t.parent() != &b->transform()) t.SetParent(&b->transform(), false);
    // Children added to the button later would otherwise cover the frame; with 3 children it must
    // have index 2.
    if (t.GetSiblingIndex() + 1 != b->transform().childCount()) t.SetAsLastSibling();
    if (!frame->activeSelf()) frame->SetActive(true);
}

void FocusRing::OnDisable() {
    // Ends the hold without going through Release, as no letting go took place.
    if (Button* b = held_.get()) b->Cancel();
    held_.reset();
}

}  // namespace hh
