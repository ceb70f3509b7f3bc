#pragma once
// The OpenGL renderer. Needs a current OpenGL 3.3 core context (see Window), and uses only what
// OpenGL ES 3.0 also offers.
//
// A frame: the meshes drawn are grouped per mesh kind, culled against the light's and the camera's
// view by bounding sphere and put into one instance buffer (near to far for the camera, so that the depth
// test spares the shading of hidden pixels). A depth-only pass renders the casters into the shadow map
// (fitted to what the camera sees within the shadow distance, see FitShadowToView; only the casters that
// can throw a shadow there are drawn), the main pass draws the visible meshes lit, the sky fills what is
// left at the far plane, particles are blended over that as billboards, and the overlay (sprites and
// text, in call order) is drawn last in one call. About a dozen draw calls, whatever the number of
// objects.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/render/OverlayBatch.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextQuadCache.h"
#include "platform/render/gl/GlObject.h"
#include "platform/render/gl/GlProgram.h"

// OpenGL's fence handle, declared as the GL headers do, so that this header needs none of them.
typedef struct __GLsync* GLsync;  // NOLINT(modernize-use-using)

namespace hh {

struct GlRendererSettings {
    FontSettings font;
    SpriteAtlasCache sprites;  // no file: the atlas is painted at every start
};

class GlRenderer final : public Renderer {
  public:
    // Builds shaders, meshes and atlases in the current context. On failure returns null and sets `error`.
    [[nodiscard]] static std::unique_ptr<GlRenderer> Create(const GlRendererSettings& settings,
                                                            std::string& error);
    // What set-up makes without OpenGL, so that it can be made on another thread while the window opens:
    // the font read and the sprite atlas.
    struct Parts {
        std::unique_ptr<FontAtlas> font;  // null when the font cannot be read; `error` says why
        SpriteAtlas sprites;
        std::string error;
    };
    [[nodiscard]] static Parts MakeParts(const GlRendererSettings& settings);
    // As Create, with the parts already made.
    [[nodiscard]] static std::unique_ptr<GlRenderer> CreateWith(Parts parts, std::string& error);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void BeginFrame(const FrameSettings& frame) override;
    void DrawMesh(MeshKind kind, const glm::mat4& model, const glm::vec4& colour,
                  bool castShadows = true) override;
    void DrawParticles(std::span<const BillboardParticle> particles) override;
    void DrawSprite(const SpriteDraw& sprite) override;
    using Renderer::DrawSprite;
    void DrawText(std::string_view text, const PixelRect& rect, const TextStyle& style) override;
    void EndFrame() override;

    // Reads the default framebuffer; call it after EndFrame and before the window swaps its buffers.
    [[nodiscard]] RgbaImage ReadPixels() override;
    [[nodiscard]] glm::vec2 MeasureText(std::string_view text, const TextStyle& style,
                                        float maxWidth = 0.0f) override;
    [[nodiscard]] FrameStats lastFrameStats() const override { return lastStats_; }

    // Blocks until the GPU has finished the submitted work (for timing).
    void Finish();
    // Blocks until at most `frames` finished frames are still being drawn, letting the CPU prepare the
    // next frame while the GPU (or the software rasteriser's threads) draws the last ones, as a swap
    // chain does. 0 waits for every frame, as Finish.
    void LimitFramesInFlight(int frames);

  private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 colour;
        glm::vec3 normal0;
        glm::vec3 normal1;
        glm::vec3 normal2;
    };
    // A vertex array over a static vertex buffer and 16-bit indices.
    struct GpuMesh {
        GlVertexArray vertexArray;
        GlBuffer vertexBuffer;
        GlBuffer indexBuffer;
        int indexCount = 0;
        int vertexCount = 0;
    };
    // Instances per mesh kind, split by whether the model matrix mirrors (which flips the winding).
    static constexpr int kBatchCount = kMeshKindCount * 2;
    // Where each batch's instances of one pass lie in the instance buffer.
    struct PassBatches {
        std::array<size_t, kBatchCount> first{};
        std::array<size_t, kBatchCount> count{};
    };

