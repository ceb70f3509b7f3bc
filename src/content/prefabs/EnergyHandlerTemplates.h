#pragma once
// One energy handler template per character ("Character<Id>.characterEnergyHandlerTemplate"): an object
// whose CharacterEnergyHandler runs that character's refill timer, wired to the shared channels and
// the key store. The run start clones one per character when the gameplay scene is created.

namespace hh {

class Assets;

void CreateEnergyHandlerTemplates(Assets& assets);

}  // namespace hh
