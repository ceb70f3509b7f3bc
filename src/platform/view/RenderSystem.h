#pragma once
// The render phase of the frame: reads the scene and hands it to a Renderer as one draw list. It is the
// bridge between the scene and UI components and the renderers, so it stands above both ui/ and render/.
//
//   camera     the active Camera with the highest depth (ties: the first made); its background colour
//              tints the sky, whose horizon colour the fog fades to
//   light      the first active Light that is not a fill light: shines along its object's forward axis
//   fill       the first active fill Light: adds shadowless light along its object's forward axis
//   meshes     every active MeshRenderer, its shape's unit mesh placed by the object's world matrix,
//              then the renderer's offset and size
//   particles  every active ParticleSystem's live particles as billboards, size and colour blended
//              from start to end over their lifetime
//   UI         every active Canvas, laid out for the viewport (UiLayout), over the 3D picture
//   overlays   the screen overlays added here (a toast), in the order added, over every canvas
//
// Headless runs have no RenderSystem (or one over a NullRenderer in tests): nothing here needs a GPU.

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/frame/FrameSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiLayout.h"
#include "platform/view/ScreenOverlay.h"

namespace hh {

struct RenderSystemSettings {
    // Shadow, fog and ambient settings of every frame; camera, light and viewport come from the scene.
    FrameSettings frame;
};

class RenderSystem final : public FrameSystem {
  public:
    using ViewportSize = std::function<glm::ivec2()>;

    RenderSystem(Renderer& renderer, ViewportSize viewportSize, RenderSystemSettings settings = {});

    [[nodiscard]] FramePhase phase() const override { return FramePhase::Render; }
    void RunFrame(Scene& scene, float deltaTime) override;

    RenderSystemSettings settings;

    // The overlay must outlive its place here: remove it before it goes.
    void AddOverlay(ScreenOverlay& overlay);
    void RemoveOverlay(ScreenOverlay& overlay);

    [[nodiscard]] Renderer& renderer() const { return renderer_; }
    // The frame settings and UI layout of the last frame drawn.
    [[nodiscard]] const FrameSettings& lastFrame() const { return frame_; }
    [[nodiscard]] const UiLayout& uiLayout() const { return ui_; }
    [[nodiscard]] uint64_t framesRendered() const { return framesRendered_; }

    // The sky a camera background asks for: the background up high, lighter towards the horizon.
    [[nodiscard]] static SkyGradient SkyFor(const glm::vec4& background);

  private:
    void DrawUi();

    Renderer& renderer_;
    ViewportSize viewportSize_;
    FrameSettings frame_;
    UiLayout ui_;
    std::vector<const class MeshRenderer*> meshScratch_;
    std::vector<BillboardParticle> particles_;
    std::vector<ScreenOverlay*> overlays_;
    uint64_t framesRendered_ = 0;
};

}  // namespace hh
