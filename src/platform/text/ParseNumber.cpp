/*
 * Converts a whole text to a double with a library parser chosen at build time, and reports
 * failure through the fault field, which starts as NotANumber for the early returns.
 */
#include "platform/text/ParseNumber.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace hh {

ParsedNumber ParseDecimal(std::string_view text) {
    ParsedNumber out;
    if (text.empty()) return out;
#ifdef __EMSCRIPTEN__
    // strtod also takes leading space, a plus sign and hexadecimal, which from_chars refuses.
    if (text.front() == '+' || text.front() == ' ' || text.front() == '\t' ||
        text.find_first_of("xX") != std::string_view::npos)
        return out;
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    // strtod leaves errno alone on success, so an older ERANGE must be cleared first.
    errno = 0;
    char* stop = nullptr;
    const double value = std::strtod(copy.c_str(), &stop);
    if (stop != copy.c_str() + copy.size()) return out;
    const bool outOfRange = errno == ERANGE;
#else
    double value = 0.0;
    const char* last = text.data() + text.size();
    const auto [end, failure] = std::from_chars(text.data(), last, value);
    if (end != last || failure == std::errc::invalid_argument) return out;
    const bool outOfRange = failure == std::errc::result_out_of_range;
#endif
    // For example, "1e999" gives value 0.0 with OutOfRange, while "12a" has already returned as
    // NotANumber.
    out.value = outOfRange ? 0.0 : value;
    out.fault = outOfRange ? NumberFault::OutOfRange : NumberFault::None;
    return out;
}

}  // namespace hh
