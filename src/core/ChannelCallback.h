#pragma once
// One entry of a channel's callback list: a target component and one of its methods.
//
// The target is held by a weak handle, so a callback whose component has been destroyed reads as dead
// and is never invoked. Two callbacks are equal when they name the same live target and the same method.

#include <cassert>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace hh {

template <class R, class... Args>
class ChannelCallback {
  public:
    ChannelCallback() = default;

    // `method` may be declared on T or on a base class of T.
    template <class T, class M>
    ChannelCallback(T* target, R (M::*method)(Args...)) : target_(Checked(target)) {
        static_assert(std::is_base_of_v<M, T>, "the method must belong to the target's class");
        binding_ = std::make_shared<const MethodBinding<T, M, false>>(method);
    }
    template <class T, class M>
    ChannelCallback(T* target, R (M::*method)(Args...) const) : target_(Checked(target)) {
        static_assert(std::is_base_of_v<M, T>, "the method must belong to the target's class");
        binding_ = std::make_shared<const MethodBinding<T, M, true>>(method);
    }

    // The target component, or nullptr once it has been destroyed.
    [[nodiscard]] Component* target() const { return target_.get(); }
    [[nodiscard]] bool alive() const { return binding_ != nullptr && target_.get() != nullptr; }

    // Calls the method on the target. The callback must be alive.
    R Invoke(Args... args) const {
        Component* t = target_.get();
        assert(t && binding_ && "invoking a dead callback");
        return binding_->Call(*t, std::forward<Args>(args)...);
    }

    friend bool operator==(const ChannelCallback& a, const ChannelCallback& b) {
        if (a.target_.get() != b.target_.get()) return false;
        if (!a.binding_ || !b.binding_) return a.binding_ == b.binding_;
        return a.binding_->SameMethod(*b.binding_);
    }

  private:
    struct Binding {
        virtual ~Binding() = default;
        virtual R Call(Component& target, Args... args) const = 0;
        [[nodiscard]] virtual bool SameMethod(const Binding& other) const = 0;
    };

    template <class T, class M, bool IsConst>
    struct MethodBinding final : Binding {
        using Method = std::conditional_t<IsConst, R (M::*)(Args...) const, R (M::*)(Args...)>;
        explicit MethodBinding(Method m) : method(m) {}
        R Call(Component& target, Args... args) const override {
            return (static_cast<T&>(target).*method)(std::forward<Args>(args)...);
        }
        [[nodiscard]] bool SameMethod(const Binding& other) const override {
            const auto* o = dynamic_cast<const MethodBinding*>(&other);
            return o != nullptr && o->method == method;
        }
        Method method;
    };

    template <class T>
    static Component* Checked(T* target) {
        static_assert(std::is_base_of_v<Component, T>, "channel targets are components");
        assert(target && "subscribing a null target");
        return target;
    }

    Ref<Component> target_;
    std::shared_ptr<const Binding> binding_;
};

}  // namespace hh
