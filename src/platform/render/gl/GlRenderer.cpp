/*
 * Records a frame's meshes, particles, sprites and texts in lists, then culls, uploads and draws
 * them when the frame ends. Calls go BeginFrame, the draw calls, EndFrame; the draw calls
 * themselves issue no OpenGL commands. Meshes are grouped by kind and by whether their matrix
 * mirrors, and the shadow, opaque and translucent passes draw ranges of one shared instance
 * buffer. Set-up takes a loaded font and sprite atlas, builds the programs, buffers and textures,
 * and gives up as a whole on an error. A fence per finished frame lets the caller limit how far
 * the GPU lags behind.
 */
#include "platform/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <utility>

#include "platform/render/CameraMath.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/TextLayout.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlShaders.h"

namespace hh {
namespace {

// CreateParticleArray reads a particle as two groups of four floats, at bytes 0 and 16 of a
// 32-byte stride.
static_assert(sizeof(BillboardParticle) == 32 && offsetof(BillboardParticle, colour) == 16,
              "particles are uploaded as they are: position and size, then colour");
// The 36 bytes are position, uv, local and fill limit at 8 each, plus 4 for the packed colour.
static_assert(sizeof(OverlayVertex) == 36, "overlay vertex layout changed; update the vertex array");

// Both textures use unit 0 in turn, so a pass that samples one has to bind it first.
constexpr GLuint kShadowUnit = 0;
constexpr GLuint kOverlayUnit = 0;

// Attribute locations of the mesh shaders (fixed there, so one vertex array per mesh serves both
// passes): the vertex's own, then the instance's model matrix columns, normal matrix rows and colour.
constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kNormalAttribute = 1;
constexpr GLuint kModelAttribute = 2;           // four columns: 2 to 5
constexpr GLuint kInstanceNormalAttribute = 6;  // three rows: 6 to 8
constexpr GLuint kColourAttribute = 9;
// The instance attributes form one unbroken run, 2 to 9, which lets UploadMeshes enable them in a
// single loop.
constexpr GLuint kFirstInstanceAttribute = kModelAttribute;
constexpr GLuint kLastInstanceAttribute = kColourAttribute;

// While a buffer is bound, OpenGL takes this pointer argument as a byte offset into it.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Small things first: they hide parts of the big ones (ground, course) behind them.
constexpr MeshKind kDrawOrder[kMeshKindCount] = {MeshKind::Capsule, MeshKind::Sphere, MeshKind::Cylinder,
                                                 MeshKind::Box,     MeshKind::Ramp,   MeshKind::Plane};

// The six planes of a clip volume (x, y and z between -w and w), pointing inwards.
std::array<glm::vec4, 6> ClipPlanes(const glm::mat4& m) {
    // glm indexes a matrix by column first, so a row has to be gathered across the four columns.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A clip position is inside when -w <= x <= w, and likewise for y and z. The left half of
    // that, x + w >= 0, is the dot product of the point with row3 + row0; the other five planes
    // follow the same way.
    std::array<glm::vec4, 6> planes{row3 + row0, row3 - row0, row3 + row1,
                                    row3 - row1, row3 + row2, row3 - row2};
    // Unit normals turn the dot product into a distance in scene units, which InsidePlanes
    // compares with a radius.
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    return planes;
}

// The sphere around a placed unit mesh (`bounds`: its centre and radius unplaced).
struct Sphere {
    glm::vec3 centre;
    float radius;
};
Sphere PlacedBounds(const glm::mat4& model, const glm::vec4& bounds) {
    // The longest axis sets the scale, so the sphere still encloses an unevenly stretched mesh:
    // axes of length 1, 2 and 3 turn a radius of 0.5 into 1.5. This counts on the axes being
    // perpendicular.
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    return {glm::vec3(model * glm::vec4(glm::vec3(bounds), 1.0f)), bounds.w * scale};
}
// False when the sphere lies wholly outside one of the planes.
bool InsidePlanes(const std::array<glm::vec4, 6>& planes, const Sphere& sphere) {
    for (const glm::vec4& plane : planes) {
        // The planes point inwards, so a negative distance is outside. A sphere that crosses a
        // plane is kept, and so may be one just beyond a corner; that costs a needless draw but
        // loses nothing visible.
        if (glm::dot(glm::vec3(plane), sphere.centre) + plane.w < -sphere.radius) return false;
    }
    return true;
}

void SetVec3(int location, const glm::vec3& v) { glUniform3fv(location, 1, glm::value_ptr(v)); }
void SetMat4(int location, const glm::mat4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(const GlRendererSettings& settings, std::string& error) {
    return CreateWith(MakeParts(settings), error);
}

// Makes no OpenGL call itself. A failed font load leaves its message in the parts, and CreateWith
// hands it on.
GlRenderer::Parts GlRenderer::MakeParts(const GlRendererSettings& settings) {
    Parts parts;
    parts.font = FontAtlas::Load(settings.font, parts.error);
    // Without a font there is no renderer: nothing to paint for.
    if (parts.font) parts.sprites = SpriteAtlas::Build(SpriteSheet::Shared(), settings.sprites);
    return parts;
}

// Needs the context to be current. If Initialise fails, the half-built renderer dies here and its
// owners delete the names made so far.
std::unique_ptr<GlRenderer> GlRenderer::CreateWith(Parts parts, std::string& error) {
    if (!parts.font) {
        error = parts.error;
        return nullptr;
    }
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    renderer->font_ = std::move(parts.font);
    renderer->sprites_ = std::move(parts.sprites);
    if (!renderer->Initialise(error)) return nullptr;
    return renderer;
}

// The order matters: uniforms can be set only on linked programs, and the error check in
// FinishSetUp comes last to cover the steps before it. The && keeps the shadow map's own message
// when that step fails.
bool GlRenderer::Initialise(std::string& error) {
    if (!BuildPrograms(error)) return false;
    SetFixedUniforms();
    instanceBuffer_ = GlBuffer::Generate();
    UploadMeshes();
    UploadSkyGrid();
    CreateParticleArray();
    CreateOverlayArray();
    CreateOverlayTexture();
    return CreateShadowMap(error) && FinishSetUp(error);
}

bool GlRenderer::BuildPrograms(std::string& error) {
    const std::string meshVertex = std::string(shaders::kPlaceVertex) + std::string(shaders::kMeshVertex);
    const std::string shadowVertex = std::string(shaders::kPlaceVertex) + std::string(shaders::kShadowVertex);
    // The index is built from two choices: add 1 for the capsule and 2 for smooth shadows, so a
    // capsule with smooth shadows is 3. EndFrame picks the pair and DrawBatches the member of the
    // pair, so the order here must match both.
    const char* variants[4] = {"", "#define CAPSULE\n", "#define SMOOTH_SHADOWS\n",
                               "#define SMOOTH_SHADOWS\n#define CAPSULE\n"};
    for (size_t i = 0; i < meshPrograms_.size(); ++i) {
        if (!meshPrograms_[i].Build("mesh", meshVertex, shaders::kMeshFragment, error, variants[i]))
            return false;
    }
    for (size_t i = 0; i < shadowPrograms_.size(); ++i) {
        // Takes its defines from the start of the same list, so index 1 is the capsule variant
        // here too.
        if (!shadowPrograms_[i].Build("shadow", shadowVertex, shaders::kShadowFragment, error, variants[i]))
            return false;
    }
    return skyProgram_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error) &&
           particleProgram_.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment, error) &&
           overlayProgram_.Build("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment, error);
}

// Uniforms that never change: texture units and where the capsule's vertices split into its halves.
void GlRenderer::SetFixedUniforms() {
    // The capsule is built here just to learn its split; UploadMeshes builds it again for its
    // vertices.
    const auto capsuleSplit = static_cast<GLint>(BuildMesh(MeshKind::Capsule).capsuleSplit);
    for (const GlProgram& program : meshPrograms_) {
        program.Use();
        glUniform1i(program.Uniform("uShadowMap"), static_cast<GLint>(kShadowUnit));
        // A variant without CAPSULE may lack this uniform; its location is then -1 and the call
        // does nothing.
        glUniform1i(program.Uniform("uCapsuleSplit"), capsuleSplit);
    }
    shadowPrograms_[1].Use();
    glUniform1i(shadowPrograms_[1].Uniform("uCapsuleSplit"), capsuleSplit);
    overlayProgram_.Use();
    glUniform1i(overlayProgram_.Uniform("uAtlas"), static_cast<GLint>(kOverlayUnit));
    glUseProgram(0);
}

// Leaves the new vertex array bound, with the vertex buffer bound as the array buffer, ready for its
// attribute layout.
GlRenderer::GpuMesh GlRenderer::MakeStaticMesh(const void* vertices, size_t vertexBytes, int vertexCount,
                                               std::span<const uint16_t> indices) {
    GpuMesh mesh;
    mesh.vertexCount = vertexCount;
    mesh.indexCount = static_cast<int>(indices.size());
    mesh.vertexArray = GlVertexArray::Generate();
    mesh.vertexBuffer = GlBuffer::Generate();
    mesh.indexBuffer = GlBuffer::Generate();
    glBindVertexArray(mesh.vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STATIC_DRAW);
    // A vertex array remembers its index buffer, so this has to happen while the array is bound.
    // Draws then need to bind the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STATIC_DRAW);
    return mesh;
}

// One vertex array per mesh kind; the per-instance attributes point into the instance buffer at draw
// time (see BindInstances).
void GlRenderer::UploadMeshes() {
    for (int k = 0; k < kMeshKindCount; ++k) {
        const MeshData data = BuildMesh(static_cast<MeshKind>(k));
        GpuMesh& mesh = meshes_[static_cast<size_t>(k)];
        mesh = MakeStaticMesh(data.vertices.data(), data.vertices.size() * sizeof(MeshVertex),
                              static_cast<int>(data.vertices.size()), data.indices);
        glEnableVertexAttribArray(kPositionAttribute);
        // The call stores the currently bound array buffer with the attribute, so it relies on
        // MakeStaticMesh having left this mesh's vertex buffer bound.
        glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              Offset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(kNormalAttribute);
        glVertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              Offset(offsetof(MeshVertex, normal)));
        for (GLuint a = kFirstInstanceAttribute; a <= kLastInstanceAttribute; ++a) {
            glEnableVertexAttribArray(a);
            // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
            // The setting stays with the vertex array, so BindInstances only has to supply
            // pointers.
            glVertexAttribDivisor(a, 1);
        }
    }
}

// The sky grid, in normalised device coordinates; finer vertically, where the gradient changes.
void GlRenderer::UploadSkyGrid() {
    // 9 by 17 corners make 153 vertices, well within 16-bit indices.
    constexpr int kColumns = 8;
    constexpr int kRows = 16;
    std::vector<glm::vec2> corners;
    for (int row = 0; row <= kRows; ++row) {
        for (int column = 0; column <= kColumns; ++column) {
            corners.emplace_back(-1.0f + 2.0f * static_cast<float>(column) / kColumns,
                                 -1.0f + 2.0f * static_cast<float>(row) / kRows);
        }
    }
    std::vector<uint16_t> indices;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // A row holds kColumns + 1 = 9 corners. For row 1, column 2 the cell's corners are a =
            // 11, b = 12, c = 20 and d = 21, split along the diagonal from a to d.
            const auto a = static_cast<uint16_t>(row * (kColumns + 1) + column);
            const auto b = static_cast<uint16_t>(a + 1);
            const auto c = static_cast<uint16_t>(a + kColumns + 1);
            const auto d = static_cast<uint16_t>(c + 1);
            indices.insert(indices.end(), {a, b, d, a, d, c});
        }
    }
    sky_ = MakeStaticMesh(corners.data(), corners.size() * sizeof(glm::vec2),
                          static_cast<int>(corners.size()), indices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), Offset(0));
}

