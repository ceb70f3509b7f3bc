#pragma once
// The registry of shared data assets: everything that outlives scenes (channels, value holders, the
// game state, sound cues, the key store, character and accessory assets).
//
// Two ways in:
// - by name: `get<T>(name)` returns the asset of that name, creating it on first request (the loaded
//   content: characters, accessories, templates). One name has one type; asking for it as another
//   type is a programmer error.
// - by type: `single<T>()` for the assets of which the game has exactly one (the game state, the key
//   store, the character list, the sound cues, and the catalogue of shared channels).
//
// Start-up declares every name (the catalogue of channels, the loaded content, the templates) and then
// freezes the registry. From then on `get<T>` only finds: a name that was never declared is a typo in
// a builder, which would otherwise make an orphan channel that nobody raises. That, and asking for a
// name as another type (frozen or not), are programmer errors: the program stops with a message
// naming the asset and, for an undeclared name, the file that declares them. It stops rather than
// throws because builders and template recipes also run in the middle of a frame (a runner cloned at
// run start), where an exception would leave a half-wired scene and the frame's bookkeeping open; and
// every builder runs in the test suite, so the message turns up there first. The check holds in
// release builds too, where a wrong type would otherwise be a bad cast. Singles stay open: a type
// cannot be mistyped without failing to compile. A registry that is never frozen (a test's own)
// creates on demand as before.
//
// Addresses are stable for the registry's lifetime; assets are destroyed in reverse creation order.

#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace hh {

template <class T>
concept ChannelType = requires(const T& t) {
    typename T::Callback;
    { t.HasSubscribers() } -> std::same_as<bool>;
};

class Assets {
  public:
    Assets() = default;
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;
    ~Assets() {
        named_.clear();
        singles_.clear();
        while (!order_.empty()) order_.pop_back();
    }

    template <class T>
    T& get(std::string_view name) {
        auto it = named_.find(name);
        if (it != named_.end()) {
            if (it->second.type != std::type_index(typeid(T)))
                FailWrongType(name, it->second.type, std::type_index(typeid(T)));
            return *static_cast<T*>(it->second.object.get());
        }
        if (frozen_) FailUndeclared(name, std::type_index(typeid(T)));
        auto object = std::make_shared<T>();
        order_.push_back(object);
        named_.emplace(std::string(name), Entry{std::type_index(typeid(T)), object});
        return *object;
    }

    template <ChannelType T>
    T& channel(std::string_view name) {
        return get<T>(name);
    }

    // The named asset if it exists (and has type T), else nullptr. Creates nothing.
    template <class T>
    [[nodiscard]] T* find(std::string_view name) const {
        auto it = named_.find(name);
        if (it == named_.end() || it->second.type != std::type_index(typeid(T))) return nullptr;
        return static_cast<T*>(it->second.object.get());
    }
    [[nodiscard]] bool has(std::string_view name) const { return named_.find(name) != named_.end(); }

    // Ends the declarations: from now on `get` creates no named asset. `declarations` is the file
    // where a missing name is to be declared, for the message.
    void Freeze(std::string declarations) {
        frozen_ = true;
        declarations_ = std::move(declarations);
    }
    [[nodiscard]] bool frozen() const { return frozen_; }

    template <class T>
    T& single() {
        auto it = singles_.find(std::type_index(typeid(T)));
        if (it != singles_.end()) return *static_cast<T*>(it->second.get());
        auto object = std::make_shared<T>();
        order_.push_back(object);
        singles_.emplace(std::type_index(typeid(T)), object);
        return *object;
    }

  private:
    [[noreturn]] void FailUndeclared(std::string_view name, std::type_index type) const;
    [[noreturn]] static void FailWrongType(std::string_view name, std::type_index stored,
                                           std::type_index asked);

    struct Entry {
        std::type_index type;
        std::shared_ptr<void> object;
    };
    std::map<std::string, Entry, std::less<>> named_;
    std::map<std::type_index, std::shared_ptr<void>> singles_;
    std::vector<std::shared_ptr<void>> order_;  // creation order, for teardown
    bool frozen_ = false;
    std::string declarations_;
};

}  // namespace hh