    GlRenderer() = default;
    // The steps of set-up, which Initialise runs in this order.
    [[nodiscard]] bool Initialise(std::string& error);
    [[nodiscard]] bool BuildPrograms(std::string& error);
    void SetFixedUniforms();
    [[nodiscard]] static GpuMesh MakeStaticMesh(const void* vertices, size_t vertexBytes, int vertexCount,
                                                std::span<const uint16_t> indices);
    void UploadMeshes();
    void UploadSkyGrid();
    void CreateParticleArray();
    void CreateOverlayArray();
    void CreateOverlayTexture();
    [[nodiscard]] bool CreateShadowMap(std::string& error);
    [[nodiscard]] static bool FinishSetUp(std::string& error);
    void EnsureShadowMap(int size);
    void UploadFontAtlas(bool all);
    void BindInstances(const GpuMesh& mesh, size_t firstInstance) const;
    // Appends the instances of `from` that may touch the clip volume of `viewProjection` to the upload
    // list (only shadow casters for the shadow pass), in the given order along the view.
    enum class CullOrder { None, NearToFar, FarToNear };
    void CullInto(const glm::mat4& viewProjection, const std::array<std::vector<Instance>, kBatchCount>& from,
                  bool shadowPass, CullOrder order, PassBatches& pass);
    // The lowest and highest point of the meshes the camera sees within the shadow distance.
    [[nodiscard]] std::optional<glm::vec2> ReceiverHeights() const;
    // Draws with programs[0] for most meshes and programs[1] for capsules.
    void DrawBatches(const PassBatches& pass, bool shadowPass, const GlProgram* programs);
    // EndFrame's steps. FitShadows fits the light's frustum to the frame and says whether it casts shadows.
    [[nodiscard]] bool FitShadows(bool anyMeshes);
    void CullPasses(bool shadows);
    void DrawShadowPass();
    void SetLightingUniforms(const GlProgram* programs, bool shadows);
    void DrawOpaquePass(const GlProgram* programs, bool shadows);
    void DrawTranslucentPass(const GlProgram* programs);
    void FinishFrame();
    void DrawSky();
    void DrawParticleBatch();
    void DrawOverlay();

    std::unique_ptr<FontAtlas> font_;
    SpriteAtlas sprites_;                      // its regions; the pixels are freed once uploaded
    std::array<GlProgram, 4> meshPrograms_;    // [filter * 2 + capsule]
    std::array<GlProgram, 2> shadowPrograms_;  // [capsule]
    GlProgram skyProgram_;
    GlProgram particleProgram_;
    GlProgram overlayProgram_;

    std::array<GpuMesh, kMeshKindCount> meshes_{};
    GlBuffer instanceBuffer_;
    GpuMesh sky_;
    GlVertexArray particleVertexArray_;
    GlBuffer particleCornerBuffer_;
    GlBuffer particleBuffer_;
    GlVertexArray overlayVertexArray_;
    GlBuffer overlayVertexBuffer_;
    GlBuffer overlayIndexBuffer_;
    size_t overlayIndexQuads_ = 0;
    // Sprites on top, the font's distance fields (in alpha) below them.
    GlTexture overlayTexture_;
    glm::ivec2 overlayTextureSize_{0};
    glm::ivec2 fontOrigin_{0};
    uint64_t fontRevision_ = 0;
    std::vector<uint8_t> fontUpload_;
    GlTexture shadowTexture_;
    GlFramebuffer shadowFramebuffer_;
    int shadowMapSize_ = 0;
    glm::ivec2 shadowTexels_{0};         // the corner of the map drawn this frame
    glm::vec2 shadowLimit_{1.0f};        // that corner in texture coordinates
    glm::vec2 shadowFade_{1e30f, 0.0f};  // view depth where shadows fade, and 1 / the fade's length

    FrameSettings frame_;
    bool inFrame_ = false;
    std::array<std::vector<Instance>, kBatchCount> batches_;
    std::array<std::vector<bool>, kBatchCount> castsShadows_;
    std::vector<Instance> instanceUpload_;
    std::vector<std::pair<float, uint32_t>> sortKeys_;
    PassBatches mainPass_;
    PassBatches shadowPass_;
    // Meshes of a colour with alpha below 1: drawn after the opaque ones and the sky, blended, casting
    // no shadow.
    std::array<std::vector<Instance>, kBatchCount> translucent_;
    PassBatches translucentPass_;
    std::vector<BillboardParticle> particles_;
    OverlayBatch overlay_;
    TextQuadCache texts_;  // the quads of last frame's texts, reused while they stay the same
    glm::mat4 viewProjection_{1.0f};
    glm::mat4 shadowMatrix_{1.0f};
    glm::mat4 lightViewProjection_{1.0f};
    FrameStats stats_;
    FrameStats lastStats_;
    // One fence per finished frame still being drawn, oldest first.
    std::deque<GLsync> frameFences_;
};

}  // namespace hh
