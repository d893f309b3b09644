/*
 * Keeps downloaded picture bytes on disk under a name derived from their address, in two ways. The
 * plain file store judges age by modification time, while the SQLite store keeps times in an index
 * and also limits the number of entries. In both, public calls that touch the disk take the mutex
 * and the private helpers rely on it being held, since it is not recursive. The SQLite store opens
 * its index on first use, and again after it was discarded or cleared. Failures come back as a
 * miss or an unsaved picture, not as an error.
 */
#include "utils/images/image_byte_store.h"

#include "utils/logging/logging_manager.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <sqlite3.h>

namespace {

// QSaveFile writes to a temporary file and renames it in commit, so a reader finds the old content
// or the complete new content, not a half-written picture.
bool writeAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<QByteArray> readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.readAll();
    // An empty file counts as unreadable; store refuses empty bytes as well, so a hit always has
    // content.
    if (bytes.isEmpty()) return std::nullopt;
    return bytes;
}

} // namespace

// Gives 32 hex digits whatever the address contains, so slashes, query strings or great length
// cannot break the file name.
QString ImageByteStore::digestName(const QString &url)
{
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex());
}

// ---- files by age ---------------------------------------------------------

ImageFileStore::ImageFileStore(QString folder, qint64 maximumAgeMs, WallClock clock)
    : m_folder(std::move(folder)), m_maximumAgeMs(maximumAgeMs), m_clock(std::move(clock))
{
}

QString ImageFileStore::filePath(const QString &url) const { return m_folder + QLatin1Char('/') + digestName(url); }

bool ImageFileStore::ensureFolder() { return QDir().mkpath(m_folder); }

std::optional<QByteArray> ImageFileStore::lookup(const QString &url)
{
    QMutexLocker lock(&m_mutex);
    const QString path = filePath(url);
    const QFileInfo info(path);
    if (!info.exists()) return std::nullopt;
    // The limit itself is already too old: with a maximum of 1000 ms, a file written at 5000 is
    // served at 5999 and removed at 6000. Reading does not renew the age.
    if (m_clock() - info.lastModified().toMSecsSinceEpoch() >= m_maximumAgeMs) {
        QFile::remove(path);
        return std::nullopt;
    }
    return readAll(path);
}

std::optional<QString> ImageFileStore::cachedFile(const QString &url)
{
    QMutexLocker lock(&m_mutex);
    const QString path = filePath(url);
    const QFileInfo info(path);
    if (!info.isFile()) return std::nullopt;
    // Unlike lookup, this leaves an expired file where it is and only reports that there is none.
    if (m_clock() - info.lastModified().toMSecsSinceEpoch() >= m_maximumAgeMs) return std::nullopt;
    return path;
}

void ImageFileStore::store(const QString &url, const QByteArray &bytes)
{
    QMutexLocker lock(&m_mutex);
    // The folder is made on each store, so storing works again after clear removed it.
    if (bytes.isEmpty() || !ensureFolder()) return;
    if (!writeAtomically(filePath(url), bytes))
        LoggingManager::logDebug(QStringLiteral("Could not keep a downloaded picture on disk"));
}

void ImageFileStore::clear()
{
    QMutexLocker lock(&m_mutex);
    QDir(m_folder).removeRecursively();
}

// ---- files with an SQLite index -------------------------------------------

SqliteImageStore::SqliteImageStore(QString folder, qint64 maximumAgeMs, int maximumEntries, WallClock clock)
    : m_folder(std::move(folder)), m_maximumAgeMs(maximumAgeMs), m_maximumEntries(maximumEntries),
      m_clock(std::move(clock))
{
}

SqliteImageStore::~SqliteImageStore() { close(); }

QString SqliteImageStore::indexPath() const { return m_folder + QStringLiteral("/index.sqlite"); }

// Statements must be finalized before this, because sqlite3_close refuses to close a connection
// that still has any.
void SqliteImageStore::close()
{
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

bool SqliteImageStore::exec(const char *sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Returns at once when the index is already open. Otherwise it gets two attempts: if the first
// fails, the index files are deleted and the second starts with an empty one.
bool SqliteImageStore::open()
{
    if (m_db) return true;
    if (!QDir().mkpath(m_folder)) return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QByteArray path = QFile::encodeName(indexPath());
        // SQLite usually hands back a handle even when opening fails, so m_db may be set here and
        // discardIndex has to close it.
        if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                == SQLITE_OK
            && exec("PRAGMA journal_mode=WAL")
            && exec("CREATE TABLE IF NOT EXISTS images ("
                    " url TEXT PRIMARY KEY,"
                    " file TEXT NOT NULL,"
                    " stored_ms INTEGER NOT NULL,"
                    " touched_ms INTEGER NOT NULL,"
                    " bytes INTEGER NOT NULL)")
            && exec("CREATE INDEX IF NOT EXISTS images_touched ON images(touched_ms)"))
            return true;
        LoggingManager::logWarning(QStringLiteral("The picture cache index could not be opened; starting a new one"));
        discardIndex();
    }
    return false;
}

void SqliteImageStore::discardIndex()
{
    close();
    // The write-ahead log and shared-memory files belong to the old database and must not be left
    // beside a new one. The picture files stay, and storing an address again overwrites its file.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(indexPath() + suffix);
}

