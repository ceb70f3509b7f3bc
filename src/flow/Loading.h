#pragma once
// The loading screen. One second after it appears it starts loading the scene to load in the background,
// with the new scene's activation held back, while the fill bar runs from empty to full in a second.
// Once the bar is full (at once without a bar) it lets the new scene take over as soon as the load has
// reached 0.9, the point where a held-back load waits.

#include <memory>
#include <string>

#include "platform/scene/Component.h"

namespace hh {

class Image;
struct AsyncOperation;

class Loading : public Component {
  public:
    static constexpr float kStartDelay = 1.0f;  // seconds before the load starts
    static constexpr float kFillTime = 1.0f;    // seconds the bar takes to fill
    static constexpr float kReadyProgress = 0.9f;

    std::string SceneToLoad = "Gameplay";
    Ref<Image> FillBar;  // optional
    std::shared_ptr<AsyncOperation> asyncOperation;

    // Starts letting the load under way take over; nothing before the load has begun.
    void LoadGamePlayScene();

    void Awake() override;

  private:
    Task LoadRoutine();
    Task ActivationRoutine();

    TaskHandle loadRoutine_;
    TaskHandle activationRoutine_;
};

}  // namespace hh
