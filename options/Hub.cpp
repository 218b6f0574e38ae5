/*
 * The default hub passes addresses to the platform and shares one constant set of links.
 */
#include "options/Hub.hpp"

#include "platform/device.hpp"

namespace options {

bool Hub::open_url(const std::string& url) {
    return platform::open_url(url);
}

const OptionLinks& Hub::option_links() const {
    static const OptionLinks defaults;
    return defaults;
}

}  // namespace options
