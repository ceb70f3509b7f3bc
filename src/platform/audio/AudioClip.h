#pragma once
// A sound that an AudioSource can play. For now a clip is known by its name and length; the sample
// data arrives with the audio backend.

#include <string>

namespace hh {

struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
};

}  // namespace hh
