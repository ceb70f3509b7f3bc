#pragma once
// The registry of shared data assets: everything that outlives scenes (channels, value holders, the
// game state, sound cues, the key store, character and accessory assets).
//
// Two ways in:
// - by name: `get<T>(name)` returns the asset of that name, creating it on first request. Component
//   fields of the same name refer to the same asset, so a scene builder wires a field with
//   `assets.channel<DelegateWithTimeEventAsset>("GameOverEvent")`. One name has one type; asking for
//   it as another type is a programmer error.
// - by type: `single<T>()` for the assets of which the game has exactly one (the game state, the key
//   store, the character list, the sound cues).
//
// Addresses are stable for the registry's lifetime; assets are destroyed in reverse creation order.

#include <cassert>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace hh {

template <class T>
concept ChannelType = requires {
    typename T::Callback;
    T::kList;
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
            assert(it->second.type == std::type_index(typeid(T)) &&
                   "asset name already used for another type");
            return *static_cast<T*>(it->second.object.get());
        }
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
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> object;
    };
    std::map<std::string, Entry, std::less<>> named_;
    std::map<std::type_index, std::shared_ptr<void>> singles_;
    std::vector<std::shared_ptr<void>> order_;  // creation order, for teardown
};

}  // namespace hh
