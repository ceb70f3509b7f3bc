/*
 * Gives access to single pixels of a tightly packed RGBA buffer and moves whole pictures to and
 * from files through stb.
 */
#include "platform/render/RgbaImage.h"

#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cassert>
#include <cstring>

namespace hh {

glm::u8vec4 RgbaImage::At(int x, int y) const {
    // The assert is gone in builds with NDEBUG, so callers must keep x and y in range themselves.
    assert(x >= 0 && x < width && y >= 0 && y < height);
    // The factors are widened before they are multiplied, so the offset of a large picture does
    // not overflow int.
    const uint8_t* p =
        &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void RgbaImage::Set(int x, int y, glm::u8vec4 rgba) {
    assert(x >= 0 && x < width && y >= 0 && y < height);
    uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    p[0] = rgba.x;
    p[1] = rgba.y;
    p[2] = rgba.z;
    p[3] = rgba.w;
}

bool RgbaImage::SavePng(const std::string& path, std::string& error) const {
    if (empty()) {
        error = fmt::format("cannot write {}: the image is empty (nothing was rendered)", path);
        return false;
    }
    // The last argument is the distance between rows in bytes; stb returns 0 on failure.
    if (stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        error = fmt::format("cannot write {}: check that the folder exists and is writable", path);
        return false;
    }
    return true;
}

RgbaImage RgbaImage::LoadPng(const std::string& path, std::string& error) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // The final 4 makes stb convert to four channels whatever the file holds, so `channels` is not
    // needed afterwards.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        error = fmt::format("cannot read image {}: {}", path, stbi_failure_reason());
        return {};
    }
    RgbaImage image(w, h);
    std::memcpy(image.pixels.data(), data, image.pixels.size());
    // The buffer belongs to stb and is released only after the copy.
    stbi_image_free(data);
    return image;
}

}  // namespace hh
