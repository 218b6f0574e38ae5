/*
 * Turns loosely typed JSON into exact C++ values and answers nullopt where a value does not fit.
 * Text goes through text_number, number_value builds on that, and int_value falls back on
 * number_value for whatever is not a JSON integer. The saved_ readers load one key and replace a
 * failure with the caller's fallback, or with an empty list.
 */
#include "shell/reply_values.hpp"

#include "app/S_d.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace shell {

using nlohmann::json;

namespace {

// The whole text must be one number: blanks around it are trimmed, but anything left over refuses
// it, so " 12 " reads 12 and "12a" reads as none.
std::optional<double> text_number(const std::string& text) {
    std::size_t a = 0, b = text.size();
    while (a < b && text[a] == ' ') ++a;
    while (b > a && text[b - 1] == ' ') --b;
    if (a == b) return std::nullopt;
    const char* first = text.data() + a;
    // from_chars takes no leading plus sign, so it is stepped over here.
    if (*first == '+') ++first;
    double d = 0;
    const auto [end, ec] = std::from_chars(first, text.data() + b, d, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", hence the finite check.
    if (ec != std::errc() || end != text.data() + b || !std::isfinite(d)) return std::nullopt;
    return d;
}

}  // namespace

std::optional<double> number_value(const json& v) {
    if (v.is_number()) {
        const double d = v.get<double>();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (v.is_string()) return text_number(v.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<std::int32_t> int_value(const json& v) {
    if (v.is_number_integer()) {
        // Unsigned values are compared as unsigned: read as int64, one above that range would wrap
        // and could pass the check below.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > std::uint64_t(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
            return std::int32_t(u);
        }
        const auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return std::int32_t(i);
    }
    const auto d = number_value(v);
    // The range is tested before the cast, since casting a double outside int32 is undefined.
    // "3.0" gives 3, "3.5" none.
    if (!d || *d != std::trunc(*d) || *d < std::numeric_limits<std::int32_t>::min() ||
        *d > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(*d);
}

std::optional<std::vector<std::int32_t>> int_list_value(const json& v) {
    if (!v.is_array()) return std::nullopt;
    std::vector<std::int32_t> out;
    out.reserve(v.size());
    for (const json& e : v) {
        auto n = int_value(e);
        if (!n) return std::nullopt;
        out.push_back(*n);
    }
    return out;
}

std::optional<std::string> text_value(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return v.dump();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Below 1e15 a double holds whole numbers exactly, so 123456.0 becomes "123456", where
        // dump would write "123456.0".
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) return std::to_string(std::int64_t(d));
        return v.dump();
    }
    return std::nullopt;
}

// The number 0 and empty lists or objects still count as set.
bool is_set(const json& row, const char* member) {
    if (!row.is_object()) return false;
    auto it = row.find(member);
    if (it == row.end() || it->is_null()) return false;
    if (it->is_string() && it->get_ref<const std::string&>().empty()) return false;
    if (it->is_boolean() && !it->get<bool>()) return false;
    return true;
}

std::int32_t saved_int(const char* key, std::int32_t fallback) {
    auto v = app::S_d::load_data(key);
    if (!v) return fallback;
    return int_value(*v).value_or(fallback);
}

// Unlike saved_int, this does not convert numeric text: a saved "1.5" gives the fallback.
double saved_number(const char* key, double fallback) {
    auto v = app::S_d::load_data(key);
    if (!v || !v->is_number()) return fallback;
    return v->get<double>();
}

std::string saved_text(const char* key, const std::string& fallback) {
    auto v = app::S_d::load_data(key);
    if (!v) return fallback;
    return text_value(*v).value_or(fallback);
}

bool saved_bool(const char* key, bool fallback) {
    auto v = app::S_d::load_data(key);
    if (!v || !v->is_boolean()) return fallback;
    return v->get<bool>();
}

json saved_list(const char* key) {
    auto v = app::S_d::load_data(key);
    if (!v || !v->is_array()) return json::array();
    return *v;
}

}  // namespace shell
