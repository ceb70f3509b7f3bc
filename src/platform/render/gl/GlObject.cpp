/*
 * Maps an object kind to the matching glGen or glDelete call, so the owner template in the header
 * can do without the OpenGL headers. Both functions need a current context, and Delete() must get
 * the kind its name was made as, because OpenGL numbers each kind separately.
 */
#include "platform/render/gl/GlObject.h"

#include <cassert>

#include "platform/render/gl/GlApi.h"

namespace hh::gl_detail {

unsigned int Generate(GlObjectKind kind) {
    GLuint name = 0;
    switch (kind) {
        case GlObjectKind::Buffer:
            glGenBuffers(1, &name);
            break;
        case GlObjectKind::VertexArray:
            glGenVertexArrays(1, &name);
            break;
        case GlObjectKind::Texture:
            glGenTextures(1, &name);
            break;
        case GlObjectKind::Framebuffer:
            glGenFramebuffers(1, &name);
            break;
        case GlObjectKind::Shader:
        case GlObjectKind::Program:
            // The template's Generate() is constrained against these two kinds. With asserts
            // compiled out the name stays 0, which an owner treats as empty.
            assert(false && "shaders and programs are created with a stage or linked, not generated");
            break;
    }
    return name;
}

void Delete(GlObjectKind kind, unsigned int name) {
    switch (kind) {
        case GlObjectKind::Buffer:
            glDeleteBuffers(1, &name);
            break;
        case GlObjectKind::VertexArray:
            glDeleteVertexArrays(1, &name);
            break;
        case GlObjectKind::Texture:
            glDeleteTextures(1, &name);
            break;
        case GlObjectKind::Framebuffer:
            glDeleteFramebuffers(1, &name);
            break;
        case GlObjectKind::Shader:
            glDeleteShader(name);
            break;
        case GlObjectKind::Program:
            glDeleteProgram(name);
            break;
    }
}

}  // namespace hh::gl_detail