// A unit quad's corners, drawn once per particle; each particle's position, size and colour come
// from the particle buffer, filled every frame.
void GlRenderer::CreateParticleArray() {
    // In the order a triangle strip needs: the first three corners make one triangle and the last
    // three the other.
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    particleVertexArray_ = GlVertexArray::Generate();
    particleCornerBuffer_ = GlBuffer::Generate();
    particleBuffer_ = GlBuffer::Generate();
    glBindVertexArray(particleVertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, particleCornerBuffer_.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));
    // From here on the attribute pointers refer to the particle buffer. DrawParticleBatch replaces
    // that buffer's contents but keeps its name, so these pointers stay right from frame to frame.
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_.get());
    glEnableVertexAttribArray(1);
    // Position and size travel together as one four-float attribute.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(BillboardParticle), Offset(0));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(BillboardParticle),
                          Offset(offsetof(BillboardParticle, colour)));
    glVertexAttribDivisor(2, 1);
}

// The overlay's vertices are filled every frame; its index buffer grows with the number of quads.
void GlRenderer::CreateOverlayArray() {
    overlayVertexArray_ = GlVertexArray::Generate();
    overlayVertexBuffer_ = GlBuffer::Generate();
    overlayIndexBuffer_ = GlBuffer::Generate();
    glBindVertexArray(overlayVertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, overlayVertexBuffer_.get());
    const auto stride = static_cast<GLsizei>(sizeof(OverlayVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(OverlayVertex, local)));
    glEnableVertexAttribArray(3);
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(OverlayVertex, colour)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(OverlayVertex, fillLimit)));
    // Stored in the vertex array, which lets DrawOverlay refill the index buffer without binding
    // it by name.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIndexBuffer_.get());
    // Unbound so that a later index buffer binding cannot change this array.
    glBindVertexArray(0);
}

