#include "flow/Loading.h"

#include "platform/app/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"

namespace hh {

void Loading::Awake() { loadRoutine_ = StartCoroutine(LoadRoutine()); }

Task Loading::LoadRoutine() {
    co_await WaitForSeconds(kStartDelay);
    asyncOperation = Engine::Get().scenes.LoadSceneAsync(SceneToLoad);
    asyncOperation->allowSceneActivation = false;

    Image* bar = FillBar.get();
    if (bar == nullptr) {
        LoadGamePlayScene();
        co_return;
    }
    bar->fillAmount = 0.0f;
    (void)Tween::Pause(*bar);
    // The bar may outlive this component, so the completion holds it weakly.
    Tween::FillAmount(*bar, 1.0f, kFillTime).SetEase(Ease::Linear).OnComplete([self = Ref<Loading>(this)] {
        if (Loading* loading = self.get()) loading->LoadGamePlayScene();
    });
}

void Loading::LoadGamePlayScene() {
    if (!asyncOperation) return;
    StopCoroutine(activationRoutine_);
    activationRoutine_ = StartCoroutine(ActivationRoutine());
}

Task Loading::ActivationRoutine() {
    // The operation is held by value: the field may be replaced while this routine waits.
    const std::shared_ptr<AsyncOperation> operation = asyncOperation;
    while (!operation->isDone) {
        if (operation->progress >= kReadyProgress) operation->allowSceneActivation = true;
        co_await NextFrame();
    }
}

}  // namespace hh
