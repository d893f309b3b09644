#include "support/output_watch.h"

#include "utils/logging/logging_manager.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace output_watch {
namespace {

// The lines are read by a child process: it outlives a test process that
// crashes, so the console still gets the last lines before the crash.
pid_t watcher = -1;
int savedConsole[2] = {-1, -1}; // stdout, stderr as they were
int stopWrite = -1;
int resultRead = -1;

// Enough for any suite's output; past it lines are passed on unread rather
// than held.
constexpr std::size_t maxKeptBytes = 64u << 20;

void writeAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) return;
        data += n;
        size -= std::size_t(n);
    }
}

struct Stream {
    int readEnd = -1;
    int console = -1;
    std::string pending;
};

[[noreturn]] void watch(Stream streams[2], int stopRead, int resultWrite)
{
    std::vector<std::string> lines;
    std::size_t keptBytes = 0;
    const auto keep = [&](std::string line) {
        if (keptBytes + line.size() > maxKeptBytes) return;
        keptBytes += line.size();
        lines.push_back(std::move(line));
    };
    char buffer[65536];
    bool stopping = false;
    auto lastData = std::chrono::steady_clock::now();
    for (;;) {
        std::vector<pollfd> fds;
        for (int i = 0; i < 2; ++i)
            if (streams[i].readEnd >= 0) fds.push_back({streams[i].readEnd, POLLIN, 0});
        if (fds.empty()) break;
        if (!stopping) fds.push_back({stopRead, POLLIN, 0});
        // Once the test process has finished (or died), a program it started
        // that still holds a descriptor, and may never close it, is not
        // waited for long.
        const int ready = ::poll(fds.data(), fds.size(), stopping ? 200 : -1);
        if (stopping && (ready == 0 || std::chrono::steady_clock::now() - lastData > std::chrono::seconds(2)))
            break;
        if (ready < 0) continue;
        for (const pollfd &fd : fds) {
            if (!(fd.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            if (fd.fd == stopRead) {
                stopping = true;
                continue;
            }
            for (int i = 0; i < 2; ++i) {
                Stream &stream = streams[i];
                if (stream.readEnd != fd.fd) continue;
                const ssize_t n = ::read(fd.fd, buffer, sizeof buffer);
                if (n <= 0) {
                    ::close(stream.readEnd);
                    stream.readEnd = -1;
                    continue;
                }
                lastData = std::chrono::steady_clock::now();
                writeAll(stream.console, buffer, std::size_t(n));
                stream.pending.append(buffer, std::size_t(n));
                std::size_t from = 0;
                for (std::size_t end; (end = stream.pending.find('\n', from)) != std::string::npos; from = end + 1)
                    keep(stream.pending.substr(from, end - from));
                stream.pending.erase(0, from);
            }
        }
    }
    for (int i = 0; i < 2; ++i)
        if (!streams[i].pending.empty()) keep(std::move(streams[i].pending));
    for (const std::string &raw : lines) {
        const QString line = QString::fromUtf8(raw.data(), qsizetype(raw.size()));
        const QString scrubbed = CrashScrubber::scrub(line);
        if (scrubbed == line) continue;
        const QByteArray report = scrubbed.toUtf8() + '\n';
        writeAll(resultWrite, report.constData(), std::size_t(report.size()));
    }
    ::_exit(0);
}

} // namespace

void start()
{
    if (watcher > 0) return;
    int out[2], err[2], stop[2], result[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0 || ::pipe(stop) != 0 || ::pipe(result) != 0) return;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0) return;
    if (child == 0) {
        ::close(out[1]);
        ::close(err[1]);
        ::close(stop[1]);
        ::close(result[0]);
        Stream streams[2] = {{out[0], 1, {}}, {err[0], 2, {}}};
        watch(streams, stop[0], result[1]);
    }
    watcher = child;
    ::close(out[0]);
    ::close(err[0]);
    ::close(stop[0]);
    ::close(result[1]);
    savedConsole[0] = ::fcntl(1, F_DUPFD_CLOEXEC, 3);
    savedConsole[1] = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
    // Programs the tests start inherit the pipes, as they did the console.
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    ::close(out[1]);
    ::close(err[1]);
    ::fcntl(stop[1], F_SETFD, FD_CLOEXEC);
    ::fcntl(result[0], F_SETFD, FD_CLOEXEC);
    stopWrite = stop[1];
    resultRead = result[0];
    // A pipe would make standard output block-buffered: a crash would lose
    // the last test's name.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
}

QStringList finish()
{
    if (watcher <= 0) return {};
    std::fflush(stdout);
    std::fflush(stderr);
    // Giving the console back closes this process's ends of the pipes.
    ::dup2(savedConsole[0], 1);
    ::dup2(savedConsole[1], 2);
    ::close(savedConsole[0]);
    ::close(savedConsole[1]);
    ::close(stopWrite);
    QByteArray report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(resultRead, buffer, sizeof buffer)) != 0;) {
        if (n > 0) report.append(buffer, n);
    }
    ::close(resultRead);
    ::waitpid(watcher, nullptr, 0);
    watcher = -1;
    QStringList offending;
    for (const QByteArray &line : report.split('\n'))
        if (!line.isEmpty()) offending << QString::fromUtf8(line);
    return offending;
}

} // namespace output_watch
