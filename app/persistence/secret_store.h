#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <optional>
#include <stdexcept>

// A secret that could not be read (a locked keyring, a D-Bus time-out, an
// unreadable file). Not the same as an absent secret: nothing may be signed
// out or deleted on it.
class SecretReadFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Secrets (the bearer token) live in the desktop keyring through the Secret
// Service, or, where no keyring runs, in a file only the user can read inside
// the application's own folder. Never in the preference file, never logged.
// Values are cached in memory after the first read.
class SecretStore {
public:
    enum class Backend { keyring, file };

    static SecretStore &instance();
    // Tests point the store at a folder and a backend; the cache is emptied.
    static void configure(Backend backend, const QString &fileFolder);

    // The secret, or nothing when none is stored. Throws SecretReadFailure
    // when the store did not answer (after a few tries); that is not cached.
    QCoro::Task<std::optional<QString>> read(const QString &key);
    QCoro::Task<bool> write(const QString &key, const QString &value);
    QCoro::Task<bool> remove(const QString &key);

    Backend backend() const { return m_backend; }

private:
    SecretStore(Backend backend, QString folder);
    static Backend detectBackend();

    std::optional<QString> readFile(const QString &key) const;
    bool writeFile(const QString &key, const QString &value) const;
    bool removeFile(const QString &key) const;
    QCoro::Task<std::optional<QString>> readKeyring(const QString &key);
    QCoro::Task<bool> writeKeyring(const QString &key, const QString &value);
    QCoro::Task<bool> removeKeyring(const QString &key);

    Backend m_backend;
    QString m_folder;
    QHash<QString, std::optional<QString>> m_cache;
};
