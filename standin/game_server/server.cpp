/*
 * Maps HTTP requests onto the game: a POST goes through path, content type and form checks to
 * Endpoints, and a GET reads a picture from the seed's folder. GameServer joins these routes to
 * the HTTP front and ends its work on destruction.
 */
#include "standin/game_server/server.hpp"

#include "standin/game_server/pictures.hpp"

namespace standin {
namespace {

constexpr const char* kFormType = "application/x-www-form-urlencoded";

HttpResponse form_reply(const Reply& reply) {
    return HttpResponse{reply.status, kFormType, encode_reply(reply)};
}

bool is_endpoint_path(const std::string& path) {
    // "/" + lower-case letters and underscores + ".php"
    if (path.size() < 6 || path.front() != '/' || path.compare(path.size() - 4, 4, ".php") != 0) return false;
    // The bound leaves out the last four characters, ".php". The shortest path that passes is
    // "/a.php"; digits, capitals and a second slash do not.
    for (std::size_t i = 1; i + 4 < path.size(); ++i)
        if (!((path[i] >= 'a' && path[i] <= 'z') || path[i] == '_')) return false;
    return true;
}

}  // namespace

HttpHandler game_routes(Endpoints& endpoints) {
    return [&endpoints](const HttpRequest& req) -> HttpResponse {
        if (req.method == "POST") {
            if (!is_endpoint_path(req.path)) return form_reply(Reply{404, {{"error", "no_such_endpoint"}}});
            // The form comes in the body only, read strictly; the query string is not a second source of fields.
            if (!req.body.empty() && req.content_type.rfind(kFormType, 0) != 0)
                return form_reply(Reply{415, {{"error", "content_type"}}});
            const std::optional<Form> form = parse_form(req.body);
            if (!form) return form_reply(Reply{400, {{"error", "form"}}});
            const std::optional<Reply> reply = endpoints.handle(req.path, *form, Caller{req.remote_address});
            return form_reply(reply ? *reply : Reply{404, {{"error", "no_such_endpoint"}}});
        }
        if (req.method == "GET") {
            const std::optional<std::filesystem::path> file = picture_file(endpoints.seed().folder, req.path);
            // A refused path and an unreadable file get the same 404.
            const std::optional<std::string> bytes = file ? read_picture(*file) : std::nullopt;
            if (!bytes) return HttpResponse{404, "text/plain", "not found"};
            return HttpResponse{200, "image/jpeg", *bytes};
        }
        return form_reply(Reply{405, {{"error", "method"}}});
    };
}

GameServer::GameServer(Endpoints& endpoints, ServerOptions options)
    : HttpFront(std::move(options), game_routes(endpoints)) {}

// The routes hold Endpoints by reference, so it must outlive this object; stopping and joining
// here comes before the base class is torn down.
GameServer::~GameServer() {
    stop();
    join();
}

}  // namespace standin
