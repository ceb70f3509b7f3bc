/*
 * Compiles a vertex and a fragment shader from source, links them and owns the resulting OpenGL
 * program. Build puts a version header and the caller's defines before each source, and swaps the
 * new program in only once it has linked. Creating, using and destroying a program all need a
 * current GL context.
 */
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace hh {
namespace {

// The #version line must come first in a shader, so the defines can only follow it. GLSL ES has no
// default precision for floats in fragment shaders or for sampler2DShadow, hence the extra lines.
std::string Header() {
    if (epoxy_is_desktop_gl()) return "#version 330 core\n";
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
    // The reported length includes the terminating null and may be 0; at least one byte is kept so
    // that the result is a valid C string. Returning through c_str() cuts the terminator off.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    return log.c_str();
}

// Returns 0 on failure and writes `log` only then. On success the caller must delete the shader.
GLuint Compile(GLenum stage, std::string_view defines, std::string_view source, std::string& log) {
    const std::string full = Header() + std::string(defines) + std::string(source);
    const char* text = full.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

// The source is left with 0, so its destructor does not delete the program that has moved.
GlProgram::GlProgram(GlProgram&& other) noexcept : program_(std::exchange(other.program_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (program_ != 0) glDeleteProgram(program_);
        program_ = std::exchange(other.program_, 0);
    }
    return *this;
}

bool GlProgram::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                      std::string& error, std::string_view defines) {
    std::string log;
    const GLuint vs = Compile(GL_VERTEX_SHADER, defines, vertexSource, log);
    if (vs == 0) {
        error = fmt::format("the {} vertex shader does not compile: {}", name, log);
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, defines, fragmentSource, log);
    if (fs == 0) {
        glDeleteShader(vs);
        error = fmt::format("the {} fragment shader does not compile: {}", name, log);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader still attached is only marked for deletion here; GL frees it along with the
    // program, so both link outcomes need no further cleanup.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = fmt::format("the {} shader program does not link: {}", name, InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    // The old program goes only now, so a failed rebuild leaves it usable. Uniform locations
    // fetched from it must be looked up again.
    if (program_ != 0) glDeleteProgram(program_);
    program_ = program;
    return true;
}

void GlProgram::Use() const { glUseProgram(program_); }

// Gives -1 for a name that is not an active uniform, including one the driver optimised away;
// glUniform calls ignore that location.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace hh