// One texture for the whole overlay: the sprite atlas on top, the font's distance fields below it.
void GlRenderer::CreateOverlayTexture() {
    const RgbaImage& atlas = sprites_.image();
    fontOrigin_ = {0, atlas.height};
    // Wide enough for the wider of the two and as tall as both together. A 1024 x 512 sprite atlas
    // over a 2048-texel font atlas gives 2048 x 2560, with the font starting at row 512.
    overlayTextureSize_ = {std::max(atlas.width, font_->atlasSize()), atlas.height + font_->atlasSize()};
    overlayTexture_ = GlTexture::Generate();
    glBindTexture(GL_TEXTURE_2D, overlayTexture_.get());
    // Only reserves the storage; the sprites are copied in below and the font by UploadFontAtlas.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, overlayTextureSize_.x, overlayTextureSize_.y, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.width, atlas.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    atlas.pixels.data());
    // The default minifying filter expects mipmaps; with none uploaded the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Has to follow the upload, which reads its pixels through `atlas`, a reference to this same
    // image.
    sprites_.ReleaseImage();
    UploadFontAtlas(true);
}

// Makes the shadow map of the default size now, so that a driver that cannot render depth into a
// texture is found at start-up rather than in the first frame.
bool GlRenderer::CreateShadowMap(std::string& error) {
    EnsureShadowMap(ShadowMapTexels(FrameSettings{}));
    // Checks the framebuffer that EnsureShadowMap left bound. The default one is bound again
    // before either return.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        error = "the shadow map framebuffer is incomplete on this OpenGL driver";
        return false;
    }
    return true;
}

// Unbinds what set-up left bound and reports any error OpenGL raised on the way.
bool GlRenderer::FinishSetUp(std::string& error) {
    glBindTexture(GL_TEXTURE_2D, 0);
    // OpenGL keeps an error recorded until it is asked for, so one query here also catches
    // failures in the earlier set-up steps.
    if (const GLenum status = glGetError(); status != GL_NO_ERROR) {
        error = "OpenGL reported error " + std::to_string(status) + " while the renderer was set up";
        return false;
    }
    return true;
}

// The GL objects delete themselves; the context is still current here.
GlRenderer::~GlRenderer() {
    // Fences are sync objects rather than numbered names, so no GlObject owns them and they are
    // deleted by hand.
    for (GLsync fence : frameFences_) glDeleteSync(fence);
}

// Leaves the shadow framebuffer bound.
void GlRenderer::EnsureShadowMap(int size) {
    if (!shadowFramebuffer_) shadowFramebuffer_ = GlFramebuffer::Generate();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_.get());
    // An unchanged size keeps the existing texture, so calling this every frame costs little more
    // than a bind. The test comes after the bind because callers count on the framebuffer being
    // bound either way.
    if (size == shadowMapSize_) return;
    if (!shadowTexture_) shadowTexture_ = GlTexture::Generate();
    glBindTexture(GL_TEXTURE_2D, shadowTexture_.get());
    // 16-bit depth is ample over the light's depth range, and a software rasteriser filters it faster.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A sample now yields the result of comparing a reference depth with the stored one, as shadow
    // samplers require, instead of the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_.get(), 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment. Without these two calls desktop OpenGL can report the
    // framebuffer as incomplete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadowMapSize_ = size;
}

