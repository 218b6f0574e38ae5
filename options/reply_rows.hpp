#pragma once
// The rows of a game-server reply variable as network_data reads them, except that the named members
// keep the texts the server sent: a player named "007" stays "007", an ID "123456" stays a text.
#include "app/codecs.hpp"

#include <string_view>
#include <vector>

namespace options {

app::ReplyTable reply_rows(const app::ReplyVariables& reply, std::string_view name,
                           const std::vector<std::string_view>& text_members);

// The members of a stored battle that are texts however they read.
const std::vector<std::string_view>& replay_texts();

}  // namespace options
