/*
 * Fills the scene with a camera, one canvas of fixed artwork and a progress bar, then gives the
 * bar's image to a Loading component on an object of its own. That pointer is the only link
 * between the visuals and the loading flow; nothing else built here is handed on.
 */
#include "content/scenes/LoadingScene.h"

#include "content/scenes/UiKit.h"
#include "flow/Loading.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"

namespace hh {

void BuildLoadingScene(Scene& scene, Assets&) {
    GameObject& cameraObject = scene.CreateGameObject("LoadingCamera");
    cameraObject.AddComponent<Camera>().backgroundColor = Palette::kSky;

    GameObject& canvas = AddCanvas(scene, "LoadingCanvas", 0);
    Transform& root = canvas.transform();
    // Created first so that the artwork added to the canvas after it is drawn on top.
    GameObject& backdrop = UiStretched(scene, "Backdrop", root);
    AddImage(backdrop, SpriteId::WhiteSquare, {0.16f, 0.30f, 0.52f, 1.0f}).raycastTarget = false;

    GameObject& coin =
        UiObject(scene, "Coin", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 330.0f}, {220.0f, 220.0f});
    AddImage(coin, SpriteId::Coin, Palette::kGold).raycastTarget = false;
    GameObject& title =
        UiObject(scene, "Title", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 110.0f}, {1000.0f, 200.0f});
    AddText(title, "HAUL HOME", 150.0f, Palette::kLabel, true);
    GameObject& tagline =
        UiObject(scene, "Tagline", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -10.0f}, {1000.0f, 80.0f});
    AddText(tagline, "Grab the coins. Make it home.", 52.0f, Palette::kSoftLabel, false);

    GameObject& track = UiObject(scene, "LoadingBarTrack", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -300.0f},
                                 {760.0f, 64.0f});
    AddImage(track, SpriteId::RoundedPanel, Palette::kTrack).raycastTarget = false;
    // A stretched child of the track, so the bar follows the track's place and size if those
    // change.
    GameObject& fillObject = UiStretched(scene, "LoadingBarFill", track.transform(), 8.0f);
    Image& fill = AddImage(fillObject, SpriteId::RoundedPanel, Palette::kGold);
    fill.filled = true;
    fill.fillMethod = ImageFillMethod::Horizontal;
    // Starts empty. The fill amount is a share from 0 to 1, so 0.25 would show the left or right
    // quarter of the bar.
    fill.fillAmount = 0.0f;
    fill.raycastTarget = false;
    GameObject& label =
        UiObject(scene, "LoadingLabel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -390.0f}, {760.0f, 70.0f});
    AddText(label, "LOADING", 44.0f, Palette::kSoftLabel, true);

    auto& loading = scene.CreateGameObject("Loading").AddComponent<Loading>();
    loading.FillBar = &fill;
}

}  // namespace hh
