#pragma once
// The game's named channel types, each an alias of one `Channel<Signature>`. Light enough for any
// header that only holds channel pointers; code that subscribes or raises includes core/Channel.h.

#include <cstdint>
#include <glm/fwd.hpp>
#include <string>

namespace hh {

template <class Signature>
class Channel;

class GameObject;
class PlayerCredentialsAsset;

// Channels carrying a payload to every subscriber.
using DelegateEventAsset = Channel<void()>;
using DelegateEventBoolAsset = Channel<void(bool value)>;
using DelegateWithIntegerAsset = Channel<void(int32_t value)>;
using DelegateWithTimeEventAsset = Channel<void(float time)>;
using DelegateWithFloatAndBoolAsset = Channel<void(float value, bool value2)>;
// A value and its maximum, say.
using DelegateWithTwoFloatsAsset = Channel<void(float value1, float value2)>;
using DelegateWithStringAsset = Channel<void(const std::string& message)>;
using DelegateEventWithObjectAsset = Channel<void(GameObject* obj)>;
using DelegateEventIntegerAndObjectAsset = Channel<void(int32_t integer, GameObject* obj)>;
using DelegateWithPlayerCredentialsAsset = Channel<void(PlayerCredentialsAsset* playerCredentials)>;
using DelegateWithPlayerCredentialsAndObjectAsset = Channel<void(PlayerCredentialsAsset* p, GameObject* ob)>;

// Returning channels: the answer is the last subscriber's, or the empty value when nobody answers.
using DelegateReturnBoolAsset = Channel<bool()>;
using DelegateReturnIntegerAsset = Channel<int32_t()>;
using DelegateReturnPlayerCredentialsAsset = Channel<PlayerCredentialsAsset*()>;
using DelegateEventThatReturnObjectAsset = Channel<GameObject*()>;

// Types of the same family with no channel in use.
using DelegateEventWithDoubleAsset = Channel<void(double value)>;
using DelegateEventWithTwoObjectsAsset = Channel<void(GameObject* obj1, GameObject* obj2)>;
using DelegateEventWithTwoIntegerAndStringAsset =
    Channel<void(int32_t value1, int32_t value2, const std::string& message)>;
using DelegateEventWithTwoIntegerAsset = Channel<void(int32_t value, int32_t value2)>;
using DelegateEventWithVector3Asset = Channel<void(glm::vec3 vec)>;
using DelegateWithTwoStringAsset = Channel<void(const std::string& value1, const std::string& value2)>;

// An id with a name; no component refers to one.
struct DelegateWithIntegerAndStringAsset {
    int32_t Id = 1;
    std::string Name;
};

}  // namespace hh