// Uploads the rows of the font's atlas that changed since the last upload (all of them the first
// time): white, with the distance field in alpha.
void GlRenderer::UploadFontAtlas(bool all) {
    const int size = font_->atlasSize();
    // Taken even when everything is uploaded, so that rows already covered by the full upload are
    // not left waiting for the next one.
    const glm::ivec2 changed = font_->TakeChangedRows();
    const glm::ivec2 rows = all ? glm::ivec2(0, size) : changed;
    // Noted before the early return, so DrawOverlay does not come back for the same revision when
    // no row needs sending.
    fontRevision_ = font_->revision();
    // The range runs from x up to but not including y, so equal ends mean there is nothing to
    // send.
    if (rows.y <= rows.x) return;
    const std::vector<uint8_t>& distances = font_->pixels();
    // The font atlas has one byte per texel. With 1024 texels a row, rows 10 to 12 start at byte
    // 10240 and cover 2048 texels, which become 8192 bytes of RGBA.
    const size_t first = static_cast<size_t>(rows.x) * static_cast<size_t>(size);
    const size_t count = static_cast<size_t>(rows.y - rows.x) * static_cast<size_t>(size);
    fontUpload_.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {
        // White, so font texels and sprite texels can share one RGBA texture.
        fontUpload_[i * 4 + 0] = 255;
        fontUpload_[i * 4 + 1] = 255;
        fontUpload_[i * 4 + 2] = 255;
        fontUpload_[i * 4 + 3] = distances[first + i];
    }
    glActiveTexture(GL_TEXTURE0 + kOverlayUnit);
    glBindTexture(GL_TEXTURE_2D, overlayTexture_.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, fontOrigin_.x, fontOrigin_.y + rows.x, size, rows.y - rows.x, GL_RGBA,
                    GL_UNSIGNED_BYTE, fontUpload_.data());
}

// Clearing a vector keeps its memory, so a steady scene soon stops allocating. The text cache is
// left alone, since reuse across frames is its purpose.
void GlRenderer::BeginFrame(const FrameSettings& frame) {
    frame_ = frame;
    for (auto& batch : batches_) batch.clear();
    for (auto& batch : translucent_) batch.clear();
    for (auto& flags : castsShadows_) flags.clear();
    particles_.clear();
    overlay_.Clear();
    stats_ = {};
    inFrame_ = true;
}

// Files the instance under its batch for EndFrame to cull and draw. An opaque instance also gets a
// shadow flag at the same index; a translucent one casts no shadow, whatever `castShadows` says.
void GlRenderer::DrawMesh(MeshKind kind, const glm::mat4& model, const glm::vec4& colour, bool castShadows) {
    // Normals take the inverse transpose of the model's 3x3 part; its cofactor matrix is that times the
    // determinant, and the shader normalises, so only the determinant's sign is needed.
    const glm::vec3 c0(model[0]);
    const glm::vec3 c1(model[1]);
    const glm::vec3 c2(model[2]);
    const float determinant = glm::dot(c0, glm::cross(c1, c2));
    const float sign = determinant < 0.0f ? -1.0f : 1.0f;
    const bool mirrored = determinant < 0.0f;
    // Two batches per kind, the plain one first: kind 3 mirrored lands in batch 7. Mirrored
    // instances are kept apart because DrawBatches has to flip the front face for them.
    const size_t batch = static_cast<size_t>(kind) * 2 + (mirrored ? 1 : 0);
    // For a scale of (2, 1, 1) the cross products have lengths 1, 2 and 2: the inverse scales 0.5,
    // 1 and 1 times the determinant 2. Nothing is divided, so a model flattened to zero thickness
    // causes no trouble.
    const Instance instance{model, colour, glm::cross(c1, c2) * sign, glm::cross(c2, c0) * sign,
                            glm::cross(c0, c1) * sign};
    if (colour.w < 1.0f) {
        translucent_[batch].push_back(instance);
        return;
    }
    batches_[batch].push_back(instance);
    // Must stay in step with the push above, because CullInto reads both lists with one index.
    castsShadows_[batch].push_back(castShadows);
}

void GlRenderer::DrawParticles(std::span<const BillboardParticle> particles) {
    // Copied, so the caller's particles need not outlive the call.
    particles_.insert(particles_.end(), particles.begin(), particles.end());
}

void GlRenderer::DrawSprite(const SpriteDraw& sprite) {
    // Sprites and texts go into the same batch, and DrawOverlay ignores depth, so a later call is
    // painted over an earlier one.
    overlay_.AddSprite(sprite, sprites_.Region(sprite.sprite), overlayTextureSize_);
    ++stats_.sprites;
}

void GlRenderer::DrawText(std::string_view text, const PixelRect& rect, const TextStyle& style) {
    // Also keeps the division below from meeting a zero size.
    if (style.pixelSize <= 0.0f) return;
    const float texelsPerPixel = static_cast<float>(font_->bakePixelSize()) / style.pixelSize;
    // Half a screen pixel, measured in distance-field units. A font baked at 48 and drawn at 24
    // has 2 texels per pixel; at 0.1 per texel that gives a smoothing of 0.1. The cap at 0.5
    // matters for very small text.
    const float smoothing = std::min(0.5f * font_->distancePerTexel() * texelsPerPixel, 0.5f);
    texts_.Append(*font_, text, rect, style, fontOrigin_, overlayTextureSize_, smoothing, overlay_);
    ++stats_.texts;
}

glm::vec2 GlRenderer::MeasureText(std::string_view text, const TextStyle& style, float maxWidth) {
    // Qualified because the member function hides the free one of the same name.
    return hh::MeasureText(*font_, text, style, maxWidth);
}

// OpenGL 3.3 and ES 3.0 cannot start an instanced draw at a chosen instance, so the attribute
// pointers are moved to the range's first one instead.
void GlRenderer::BindInstances(const GpuMesh& mesh, size_t firstInstance) const {
    glBindVertexArray(mesh.vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
    const size_t base = firstInstance * sizeof(Instance);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (GLuint column = 0; column < 4; ++column) {
        // A matrix attribute takes one location per column, and the columns lie 16 bytes apart.
        glVertexAttribPointer(kModelAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(Instance, model) + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(kInstanceNormalAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(Instance, normal0)));
    glVertexAttribPointer(kInstanceNormalAttribute + 1, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(Instance, normal1)));
    glVertexAttribPointer(kInstanceNormalAttribute + 2, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(Instance, normal2)));
    glVertexAttribPointer(kColourAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(Instance, colour)));
}

