#include "standin/game_server/server.hpp"

#include <httplib.h>
#include <sys/socket.h>

#include <exception>

#include "standin/game_server/pictures.hpp"

namespace standin {
namespace {

constexpr const char* kFormType = "application/x-www-form-urlencoded";

void send(httplib::Response& res, const Reply& reply) {
    res.status = reply.status;
    res.set_content(encode_reply(reply), kFormType);
}

}  // namespace

GameServer::GameServer(Endpoints& endpoints, ServerOptions options)
    : endpoints_(endpoints), options_(std::move(options)), http_(std::make_unique<httplib::Server>()) {
    const std::size_t threads = options_.threads == 0 ? 1 : options_.threads;
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http_->set_payload_max_length(options_.max_body);
    http_->set_read_timeout(options_.timeout_seconds, 0);
    http_->set_write_timeout(options_.timeout_seconds, 0);
    http_->set_keep_alive_timeout(options_.timeout_seconds);
    // Replies go out as header and body writes: without this, Nagle and delayed ACKs add 40 ms to each.
    http_->set_tcp_nodelay(true);
    // Replaces the library's socket options, which would also allow a second server on the same port.
    http_->set_socket_options([this](socket_t sock) {
        const int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listen_socket_ = sock;
    });
    route();
}

GameServer::~GameServer() {
    stop();
}

void GameServer::route() {
    auto log = options_.log;
    auto post = [this](const httplib::Request& req, httplib::Response& res) {
        // The form comes in the body only, read strictly; the query string is not a second source of fields.
        const std::string type = req.get_header_value("Content-Type");
        if (!req.body.empty() && type.rfind(kFormType, 0) != 0) {
            send(res, Reply{415, {{"error", "content_type"}}});
            return;
        }
        const std::optional<Form> form = parse_form(req.body);
        if (!form) {
            send(res, Reply{400, {{"error", "form"}}});
            return;
        }
        std::optional<Reply> reply = endpoints_.handle(req.path, *form);
        send(res, reply ? *reply : Reply{404, {{"error", "no_such_endpoint"}}});
    };
    http_->Post(R"(/[a-z_]+\.php)", post);

    http_->Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        const std::optional<std::filesystem::path> file = picture_file(endpoints_.seed().folder, req.path);
        const std::optional<std::string> bytes = file ? read_picture(*file) : std::nullopt;
        if (!bytes) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        res.set_content(*bytes, "image/jpeg");
    });

    http_->set_exception_handler([log](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
        std::string why = "unknown";
        try {
            if (ep) std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            why = e.what();
        } catch (...) {
        }
        if (log) log("error in " + log_escape(req.path) + ": " + log_escape(why));
        res.status = 500;
        res.set_content("error=server", kFormType);
    });

    http_->set_logger([log](const httplib::Request& req, const httplib::Response& res) {
        if (log && res.status >= 400)
            log(std::to_string(res.status) + " " + log_escape(req.method, 10) + " " + log_escape(req.path) + " from " +
                log_escape(req.remote_addr, 64));
    });
}

int GameServer::bind() {
    if (options_.port == 0) {
        port_ = http_->bind_to_any_port(options_.address);
    } else {
        port_ = http_->bind_to_port(options_.address, options_.port) ? options_.port : 0;
    }
    if (port_ < 0) port_ = 0;
    // The library listens with a backlog of 5: a burst of clients connecting at once would overflow it and
    // lose connections. Listening again on the bound socket only enlarges the queue.
    if (port_ != 0 && listen_socket_ >= 0) ::listen(listen_socket_, SOMAXCONN);
    return port_;
}

void GameServer::run() {
    http_->listen_after_bind();
}

bool GameServer::serving() const {
    return http_->is_running();
}

void GameServer::stop() {
    http_->stop();
    join();
}

}  // namespace standin
