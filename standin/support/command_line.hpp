#pragma once
// A stand-in program's command line: --help (or -h) asks for the help and ends the reading; every other option
// takes one value, checked and handed to the setter given for it. The help lists the options in the order
// they were added.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace standin::support {

// What a program's parse_options() answers: its options, or why the command line was refused.
template <class Options>
struct OptionsResult {
    std::optional<Options> options;
    std::string error;
};

class CommandLine {
public:
    // `about`: the help's first lines, ahead of the options.
    explicit CommandLine(std::string about);

    // An option whose value is any non-empty text; refused as "NAME takes WHAT". `usage` names the value in
    // the help ("PATH"); `description` may run over several lines.
    CommandLine& text(std::string name, std::string usage, std::string what, std::string description,
                      std::function<void(const std::string&)> set);
    // An option whose value is a whole number from min to max; refused as "NAME takes MIN to MAX".
    CommandLine& number(std::string name, std::string usage, long min, long max, std::string description,
                        std::function<void(long)> set);
    // --address and --port, their defaults the values the two hold now; the help then says where the address
    // served is printed.
    CommandLine& listen(std::string& address, int& port);

    // Hands every option to its setter; the first refusal, or empty when all were taken. --help sets `help`
    // and ends the reading there.
    std::string read(const std::vector<std::string>& args, bool& help) const;
    std::string help() const;

private:
    struct Option {
        std::string name;
        std::string usage;
        std::string description;
        // The refusal for the value, or empty when it was taken.
        std::function<std::string(const std::string&)> take;
    };
    std::string about_;
    std::vector<Option> options_;
    bool listens_ = false;
};

// A program's options read from `args`, with the command line `define` makes for them (bound to their fields).
template <class Options>
OptionsResult<Options> read_options(const std::vector<std::string>& args, CommandLine (*define)(Options&)) {
    Options o;
    if (std::string error = define(o).read(args, o.help); !error.empty()) return {std::nullopt, error};
    return {o, ""};
}

// The help of the command line `define` makes for a program's options, with their defaults.
template <class Options>
std::string help_of(CommandLine (*define)(Options&)) {
    Options o;
    return define(o).help();
}

}  // namespace standin::support