// Appends the visible instances of each batch to the shared upload list and notes where each range
// starts and how long it is. `viewProjection` decides visibility, while sorting uses the camera in
// either case.
void GlRenderer::CullInto(const glm::mat4& viewProjection,
                          const std::array<std::vector<Instance>, kBatchCount>& from, bool shadowPass,
                          CullOrder order, PassBatches& pass) {
    const std::array<glm::vec4, 6> planes = ClipPlanes(viewProjection);
    const glm::vec3 eye = frame_.camera.position;
    const glm::vec3 forward = frame_.camera.rotation * glm::vec3(0, 0, 1);
    // Negated depths let one ascending sort serve both orders: depths 2 and 5 become -5 and -2, so
    // the farther one comes first.
    const float sign = order == CullOrder::FarToNear ? -1.0f : 1.0f;
    for (size_t b = 0; b < from.size(); ++b) {
        // Halving undoes the batch numbering of DrawMesh, since a kind's two batches share one
        // mesh.
        const glm::vec4 bounds = MeshBounds(static_cast<MeshKind>(b / 2));
        sortKeys_.clear();
        for (size_t i = 0; i < from[b].size(); ++i) {
            // The flags run parallel to the opaque batches, so a shadow pass must be given
            // batches_ as `from`.
            if (shadowPass && !castsShadows_[b][i]) continue;
            const Sphere sphere = PlacedBounds(from[b][i].model, bounds);
            if (InsidePlanes(planes, sphere))
                sortKeys_.emplace_back(
                    order != CullOrder::None ? sign * glm::dot(sphere.centre - eye, forward) : 0.0f,
                    static_cast<uint32_t>(i));
        }
        // Sorts within this batch; equal depths fall back to the index and so keep the order of
        // the DrawMesh calls.
        if (order != CullOrder::None) std::sort(sortKeys_.begin(), sortKeys_.end());
        pass.first[b] = instanceUpload_.size();
        pass.count[b] = sortKeys_.size();
        // Copied in sorted order, because an instanced draw works through its range from front to
        // back.
        for (const auto& key : sortKeys_) instanceUpload_.push_back(from[b][key.second]);
    }
}

// Finds the lowest and highest points of the opaque meshes in view within shadow distance, for
// FitShadowToView to work with. Empty when no such mesh is in view.
std::optional<glm::vec2> GlRenderer::ReceiverHeights() const {
    CameraSettings near = frame_.camera;
    // Pulls the far plane in to the shadow distance but keeps it beyond the near plane: a distance
    // of 0 with the near plane at 0.1 still gives 0.2, so the volume cannot turn inside out.
    near.farPlane = std::max(std::min(frame_.shadow.distance, near.farPlane), near.nearPlane * 2.0f);
    const std::array<glm::vec4, 6> planes = ClipPlanes(ViewProjectionMatrix(near, frame_.viewportSize));
    // Starts the wrong way round, so the first mesh sets both ends and a range still reversed at
    // the end means that none was found.
    float lowest = 1e30f;
    float highest = -1e30f;
    for (size_t b = 0; b < batches_.size(); ++b) {
        const glm::vec4 bounds = MeshBounds(static_cast<MeshKind>(b / 2));
        for (const Instance& instance : batches_[b]) {
            const glm::mat4& model = instance.model;
            if (!InsidePlanes(planes, PlacedBounds(model, bounds))) continue;
            // The unit meshes lie within the unit cube: its placed box bounds the heights.
            const float half = 0.5f * (std::abs(model[0].y) + std::abs(model[1].y) + std::abs(model[2].y));
            // A cube 4 high centred at height 2 has a half height of 2 and spans 0 to 4. For a
            // tilted model the three axes' vertical parts add up.
            lowest = std::min(lowest, model[3].y - half);
            highest = std::max(highest, model[3].y + half);
        }
    }
    if (lowest > highest) return std::nullopt;
    return glm::vec2(lowest, highest);
}

// Issues one instanced draw per batch that is not empty. `programs` points at a pair, the plain
// variant and then the capsule one.
void GlRenderer::DrawBatches(const PassBatches& pass, bool shadowPass, const GlProgram* programs) {
    const GlProgram* current = nullptr;
    for (const MeshKind kind : kDrawOrder) {
        for (size_t mirrored = 0; mirrored < 2; ++mirrored) {
            const size_t b = static_cast<size_t>(kind) * 2 + mirrored;
            const auto count = static_cast<GLsizei>(pass.count[b]);
            if (count == 0) continue;
            const GlProgram* program = &programs[kind == MeshKind::Capsule ? 1 : 0];
            // Capsules come first in the draw order and the other kinds share a program, so a pass
            // switches programs at most twice.
            if (program != current) {
                program->Use();
                current = program;
            }
            const GpuMesh& mesh = meshes_[static_cast<size_t>(kind)];
            // The view mirrors z, so faces that wind counter-clockwise in the scene's numbers appear
            // clockwise; a mirroring model matrix undoes that again.
            glFrontFace(mirrored == 1 ? GL_CCW : GL_CW);
            BindInstances(mesh, pass.first[b]);
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, Offset(0), count);
            ++stats_.drawCalls;
            stats_.vertices += mesh.vertexCount * count;
            // Left out for the shadow pass, so that a caster is not counted twice.
            if (!shadowPass) stats_.meshInstances += count;
        }
    }
}

