/*
 * Default sharing calls that report failure through the callback before returning, and the one
 * instance used on the desktop.
 */
#include "platform/sharing.hpp"

namespace platform {

void Sharing::tweet(const std::string&, std::function<void(ShareOutcome)> done) {
    if (done) done(ShareOutcome::failed);
}

void Sharing::social_share(const std::string&, const std::string&, const std::string&,
                           std::function<void(ShareOutcome)> done) {
    if (done) done(ShareOutcome::failed);
}

// Created on first call; every caller shares it.
Sharing& desktop_sharing() {
    static Sharing desktop;
    return desktop;
}

}  // namespace platform
