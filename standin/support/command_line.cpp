/*
 * Turns a list of arguments into calls of the setters a program registered. text() and number()
 * wrap each setter in a closure that checks the value first and returns a refusal or an empty
 * string; read() finds the closure by option name and stops at the first refusal. Setters run as
 * the arguments are walked, so options ahead of a refused one have already taken effect.
 */
#include "standin/support/command_line.hpp"

#include <charconv>
#include <cstddef>

namespace standin::support {
namespace {

constexpr std::size_t k_usage_width = 19;

std::optional<long> read_number(const std::string& s, long min, long max) {
    long v = 0;
    // from_chars accepts no leading space or plus sign and reports empty or overflowing text as an
    // error. The end check refuses leftovers: "80x" stops at the x.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < min || v > max) return std::nullopt;
    return v;
}

// "  --name USAGE      description", its further lines indented under the first.
std::string help_line(const std::string& left, const std::string& description) {
    std::string out = "  " + left;
    // "--port N" is 8 characters and gets 11 spaces. A left side of 19 or more gets one space, as
    // the subtraction would leave no gap or wrap around.
    out.append(left.size() < k_usage_width ? k_usage_width - left.size() : 1, ' ');
    for (const char c : description) {
        out += c;
        if (c == '\n') out.append(k_usage_width + 2, ' ');
    }
    return out + "\n";
}

}  // namespace

CommandLine::CommandLine(std::string about) : about_(std::move(about)) {}

CommandLine& CommandLine::text(std::string name, std::string usage, std::string what, std::string description,
                               std::function<void(const std::string&)> set) {
    // Built before `name` is moved into the option below.
    std::string refusal = name + " takes " + what;
    options_.push_back({std::move(name), std::move(usage), std::move(description),
                        [refusal = std::move(refusal), set = std::move(set)](const std::string& v) {
                            if (v.empty()) return refusal;
                            set(v);
                            return std::string();
                        }});
    return *this;
}

CommandLine& CommandLine::number(std::string name, std::string usage, long min, long max, std::string description,
                                 std::function<void(long)> set) {
    std::string refusal = name + " takes " + std::to_string(min) + " to " + std::to_string(max);
    options_.push_back({std::move(name), std::move(usage), std::move(description),
                        [refusal = std::move(refusal), min, max, set = std::move(set)](const std::string& v) {
                            const std::optional<long> n = read_number(v, min, max);
                            if (!n) return refusal;
                            set(*n);
                            return std::string();
                        }});
    return *this;
}

CommandLine& CommandLine::listen(std::string& address, int& port) {
    // Both setters hold references, so `address` and `port` must outlive any read(); the defaults
    // in the help are copied now.
    text("--address", "HOST", "a host", "address to listen on (default " + address + ")",
         [&address](const std::string& v) { address = v; });
    number("--port", "N", 0, 65535, "port to listen on, 0 for any free one (default " + std::to_string(port) + ")",
           [&port](long v) { port = static_cast<int>(v); });
    listens_ = true;
    return *this;
}

std::string CommandLine::read(const std::vector<std::string>& args, bool& help) const {
    // The body steps over each option's value too, whatever it looks like: "--address --help" sets
    // the address to "--help" and shows no help.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            help = true;
            return "";
        }
        const Option* option = nullptr;
        // The search runs to the end, so of two options with the same name the one added last is
        // used.
        for (const Option& o : options_)
            if (o.name == a) option = &o;
        if (!option) return "unknown option " + a + " (--help lists them)";
        // A missing value is refused as an empty one is.
        const std::string refusal = option->take(i + 1 < args.size() ? args[++i] : std::string());
        if (!refusal.empty()) return refusal;
    }
    return "";
}

std::string CommandLine::help() const {
    std::string out = about_ + help_line("--help", "show this help");
    for (const Option& o : options_) out += help_line(o.name + " " + o.usage, o.description);
    if (listens_) out += "The address it serves is printed on the first line of its output.\n";
    return out;
}

}  // namespace standin::support
