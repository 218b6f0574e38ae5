#pragma once
// What the server accepts in a request: the strict form reader and the shape of every field. A field that
// fails here never reaches storage; the endpoint answers with its refusal instead.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

using Form = std::map<std::string, std::string>;

// application/x-www-form-urlencoded, read strictly: nullopt for a broken percent sign, a field named twice,
// an empty name or more than `max_fields` fields.
std::optional<Form> parse_form(std::string_view body, std::size_t max_fields = 64);

// Six characters of the ID alphabet.
bool is_player_id(std::string_view s);
// 4 to 12 characters of digits and lower-case letters.
bool is_password(std::string_view s);
// Valid UTF-8 of at most max_chars code points, without control characters.
bool is_plain_text(std::string_view s, std::size_t max_chars);
// A decimal integer in [min, max]: an optional "-", then digits, nothing else.
std::optional<std::int64_t> read_integer(std::string_view s, std::int64_t min, std::int64_t max);
// Compact JSON of a list of integers of the given length (any length when 0); the text as it came.
bool is_integer_list(std::string_view s, std::size_t length = 0, std::size_t max_length = 4096);
// JSON of a list of at most `max_entries` records, each null (a mulligan list not yet known) or a list of at
// most `max_record` integers.
bool is_record_list(std::string_view s, std::size_t max_entries, std::size_t max_record = 64);

// Splits at single blanks.
std::vector<std::string> split_blanks(std::string_view s);

// The ten values of a save summary, each checked: rate, card, money, apple, win_cpu (12), battle_rate,
// battle_free, battle_friend (2 each), present_id, archive (35).
std::optional<std::vector<std::string>> read_save_summary(std::string_view s);
// Whether `summary` is an older state of the save `than` is: none of its growing counters (CPU levels beaten,
// online battles started and won, the highest present id) is ahead, and at least one is behind. Summaries
// that are equal in them, or ahead in some and behind in others (a save pulled in by a data transfer), are
// not older.
bool summary_is_older(std::string_view summary, std::string_view than);
// Their names in that order, as the login's restore row names them.
const std::vector<std::string>& save_summary_names();

// A text escaped for a log line: printable ASCII stays, everything else becomes \xNN.
std::string log_escape(std::string_view s, std::size_t max_chars = 200);

}  // namespace standin
