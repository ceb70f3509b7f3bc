#pragma once
// A test suite whose cases share the game's font atlas, loaded once for the suite.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/FontAtlas.h"

namespace hh::testing {

class SharedFontTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        font_ = FontAtlas::Load({}, error).release();
        loadError_ = error;
    }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }
    void SetUp() override { ASSERT_NE(font_, nullptr) << loadError_; }

    static inline FontAtlas* font_ = nullptr;
    static inline std::string loadError_;
};

}  // namespace hh::testing