void GlRenderer::DrawSky() {
    const CameraSettings& camera = frame_.camera;
    const glm::ivec2 viewport = frame_.viewportSize;
    // Half the height of the view at distance 1. Scaled by the aspect it gives half the width: 90
    // degrees on a 1080 x 1920 viewport makes 1 and 0.5625.
    const float tanHalf = std::tan(glm::radians(camera.verticalFovDegrees) * 0.5f);
    const float aspect = static_cast<float>(viewport.x) / static_cast<float>(std::max(viewport.y, 1));
    const glm::mat3 rotation = glm::mat3_cast(glm::normalize(camera.rotation));

    // The depth buffer was cleared to 1.0, and GL_LESS would reject a sky fragment at exactly that
    // depth.
    glDepthFunc(GL_LEQUAL);
    // The sky leaves no depth behind, so it cannot hide the translucent meshes and particles drawn
    // after it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    skyProgram_.Use();
    glUniformMatrix3fv(skyProgram_.Uniform("uCameraRotation"), 1, GL_FALSE, glm::value_ptr(rotation));
    glUniform2f(skyProgram_.Uniform("uTanHalfFov"), tanHalf * aspect, tanHalf);
    SetVec3(skyProgram_.Uniform("uSkyTop"), frame_.sky.top);
    SetVec3(skyProgram_.Uniform("uSkyHorizon"), frame_.sky.horizon);
    SetVec3(skyProgram_.Uniform("uSkyBottom"), frame_.sky.bottom);
    glBindVertexArray(sky_.vertexArray.get());
    glDrawElements(GL_TRIANGLES, sky_.indexCount, GL_UNSIGNED_SHORT, Offset(0));
    ++stats_.drawCalls;
    stats_.vertices += sky_.vertexCount;
}

void GlRenderer::DrawParticleBatch() {
    if (particles_.empty()) return;
    const CameraSettings& camera = frame_.camera;
    const FogSettings& fog = frame_.fog;
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_.get());
    // Replacing the whole store lets the driver hand out fresh memory instead of waiting for a
    // frame still reading the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particles_.size() * sizeof(BillboardParticle)),
                 particles_.data(), GL_STREAM_DRAW);
    glDepthFunc(GL_LESS);
    // Particles are tested against the scene but do not hide one another. They are drawn in the
    // order they were recorded.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The source factor of one expects colours already multiplied by their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    particleProgram_.Use();
    SetMat4(particleProgram_.Uniform("uViewProjection"), viewProjection_);
    SetVec3(particleProgram_.Uniform("uCameraRight"), camera.rotation * glm::vec3(1, 0, 0));
    SetVec3(particleProgram_.Uniform("uCameraUp"), camera.rotation * glm::vec3(0, 1, 0));
    SetVec3(particleProgram_.Uniform("uCameraPosition"), camera.position);
    SetVec3(particleProgram_.Uniform("uCameraForward"), camera.rotation * glm::vec3(0, 0, 1));
    SetVec3(particleProgram_.Uniform("uFogColour"), fog.colour);
    // Sent as the start and one over the length: fog from 20 to 70 becomes 20 and 0.02. The lower
    // limit avoids dividing by zero when both ends meet, and disabled fog gets an unreachable
    // start and a zero slope.
    glUniform2f(particleProgram_.Uniform("uFogRange"), fog.enabled ? fog.start : 1e30f,
                fog.enabled ? 1.0f / std::max(fog.end - fog.start, 1e-3f) : 0.0f);
    glBindVertexArray(particleVertexArray_.get());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles_.size()));
    glDisable(GL_BLEND);
    ++stats_.drawCalls;
    stats_.vertices += 4 * static_cast<int>(particles_.size());
    stats_.particles = static_cast<int>(particles_.size());
}

void GlRenderer::DrawOverlay() {
    const size_t quads = overlay_.quadCount();
    if (quads == 0) return;
    // Laying out text can add glyphs to the font atlas during the frame, so the changed rows must
    // reach the texture before the quads sample them.
    if (font_->revision() != fontRevision_) UploadFontAtlas(false);

    glBindVertexArray(overlayVertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, overlayVertexBuffer_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay_.vertices().size() * sizeof(OverlayVertex)),
                 overlay_.vertices().data(), GL_STREAM_DRAW);
    if (quads > overlayIndexQuads_) {
        // Quads are two triangles over four vertices; the pattern only grows.
        const size_t capacity = std::max<size_t>(quads, overlayIndexQuads_ * 2);
        std::vector<uint32_t> indices(capacity * 6);
        for (size_t q = 0; q < capacity; ++q) {
            // Quad 1 owns vertices 4 to 7 and gets 4, 5, 6 and 4, 6, 7. The indices have 32 bits
            // because 16 would run out after 16384 quads.
            const auto v = static_cast<uint32_t>(q * 4);
            const uint32_t pattern[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
            std::memcpy(&indices[q * 6], pattern, sizeof(pattern));
        }
        // Lands in the overlay's own index buffer because its vertex array is bound above.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        overlayIndexQuads_ = capacity;
    }

    // The overlay lies over the scene in call order, so depth plays no part.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    overlayProgram_.Use();
    // EndFrame has raised both sides of the viewport to at least 1, so neither division meets
    // zero.
    glUniform2f(overlayProgram_.Uniform("uInverseViewport"), 1.0f / static_cast<float>(frame_.viewportSize.x),
                1.0f / static_cast<float>(frame_.viewportSize.y));
    glActiveTexture(GL_TEXTURE0 + kOverlayUnit);
    glBindTexture(GL_TEXTURE_2D, overlayTexture_.get());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, Offset(0));
    glDisable(GL_BLEND);
    ++stats_.drawCalls;
    stats_.vertices += static_cast<int>(quads * 4);
}

