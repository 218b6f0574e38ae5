#pragma once
// A program the window test starts: its standard output (and, for the X server, one more
// descriptor) read line by line with a time limit, and the program stopped on every way out of
// the test, so that no X server or battle outlives it; and the address a stand-in server names.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace window_test {

class ChildProcess {
public:
    // Starts argv[0] (looked up on PATH) with the extra environment entries. The child's
    // descriptor `pipe_fd` (1 for its standard output, or another number) is the pipe that
    // read_line reads; its other output goes where the test's own goes, or nowhere when quiet.
    // With `input`, the child's standard input is a pipe that write_line writes.
    static std::optional<ChildProcess> start(const std::vector<std::string>& argv,
                                             const std::vector<std::pair<std::string, std::string>>& env,
                                             int pipe_fd = 1, bool quiet = false, bool input = false) {
        int fds[2];
        if (::pipe(fds) != 0) return std::nullopt;
        int in[2] = {-1, -1};
        if (input && ::pipe(in) != 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            return std::nullopt;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            for (int fd : {fds[0], fds[1], in[0], in[1]})
                if (fd >= 0) ::close(fd);
            return std::nullopt;
        }
        if (pid == 0) {
            // Its own process group, so that stopping it stops whatever it starts as well.
            ::setpgid(0, 0);
            ::close(fds[0]);
            if (quiet) {
                const int null = ::open("/dev/null", O_WRONLY);
                ::dup2(null, 1);
                ::dup2(null, 2);
            }
            ::dup2(fds[1], pipe_fd);
            if (fds[1] != pipe_fd) ::close(fds[1]);
            if (input) {
                ::close(in[1]);
                ::dup2(in[0], 0);
                ::close(in[0]);
            }
            // Nothing else of the test process goes with it: an inherited listening socket would keep a
            // stopped server's port taken (accepting connections nobody answers) while the child runs.
            if (pipe_fd > 3) ::close_range(3, unsigned(pipe_fd) - 1, 0);
            ::close_range(pipe_fd > 2 ? unsigned(pipe_fd) + 1 : 3u, ~0u, 0);
            for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
            std::vector<char*> args;
            for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execvp(args[0], args.data());
            ::_exit(127);
        }
        // Set here as well as in the child, so that the group exists whichever runs first.
        ::setpgid(pid, pid);
        ::close(fds[1]);
        ChildProcess child;
        child.pid_ = pid;
        child.out_ = fds[0];
        if (input) {
            ::close(in[0]);
            child.in_ = in[1];
        }
        return child;
    }

    ChildProcess() = default;
    ChildProcess(ChildProcess&& o) noexcept { *this = std::move(o); }
    ChildProcess& operator=(ChildProcess&& o) noexcept {
        std::swap(pid_, o.pid_);
        std::swap(out_, o.out_);
        std::swap(in_, o.in_);
        std::swap(buffer_, o.buffer_);
        std::swap(status_, o.status_);
        return *this;
    }
    ~ChildProcess() { stop(); }

    pid_t pid() const { return pid_; }

    // The next whole line (without its end), or nullopt when the time runs out or the pipe closes.
    std::optional<std::string> read_line(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            if (auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (out_ < 0 || left.count() <= 0) return std::nullopt;
            pollfd p{out_, POLLIN, 0};
            const int ready = ::poll(&p, 1, int(left.count()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return std::nullopt;
            char chunk[512];
            const ssize_t n = ::read(out_, chunk, sizeof chunk);
            if (n <= 0) {
                ::close(out_);
                out_ = -1;
                continue;  // what is buffered may still hold a line
            }
            buffer_.append(chunk, std::size_t(n));
        }
    }

    // One line to the program's standard input (started with `input`); false when it cannot be written.
    bool write_line(const std::string& line) {
        if (in_ < 0) return false;
        const std::string text = line + "\n";
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += std::size_t(n);
        }
        return true;
    }

    // The exit code once the program has ended by itself within the limit (-1: killed by a signal),
    // nullopt while it still runs.
    std::optional<int> wait_exit(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!status_) {
            if (!reap(WNOHANG)) {
                if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : -1;
    }

    // Asks the program's group to end, and kills it when it does not within two seconds.
    void stop() {
        if (pid_ > 0 && !status_) {
            if (::kill(-pid_, SIGTERM) != 0) ::kill(pid_, SIGTERM);
            if (!wait_exit(std::chrono::milliseconds(2000))) {
                if (::kill(-pid_, SIGKILL) != 0) ::kill(pid_, SIGKILL);
                reap(0);
            }
        }
        if (out_ >= 0) ::close(out_);
        if (in_ >= 0) ::close(in_);
        out_ = -1;
        in_ = -1;
        pid_ = -1;
    }

private:
    bool reap(int flags) {
        int status = 0;
        const pid_t r = ::waitpid(pid_, &status, flags);
        if (r == pid_ || (r < 0 && errno == ECHILD)) {
            status_ = r == pid_ ? status : 0;
            return true;
        }
        return false;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int in_ = -1;
    std::string buffer_;
    std::optional<int> status_;
};

// The address a stand-in server just started says it is listening on ("listening on <address>"), or
// nullopt when it says something else or nothing in time.
inline std::optional<std::string> listening_address(ChildProcess& server,
                                                    std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const std::string said = "listening on ";
    const auto line = server.read_line(limit);
    if (!line || line->rfind(said, 0) != 0) return std::nullopt;
    return line->substr(said.size());
}

}  // namespace window_test
