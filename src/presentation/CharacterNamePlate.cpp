/*
 * Each LateUpdate asks who is on show, gets the name through nameOf and writes to the plate and
 * label only on a difference.
 */
#include "presentation/CharacterNamePlate.h"

#include "core/Channel.h"
#include "platform/ui/Graphic.h"

namespace hh {

void CharacterNamePlate::LateUpdate() {
    const PlayerCredentialsAsset* shown = nullptr;
    if (links.GetCurrentPlayerCredentialsEvent.HasSubscribers())
        shown = links.GetCurrentPlayerCredentialsEvent.Ask();
    std::string name = nameOf ? nameOf(shown) : std::string();
    // Equal flags mean a wrong state: up without a name, or hidden with one.
    if (GameObject* p = plate.get(); p != nullptr && p->activeSelf() == name.empty())
        p->SetActive(!name.empty());
    if (Text* l = label.get(); l != nullptr && l->text != name) l->text = std::move(name);
}

}  // namespace hh
