#pragma once
// Owners of OpenGL object names. Each holds one name (0 for none), deletes it when it dies and can
// only be moved, so a renderer frees exactly what it made, in any order, without counting names by
// hand. Like every GL call, the deletion needs the context that made the name to be current.

#include <utility>

namespace hh {

enum class GlObjectKind { Buffer, VertexArray, Texture, Framebuffer, Shader, Program };

namespace gl_detail {
// Generates a name of a kind that glGen* makes (buffers, vertex arrays, textures, framebuffers).
[[nodiscard]] unsigned int Generate(GlObjectKind kind);
void Delete(GlObjectKind kind, unsigned int name);
}  // namespace gl_detail

template <GlObjectKind Kind>
class GlObject {
  public:
    GlObject() = default;
    // Takes ownership of a name made elsewhere (glCreateShader, glCreateProgram).
    explicit GlObject(unsigned int name) : name_(name) {}
    ~GlObject() { Reset(); }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    GlObject(GlObject&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept {
        if (this != &other) {
            Reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }

    [[nodiscard]] static GlObject Generate() requires(Kind != GlObjectKind::Shader &&
                                                      Kind != GlObjectKind::Program) {
        return GlObject(gl_detail::Generate(Kind));
    }

    [[nodiscard]] unsigned int get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }

    // Deletes the name now; the holder is empty afterwards.
    void Reset() {
        if (name_ != 0) gl_detail::Delete(Kind, std::exchange(name_, 0));
    }

  private:
    unsigned int name_ = 0;
};

using GlBuffer = GlObject<GlObjectKind::Buffer>;
using GlVertexArray = GlObject<GlObjectKind::VertexArray>;
using GlTexture = GlObject<GlObjectKind::Texture>;
using GlFramebuffer = GlObject<GlObjectKind::Framebuffer>;
using GlShader = GlObject<GlObjectKind::Shader>;
using GlProgramName = GlObject<GlObjectKind::Program>;

}  // namespace hh