// Chooses the light's view for this frame and prepares the map and the lookup matrix. False means
// no shadows: they are off, there are no opaque meshes, or no fit was found. True leaves the
// shadow framebuffer bound, so DrawShadowPass has to follow and bind the default one again.
bool GlRenderer::FitShadows(bool anyMeshes) {
    const ShadowSettings& shadow = frame_.shadow;
    std::optional<ShadowFrustum> shadowFit;
    if (shadow.enabled && shadow.strength > 0.0f && anyMeshes) {
        // With a focus the fit needs nothing from the scene; otherwise it needs the heights of the
        // meshes in view.
        if (shadow.focus) {
            shadowFit = FitShadowFrustum(frame_);
        } else if (const std::optional<glm::vec2> heights = ReceiverHeights()) {
            shadowFit = FitShadowToView(frame_, heights->x, heights->y);
        }
    }
    if (!shadowFit) return false;
    lightViewProjection_ = shadowFit->viewProjection;
    shadowTexels_ = shadowFit->texels;
    EnsureShadowMap(ShadowMapTexels(frame_));
    // Light clip space [-1, 1] to the used corner of the map.
    const glm::vec2 used = glm::vec2(shadowTexels_) / static_cast<float>(shadowMapSize_);
    // The shader's bound on the lookup: 1536 texels used of a 2048 map give 0.75.
    shadowLimit_ = used;
    // Written column by column, so the last four numbers are the shift. With 0.75 of the map used,
    // x from -1 to 1 becomes 0 to 0.75, and depth becomes 0 to 1.
    const glm::mat4 bias(0.5f * used.x, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f * used.y, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f,
                         0.0f, 0.5f * used.x, 0.5f * used.y, 0.5f, 1.0f);
    shadowMatrix_ = bias * lightViewProjection_;
    // Start, one over the length, and end of the fade; the shader receives the first two.
    shadowFade_ =
        glm::vec3(shadowFit->fadeStart, 1.0f / std::max(shadowFit->fadeEnd - shadowFit->fadeStart, 1e-3f),
                  shadowFit->fadeEnd);
    return true;
}

// Fills one upload list for the three passes and sends it once. A visible caster appears in it
// twice, once for the light and once for the camera.
void GlRenderer::CullPasses(bool shadows) {
    instanceUpload_.clear();
    // Reset so that a pass skipped this frame holds no ranges from the last one, which would point
    // into a rebuilt list.
    shadowPass_ = {};
    mainPass_ = {};
    translucentPass_ = {};
    if (shadows) CullInto(lightViewProjection_, batches_, true, CullOrder::None, shadowPass_);
    CullInto(viewProjection_, batches_, false, CullOrder::NearToFar, mainPass_);
    CullInto(viewProjection_, translucent_, false, CullOrder::FarToNear, translucentPass_);
    if (!instanceUpload_.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceUpload_.size() * sizeof(Instance)),
                     instanceUpload_.data(), GL_STREAM_DRAW);
    }
}

void GlRenderer::DrawShadowPass() {
    // Asking for the current size changes nothing and just binds the framebuffer.
    EnsureShadowMap(shadowMapSize_);
    // Only the used corner is drawn, and cleared.
    glViewport(0, 0, shadowTexels_.x, shadowTexels_.y);
    // glClear ignores the viewport, so the scissor is what confines it to the used corner.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, shadowTexels_.x, shadowTexels_.y);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths a little away from the light, more on steep faces, so that lit
    // surfaces do not shadow themselves.
    glPolygonOffset(1.5f, 2.0f);
    // A uniform belongs to one program, so both variants need the matrix.
    for (const GlProgram& program : shadowPrograms_) {
        program.Use();
        SetMat4(program.Uniform("uLightViewProjection"), lightViewProjection_);
    }
    DrawBatches(shadowPass_, true, shadowPrograms_.data());
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::SetLightingUniforms(const GlProgram* programs, bool shadows) {
    const CameraSettings& camera = frame_.camera;
    const ShadowSettings& shadow = frame_.shadow;
    const LightSettings& light = frame_.light;
    const FogSettings& fog = frame_.fog;
    // The direction is the way the light travels, hence the minus. One too short to normalise
    // would give invalid numbers, so it counts as light from straight above.
    const glm::vec3 toLight =
        glm::length(light.direction) > 1e-6f ? -glm::normalize(light.direction) : glm::vec3(0, 1, 0);
    const glm::vec3 toFill = glm::length(frame_.fill.direction) > 1e-6f
                                 ? -glm::normalize(frame_.fill.direction)
                                 : glm::vec3(0, 1, 0);
    // Covers the plain and the capsule variant of the filter in use, the same pair DrawBatches
    // chooses from.
    for (int variant = 0; variant < 2; ++variant) {
        const GlProgram& program = programs[variant];
        program.Use();
        SetMat4(program.Uniform("uViewProjection"), viewProjection_);
        SetMat4(program.Uniform("uShadowMatrix"), shadowMatrix_);
        glUniform1f(program.Uniform("uNormalOffset"), shadow.normalOffset);
        SetVec3(program.Uniform("uToLight"), toLight);
        SetVec3(program.Uniform("uLightColour"), light.colour * light.intensity);
        SetVec3(program.Uniform("uAmbient"), frame_.ambient);
        SetVec3(program.Uniform("uToFill"), toFill);
        SetVec3(program.Uniform("uFillColour"), frame_.fill.colour * frame_.fill.intensity);
        SetVec3(program.Uniform("uCameraPosition"), camera.position);
        SetVec3(program.Uniform("uCameraForward"), camera.rotation * glm::vec3(0, 0, 1));
        SetVec3(program.Uniform("uFogColour"), fog.colour);
        glUniform2f(program.Uniform("uFogRange"), fog.enabled ? fog.start : 1e30f,
                    fog.enabled ? 1.0f / std::max(fog.end - fog.start, 1e-3f) : 0.0f);
        // Zero turns shadows off in the shader; the shadow matrix may then still be an earlier
        // frame's.
        glUniform1f(program.Uniform("uShadowStrength"),
                    shadows ? std::clamp(shadow.strength, 0.0f, 1.0f) : 0.0f);
        glUniform1f(program.Uniform("uShadowTexel"), 1.0f / static_cast<float>(std::max(shadowMapSize_, 1)));
        glUniform1f(program.Uniform("uDepthBias"), shadow.depthBias);
        glUniform2f(program.Uniform("uShadowLimit"), shadowLimit_.x, shadowLimit_.y);
        glUniform2f(program.Uniform("uShadowFade"), shadowFade_.x, shadowFade_.y);
    }
}

void GlRenderer::DrawOpaquePass(const GlProgram* programs, bool shadows) {
    // DrawTranslucentPass sets no uniforms of its own and depends on these.
    SetLightingUniforms(programs, shadows);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_.get());
    DrawBatches(mainPass_, false, programs);
}

