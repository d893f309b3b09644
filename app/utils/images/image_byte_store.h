#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <functional>
#include <optional>

struct sqlite3;

// Where the network-image loaders keep the full-size bytes of pictures they
// downloaded. Calls may come from any thread; each store serialises them.
class ImageByteStore {
public:
    using WallClock = std::function<qint64()>; // milliseconds since the epoch

    virtual ~ImageByteStore() = default;
    // The stored bytes when they are younger than the maximum age; an
    // expired or unreadable entry is removed.
    virtual std::optional<QByteArray> lookup(const QString &url) = 0;
    virtual void store(const QString &url, const QByteArray &bytes) = 0;
    virtual void clear() = 0;
    // The file that holds the bytes of `url` while they are fresh; none when
    // the store keeps no such file.
    virtual std::optional<QString> cachedFile(const QString &url) { Q_UNUSED(url); return std::nullopt; }

    static QString digestName(const QString &url); // lower-case hex MD5 of the UTF-8 URL
};

// Files named by the URL's digest; their age is their modification time.
class ImageFileStore : public ImageByteStore {
public:
    ImageFileStore(QString folder, qint64 maximumAgeMs, WallClock clock);
    std::optional<QByteArray> lookup(const QString &url) override;
    void store(const QString &url, const QByteArray &bytes) override;
    void clear() override;
    std::optional<QString> cachedFile(const QString &url) override;
    QString filePath(const QString &url) const;

private:
    bool ensureFolder();
    QString m_folder;
    qint64 m_maximumAgeMs;
    WallClock m_clock;
    QMutex m_mutex;
};

// Files with an SQLite index (address, file, stored and last-used times,
// size): the cache of the pictures inside question HTML. Entries older than
// the maximum age are not used; beyond `maximumEntries` the least recently
// used are removed. A corrupt index is thrown away and started afresh (the
// files are only a cache).
class SqliteImageStore : public ImageByteStore {
public:
    SqliteImageStore(QString folder, qint64 maximumAgeMs, int maximumEntries, WallClock clock);
    ~SqliteImageStore() override;
    std::optional<QByteArray> lookup(const QString &url) override;
    void store(const QString &url, const QByteArray &bytes) override;
    void clear() override;

    int entryCount();
    QString indexPath() const;

private:
    bool open();
    void close();
    bool exec(const char *sql);
    void discardIndex();
    void removeEntry(const QString &url, const QString &file);
    void evictBeyondLimit();

    QString m_folder;
    qint64 m_maximumAgeMs;
    int m_maximumEntries;
    WallClock m_clock;
    sqlite3 *m_db = nullptr;
    QMutex m_mutex;
};
