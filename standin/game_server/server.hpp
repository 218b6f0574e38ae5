#pragma once
// The game server over HTTP: every POST endpoint of Endpoints plus the pictures of the seed folder, behind
// the HTTP front's bounded bodies, deadlines and per-address caps.
#include <string>

#include "standin/game_server/endpoints.hpp"
#include "standin/game_server/http_front.hpp"

namespace standin {

// The game's routes: form posts to "/<name>.php" in the body only, pictures by GET.
HttpHandler game_routes(Endpoints& endpoints);

class GameServer final : public HttpFront {
public:
    GameServer(Endpoints& endpoints, ServerOptions options);
    ~GameServer() override;
};

}  // namespace standin
