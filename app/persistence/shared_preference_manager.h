#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The one door to the preference store. Holds no state: create one wherever
// it is needed. Missing text reads as "", missing integer as 0, missing flag
// as false; reading a key of another kind throws PreferenceTypeError.
//
// The store keeps every value in memory, so the operations complete at once;
// the setters return whether the value reached the disk.
class SharedPreferenceManager {
public:
    // The nine keys that describe the device rather than the user: they survive clear().
    static const QStringList &deviceKeys();
    // Keys starting with a kept prefix survive clear() too: what a user must
    // not lose by signing out (each such key names its user itself).
    static void keepOnClear(const QString &prefix);

    QString getString(const QString &key) const;
    bool setString(const QString &key, const std::optional<QString> &value) const;
    qint64 getInt(const QString &key) const;
    bool setInt(const QString &key, qint64 value) const;
    bool getBool(const QString &key) const;
    bool setBool(const QString &key, bool value) const;
    bool containsKey(const QString &key) const;
    bool clear() const;
};
