#pragma once
// Device facts and the links out of the game, as the desktop offers them: the browser opens links; there
// is no mail composer, no rating prompt and no device id of the phones' kind.
#include <string>

namespace platform {

// Opens the address in the user's browser; false when the desktop could not hand it on.
bool open_url(const std::string& url);
// The device can compose an e-mail for the player to send.
bool mail_composer_available();
// The platform offers a store-rating prompt.
bool rating_prompt_available();

}  // namespace platform
