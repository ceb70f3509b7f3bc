/*
 * Drives a NullRenderer through short frames and checks what it records instead of drawing: the
 * draw lists, the figures of the last finished frame and estimated text sizes. Draw calls go
 * between BeginFrame and EndFrame. The lists stay readable after EndFrame until the next
 * BeginFrame, which starts them afresh.
 */
#include <gtest/gtest.h>

#include "content/art/SpriteId.h"
#include "platform/render/NullRenderer.h"

namespace hh {
namespace {

TEST(NullRendererTest, KeepsTheDrawListOfOneFrame) {
    NullRenderer renderer;
    FrameSettings frame;
    frame.viewportSize = {100, 200};
    renderer.BeginFrame(frame);
    renderer.DrawMesh(MeshKind::Capsule, glm::mat4(2.0f), {1, 0, 0, 1});
    const BillboardParticle particles[] = {{{1, 2, 3}, 0.5f, {1, 1, 1, 1}}, {{4, 5, 6}, 0.5f, {1, 1, 1, 1}}};
    renderer.DrawParticles(particles);
    renderer.DrawSprite({1, 2, 3, 4}, SpriteId::Coin);
    renderer.DrawText("Play", {0, 0, 10, 10}, TextStyle{});
    renderer.EndFrame();

    EXPECT_EQ(renderer.frame().viewportSize, glm::ivec2(100, 200));
    ASSERT_EQ(renderer.meshes().size(), 1u);
    EXPECT_EQ(renderer.meshes()[0].kind, MeshKind::Capsule);
    EXPECT_EQ(renderer.particles().size(), 2u);
    ASSERT_EQ(renderer.sprites().size(), 1u);
    EXPECT_EQ(renderer.sprites()[0].sprite, SpriteId::Coin);
    ASSERT_EQ(renderer.texts().size(), 1u);
    EXPECT_EQ(renderer.texts()[0].text, "Play");
    const FrameStats stats = renderer.lastFrameStats();
    // The figures count items drawn, not calls: the single DrawParticles call above holds two
    // particles and so counts as 2.
    EXPECT_EQ(stats.meshInstances, 1);
    EXPECT_EQ(stats.particles, 2);
    EXPECT_EQ(stats.sprites, 1);
    EXPECT_EQ(stats.texts, 1);
    EXPECT_EQ(renderer.framesFinished(), 1);

    renderer.BeginFrame(frame);
    EXPECT_TRUE(renderer.meshes().empty());
    EXPECT_TRUE(renderer.texts().empty());
    EXPECT_EQ(renderer.lastFrameStats().meshInstances, 1) << "the last finished frame's figures stay";
}

TEST(NullRendererTest, HasNoPixelsToSave) {
    NullRenderer renderer;
    renderer.BeginFrame({});
    renderer.EndFrame();
    EXPECT_TRUE(renderer.ReadPixels().empty());
    std::string error;
    EXPECT_FALSE(renderer.SavePng("shot.png", error));
    // The message has to name the file that was asked for, so a caller can report it as it stands.
    EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
}

TEST(NullRendererTest, EstimatesTextSizeFromLengthAndLines) {
    NullRenderer renderer;
    TextStyle style;
    style.pixelSize = 40.0f;
    const glm::vec2 one = renderer.MeasureText("Play", style);
    EXPECT_GT(one.x, 40.0f);
    EXPECT_GT(renderer.MeasureText("Play again", style).x, one.x);
    // The factor 1.8 demands a second line's worth of height without fixing the exact line
    // spacing.
    EXPECT_GT(renderer.MeasureText("Play\nagain", style).y, 1.8f * one.y);
    // Each accented letter takes two bytes in UTF-8, so the strings are 5 and 3 bytes long. Equal
    // widths show that the estimate counts characters, not bytes.
    EXPECT_EQ(renderer.MeasureText("\xC3\xA9t\xC3\xA9", style).x, renderer.MeasureText("ete", style).x);
}

}  // namespace
}  // namespace hh
