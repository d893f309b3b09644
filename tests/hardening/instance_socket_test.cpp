// The single-instance socket: in the user's private runtime folder, never a
// peer of another user, never taken from a live instance, one winner when
// two starts race.
#include "single_instance.h"
#include "support/socketio_peer.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>
#include <atomic>
#include <cstring>
#include <latch>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace instance_socket_test {

class ScopedRuntimeDir {
public:
    explicit ScopedRuntimeDir(const QString &path) : m_old(qgetenv("XDG_RUNTIME_DIR")), m_had(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", path.toUtf8());
    }
    ~ScopedRuntimeDir()
    {
        if (m_had) qputenv("XDG_RUNTIME_DIR", m_old);
        else qunsetenv("XDG_RUNTIME_DIR");
    }

private:
    QByteArray m_old;
    bool m_had;
};

TEST(InstanceSocket, LivesInThePrivateRuntimeFolder)
{
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ScopedRuntimeDir scoped(runtime.path());
    EXPECT_EQ(SingleInstance::defaultName(), runtime.path() + QStringLiteral("/zolvani-instance"));
}

TEST(InstanceSocket, AFolderOfAnotherUserIsNoPrivateFolder)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand a folder to another user";
    QTemporaryDir runtime;
    ASSERT_EQ(::chown(QFile::encodeName(runtime.path()).constData(), 65534, 65534), 0);
    ScopedRuntimeDir scoped(runtime.path());
    // Never the other user's folder; Qt's own fallback folder only when it is
    // ours and closed to everyone else.
    const QString folder = SingleInstance::privateRuntimeFolder();
    EXPECT_NE(folder, runtime.path());
    if (!folder.isEmpty()) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
        EXPECT_EQ(info.st_uid, ::geteuid());
        EXPECT_EQ(info.st_mode & 077, 0u);
    }
    // Without a private folder at all the program runs, but never forwards or listens.
    SingleInstance instance{QString()};
    EXPECT_TRUE(instance.claim({QStringLiteral("https://zolvani.com/x")}));
    EXPECT_FALSE(instance.isListening());
}

// A listener planted by another user (uid 65534) at the socket's path: it
// reports how many bytes anyone sent it.
class PlantedListener {
public:
    explicit PlantedListener(const QString &path)
    {
        const QString script = QStringLiteral(R"py(
import os, socket, sys
os.setgid(65534); os.setuid(65534)
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(sys.argv[1]); s.listen(5)
print("ready", flush=True)
s.settimeout(5)
total = 0
try:
    c, _ = s.accept()
    c.settimeout(2)
    while True:
        data = c.recv(65536)
        if not data: break
        total += len(data)
except Exception:
    pass
print("received", total, flush=True)
)py");
        m_process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
        m_process.waitForReadyRead(5000);
        m_ready = m_process.readAllStandardOutput().contains("ready");
    }
    bool ready() const { return m_ready; }
    // Bytes the listener received (-1 when it did not say).
    int received()
    {
        m_process.waitForFinished(10000);
        const QByteArray out = m_process.readAllStandardOutput();
        const qsizetype at = out.indexOf("received ");
        return at < 0 ? -1 : out.mid(at + 9).trimmed().toInt();
    }

private:
    QProcess m_process;
    bool m_ready = false;
};

TEST(InstanceSocket, AListenerOfAnotherUserIsNeverSentTheStartLink)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to plant a listener as another user";
    QTemporaryDir shared; // a folder another user can write to, as /tmp is
    ::chmod(QFile::encodeName(shared.path()).constData(), 0777);
    const QString path = shared.filePath(QStringLiteral("zolvani-instance"));
    PlantedListener planted(path);
    ASSERT_TRUE(planted.ready());

    SingleInstance instance(path);
    // The program starts (a window of its own) instead of exiting...
    EXPECT_TRUE(instance.claim({QStringLiteral("https://zolvani.com/start?token=SECRET")}));
    // ...without handing anything over, and without taking the name.
    EXPECT_EQ(planted.received(), 0);
    EXPECT_FALSE(instance.isListening());
}

TEST(InstanceSocket, AFailedListenNeverTakesOverALiveInstance)
{
    QTemporaryDir runtime;
    const QString path = runtime.filePath(QStringLiteral("zolvani-instance"));
    // A live instance, slow to read: it only accepts.
    QLocalServer live;
    ASSERT_TRUE(live.listen(path));
    SingleInstance second(path);
    EXPECT_FALSE(second.claim({QStringLiteral("https://zolvani.com/a")}));
    EXPECT_TRUE(live.isListening());
    // The live one still gets the next start.
    ASSERT_TRUE(waitUntil([&] { return live.hasPendingConnections(); }));
    SingleInstance third(path);
    EXPECT_FALSE(third.claim({}));
    EXPECT_FALSE(third.isListening());
}

TEST(InstanceSocket, ASocketNobodyListensOnIsTakenOver)
{
    QTemporaryDir runtime;
    const QString path = runtime.filePath(QStringLiteral("zolvani-instance"));
    {
        // What a crashed start leaves: the socket file, nobody behind it.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray encoded = QFile::encodeName(path);
        std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ::close(fd);
    }
    ASSERT_TRUE(QFile::exists(path));
    SingleInstance instance(path);
    EXPECT_TRUE(instance.claim({}));
    EXPECT_TRUE(instance.isListening());
}

TEST(InstanceSocket, TwoSimultaneousStartsEndWithOneListener)
{
    QTemporaryDir runtime;
    for (int round = 0; round < 8; ++round) {
        const QString path = runtime.filePath(QStringLiteral("race-%1").arg(round));
        std::latch go(2);
        std::latch done(2);
        std::latch release(1);
        std::atomic<int> first{0};
        std::atomic<int> listening{0};
        std::vector<std::unique_ptr<QThread>> starts;
        for (int i = 0; i < 2; ++i) {
            starts.emplace_back(QThread::create([&] {
                SingleInstance instance(path);
                go.arrive_and_wait();
                if (instance.claim({QStringLiteral("start")})) ++first;
                if (instance.isListening()) ++listening;
                done.count_down();
                release.wait(); // the winner keeps listening until both are through
            }));
            starts.back()->start();
        }
        done.wait();
        EXPECT_EQ(first.load(), 1) << "round " << round;
        EXPECT_EQ(listening.load(), 1) << "round " << round;
        release.count_down();
        for (auto &t : starts) t->wait();
    }
}

} // namespace instance_socket_test