void GlRenderer::DrawTranslucentPass(const GlProgram* programs) {
    // Over everything opaque and the sky, far to near; the frame's alpha stays opaque.
    glEnable(GL_BLEND);
    // Mesh colours carry straight alpha, so the source is multiplied here, unlike in the overlay.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    // DrawSky changed the depth test and switched culling off, so both are set again.
    glDepthFunc(GL_LESS);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_.get());
    DrawBatches(translucentPass_, false, programs);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::FinishFrame() {
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    // The finished frame's numbers are kept apart, because BeginFrame resets the running ones.
    lastStats_ = stats_;
    // Nobody waits on frames older than a few; keep the list short if nobody asks at all.
    frameFences_.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    // The ninth fence pushes out the oldest, so at most eight are held.
    if (frameFences_.size() > 8) {
        glDeleteSync(frameFences_.front());
        frameFences_.pop_front();
    }
}

// The frame's passes, in order: the shadow map, the opaque meshes, the sky, the translucent meshes, the
// particles and the 2D overlay.
void GlRenderer::EndFrame() {
    // An EndFrame without a BeginFrame before it does nothing.
    if (!inFrame_) return;
    inFrame_ = false;
    // This frame's texts have already been copied into the overlay, so dropping the unused ones
    // cannot affect it.
    texts_.EndFrame();
    // A window with no area would otherwise cause divisions by zero. The raised size is stored
    // back for the passes and for ReadPixels.
    const glm::ivec2 viewport = glm::max(frame_.viewportSize, glm::ivec2(1));
    frame_.viewportSize = viewport;
    viewProjection_ = ViewProjectionMatrix(frame_.camera, viewport);

    bool anyMeshes = false;
    for (const auto& batch : batches_) anyMeshes = anyMeshes || !batch.empty();
    bool anyTranslucent = false;
    for (const auto& batch : translucent_) anyTranslucent = anyTranslucent || !batch.empty();
    // Has to come before CullPasses, which culls the casters with the light matrix chosen here.
    const bool shadows = FitShadows(anyMeshes);
    CullPasses(shadows);

    glEnable(GL_DEPTH_TEST);
    // glClear respects the depth mask, so writing must be on before either depth buffer is
    // cleared.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    if (shadows) DrawShadowPass();

    // Only depth needs clearing: meshes and the sky between them cover every pixel.
    glViewport(0, 0, viewport.x, viewport.y);
    glClear(GL_DEPTH_BUFFER_BIT);
    const GlProgram* meshPrograms = &meshPrograms_[frame_.shadow.filter == ShadowFilter::Smooth ? 2 : 0];
    // Also entered when there are only translucent meshes, because it sets the uniforms their pass
    // uses.
    if (anyMeshes || anyTranslucent) DrawOpaquePass(meshPrograms, shadows);
    DrawSky();
    // After the sky: these meshes write no depth, so a sky drawn later would paint over them.
    if (anyTranslucent) DrawTranslucentPass(meshPrograms);
    DrawParticleBatch();
    DrawOverlay();
    FinishFrame();
}

RgbaImage GlRenderer::ReadPixels() {
    const glm::ivec2 size = frame_.viewportSize;
    if (size.x <= 0 || size.y <= 0) return {};
    RgbaImage image(size.x, size.y);
    std::vector<uint8_t> rows(image.pixels.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Four bytes a pixel make each row a multiple of four, so no padding is added.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // OpenGL counts rows from the bottom; images count from the top.
    const size_t stride = static_cast<size_t>(size.x) * 4;
    for (int y = 0; y < size.y; ++y) {
        // In an image 3 rows high, row 0 comes from OpenGL's row 2.
        std::memcpy(&image.pixels[static_cast<size_t>(y) * stride],
                    &rows[static_cast<size_t>(size.y - 1 - y) * stride], stride);
    }
    // Makes the image opaque, whatever alpha the window's buffer held.
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

void GlRenderer::Finish() {
    // Waits until the GPU has completed all earlier commands, so the fences have nothing left to
    // tell.
    glFinish();
    for (GLsync fence : frameFences_) glDeleteSync(fence);
    frameFences_.clear();
}

void GlRenderer::LimitFramesInFlight(int frames) {
    // Each fence stands for one frame, oldest first. A negative limit counts as 0, which waits on
    // every fence held.
    while (!frameFences_.empty() && static_cast<int>(frameFences_.size()) > std::max(frames, 0)) {
        GLsync oldest = frameFences_.front();
        frameFences_.pop_front();
        // The flush bit sends the fence to the GPU first; an unsent one could not pass during the
        // wait. The fence is deleted whether or not it passed in time, so the loop ends.
        glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kFenceWaitNanoseconds);
        glDeleteSync(oldest);
    }
}

}  // namespace hh
