// The command line reader both stand-in programs use: what it refuses, how --help ends the reading, and the
// help's layout.
#include "standin/support/command_line.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace standin_test {
namespace {

// The values set here are the defaults: they stay when an option is not given, and the help text
// shows those of address and port.
struct Options {
    std::string address = "127.0.0.1";
    int port = 9000;
    std::filesystem::path file;
    long count = 3;
    bool help = false;
};

// The returned reader writes into o through references, so o must outlive it. Options appear in
// the help in the order they are added here.
standin::support::CommandLine define(Options& o) {
    standin::support::CommandLine line("Usage: sample [options]\n");
    // The words given here also form the refusals: "a file" becomes "--file takes a file", and the
    // bounds 1 and 10 become "--count takes 1 to 10".
    line.listen(o.address, o.port)
        .text("--file", "PATH", "a file", "a file to read\n(default none)", [&o](const std::string& v) { o.file = v; })
        .number("--count", "N", 1, 10, "how many", [&o](long v) { o.count = v; });
    return line;
}

TEST(CommandLine, RefusesWithTheOptionsOwnWords) {
    // Pairs the arguments with the expected refusal; an empty text means that they are accepted.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--port", "65536"}, "--port takes 0 to 65535"},
        {{"--port", "-1"}, "--port takes 0 to 65535"},
        {{"--port", "+5"}, "--port takes 0 to 65535"},
        {{"--port", "80x"}, "--port takes 0 to 65535"},
        {{"--count"}, "--count takes 1 to 10"},
        {{"--file", ""}, "--file takes a file"},
        {{"--address"}, "--address takes a host"},
        {{"--frob"}, "unknown option --frob (--help lists them)"},
        // A refusal ahead of --help still counts; what comes after --help is not read.
        {{"--frob", "--help"}, "unknown option --frob (--help lists them)"},
        {{"--help", "--frob"}, ""},
    };
    for (const auto& [args, error] : cases) {
        const auto r = standin::support::read_options(args, define);
        EXPECT_EQ(r.error, error) << args[0];
        // Options and error exclude each other: a refusal never hands back half-read options.
        EXPECT_EQ(r.options.has_value(), error.empty()) << args[0];
    }
}

TEST(CommandLine, TakesEveryValueAndTheLastOfARepeat) {
    // Values apply from left to right, so the count ends at 10, not 2. Port 0 and count 10 lie on
    // their limits and must pass, and "a b" is a single argument, blank included.
    const auto r = standin::support::read_options(
        {"--port", "0", "--file", "a b", "--count", "2", "--count", "10", "--address", "::1"}, define);
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->port, 0);
    EXPECT_EQ(r.options->file, "a b");
    EXPECT_EQ(r.options->count, 10);
    EXPECT_EQ(r.options->address, "::1");
    EXPECT_FALSE(r.options->help);
    // Asking for help is no error: the options come back with help set, and the caller decides
    // what to print.
    EXPECT_TRUE(standin::support::read_options({"-h"}, define).options->help);
}

TEST(CommandLine, HelpListsTheOptionsInColumnsWithTheirDefaults) {
    Options o;
    // Help texts start 21 characters in, and a line break inside one, as in that of --file,
    // continues at the same column.
    EXPECT_EQ(define(o).help(),
              "Usage: sample [options]\n"
              "  --help             show this help\n"
              "  --address HOST     address to listen on (default 127.0.0.1)\n"
              "  --port N           port to listen on, 0 for any free one (default 9000)\n"
              "  --file PATH        a file to read\n"
              "                     (default none)\n"
              "  --count N          how many\n"
              "The address it serves is printed on the first line of its output.\n");
}

}  // namespace
}  // namespace standin_test
