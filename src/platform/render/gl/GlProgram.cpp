/*
 * Compiles a vertex and a fragment shader from a version header, the caller's defines and the
 * source, then links them. Every intermediate object sits in an owner, so an early return frees
 * what was made. The finished program replaces the held one only after a successful link, so a
 * failed Build() leaves the earlier one usable.
 */
#include "platform/render/gl/GlProgram.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "platform/render/gl/GlApi.h"

namespace hh {
namespace {

// GLSL ES gives floats in fragment shaders and shadow samplers no default precision, so shaders
// using them would not compile without these lines.
std::string Header() {
    if (IsDesktopGl()) return "#version 330 core\n";
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp "
           "sampler2DShadow;\n";
}

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length counts the closing null and may be 0; one byte at least keeps the buffer
    // valid.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    // Copies up to the first null, which drops the terminator and any unused tail.
    return log.c_str();
}

// An empty shader when it does not compile, with the driver's log in `log`.
GlShader Compile(GLenum stage, std::string_view defines, std::string_view source, std::string& log) {
    // GLSL wants the version line before everything else, so the defines follow it.
    const std::string full = Header() + std::string(defines) + std::string(source);
    const char* text = full.c_str();
    GlShader shader(glCreateShader(stage));
    glShaderSource(shader.get(), 1, &text, nullptr);
    glCompileShader(shader.get());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // Read before the return, which deletes the shader and its log with it.
        log = InfoLog(shader.get(), false);
        return {};
    }
    return shader;
}

}  // namespace

bool GlProgram::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                      std::string& error, std::string_view defines) {
    std::string log;
    GlShader vs = Compile(GL_VERTEX_SHADER, defines, vertexSource, log);
    if (!vs) {
        error = fmt::format("the {} vertex shader does not compile: {}", name, log);
        return false;
    }
    GlShader fs = Compile(GL_FRAGMENT_SHADER, defines, fragmentSource, log);
    if (!fs) {
        error = fmt::format("the {} fragment shader does not compile: {}", name, log);
        return false;
    }
    GlProgramName program(glCreateProgram());
    glAttachShader(program.get(), vs.get());
    glAttachShader(program.get(), fs.get());
    glLinkProgram(program.get());
    // The program keeps what it needs of its shaders.
    vs.Reset();
    fs.Reset();
    GLint ok = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = fmt::format("the {} shader program does not link: {}", name, InfoLog(program.get(), true));
        return false;
    }
    program_ = std::move(program);
    return true;
}

void GlProgram::Use() const { glUseProgram(program_.get()); }

// Gives -1 for a name the linked program does not use; glUniform calls ignore that location, so
// variants can share the code that sets uniforms.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(program_.get(), name); }

}  // namespace hh
