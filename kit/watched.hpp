#pragma once
// Whether anyone watches the kit's clock.

namespace kit {

// False on the instant clock of headless battles, where no one watches: what only shows and keeps
// nothing waiting (a card's face, a voice's letters, an effect's clip) is left unbuilt there.
bool watched();

}  // namespace kit
