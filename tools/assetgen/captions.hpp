#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/manifest.hpp"

namespace assetgen {

struct Caption {
  std::string key;
  std::string japanese;
  std::string english;
};

// The texts of the title screen's text pictures. They stand in until the caption tables
// (word and text) are authored in data/; then the tables are read instead.
const std::vector<Caption>& title_captions();

// The caption's text in the language; throws std::runtime_error for an unknown key.
std::string caption_text(const std::string& key, Language language);

} // namespace assetgen
