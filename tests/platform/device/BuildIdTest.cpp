/*
 * Compares ProgramBuildId with the build ID that readelf prints for the running test program.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/device/BuildId.h"
#include "support/Process.h"

namespace hh {
namespace {

// The ID the linker wrote, as the toolchain's own reader shows it.
TEST(ProgramBuildId, IsTheIdTheLinkerWroteIntoThisExecutable) {
    // The process number is put in here because /proc/self would name the readelf process instead.
    const testing::ProcessOutput notes =
        testing::RunProcess("readelf -n /proc/" + std::to_string(::getpid()) + "/exe 2>/dev/null");
    const std::string marker = "Build ID: ";
    const size_t at = notes.out.find(marker);
    ASSERT_NE(at, std::string::npos) << "readelf shows no build ID:\n" << notes.out;
    const size_t from = at + marker.size();
    const std::string expected = notes.out.substr(from, notes.out.find('\n', from) - from);
    EXPECT_EQ(ProgramBuildId(), expected);
    // Equal addresses show that both calls return a reference to one stored string.
    EXPECT_EQ(&ProgramBuildId(), &ProgramBuildId());
}

}  // namespace
}  // namespace hh
