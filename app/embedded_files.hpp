#pragma once
// The tables that ship inside the game: data/*.csv, compiled in at build time.
#include <map>
#include <string>
#include <string_view>

namespace app {

// By file stem ("C_card_data").
const std::map<std::string, std::string_view, std::less<>>& embedded_files();

// The file's text, or empty when the build holds no such file.
inline std::string_view embedded_file(std::string_view stem) {
    auto& f = embedded_files();
    auto it = f.find(stem);
    return it == f.end() ? std::string_view{} : it->second;
}

}  // namespace app
