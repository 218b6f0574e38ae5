#pragma once
// Pulling another account's data into this save: the request's scrambled field and the reply, which
// replaces the collection, currencies, rating, records and presents while the local ID and name stay.
#include "app/codecs.hpp"
#include "platform/random_source.hpp"

#include <string>

namespace shell {

enum class MoveResult {
    not_match,  // no account with this ID and password
    not_move,   // the account may not be moved
    moved,      // the data is in the save
    failed,     // no answer, or one that cannot be taken: nothing saved
};

struct MoveOutcome {
    MoveResult result = MoveResult::failed;
    std::string why;  // for the trace, when failed
};

// The `id` field: the ID, a blank and the password, scrambled.
std::string data_move_field(const std::string& id, const std::string& password, platform::RandomSource& random);

// Looks at not_match, not_move and zenbu in that order; the first present decides. `zenbu` deciphered
// is three characters and the ten values of the uploaded summary, which are all checked before
// anything is written.
MoveOutcome handle_data_move_reply(const app::ReplyVariables& reply, bool english);

}  // namespace shell
