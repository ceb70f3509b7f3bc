/*
 * Turns the scene into one ordered run of renderer calls per frame. RunFrame copies the standing
 * settings into frame_, walks the components once to pick the camera and lights and gather meshes
 * and particles, and lets what it found override parts of frame_. Only then does it draw, between
 * BeginFrame and EndFrame, from the 3D picture up to the UI and the overlays. DrawUi depends on
 * the layout built just before it. The free functions at the top translate scene and UI enums into
 * the renderer's.
 */
#include "platform/view/RenderSystem.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"

namespace hh {

namespace {

// ToMeshKind converts by number alone, so reordering either enum would draw the wrong shape; this
// stops the build instead. A new shape is covered only once it gets its own line here.
static_assert(static_cast<int>(PrimitiveShape::Box) == static_cast<int>(MeshKind::Box) &&
                  static_cast<int>(PrimitiveShape::Cylinder) == static_cast<int>(MeshKind::Cylinder) &&
                  static_cast<int>(PrimitiveShape::Sphere) == static_cast<int>(MeshKind::Sphere) &&
                  static_cast<int>(PrimitiveShape::Capsule) == static_cast<int>(MeshKind::Capsule) &&
                  static_cast<int>(PrimitiveShape::Ramp) == static_cast<int>(MeshKind::Ramp) &&
                  static_cast<int>(PrimitiveShape::Plane) == static_cast<int>(MeshKind::Plane),
              "scene shapes and renderer meshes are listed in the same order");

MeshKind ToMeshKind(PrimitiveShape shape) { return static_cast<MeshKind>(static_cast<int>(shape)); }

// FromSprite names no direction of its own and comes out as Horizontal, as does a value outside
// the enum.
SpriteFillMethod ToFill(ImageFillMethod method) {
    switch (method) {
        case ImageFillMethod::Vertical:
            return SpriteFillMethod::Vertical;
        case ImageFillMethod::Radial360:
            return SpriteFillMethod::Radial360;
        case ImageFillMethod::Horizontal:
        case ImageFillMethod::FromSprite:
            break;
    }
    return SpriteFillMethod::Horizontal;
}

HorizontalAlign ToAlign(TextAlignment a) {
    switch (a) {
        case TextAlignment::Left:
            return HorizontalAlign::Left;
        case TextAlignment::Right:
            return HorizontalAlign::Right;
        case TextAlignment::Center:
            break;
    }
    return HorizontalAlign::Center;
}

VerticalAlign ToAlign(TextVerticalAlignment a) {
    switch (a) {
        case TextVerticalAlignment::Top:
            return VerticalAlign::Top;
        case TextVerticalAlignment::Bottom:
            return VerticalAlign::Bottom;
        case TextVerticalAlignment::Middle:
            break;
    }
    return VerticalAlign::Middle;
}

}  // namespace

// The renderer is held by reference and must outlive this system. An empty viewportSize function
// is allowed: RunFrame then keeps the size given in settings.frame.
RenderSystem::RenderSystem(Renderer& renderer, ViewportSize viewportSize, RenderSystemSettings s)
    : settings(std::move(s)), renderer_(renderer), viewportSize_(std::move(viewportSize)) {}

// An overlay added twice is drawn twice a frame. RunFrame iterates this list while drawing, so an
// overlay must not add or remove entries from inside DrawOverlay.
void RenderSystem::AddOverlay(ScreenOverlay& overlay) { overlays_.push_back(&overlay); }

// Erases every entry for this overlay; one that was never added is ignored.
void RenderSystem::RemoveOverlay(ScreenOverlay& overlay) { std::erase(overlays_, &overlay); }

// The background's alpha is dropped. A black background gives a horizon of 0.55 in each channel
// and a bottom of (0.5, 0.525, 0.525), halfway from there to the fixed grey.
SkyGradient RenderSystem::SkyFor(const glm::vec4& background) {
    const glm::vec3 colour(background);
    SkyGradient sky;
    sky.top = colour;
    sky.horizon = glm::mix(colour, glm::vec3(1.0f), 0.55f);
    sky.bottom = glm::mix(sky.horizon, glm::vec3(0.45f, 0.5f, 0.5f), 0.5f);
    return sky;
}

void RenderSystem::RunFrame(Scene& scene, float /*deltaTime*/) {
    // Starting from the settings each frame keeps last frame's overrides, such as shadows switched
    // off by a light, from sticking.
    frame_ = settings.frame;
    frame_.viewportSize = viewportSize_ ? viewportSize_() : frame_.viewportSize;

    const Camera* camera = nullptr;
    const Light* light = nullptr;
    const Light* fill = nullptr;
    // The vector is a member so that its capacity is reused; its pointers are meant for this frame
    // only.
    std::vector<const MeshRenderer*>& meshes = meshScratch_;
    meshes.clear();
    particles_.clear();
    scene.ForEachComponent([&](Component& c) {
        if (auto* mesh = dynamic_cast<MeshRenderer*>(&c)) {
            if (mesh->isActiveAndEnabled()) meshes.push_back(mesh);
        } else if (auto* system = dynamic_cast<ParticleSystem*>(&c)) {
            if (!system->isActiveAndEnabled()) return;
            // A lifetime of zero or less counts as one second, which keeps the division below
            // defined.
            const float lifetime = system->lifetime > 0.0f ? system->lifetime : 1.0f;
            for (const Particle& p : system->particles()) {
                // At age 0.5 of a 2 second lifetime t is 0.25, so a size going from 1 to 3 is 1.5.
                // The clamp holds the end values for a particle past its lifetime.
                const float t = glm::clamp(p.age / lifetime, 0.0f, 1.0f);
                particles_.push_back(BillboardParticle{p.position,
                                                       glm::mix(system->startSize, system->endSize, t),
                                                       glm::mix(system->startColor, system->endColor, t)});
            }
        } else if (auto* cam = dynamic_cast<Camera*>(&c)) {
            if (cam->isActiveAndEnabled() && (camera == nullptr || cam->depth > camera->depth)) camera = cam;
        } else if (auto* lamp = dynamic_cast<Light*>(&c)) {
            if (!lamp->isActiveAndEnabled()) return;
            // The slot is a reference to one of the two pointers, so the assignment below fills
            // `fill` or `light` itself, and later lamps of that kind find it taken.
            const Light*& slot = lamp->fill ? fill : light;
            if (slot == nullptr) slot = lamp;
        }
    });

    // Without a camera, the view, sky and fog stay as the settings gave them; a missing light or
    // fill likewise leaves its part alone.
    if (camera != nullptr) {
        const Transform& t = camera->transform();
        frame_.camera.position = t.position();
        frame_.camera.rotation = t.rotation();
        frame_.camera.verticalFovDegrees = camera->fieldOfView;
        frame_.camera.nearPlane = camera->nearClip;
        frame_.camera.farPlane = camera->farClip;
        frame_.sky = SkyFor(camera->backgroundColor);
        // Reads the sky set on the line above, so the two must stay in this order.
        frame_.fog.colour = frame_.sky.horizon;
        if (camera->fogRange) {
            frame_.fog.start = camera->fogRange->x;
            frame_.fog.end = camera->fogRange->y;
        }
    }
    if (light != nullptr) {
        frame_.light.direction = light->transform().forward();
        frame_.light.colour = light->color;
        frame_.light.intensity = light->intensity;
        // A light can turn shadows off but cannot turn them on against the settings.
        frame_.shadow.enabled = frame_.shadow.enabled && light->shadows;
    }
    if (fill != nullptr) {
        frame_.fill.direction = fill->transform().forward();
        frame_.fill.colour = fill->color;
        frame_.fill.intensity = fill->intensity;
    }

    renderer_.BeginFrame(frame_);
    for (const MeshRenderer* mesh : meshes) {
        // Each step multiplies on the right, so a vertex is scaled first, then offset, then placed
        // in the world. The offset is therefore not multiplied by size: x 0.5 with size 2 and
        // offset 1 lands at 2 in object space.
        glm::mat4 model = mesh->transform().localToWorldMatrix();
        model = glm::translate(model, mesh->offset);
        model = glm::scale(model, mesh->size);
        renderer_.DrawMesh(ToMeshKind(mesh->shape), model, mesh->color, mesh->castShadows);
    }
    if (!particles_.empty()) renderer_.DrawParticles(particles_);
    ui_.Build(scene, glm::vec2(frame_.viewportSize));
    DrawUi();
    for (ScreenOverlay* overlay : overlays_) overlay->DrawOverlay(renderer_, glm::vec2(frame_.viewportSize));
    renderer_.EndFrame();
    ++framesRendered_;
}

// Draws the elements in layout order. A graphic that is neither an Image nor a Text draws nothing.
void RenderSystem::DrawUi() {
    for (const UiElement& element : ui_.elements()) {
        if (const auto* image = dynamic_cast<const Image*>(element.graphic)) {
            SpriteDraw draw;
            draw.rect = element.rect;
            // An image without a sprite becomes a plain rectangle in the element's colour.
            draw.sprite = image->sprite != nullptr ? image->sprite->atlasSprite : kWhiteSquare;
            draw.colour = element.colour;
            if (image->filled) draw.fill = SpriteFill{ToFill(image->resolvedFillMethod()), image->fillAmount};
            draw.rotationDegrees = element.rotationDegrees;
            draw.borderScale = element.pixelsPerUnit;
            renderer_.DrawSprite(draw);
        } else if (const auto* text = dynamic_cast<const Text*>(element.graphic)) {
            if (text->text.empty()) continue;
            TextStyle style;
            style.pixelSize = text->fontSize * element.pixelsPerUnit;
            style.colour = element.colour;
            style.horizontal = ToAlign(text->alignment);
            style.vertical = ToAlign(text->verticalAlignment);
            style.weight = text->bold ? FontWeight::Bold : FontWeight::Regular;
            style.wrap = text->wrap;
            if (text->outline > 0.0f) {
                // The rim: the text in the outline colour, moved round the glyphs in eight steps.
                TextStyle rim = style;
                rim.colour = text->outlineColour;
                // Lets the rim fade along with its text: an outline alpha of 0.8 on an element at
                // 0.5 gives 0.4.
                rim.colour.w *= element.colour.w;
                const float d = text->outline * element.pixelsPerUnit;
                for (int i = 0; i < 8; ++i) {
                    // The step is an eighth of a turn in radians. With d at 3 pixels, step 1 moves
                    // the text by about 2.12 on both axes.
                    const float angle = static_cast<float>(i) * 0.785398f;
                    PixelRect moved = element.rect;
                    moved.x += d * std::cos(angle);
                    moved.y += d * std::sin(angle);
                    renderer_.DrawText(text->text, moved, rim);
                }
            }
            // Drawn last so that the glyphs cover the inner part of the rim.
            renderer_.DrawText(text->text, element.rect, style);
        }
    }
}

}  // namespace hh
