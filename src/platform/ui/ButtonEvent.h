#pragma once
// The listeners of one button event (a click, a press or a release), called in the order they were added.
//
// A listener is a method of a scene object (usually a component) held through a weak handle, the way
// channels hold their subscribers, so a scene builder wires a button straight to the component that acts
// and captures nothing. A listener whose target has been destroyed is skipped and dropped from the list.
// The method may take one object argument (a bottle button passes its own object), also held weakly: a
// listener whose argument has gone is skipped as well. Plain actions remain for callers with no object
// to call (tests, tools); they always run.
//
//   jump.onPressed.AddListener(input, &InputManager::ButtonPressDown);
//   drink.onClick.AddListener(credentials, &PlayerCredentialsManager::drinkStaminaBottle,
//   drink.gameObject());
//
// An invoke walks a copy of the list taken when it begins: listeners added by a listener run from the
// next invoke on.

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Object.h"

namespace hh {

class ButtonEvent {
  public:
    using Action = std::function<void()>;

    // `method` is a method of T (or of a base class of T) taking no argument.
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method> && std::is_invocable_v<Method, T&>
    void AddListener(T& target, Method method) {
        static_assert(std::is_base_of_v<Object, T>, "button listeners are scene objects");
        Listener listener;
        listener.target = Ref<Object>(static_cast<Object*>(&target));
        listener.call = [method](Object& t, Object*) { std::invoke(method, static_cast<T&>(t)); };
        Add(std::move(listener));
    }

    // `method` takes a pointer to `argument`'s type (or a base of it); it is called with `argument`.
    template <class T, class Method, class A>
    requires std::is_member_function_pointer_v<Method> && std::is_invocable_v<Method, T&, A*>
    void AddListener(T& target, Method method, A& argument) {
        static_assert(std::is_base_of_v<Object, T>, "button listeners are scene objects");
        static_assert(std::is_base_of_v<Object, A>, "button listener arguments are scene objects");
        Listener listener;
        listener.target = Ref<Object>(static_cast<Object*>(&target));
        listener.argument = Ref<Object>(static_cast<Object*>(&argument));
        listener.hasArgument = true;
        listener.call = [method](Object& t, Object* a) {
            std::invoke(method, static_cast<T&>(t), static_cast<A*>(a));
        };
        Add(std::move(listener));
    }

    void AddListener(Action action);
    void RemoveAllListeners() { listeners_.clear(); }

    // Listeners that would run now: plain actions and bound methods whose target (and argument) live.
    [[nodiscard]] std::size_t ListenerCount() const;

    // Calls every live listener in order.
    void Invoke();

  private:
    struct Listener {
        Action action;  // a plain action, when set; the fields below are unused then
        Ref<Object> target;
        Ref<Object> argument;
        bool hasArgument = false;
        std::function<void(Object& target, Object* argument)> call;

        [[nodiscard]] bool alive() const {
            if (action) return true;
            return call && target && (!hasArgument || argument);
        }
    };

    void Add(Listener listener);

    std::vector<Listener> listeners_;
};

}  // namespace hh
