#pragma once
// The stamps: a bubble shown over a hero for a moment, and the palette's buttons.
#include "kit/New_Sprite.hpp"

#include <memory>
#include <string>

namespace battle {

// The balloon with the stamp on it; its pivot at the bottom, so it stands on its place.
class Emotion : public kit::New_Sprite {
public:
    explicit Emotion(const std::string& name);
    std::string stamp;
};

// A palette button (in the tutorial the opener doubles as the script's next button).
class Emotion_button : public kit::New_Sprite {
public:
    explicit Emotion_button(const std::string& name);
    std::string stamp;
};

using EmotionPtr = std::shared_ptr<Emotion>;
using Emotion_buttonPtr = std::shared_ptr<Emotion_button>;

}  // namespace battle
