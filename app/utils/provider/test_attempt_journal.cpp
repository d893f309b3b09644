/*
 * Keeps a running attempt as a file of checksummed lines that is only appended to, and shortens it
 * by folding its lines into one. Callers write under a mutex and return; a single worker thread,
 * started on first need, syncs the files and does the folding outside that mutex. Each start gives
 * a generation number that later appends must present, so a writer left over from an earlier start
 * is refused. Reading goes straight to the file and skips lines whose checksum does not match.
 */
#include "utils/provider/test_attempt_journal.h"

#include "utils/logging/logging_manager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>

#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace attempt_journal {

// Far above what the largest test makes between two folds.
constexpr qint64 kMaxReadBytes = 128LL * 1024 * 1024;

// A line is its text, a tab and the checksum of the text: the text is
// compact JSON, which never holds a raw tab.
constexpr char kSeparator = '\t';

QByteArray checksumOf(QByteArrayView text)
{
    // Padded to at least four hex digits: a checksum of 0x1f is written "001f".
    return QByteArray::number(qChecksum(text), 16).rightJustified(4, '0');
}

QByteArray framed(const QByteArray &text)
{
    QByteArray line;
    // Six more bytes: the tab, four digits and the line break.
    line.reserve(text.size() + 6);
    line.append(text).append(kSeparator).append(checksumOf(text)).append('\n');
    return line;
}

std::optional<QByteArray> unframed(const QByteArray &line)
{
    // The checksum holds no tab, so the last one is the separator. An empty line has none and is
    // refused as well.
    const qsizetype tab = line.lastIndexOf(kSeparator);
    if (tab < 0) return std::nullopt;
    QByteArray text = line.first(tab);
    if (line.sliced(tab + 1) != checksumOf(text)) return std::nullopt;
    return text;
}

bool writeAll(int fd, const char *data, qsizetype size)
{
    // write() may take only part of the data, so the rest is offered again. On false, some bytes
    // may already be in the file.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= n;
    }
    return true;
}

// Reads from `from` up to but not including `to`, all or nothing: an error or an early end gives
// an empty array. pread leaves the descriptor's offset alone.
QByteArray readRange(int fd, qint64 from, qint64 to)
{
    QByteArray bytes(to - from, Qt::Uninitialized);
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size_t(bytes.size() - done), off_t(from + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};
        done += n;
    }
    return bytes;
}

