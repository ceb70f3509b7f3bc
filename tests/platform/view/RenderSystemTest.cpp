// What the render phase hands the renderer for a scene: meshes, camera, light, particles and the UI.

#include <gtest/gtest.h>

#include "content/art/SpriteId.h"
#include "platform/app/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteSheet.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/RenderSystem.h"

namespace hh {
namespace {

// Tests build a scene, run one or more frames and then read what the NullRenderer recorded. The
// engine is declared first because the system and the scene are references obtained from it while
// the fixture is being constructed.
class RenderSystemTest : public ::testing::Test {
  protected:
    // Runs the render phase as part of a fixed step. The recorded lists describe the latest frame
    // and do not pile up, which is why the particle test can run 31 frames and still compare
    // counts directly.
    void Frame() { engine.StepFixed(); }

    // Returns the component by reference so that a test can still change its fields before the
    // frame is run. Without a parent the object stands at the root of the scene.
    MeshRenderer& Mesh(const std::string& name, PrimitiveShape shape, Transform* parent = nullptr) {
        auto& mesh = scene.CreateGameObject(name, parent).AddComponent<MeshRenderer>();
        mesh.shape = shape;
        return mesh;
    }

    // The Canvas of the HUD, 1080 x 1920 units on the 540 x 960 viewport.
    GameObject& Canvas() {
        // The object is created with a RectTransform because the images placed under it are laid
        // out against its rectangle.
        GameObject& canvas = scene.CreateGameObjectWith<RectTransform>("Canvas");
        // The qualified name is needed: inside this fixture plain Canvas means the member
        // function, which hides the component type.
        canvas.AddComponent<hh::Canvas>();
        canvas.AddComponent<CanvasScaler>();
        return canvas;
    }
    Image& ImageIn(GameObject& canvas, SpriteId sprite) {
        // Creating the object with a RectTransform is what makes the static_cast on the next line
        // valid; an object made by plain CreateGameObject must not be cast this way.
        GameObject& object = scene.CreateGameObjectWith<RectTransform>("Image", &canvas.transform());
        // Anchors and pivot all sit at the top left corner, so the image starts 100 units right of
        // it and 200 below it, and is 400 x 60 units large. At half scale that becomes the
        // rectangle 50, 100, 200, 30 on screen.
        static_cast<RectTransform&>(object.transform()).Place({0, 1}, {0, 1}, {0, 1}, {100, -200}, {400, 60});
        auto& image = object.AddComponent<Image>();
        image.sprite = &Sprites::Get(sprite);
        return image;
    }

