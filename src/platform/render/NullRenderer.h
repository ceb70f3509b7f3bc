#pragma once
// The renderer of headless runs: draws nothing, but keeps the last frame's draw list so that tests can
// see what the scene asked for.

#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace hh {

struct RecordedMesh {
    MeshKind kind;
    glm::mat4 model;
    glm::vec4 colour;
    bool castShadows;
};

struct RecordedText {
    std::string text;
    PixelRect rect;
    TextStyle style;
};

class NullRenderer final : public Renderer {
  public:
    void BeginFrame(const FrameSettings& frame) override;
    void DrawMesh(MeshKind kind, const glm::mat4& model, const glm::vec4& colour,
                  bool castShadows = true) override;
    void DrawParticles(std::span<const BillboardParticle> particles) override;
    void DrawSprite(const SpriteDraw& sprite) override;
    using Renderer::DrawSprite;
    void DrawText(std::string_view text, const PixelRect& rect, const TextStyle& style) override;
    void EndFrame() override;

    [[nodiscard]] RgbaImage ReadPixels() override { return {}; }
    // Without a font: an estimate from the average advance of DejaVu Sans (0.6 em) and its line height.
    [[nodiscard]] glm::vec2 MeasureText(std::string_view text, const TextStyle& style,
                                        float maxWidth = 0.0f) override;
    [[nodiscard]] FrameStats lastFrameStats() const override { return lastStats_; }

    // The draw list of the frame being built (after EndFrame: of the last frame).
    [[nodiscard]] const FrameSettings& frame() const { return frame_; }
    [[nodiscard]] const std::vector<RecordedMesh>& meshes() const { return meshes_; }
    [[nodiscard]] const std::vector<BillboardParticle>& particles() const { return particles_; }
    [[nodiscard]] const std::vector<SpriteDraw>& sprites() const { return sprites_; }
    [[nodiscard]] const std::vector<RecordedText>& texts() const { return texts_; }
    [[nodiscard]] int framesFinished() const { return framesFinished_; }

  private:
    FrameSettings frame_;
    std::vector<RecordedMesh> meshes_;
    std::vector<BillboardParticle> particles_;
    std::vector<SpriteDraw> sprites_;
    std::vector<RecordedText> texts_;
    FrameStats lastStats_;
    int framesFinished_ = 0;
};

}  // namespace hh