// Needs an open index. An empty file name removes only the row and touches no file.
void SqliteImageStore::removeEntry(const QString &url, const QString &file)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_db, "DELETE FROM images WHERE url = ?1", -1, &statement, nullptr) == SQLITE_OK) {
        const QByteArray key = url.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the binding does not
        // depend on how long the byte array lives.
        sqlite3_bind_text(statement, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
    if (!file.isEmpty()) QFile::remove(m_folder + QLatin1Char('/') + file);
}

// Finds the row, checks the file name and age, reads the file and then marks the entry as used. A
// row that fails one of these checks is removed, so the next store starts clean.
std::optional<QByteArray> SqliteImageStore::lookup(const QString &url)
{
    QMutexLocker lock(&m_mutex);
    if (!open()) return std::nullopt;
    sqlite3_stmt *statement = nullptr;
    const QByteArray key = url.toUtf8();
    QString file;
    qint64 storedMs = 0;
    bool found = false;
    const int prepared = sqlite3_prepare_v2(m_db, "SELECT file, stored_ms FROM images WHERE url = ?1", -1,
                                            &statement, nullptr);
    if (prepared == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        const int step = sqlite3_step(statement);
        if (step == SQLITE_ROW) {
            found = true;
            file = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
            storedMs = sqlite3_column_int64(statement, 1);
        } else if (step == SQLITE_CORRUPT || step == SQLITE_NOTADB) {
            // Finalized before the index is discarded, since the close inside it would otherwise
            // fail.
            sqlite3_finalize(statement);
            discardIndex();
            return std::nullopt;
        }
    } else if (sqlite3_errcode(m_db) == SQLITE_CORRUPT || sqlite3_errcode(m_db) == SQLITE_NOTADB) {
        // A failed prepare leaves the statement null, so there is nothing to finalize on this
        // path.
        discardIndex();
        return std::nullopt;
    }
    sqlite3_finalize(statement);
    if (!found) return std::nullopt;

    const qint64 now = m_clock();
    // The file name comes from our own index; still, never leave the folder.
    if (file.contains(QLatin1Char('/')) || file.contains(QLatin1String(".."))) {
        // The name is passed as empty so that no file outside the folder is deleted.
        removeEntry(url, {});
        return std::nullopt;
    }
    if (now - storedMs >= m_maximumAgeMs) {
        removeEntry(url, file);
        return std::nullopt;
    }
    std::optional<QByteArray> bytes = readAll(m_folder + QLatin1Char('/') + file);
    if (!bytes) {
        removeEntry(url, file);
        return std::nullopt;
    }
    // Only the last-used time moves. Reading protects an entry from eviction but does not extend
    // its age, which counts from stored_ms.
    if (sqlite3_prepare_v2(m_db, "UPDATE images SET touched_ms = ?2 WHERE url = ?1", -1, &statement, nullptr)
        == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(statement, 2, now);
        sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
    return bytes;
}

void SqliteImageStore::store(const QString &url, const QByteArray &bytes)
{
    QMutexLocker lock(&m_mutex);
    if (bytes.isEmpty() || !open()) return;
    const QString file = digestName(url);
    // The file is written before its row, so a failed write does not add a row that points to
    // nothing.
    if (!writeAtomically(m_folder + QLatin1Char('/') + file, bytes)) {
        LoggingManager::logDebug(QStringLiteral("Could not keep a question picture on disk"));
        return;
    }
    sqlite3_stmt *statement = nullptr;
    const QByteArray key = url.toUtf8();
    const QByteArray name = file.toUtf8();
    const qint64 now = m_clock();
    // The third parameter is used twice, so a new entry starts with equal stored and last-used
    // times. Storing an address again replaces its row and restarts its age.
    if (sqlite3_prepare_v2(m_db,
                           "INSERT OR REPLACE INTO images (url, file, stored_ms, touched_ms, bytes)"
                           " VALUES (?1, ?2, ?3, ?3, ?4)",
                           -1, &statement, nullptr)
        == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(statement, 3, now);
        sqlite3_bind_int64(statement, 4, bytes.size());
        const int step = sqlite3_step(statement);
        if (step == SQLITE_CORRUPT || step == SQLITE_NOTADB) {
            sqlite3_finalize(statement);
            discardIndex();
            return;
        }
    }
    sqlite3_finalize(statement);
    evictBeyondLimit();
}

// Sorts by last use, newest first, and skips as many rows as may stay: with a limit of 3 and 5
// rows, the last 2 are removed. LIMIT -1 means no upper bound, and rowid settles equal times in
// favour of the higher one.
void SqliteImageStore::evictBeyondLimit()
{
    sqlite3_stmt *statement = nullptr;
    QList<std::pair<QString, QString>> victims;
    if (sqlite3_prepare_v2(m_db, "SELECT url, file FROM images ORDER BY touched_ms DESC, rowid DESC LIMIT -1 OFFSET ?1", -1,
                           &statement, nullptr)
        == SQLITE_OK) {
        sqlite3_bind_int(statement, 1, m_maximumEntries);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            victims.append({QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))),
                            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 1)))});
        }
    }
    sqlite3_finalize(statement);
    // Rows are deleted only after the query is finalized, so the table does not change while it is
    // being read.
    for (const auto &[url, file] : victims) removeEntry(url, file);
}

// Counts rows in the index, including expired ones that no lookup has removed yet; 0 if the index
// cannot be opened.
int SqliteImageStore::entryCount()
{
    QMutexLocker lock(&m_mutex);
    if (!open()) return 0;
    sqlite3_stmt *statement = nullptr;
    int count = 0;
    if (sqlite3_prepare_v2(m_db, "SELECT COUNT(*) FROM images", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return count;
}

void SqliteImageStore::clear()
{
    QMutexLocker lock(&m_mutex);
    // The index lies inside the folder, so it is closed before the folder is deleted; Windows
    // would not remove a file that is still open.
    close();
    QDir(m_folder).removeRecursively();
}
