#pragma once

#include <QHash>
#include <QObject>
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

signals:
    void changed(const QString &key);

private:
    explicit PreferenceStore(QString path);
    void load();
    bool persist();

    QString m_path;
    QHash<QString, QVariant> m_values;
};
