#pragma once
// A forked copy of the test process that runs one piece of a test: a game killed mid-write, two
// games started at once, a game without the rights to write. It reports back one line of text
// through a pipe ("" when all went well) and leaves with _exit, so no test teardown runs twice.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace testsupport {

class Child {
public:
    // `body` gets the write end of the report pipe (for progress messages) and returns the
    // verdict: "" for success, "skip: <why>" when the machine cannot run the case.
    explicit Child(const std::function<std::string(int report_fd)>& body) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string verdict = "\n" + body(fds[1]);
            write_all(fds[1], verdict);
            ::_exit(0);
        }
        ::close(fds[1]);
        read_fd_ = fds[0];
    }
    ~Child() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        if (read_fd_ >= 0) ::close(read_fd_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    int report_fd() const { return read_fd_; }
    void kill() const { ::kill(pid_, SIGKILL); }
    // Waits for the child; returns what it wrote, its verdict last.
    std::string wait() {
        std::string all;
        char buf[4096];
        for (ssize_t n; read_fd_ >= 0 && (n = ::read(read_fd_, buf, sizeof buf)) > 0;) all.append(buf, static_cast<size_t>(n));
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return all;
    }
    // The verdict alone: the text after the last line break.
    static std::string verdict(const std::string& all) { return all.substr(all.rfind('\n') + 1); }

    static void write_all(int fd, const std::string& text) {
        for (size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n <= 0) return;
            done += static_cast<size_t>(n);
        }
    }

private:
    pid_t pid_ = -1;
    int read_fd_ = -1;
};

}  // namespace testsupport
