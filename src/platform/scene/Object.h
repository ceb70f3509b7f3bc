#pragma once
// Base of everything that lives in a scene (objects and components), and the weak handle `Ref<T>`.
//
// Every Object owns a life token; a Ref holds the raw pointer plus a weak pointer to that token, so a Ref
// to a destroyed object reads as empty instead of dangling. Refs are cheap to copy and compare.

#include <memory>
#include <string>
#include <type_traits>

namespace hh {

class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Token whose lifetime equals the object's; Refs watch it.
    [[nodiscard]] const std::shared_ptr<const bool>& lifeToken() const { return token_; }

    // True once Destroy has been called; the object goes away at the end of the frame.
    [[nodiscard]] bool isDestroying() const { return destroying_; }

  protected:
    friend class Scene;
    friend class GameObject;
    bool destroying_ = false;

  private:
    std::shared_ptr<const bool> token_ = std::make_shared<const bool>(true);
};

// Weak, generation-safe reference to an Object (or a subclass). Empty after the target is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}              // NOLINT(google-explicit-constructor)
    Ref(T* target) { reset(target); }   // NOLINT(google-explicit-constructor)
    Ref(T& target) { reset(&target); }  // NOLINT(google-explicit-constructor)
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {  // NOLINT(google-explicit-constructor)
        reset(other.get());
    }

    void reset(T* target = nullptr) {
        ptr_ = target;
        if (target) {
            token_ = static_cast<const Object*>(target)->lifeToken();
        } else {
            token_.reset();
        }
    }

    [[nodiscard]] T* get() const { return token_.expired() ? nullptr : ptr_; }
    [[nodiscard]] explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    // Two refs are equal when they name the same live target, or are both empty.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<const bool> token_;
};

}  // namespace hh
