#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

// Reading a key that holds a value of another kind.
class PreferenceTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The process-wide key-value store behind SharedPreferenceManager: every value
// in memory after the first load, kinds kept (text, 64-bit integer, flag, real
// number, list of text), each change written atomically to one JSON file.
//
// A file that cannot be read is moved aside (never deleted) and the store
// starts empty, so a corrupt file never stops the program.
//
// Another process may write the same file (a second instance where no
// private runtime folder keeps it out): each write takes what that process
// wrote since, key by key, under a lock file, so neither drops the other's keys.
class PreferenceStore : public QObject {
    Q_OBJECT
public:
    static PreferenceStore &instance();
    // Points the store at another file and reloads (tests, first use).
    static void setFilePath(const QString &path);
    static QString defaultFilePath();
    // Forgets the instance; the next instance() uses the default file.
    static void resetInstance();

    QVariant value(const QString &key) const; // invalid when missing
    bool contains(const QString &key) const;
    QStringList keys() const;

    // Each returns whether the change reached the disk.
    bool set(const QString &key, const QVariant &value);
    bool remove(const QString &key);
    bool clear();

    QString filePath() const { return m_path; }

    // Groups several changes into one write of the file; the write happens
    // when the outermost batch ends. Inside a batch the setters answer true.
    class Batch {
    public:
        Batch() { ++PreferenceStore::instance().m_batchDepth; }
        ~Batch() { finish(); }
        // Ends the batch now; answers whether its changes reached the disk.
        bool finish()
        {
            if (m_finished) return m_ok;
            m_finished = true;
            m_ok = PreferenceStore::instance().endBatch();
            return m_ok;
        }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        bool m_finished = false;
        bool m_ok = true;
    };

signals:
    void changed(const QString &key);

private:
    explicit PreferenceStore(QString path);
    void load();
    void removeLeftoverTemporaries() const;
    // Where the unreadable file now is; empty when it could not be kept.
    QString moveAside();
    bool persist();
    bool persistUnlessBatched();
    bool endBatch();
    int m_batchDepth = 0;
    bool m_dirty = false;

    // What the file held when this process last read or wrote it, and the
    // keys changed here since: the merge with another writer's changes.
    struct DiskStamp {
        qint64 inode = -1, size = -1, modifiedNs = -1;
        bool operator==(const DiskStamp &) const = default;
    };
    DiskStamp diskStamp() const;
    // The keys another writer changed since, taken into this store.
    QStringList takeOtherWriters();
    bool mergeAndWrite(QStringList &taken);
    QHash<QString, QVariant> readValues(bool &readable) const;

    QString m_path;
    QHash<QString, QVariant> m_values;
    bool m_writable = true;
    DiskStamp m_seen;
    QSet<QString> m_onDisk;
    QSet<QString> m_changedHere;
    bool m_clearedHere = false;
};
