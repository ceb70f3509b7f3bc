#pragma once
// A linked GLSL program. Sources are written in the common subset of GLSL 3.30 and GLSL ES 3.00; the
// version line (and precision for ES) is prepended here.

#include <string>
#include <string_view>

#include "platform/render/gl/GlObject.h"

namespace hh {

class GlProgram {
  public:
    GlProgram() = default;

    // Compiles and links; `defines` goes right after the version line of both stages. On failure
    // returns false and sets `error` to the driver's log.
    [[nodiscard]] bool Build(std::string_view name, std::string_view vertexSource,
                             std::string_view fragmentSource, std::string& error,
                             std::string_view defines = {});

    void Use() const;
    [[nodiscard]] int Uniform(const char* name) const;
    [[nodiscard]] unsigned int id() const { return program_.get(); }

  private:
    GlProgramName program_;
};

}  // namespace hh