    Engine engine;
    NullRenderer null;
    // The viewport is a fixed 540 x 960, exactly half the canvas reference on both axes, so every
    // expected UI length in these tests is the authored one times 0.5.
    RenderSystem& system = engine.AddSystem<RenderSystem>(null, [] { return glm::ivec2(540, 960); });
    Scene& scene = engine.scenes.CreateEmptyActive("Render");
};

// The model matrix has to apply the size first, then the offset, then the transform of the object
// and its parent. The parent's turn separates the two translations: the offset changes direction
// with it, while the local step along y does not.
TEST_F(RenderSystemTest, MeshesArePlacedByTheirObjectThenTheirOffsetAndSize) {
    GameObject& parent = scene.CreateGameObject("Parent");
    parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
    parent.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // +z turns to +x
    MeshRenderer& mesh = Mesh("Part", PrimitiveShape::Capsule, &parent.transform());
    // The parent's turn is about y, so this step up is unaffected by it and the part's origin
    // lands at (10, 1, 0). Two more units along the turned z axis give the centre (12, 1, 0).
    mesh.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    mesh.offset = {0.0f, 0.0f, 2.0f};
    mesh.size = {0.5f, 3.0f, 0.5f};
    mesh.color = {1.0f, 0.0f, 0.0f, 1.0f};
    mesh.castShadows = false;
    Mesh("Ramp", PrimitiveShape::Ramp);
    // This mesh and the next one must leave no record: one has its object inactive, the other its
    // component disabled. Only the capsule and the ramp remain.
    Mesh("Hidden", PrimitiveShape::Box).gameObject().SetActive(false);
    Mesh("Disabled", PrimitiveShape::Box).SetEnabled(false);
    Frame();

    // An ASSERT rather than an EXPECT, since the lines below index the list and must not run on a
    // shorter one. The capsule is expected first because it was created first.
    ASSERT_EQ(null.meshes().size(), 2u);
    const RecordedMesh& part = null.meshes()[0];
    EXPECT_EQ(part.kind, MeshKind::Capsule);
    EXPECT_FALSE(part.castShadows);
    EXPECT_EQ(part.colour, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    // The offset's 2 units along the part's +z end up along world +x; the size scales the unit mesh.
    const glm::vec3 centre(part.model * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(glm::distance(centre, glm::vec3(12.0f, 1.0f, 0.0f)), 0.0f, 1e-4f);
    // The unit mesh reaches 0.5 up from its centre, so a height of 3 puts the top 0.5 * 3 = 1.5
    // above it. The turn about y leaves that difference purely vertical.
    const glm::vec3 top(part.model * glm::vec4(0.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_NEAR(top.y - centre.y, 1.5f, 1e-4f);
    EXPECT_EQ(null.meshes()[1].kind, MeshKind::Ramp);
}

// Three cameras compete: depth 0, depth 3 and an inactive one at depth 9. The middle one must win,
// which fails if the first camera is taken or if inactive ones are counted.
TEST_F(RenderSystemTest, TheDeepestActiveCameraAndTheLightSetTheFrame) {
    GameObject& low = scene.CreateGameObject("Low");
    low.AddComponent<Camera>().depth = 0;
    GameObject& high = scene.CreateGameObject("High");
    high.transform().SetPosition({1.0f, 2.0f, 3.0f});
    high.transform().SetEulerAngles({20.0f, 0.0f, 0.0f});
    auto& camera = high.AddComponent<Camera>();
    camera.depth = 3;
    camera.fieldOfView = 45.0f;
    camera.nearClip = 0.5f;
    camera.farClip = 90.0f;
    camera.backgroundColor = {0.2f, 0.4f, 0.8f, 1.0f};
    GameObject& off = scene.CreateGameObject("Off");
    off.AddComponent<Camera>().depth = 9;
    off.SetActive(false);
    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});  // forward turns to straight down
    auto& light = sun.AddComponent<Light>();
    light.color = {1.0f, 0.5f, 0.25f};
    light.intensity = 0.8f;
    light.shadows = false;
    Frame();

    const FrameSettings& f = null.frame();
    EXPECT_EQ(f.viewportSize, glm::ivec2(540, 960));
    EXPECT_EQ(f.camera.position, glm::vec3(1.0f, 2.0f, 3.0f));
    // Compares where the rotation sends +z instead of comparing quaternions, because q and -q
    // describe the same rotation but have different components.
    EXPECT_NEAR(glm::distance(f.camera.rotation * glm::vec3(0, 0, 1), high.transform().forward()), 0.0f,
                1e-5f);
    EXPECT_FLOAT_EQ(f.camera.verticalFovDegrees, 45.0f);
    EXPECT_FLOAT_EQ(f.camera.nearPlane, 0.5f);
    EXPECT_FLOAT_EQ(f.camera.farPlane, 90.0f);
    // The sky takes the red, green and blue of the camera's background colour; its alpha has no
    // place in this vec3.
    EXPECT_EQ(f.sky.top, glm::vec3(0.2f, 0.4f, 0.8f));
    EXPECT_EQ(f.fog.colour, f.sky.horizon) << "distant things fade into the horizon";
    // A tolerance is used because a turn of 90 degrees leaves tiny non-zero remainders in floating
    // point.
    EXPECT_NEAR(glm::distance(f.light.direction, glm::vec3(0.0f, -1.0f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_EQ(f.light.colour, glm::vec3(1.0f, 0.5f, 0.25f));
    EXPECT_FLOAT_EQ(f.light.intensity, 0.8f);
    EXPECT_FALSE(f.shadow.enabled);
}

// Both fill lights are created before the sun, so choosing the main light by creation order alone
// would give the wrong one. The test then switches off the first fill light to see the second step
// in.
TEST_F(RenderSystemTest, TheFirstFillLightJoinsTheSunWithoutTakingItsPlace) {
    Frame();
    EXPECT_FLOAT_EQ(null.frame().fill.intensity, 0.0f) << "no fill light: no fill";

    GameObject& lamp = scene.CreateGameObject("Fill");
    lamp.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // forward turns to +x
    auto& fill = lamp.AddComponent<Light>();
    fill.fill = true;
    fill.color = {0.5f, 0.6f, 1.0f};
    fill.intensity = 0.3f;
    GameObject& second = scene.CreateGameObject("SecondFill");
    auto& other = second.AddComponent<Light>();
    other.fill = true;
    other.intensity = 0.9f;
    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});  // straight down
    sun.AddComponent<Light>().intensity = 0.8f;
    Frame();

    const FrameSettings& f = null.frame();
    EXPECT_NEAR(glm::distance(f.light.direction, glm::vec3(0.0f, -1.0f, 0.0f)), 0.0f, 1e-5f) << "the sun";
    EXPECT_FLOAT_EQ(f.light.intensity, 0.8f);
    EXPECT_NEAR(glm::distance(f.fill.direction, glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_EQ(f.fill.colour, glm::vec3(0.5f, 0.6f, 1.0f));
    EXPECT_FLOAT_EQ(f.fill.intensity, 0.3f) << "the first fill light";

    // With the lamp inactive the fill must come from the second light, 0.9 instead of 0.3, while
    // the main light stays at 0.8.
    lamp.SetActive(false);
    Frame();
    EXPECT_FLOAT_EQ(null.frame().fill.intensity, 0.9f) << "the next active one";
    EXPECT_FLOAT_EQ(null.frame().light.intensity, 0.8f);
}

// With a lifetime of one second a particle's age is also the fraction of its life that has passed.
// At age 0.25 the size is 1 - 0.25 = 0.75 and the blue part is 0.25.
TEST_F(RenderSystemTest, ParticlesBlendFromStartToEndOverTheirLife) {
    GameObject& emitter = scene.CreateGameObject("Trail");
    auto& particles = emitter.AddComponent<ParticleSystem>();
    particles.emissionRate = 60.0f;  // one a frame
    particles.lifetime = 1.0f;
    particles.startSize = 1.0f;
    particles.endSize = 0.0f;
    particles.startColor = {1.0f, 0.0f, 0.0f, 1.0f};
    particles.endColor = {0.0f, 0.0f, 1.0f, 0.0f};
    particles.Play();
    // At 60 steps a second, 31 frames are about 0.52 s, short of the lifetime, so no particle has
    // expired yet and the ages are well spread.
    for (int i = 0; i < 31; ++i) Frame();
    // Equal counts are required before the loop below pairs the recorded particles with the live
    // ones by index.
    ASSERT_EQ(null.particles().size(), particles.particles().size());
    ASSERT_GE(null.particles().size(), 20u);
    for (size_t i = 0; i < particles.particles().size(); ++i) {
        const float age = particles.particles()[i].age;
        EXPECT_NEAR(null.particles()[i].size, 1.0f - age, 1e-4f);
        EXPECT_NEAR(null.particles()[i].colour.z, age, 1e-4f);
    }
}

TEST_F(RenderSystemTest, ImagesDrawTheirSpriteAndFillAsTheSpriteAsks) {
    GameObject& canvas = Canvas();
    // The fill method is left at its default, which must come out as horizontal for this sprite.
    Image& bar = ImageIn(canvas, SpriteId::RoundedPanel);
    bar.filled = true;
    bar.fillAmount = 0.3f;
    bar.color = {0.2f, 0.9f, 0.3f, 0.5f};
    // No fill method is set here either, yet a radial fill is expected: the sprite itself decides
    // it.
    Image& ring = ImageIn(canvas, SpriteId::Ring);  // a radial sprite
    ring.filled = true;
    ring.fillAmount = 0.75f;
    Image& gauge = ImageIn(canvas, SpriteId::RoundedPanel);
    gauge.filled = true;
    gauge.fillMethod = ImageFillMethod::Vertical;
    gauge.fillAmount = 0.5f;
    Image& whole = ImageIn(canvas, SpriteId::Coin);
    whole.fillAmount = 0.1f;  // not filled: the amount does not matter
    Image& plain = ImageIn(canvas, SpriteId::Coin);
    plain.sprite = nullptr;
    Frame();

    const auto& sprites = null.sprites();
    // The five records follow the order in which the images were created, so the indexes below
    // match bar, ring, gauge, whole and plain.
    ASSERT_EQ(sprites.size(), 5u);
    EXPECT_EQ(sprites[0].sprite, SpriteId::RoundedPanel);
    EXPECT_EQ(sprites[0].fill.method, SpriteFillMethod::Horizontal);
    EXPECT_FLOAT_EQ(sprites[0].fill.amount, 0.3f);
    EXPECT_EQ(sprites[0].colour, glm::vec4(0.2f, 0.9f, 0.3f, 0.5f));
    // Placed on the 1080 x 1920 reference, drawn at half size; nine-slice borders scale alike.
    EXPECT_FLOAT_EQ(sprites[0].rect.x, 50.0f);
    EXPECT_FLOAT_EQ(sprites[0].rect.y, 100.0f);
    EXPECT_FLOAT_EQ(sprites[0].rect.width, 200.0f);
    EXPECT_FLOAT_EQ(sprites[0].rect.height, 30.0f);
    EXPECT_FLOAT_EQ(sprites[0].borderScale, 0.5f);
    EXPECT_EQ(sprites[1].fill.method, SpriteFillMethod::Radial360);
    EXPECT_FLOAT_EQ(sprites[1].fill.amount, 0.75f);
    EXPECT_EQ(sprites[2].fill.method, SpriteFillMethod::Vertical);
    EXPECT_EQ(sprites[3].fill.method, SpriteFillMethod::None);
    EXPECT_EQ(sprites[4].sprite, SpriteId::WhiteSquare) << "no sprite: a plain rectangle";
}

// No frame is run: SetNativeSize writes sizeDelta straight away. The second call, after the sprite
// has changed, must replace the first size rather than keep it.
TEST_F(RenderSystemTest, SetNativeSizeTakesTheSpritesReferenceSize) {
    GameObject& canvas = Canvas();
    Image& icon = ImageIn(canvas, SpriteId::Coin);
    icon.SetNativeSize();
    EXPECT_EQ(static_cast<RectTransform&>(icon.transform()).sizeDelta,
              glm::vec2(GetSpriteInfo(SpriteId::Coin).nativeSize));
    icon.sprite = &Sprites::Get(SpriteId::RoundedPanel);
    icon.SetNativeSize();
    EXPECT_EQ(static_cast<RectTransform&>(icon.transform()).sizeDelta,
              glm::vec2(GetSpriteInfo(SpriteId::RoundedPanel).nativeSize));
    // Compares addresses, so looking a sprite up by name must yield the very object that Get
    // returns for its id. An unknown name yields null.
    EXPECT_EQ(Sprites::Find("Coin"), &Sprites::Get(SpriteId::Coin));
    EXPECT_EQ(Sprites::Find("NoSuchSprite"), nullptr);
}

TEST_F(RenderSystemTest, TextsKeepTheirStyleScaledToTheScreen) {
    GameObject& canvas = Canvas();
    GameObject& object = scene.CreateGameObjectWith<RectTransform>("Label", &canvas.transform());
    auto& text = object.AddComponent<Text>();
    text.text = "TURN BACK";
    text.fontSize = 60.0f;
    text.bold = true;
    text.alignment = TextAlignment::Right;
    text.verticalAlignment = TextVerticalAlignment::Bottom;
    text.color = {1.0f, 0.8f, 0.2f, 1.0f};
    // This text keeps its empty default and must not add a record, so the label is the only one
    // expected below.
    scene.CreateGameObjectWith<RectTransform>("Empty", &canvas.transform()).AddComponent<Text>();
    Frame();

    ASSERT_EQ(null.texts().size(), 1u) << "an empty text draws nothing";
    const RecordedText& t = null.texts()[0];
    EXPECT_EQ(t.text, "TURN BACK");
    // 60 reference units at a scale of 0.5 make 30 screen pixels.
    EXPECT_FLOAT_EQ(t.style.pixelSize, 30.0f);
    EXPECT_EQ(t.style.weight, FontWeight::Bold);
    EXPECT_EQ(t.style.horizontal, HorizontalAlign::Right);
    EXPECT_EQ(t.style.vertical, VerticalAlign::Bottom);
    EXPECT_EQ(t.style.colour, glm::vec4(1.0f, 0.8f, 0.2f, 1.0f));
    EXPECT_EQ(system.framesRendered(), 1u);
}

}  // namespace
}  // namespace hh
