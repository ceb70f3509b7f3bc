/*
 * Keeps the draw calls of a frame in vectors and paints nothing. BeginFrame empties the lists, the
 * draw methods append in call order, and EndFrame turns the list sizes into statistics. The lists
 * survive EndFrame and stay readable until the next BeginFrame.
 */
#include "platform/render/NullRenderer.h"

#include <algorithm>

#include "platform/render/TextLayout.h"

namespace hh {

void NullRenderer::BeginFrame(const FrameSettings& frame) {
    frame_ = frame;
    meshes_.clear();
    particles_.clear();
    sprites_.clear();
    texts_.clear();
}

void NullRenderer::DrawMesh(MeshKind kind, const glm::mat4& model, const glm::vec4& colour,
                            bool castShadows) {
    meshes_.push_back({kind, model, colour, castShadows});
}

void NullRenderer::DrawParticles(std::span<const BillboardParticle> particles) {
    particles_.insert(particles_.end(), particles.begin(), particles.end());
}

void NullRenderer::DrawSprite(const SpriteDraw& sprite) { sprites_.push_back(sprite); }

void NullRenderer::DrawText(std::string_view text, const PixelRect& rect, const TextStyle& style) {
    // The record owns a copy of the text, since the caller's view may end before the list is read.
    texts_.push_back({std::string(text), rect, style});
}

void NullRenderer::EndFrame() {
    // The reset leaves drawCalls and vertices at 0; only the four list sizes are filled in.
    lastStats_ = {};
    lastStats_.meshInstances = static_cast<int>(meshes_.size());
    lastStats_.particles = static_cast<int>(particles_.size());
    lastStats_.sprites = static_cast<int>(sprites_.size());
    lastStats_.texts = static_cast<int>(texts_.size());
    ++framesFinished_;
}

glm::vec2 NullRenderer::MeasureText(std::string_view text, const TextStyle& style, float /*maxWidth*/) {
    const std::u32string decoded = DecodeUtf8(text);
    size_t longest = 0;
    size_t current = 0;
    int lines = 1;
    for (char32_t c : decoded) {
        if (c == U'\n') {
            ++lines;
            current = 0;
        } else {
            longest = std::max(longest, ++current);
        }
    }
    // Line spacing stretches the step between lines but not the last line. "ab\nabc" at 10 pixels
    // and spacing 1 has a longest line of 3 and 2 lines, giving 18 by 23.28.
    const float lineHeight = 1.164f * style.pixelSize * style.lineSpacing;
    return {0.6f * style.pixelSize * static_cast<float>(longest),
            static_cast<float>(lines - 1) * lineHeight + 1.164f * style.pixelSize};
}

}  // namespace hh
