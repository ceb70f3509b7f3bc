#pragma once
// The draw-list interface the scene hands its frame to. A frame is BeginFrame, any number of draws, then
// EndFrame; the 3D draws are sorted and batched by the renderer, the overlay draws (sprites and text)
// are painted over the 3D picture in the order they were made.

#include <glm/glm.hpp>
#include <span>
#include <string>
#include <string_view>

#include "platform/render/RenderTypes.h"
#include "platform/render/RgbaImage.h"

namespace hh {

class Renderer {
  public:
    virtual ~Renderer() = default;

    virtual void BeginFrame(const FrameSettings& frame) = 0;
    // Meshes are opaque (the colour's alpha is not used). Casters also draw into the shadow map.
    virtual void DrawMesh(MeshKind kind, const glm::mat4& model, const glm::vec4& colour,
                          bool castShadows = true) = 0;
    virtual void DrawParticles(std::span<const BillboardParticle> particles) = 0;
    virtual void DrawSprite(const SpriteDraw& sprite) = 0;
    virtual void DrawText(std::string_view text, const PixelRect& rect, const TextStyle& style) = 0;
    virtual void EndFrame() = 0;

    // The last finished frame, rows from the top; empty when nothing was rendered.
    [[nodiscard]] virtual RgbaImage ReadPixels() = 0;
    // The size a text takes when drawn with `style` (wrapping within `maxWidth` if the style wraps).
    [[nodiscard]] virtual glm::vec2 MeasureText(std::string_view text, const TextStyle& style,
                                                float maxWidth = 0.0f) = 0;
    [[nodiscard]] virtual FrameStats lastFrameStats() const = 0;

    void DrawSprite(const PixelRect& rect, SpriteHandle sprite, const glm::vec4& colour = glm::vec4(1.0f),
                    const SpriteFill& fill = {}) {
        DrawSprite(SpriteDraw{rect, sprite, colour, fill, 0.0f});
    }

    // Writes the last finished frame as a PNG. On failure returns false and sets `error`.
    [[nodiscard]] bool SavePng(const std::string& path, std::string& error) {
        return ReadPixels().SavePng(path, error);
    }
};

}  // namespace hh
