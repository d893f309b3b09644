/*
 * Gives typed access to PreferenceStore and decides what outlives a sign-out. The getters pass
 * through typed, which checks the stored kind, and the setters hand the value on with a fixed kind
 * so that the matching getter accepts it later. The only state kept here is the list of kept
 * prefixes, shared by the whole process.
 */
#include "persistence/shared_preference_manager.h"

#include "persistence/preference_store.h"
#include "utils/logging/logging_manager.h"

#include <QList>
#include <QPair>

namespace {

QVariant typed(const QString &key, QMetaType::Type expected, const char *kindName)
{
    const QVariant v = PreferenceStore::instance().value(key);
    // A missing key passes through as an invalid QVariant, which the getters convert to "", 0 or
    // false.
    if (!v.isValid()) return v;
    const int id = v.typeId();
    // Both widths count as an integer: the file gives back qint64, but an int put straight into
    // the store stays an int until the next load.
    const bool matches = expected == QMetaType::LongLong
        ? (id == QMetaType::LongLong || id == QMetaType::Int)
        : id == expected;
    if (!matches)
        throw PreferenceTypeError(QStringLiteral("preference '%1' is not %2")
                                      .arg(key, QString::fromLatin1(kindName))
                                      .toStdString());
    return v;
}

} // namespace

const QStringList &SharedPreferenceManager::deviceKeys()
{
    static const QStringList keys = {
        QStringLiteral("glassFrost"),         QStringLiteral("glassEffects"),
        QStringLiteral("glassBenchmark"),     QStringLiteral("glassBenchmarkStamp"),
        QStringLiteral("glassBenchmarkAttempts"), QStringLiteral("glassTunedTier"),
        QStringLiteral("glassTunedCeiling"),  QStringLiteral("glassTunedFloor"),
        QStringLiteral("glassTunedStamp"),
    };
    return keys;
}

namespace preference_manager_keep {
// Lives in memory only, so prefixes must be registered in each run before clear() is called.
QStringList &keptPrefixes()
{
    static QStringList prefixes;
    return prefixes;
}
} // namespace preference_manager_keep

void SharedPreferenceManager::keepOnClear(const QString &prefix)
{
    QStringList &prefixes = preference_manager_keep::keptPrefixes();
    // Every key starts with the empty text, so an empty prefix would make clear() keep everything.
    if (!prefix.isEmpty() && !prefixes.contains(prefix)) prefixes.append(prefix);
}

QString SharedPreferenceManager::getString(const QString &key) const
{
    return typed(key, QMetaType::QString, "text").toString();
}

// No value removes the key, while an empty text is stored and containsKey still answers true.
bool SharedPreferenceManager::setString(const QString &key, const std::optional<QString> &value) const
{
    if (!value) {
        LoggingManager::logDebug(LogArea::persistence, 
            QStringLiteral("setString value is null removing existing value for key: ") + key);
        return PreferenceStore::instance().remove(key);
    }
    return PreferenceStore::instance().set(key, *value);
}

qint64 SharedPreferenceManager::getInt(const QString &key) const
{
    return typed(key, QMetaType::LongLong, "an integer").toLongLong();
}

bool SharedPreferenceManager::setInt(const QString &key, qint64 value) const
{
    return PreferenceStore::instance().set(key, QVariant::fromValue<qint64>(value));
}

bool SharedPreferenceManager::getBool(const QString &key) const
{
    return typed(key, QMetaType::Bool, "a flag").toBool();
}

bool SharedPreferenceManager::setBool(const QString &key, bool value) const
{
    return PreferenceStore::instance().set(key, value);
}

bool SharedPreferenceManager::containsKey(const QString &key) const
{
    return PreferenceStore::instance().contains(key);
}

// Copies what must survive, empties the store and puts the copies back.
bool SharedPreferenceManager::clear() const
{
    PreferenceStore &store = PreferenceStore::instance();
    QList<QPair<QString, QVariant>> kept;
    // A device key that was never set gives an invalid value here, which the switch below passes
    // over.
    for (const QString &key : deviceKeys()) kept.append({key, store.value(key)});
    for (const QString &key : store.keys()) {
        for (const QString &prefix : preference_manager_keep::keptPrefixes()) {
            if (key.startsWith(prefix)) {
                kept.append({key, store.value(key)});
                // One match is enough; without the break, a key matching two prefixes would be
                // copied twice.
                break;
            }
        }
    }
    // Opened before clear(), so the file goes from the old content to the kept keys in one write
    // and is never saved empty in between.
    PreferenceStore::Batch oneWrite;
    store.clear();
    for (const auto &[key, value] : kept) {
        switch (value.typeId()) {
        case QMetaType::QString:
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Double:
        case QMetaType::Bool:
            store.set(key, value);
            break;
        default: // absent, or a kind clear() does not restore (a list of text)
            break;
        }
    }
    return oneWrite.finish();
}
