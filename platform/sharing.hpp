#pragma once
// Sharing to the social networks: the tweet sheet and the social network's share dialog with its
// sign-in. The desktop offers neither; the phones' services would implement this interface, and tests
// put in one of their own. Every report arrives on the display thread.
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class ShareOutcome { finished, failed, cancelled };
enum class SignInEvent { signed_in, signed_out, cancelled, failed };

class Sharing {
public:
    virtual ~Sharing() = default;

    virtual bool tweet_sheet_available() const { return false; }
    // Opens the sheet with the text; done gets its one report.
    virtual void tweet(const std::string& text, std::function<void(ShareOutcome)> done);

    virtual bool social_supported() const { return false; }
    // Starts the social network's client with the app id; its sign-in events go to the listener.
    virtual void social_init(const std::string& app_id, std::function<void(SignInEvent)> listener) {}
    virtual bool social_signed_in() const { return false; }
    virtual void social_sign_in(const std::vector<std::string>& permissions) {}
    // The share dialog with two texts and an address; done gets its one report.
    virtual void social_share(const std::string& title, const std::string& text, const std::string& url,
                              std::function<void(ShareOutcome)> done);
};

// The desktop's: nothing is available, and anything asked of it fails at once.
Sharing& desktop_sharing();

}  // namespace platform
