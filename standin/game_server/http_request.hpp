#pragma once
// The head of an HTTP/1.x request, read strictly. A head that two readers could frame in two ways (a length
// and a transfer coding, two lengths, a folded line, a blank before a colon) is refused, never guessed at:
// the server frames each request exactly once, so a request cannot hide inside another one's body.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace standin {

struct RequestHead {
    std::string method;
    std::string path;  // the target up to its query, as sent (not decoded)
    std::string content_type;
    std::size_t content_length = 0;
    bool keep_alive = true;        // HTTP/1.1 unless "Connection: close"; HTTP/1.0 only with "keep-alive"
    bool expect_continue = false;  // the client waits for "100 Continue" before it sends the body
};

struct HeadResult {
    std::optional<RequestHead> head;
    int status = 0;   // the refusal's status when there is no head
    std::string why;  // the refusal in a few words, for the log and the reply
};

// The most header lines a head may have.
inline constexpr std::size_t kMaxHeaderLines = 100;

// `text`: the head up to and including the CR LF CR LF that ends it. A body longer than `max_body` is
// refused here (413), before a byte of it is read.
HeadResult read_request_head(std::string_view text, std::size_t max_body);

// The status line and headers of a reply of `length` bytes.
std::string response_head(int status, std::string_view content_type, std::size_t length, bool close);

// The reason phrase of a status ("Not Found").
std::string_view status_reason(int status);

}  // namespace standin