void syncFolder(const QString &path)
{
    // A rename lives in the folder, so the folder itself must be synced for the new name to last
    // through a power cut.
    const int dir = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

int openForAppend(const QString &path, bool truncate)
{
    // Readable too, because folding reads the journal back through this descriptor. O_APPEND puts
    // each write at the end, wherever the offset stands.
    return ::open(QFile::encodeName(path).constData(),
                  O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | (truncate ? O_TRUNC : 0), 0600);
}

// A journal grows to a few times its folded size before it is folded again:
// rare enough to cost nothing, short enough to read back at once.
bool foldDue(qint64 written, qint64 folded)
{
    constexpr qint64 kFloor = 256 * 1024;
    // With a fold of 10 KiB the floor decides, and folding is due after more than 256 KiB of
    // growth; with one of 200 KiB it takes more than 600 KiB.
    return written - folded > std::max(kFloor, 3 * folded);
}

struct Open {
    // Owned by the entry: whoever replaces or removes the entry closes it.
    int fd = -1;
    // Bytes in the file, kept equal to its real length, since folding uses it as the end of its
    // reads.
    qint64 written = 0;
    // Length of the single line the journal was last started with or folded into.
    qint64 folded = 0;
    bool syncDue = false;
    bool folderSyncDue = false;
    // A write that stopped halfway: the next line starts on a line of its own.
    bool torn = false;
    quint64 generation = 0;
    // Null for a journal that is never folded.
    TestAttemptJournal::Fold fold = nullptr;
};

// The open journals and the one worker that syncs and folds them.
class Journals {
public:
    static Journals &instance()
    {
        static Journals journals;
        return journals;
    }

    ~Journals()
    {
        {
            std::lock_guard lock(m_mutex);
            // Set under the mutex, so the worker cannot miss it between testing its condition and
            // going to sleep.
            m_stop = true;
        }
        m_wake.notify_all();
        // The worker must have ended before the descriptors and the table go away. It looks at
        // m_stop first and begins no further round, so whoever needs everything on disk calls
        // flush() beforehand.
        if (m_worker.joinable()) m_worker.join();
        for (const Open &open : std::as_const(m_open)) ::close(open.fd);
    }

    quint64 start(const QString &path, const QByteArray &firstLine, TestAttemptJournal::Fold fold)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The first line is written to a file beside the journal and renamed over it, so a failed
        // write leaves an earlier journal at this path as it was.
        const QString aside = path + QStringLiteral(".start");
        const int fd = openForAppend(aside, true);
        const QByteArray line = framed(firstLine);
        if (fd < 0 || !writeAll(fd, line.constData(), line.size())) {
            if (fd >= 0) ::close(fd);
            ::unlink(QFile::encodeName(aside).constData());
            LoggingManager::logError(QStringLiteral("The running attempt could not be kept in ") + path);
            return 0;
        }
        std::lock_guard lock(m_mutex);
        if (::rename(QFile::encodeName(aside).constData(), QFile::encodeName(path).constData()) != 0) {
            ::close(fd);
            ::unlink(QFile::encodeName(aside).constData());
            LoggingManager::logError(QStringLiteral("The running attempt could not be kept in ") + path);
            return 0;
        }
        // After the rename the old descriptor points to a file that no longer has this name.
        if (const auto it = m_open.constFind(path); it != m_open.constEnd()) ::close(it->fd);
        // Counts from 1, which leaves 0 free to report failure.
        const quint64 generation = ++m_generations;
        // The whole file counts as folded at the start, so only later lines bring the next fold
        // closer.
        m_open.insert(path, Open{fd, line.size(), line.size(), true, true, false, generation, fold});
        wakeWorker();
        return generation;
    }

    bool append(const QString &path, const QByteArray &text, quint64 started)
    {
        const QByteArray line = framed(text);
        std::lock_guard lock(m_mutex);
        const auto it = m_open.find(path);
        if (it == m_open.end() || it->generation != started) return false;
        // The line break closes the half-written line. That fragment then fails its checksum on
        // reading, and the new line stays whole.
        if (it->torn) {
            if (!writeAll(it->fd, "\n", 1)) return false;
            it->torn = false;
            ++it->written;
        }
        if (!writeAll(it->fd, line.constData(), line.size())) {
            it->torn = true;
            // How much of the line got through is unknown, so the real length is asked for. Moving
            // the offset does no harm, as writes go to the end anyway.
            if (const off_t size = ::lseek(it->fd, 0, SEEK_END); size >= 0) it->written = size;
            LoggingManager::logError(QStringLiteral("A change of the running attempt could not be kept in ") + path);
            return false;
        }
        it->written += line.size();
        it->syncDue = true;
        wakeWorker();
        // True means the system has taken the line; only flush() waits until it has been synced.
        return true;
    }

    void remove(const QString &path)
    {
        std::lock_guard lock(m_mutex);
        if (const auto it = m_open.constFind(path); it != m_open.constEnd()) {
            ::close(it->fd);
            // With the entry gone, a fold under way finds no journal to replace and discards its
            // file.
            m_open.erase(it);
        }
        // What a kill left aside, halfway through a start or a fold, goes too.
        for (const QString &name : {path, path + QStringLiteral(".start"), path + QStringLiteral(".fold")})
            ::unlink(QFile::encodeName(name).constData());
    }

    void flush(bool foldAll)
    {
        std::unique_lock lock(m_mutex);
        if (foldAll) {
            m_foldAll = true;
            wakeWorker();
        }
        // A fold leaves a folder sync due, so this may wait through a second round of the worker.
        m_idle.wait(lock, [this] { return !m_busy && !m_foldAll && !anySyncDue(); });
    }

private:
    // What a fold needs to know, copied under the mutex so that reading and folding can go on
    // without it.
    struct FoldJob {
        QString path;
        quint64 generation = 0;
        int fd = -1; // a duplicate, read up to `size`
        qint64 size = 0;
        TestAttemptJournal::Fold fold = nullptr;
    };

    bool anySyncDue() const
    {
        for (const Open &open : m_open)
            if (open.syncDue || open.folderSyncDue) return true;
        return false;
    }

    // Under the lock.
    void wakeWorker()
    {
        // A new thread waits in run() for the mutex the caller still holds.
        if (!m_worker.joinable()) m_worker = std::thread([this] { run(); });
        m_wake.notify_one();
    }

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || m_foldAll || anySyncDue(); });
            if (m_stop) return;
            m_busy = true;
            // Copied because flush() may ask for a fold while the mutex is free. If this round was
            // not a fold of everything, such a request stays set for the next one.
            const bool foldAll = m_foldAll;
            QList<int> toSync;
            QStringList foldersToSync;
            QList<FoldJob> folds;
            for (auto it = m_open.begin(); it != m_open.end(); ++it) {
                // A duplicate stays valid if the journal is removed, restarted or folded and its
                // own descriptor closed during the sync.
                if (it->syncDue) toSync << ::dup(it->fd);
                if (it->folderSyncDue) foldersToSync << it.key();
                // Cleared before syncing, so a line appended meanwhile marks the journal again and
                // gets another round.
                it->syncDue = it->folderSyncDue = false;
                // A torn journal is left alone until an append has closed its broken line.
                if (it->fold && !it->torn && (foldAll || foldDue(it->written, it->folded)))
                    folds << FoldJob{it.key(), it->generation, ::dup(it->fd), it->written, it->fold};
            }
            // Syncing and folding can be slow; without the mutex, appends go on meanwhile.
            lock.unlock();
            for (const int fd : std::as_const(toSync)) {
                if (fd < 0) continue;
                ::fdatasync(fd);
                ::close(fd);
            }
            for (const QString &path : std::as_const(foldersToSync)) syncFolder(path);
            for (const FoldJob &job : std::as_const(folds)) foldOne(job);
            lock.lock();
            if (foldAll) m_foldAll = false;
            m_busy = false;
            m_idle.notify_all();
        }
    }

    // Writes the fold of the first `size` bytes aside, then, under the lock,
    // adds what was appended meanwhile and puts it in the journal's place.
    void foldOne(const FoldJob &job)
    {
        if (job.fd < 0) return;
        const QByteArray bytes = readRange(job.fd, 0, job.size);
        ::close(job.fd);
        QList<QByteArray> lines;
        for (const QByteArray &line : bytes.split('\n'))
            if (const auto text = unframed(line)) lines << *text;
        const QByteArray folded = lines.isEmpty() ? QByteArray() : job.fold(lines);
        // With no readable line or an empty fold, the journal stays as it is.
        if (folded.isEmpty()) return;
        const QString aside = job.path + QStringLiteral(".fold");
        const int fd = openForAppend(aside, true);
        const QByteArray line = framed(folded);
        const auto drop = [&] {
            if (fd >= 0) ::close(fd);
            ::unlink(QFile::encodeName(aside).constData());
        };
        // The fold is synced before the rename, so that it is on disk before it takes the place of
        // the lines it stands for.
        if (fd < 0 || !writeAll(fd, line.constData(), line.size()) || ::fdatasync(fd) != 0) return drop();
        std::lock_guard lock(m_mutex);
        const auto it = m_open.find(job.path);
        // Removed or started again meanwhile: this fold is of nothing kept.
        if (it == m_open.end() || it->generation != job.generation || it->torn) return drop();
        // The lines added since the snapshot are copied as they are, with their checksums. A
        // failed read gives an empty array, whose size does not match, and the fold is dropped.
        const QByteArray tail = it->written > job.size ? readRange(it->fd, job.size, it->written) : QByteArray();
        if (tail.size() != it->written - job.size || !writeAll(fd, tail.constData(), tail.size())) return drop();
        if (::rename(QFile::encodeName(aside).constData(), QFile::encodeName(job.path).constData()) != 0) return drop();
        ::close(it->fd);
        // The journal now owns the new descriptor, so drop() must not be called from here on.
        it->fd = fd;
        it->folded = line.size();
        // If 300 KiB fold into 40 KiB while 2 KiB are appended, `folded` becomes 40 KiB and
        // `written` 42 KiB.
        it->written = line.size() + tail.size();
        // The earlier sync covered the folded line but not the tail.
        it->syncDue = !tail.isEmpty();
        it->folderSyncDue = true;
    }

    // Guards the table, the flags and the generation counter.
    std::mutex m_mutex;
    // m_wake calls the worker; m_idle tells flush() that a round has ended.
    std::condition_variable m_wake, m_idle;
    QHash<QString, Open> m_open;
    // Shared by all paths and never set back, so a number from a removed journal does not fit a
    // later one.
    quint64 m_generations = 0;
    bool m_stop = false;
    // True while the worker has work outside the mutex. The due flags are already cleared then, so
    // flush() would otherwise return too early.
    bool m_busy = false;
    bool m_foldAll = false;
    std::thread m_worker;
};

} // namespace attempt_journal

