#pragma once
// A linked GLSL program. Sources are written in the common subset of GLSL 3.30 and GLSL ES 3.00; the
// version line (and precision for ES) is prepended here.

#include <string>
#include <string_view>

namespace hh {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;

    // Compiles and links; `defines` goes right after the version line of both stages. On failure
    // returns false and sets `error` to the driver's log.
    [[nodiscard]] bool Build(std::string_view name, std::string_view vertexSource,
                             std::string_view fragmentSource, std::string& error,
                             std::string_view defines = {});

    void Use() const;
    [[nodiscard]] int Uniform(const char* name) const;
    [[nodiscard]] unsigned int id() const { return program_; }

  private:
    unsigned int program_ = 0;
};

}  // namespace hh
