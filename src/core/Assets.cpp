/*
 * Turns the registry's two fatal lookup errors into a readable message on stderr and aborts, so
 * neither returns to `get`.
 */
#include "core/Assets.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>

namespace hh {

namespace {

// The type as written in code ("hh::DelegateEventAsset"), not its mangled name.
std::string TypeName(std::type_index type) {
    int status = 0;
    // With a null buffer the result is malloc'd and ours to free; on failure it is null and the
    // mangled name serves instead.
    char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && plain != nullptr ? plain : type.name();
    std::free(plain);
    return name;
}

[[noreturn]] void Stop(const std::string& message) {
    std::fprintf(stderr, "haulhome: %s\n", message.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace

// `get` calls this only once frozen, so `Freeze` has already set `declarations_`.
void Assets::FailUndeclared(std::string_view name, std::type_index type) const {
    Stop(
        fmt::format("the asset \"{}\" ({}) was asked for after start-up but never declared; fix the "
                    "name, or declare it in {}",
                    name, TypeName(type), declarations_));
}

// Must not return: `get` would go on to cast the stored `void` pointer to the wrong type.
void Assets::FailWrongType(std::string_view name, std::type_index stored, std::type_index asked) {
    Stop(fmt::format("the asset \"{}\" is a {}, asked for as a {}", name, TypeName(stored), TypeName(asked)));
}

}  // namespace hh
