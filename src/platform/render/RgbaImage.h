#pragma once
// An 8-bit RGBA picture, rows from the top down, e.g. a frame read back from the renderer.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace hh {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes

    RgbaImage() = default;
    RgbaImage(int w, int h)
        : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 rgba);

    // Writes a PNG file. On failure returns false and sets `error` to a message naming the file.
    [[nodiscard]] bool SavePng(const std::string& path, std::string& error) const;
    // Reads a PNG (or any format stb_image knows) as RGBA; an empty image and `error` on failure.
    [[nodiscard]] static RgbaImage LoadPng(const std::string& path, std::string& error);
};

}  // namespace hh