namespace ajn = attempt_journal;

quint64 TestAttemptJournal::start(const QString &path, const QByteArray &firstLine, Fold fold)
{
    return ajn::Journals::instance().start(path, firstLine, fold);
}

bool TestAttemptJournal::append(const QString &path, const QByteArray &line, quint64 started)
{
    return ajn::Journals::instance().append(path, line, started);
}

void TestAttemptJournal::remove(const QString &path) { ajn::Journals::instance().remove(path); }

void TestAttemptJournal::flush() { ajn::Journals::instance().flush(false); }

void TestAttemptJournal::foldNow() { ajn::Journals::instance().flush(true); }

// No value means there is no file; a file that cannot be used gives a result with no lines and the
// reason in `damage`.
std::optional<TestAttemptJournal::Lines> TestAttemptJournal::read(const QString &path)
{
    QFile file(path);
    if (!file.exists()) return std::nullopt;
    Lines result;
    if (!file.open(QIODevice::ReadOnly)) {
        result.damage << QStringLiteral("the file could not be opened: ") + file.errorString();
        return result;
    }
    // Folded now and then, a journal stays within a few times one whole
    // attempt: a file far larger is none of ours, and reading it all would
    // take the program's memory at every start.
    if (file.size() > ajn::kMaxReadBytes) {
        result.damage << QStringLiteral("the file holds %1 bytes, more than any attempt").arg(file.size());
        return result;
    }
    const QByteArray bytes = file.readAll();
    const QList<QByteArray> lines = bytes.split('\n');
    // A file of garbage is damaged on every line: the first few say so.
    constexpr qsizetype kDamageNamed = 5;
    qsizetype damaged = 0;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QByteArray &line = lines.at(n);
        // The file ends with a line break; what follows the last one is a
        // line cut short.
        if (line.isEmpty() && n == lines.size() - 1) break;
        // Tested before the line is called cut short: a last line that lacks only its line break
        // still passes its checksum and is kept.
        if (const auto text = ajn::unframed(line)) {
            result.lines << *text;
        } else if (++damaged <= kDamageNamed) {
            result.damage << QStringLiteral("line %1 %2").arg(n + 1).arg(n == lines.size() - 1
                                                                             ? QStringLiteral("is cut short")
                                                                             : QStringLiteral("is damaged"));
        }
    }
    // With seven damaged lines, five are named and this adds "2 more".
    if (damaged > kDamageNamed) result.damage << QStringLiteral("%1 more lines are damaged").arg(damaged - kDamageNamed);
    return result;
}
