/*
 * Stores the focus mode's history, running session, last duration, chosen packages, presets and
 * schedules in the preferences, each under its own key. Lists pass through readList and writeList
 * as compact JSON, and nothing is cached here, so each getter parses the stored text anew. Damage
 * is treated by its kind: text that is no list reads as empty, a bad history record is skipped, a
 * bad running session is erased, and a bad element of another list throws. Saving a list replaces
 * the stored one, so changes are made by reading, altering and writing back.
 */
#include "repository/focus_mode_repository.h"

#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

FocusModeRepository &FocusModeRepository::getInstance()
{
    static FocusModeRepository repository;
    return repository;
}

QJsonArray FocusModeRepository::readList(const QString &key) const
{
    const QString text = m_preferences.getString(key);
    if (text.isEmpty()) return {};
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Both tests are needed: {"a":1} parses without an error and still is not a list.
    if (error.error != QJsonParseError::NoError || !doc.isArray()) {
        // Kept as it is until the next write replaces it.
        LoggingManager::logError(QStringLiteral("FocusModeRepository: unreadable ") + key + QStringLiteral(": ")
                                 + (error.error != QJsonParseError::NoError ? error.errorString() : QStringLiteral("not a list")));
        return {};
    }
    return doc.array();
}

void FocusModeRepository::writeList(const QString &key, const QJsonArray &list) const
{
    // A failed write is thrown, so a caller does not go on as if the list had been stored.
    if (!m_preferences.setString(key, QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact))))
        throw std::runtime_error("The focus mode preferences could not be written");
}

namespace {
QJsonObject objectOf(const QJsonValue &value)
{
    // toObject() would turn a number or text into an empty object without complaint, so the type
    // is checked first.
    if (!value.isObject()) throw json::JsonTypeError(QStringLiteral("a stored element is not an object"));
    return value.toObject();
}

template <class T>
QJsonArray jsonList(const QList<T> &records)
{
    QJsonArray list;
    for (const T &r : records) list.append(r.toJson());
    return list;
}

// All or nothing: the first element that cannot be read throws out of the loop. Presets and
// schedules are read this way, unlike the history.
template <class T>
QList<T> recordsOf(const QJsonArray &list)
{
    QList<T> records;
    for (const QJsonValue &value : list) records << T::fromJson(objectOf(value));
    return records;
}
} // namespace

QList<FocusSessionRecord> FocusModeRepository::getHistory() const
{
    QList<FocusSessionRecord> records;
    for (const QJsonValue &value : readList(historyKey)) {
        // The try sits inside the loop, so a damaged record costs only itself. addToHistory writes
        // back what this returns, and from then on the skipped record is gone from the store too.
        try {
            records.append(FocusSessionRecord::fromJson(objectOf(value)));
        } catch (const json::JsonTypeError &error) {
            LoggingManager::logError(QStringLiteral("FocusModeRepository: skipping an unreadable history record: ") + error.message());
        }
    }
    return records;
}

QList<FocusSessionRecord> FocusModeRepository::addToHistory(const QList<FocusSessionRecord> &records) const
{
    QList<FocusSessionRecord> merged = getHistory();
    QSet<QString> ids;
    for (const FocusSessionRecord &r : merged) ids.insert(r.id);
    for (const FocusSessionRecord &r : records) {
        // A stored record wins over a new one with the same id, and repeats within the new batch
        // are dropped as well: stored a plus new a, b, b gives a, b.
        if (ids.contains(r.id)) continue;
        ids.insert(r.id);
        merged.append(r);
    }
    // Latest start first. Being stable, it keeps stored records ahead of added ones that started
    // at the same moment.
    std::stable_sort(merged.begin(), merged.end(),
                     [](const FocusSessionRecord &a, const FocusSessionRecord &b) { return a.startedAt > b.startedAt; });
    // Cut only after sorting, so the oldest records go. Adding one older than everything in a full
    // history therefore changes nothing.
    if (merged.size() > historyLimit) merged.resize(historyLimit);
    writeList(historyKey, jsonList(merged));
    return merged;
}

void FocusModeRepository::clearHistory() const { m_preferences.setString(historyKey, std::nullopt); }

std::optional<ActiveFocusSession> FocusModeRepository::getActiveSession() const
{
    const QString text = m_preferences.getString(activeSessionKey);
    if (text.isEmpty()) return std::nullopt;
    QString why;
    // Broken JSON, a value that is not an object and a JsonTypeError from fromJson all leave their
    // reason in `why` and share the clean-up below.
    try {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
        if (error.error == QJsonParseError::NoError && doc.isObject()) return ActiveFocusSession::fromJson(doc.object());
        why = error.error != QJsonParseError::NoError ? error.errorString() : QStringLiteral("not an object");
    } catch (const json::JsonTypeError &error) {
        why = error.message();
    }
    LoggingManager::logError(QStringLiteral("FocusModeRepository: unreadable active session, dropping it: ") + why);
    // Cleared so that the next read does not meet the same broken text again.
    m_preferences.setString(activeSessionKey, std::nullopt);
    return std::nullopt;
}

void FocusModeRepository::saveActiveSession(const std::optional<ActiveFocusSession> &session) const
{
    // No session clears the entry. A failure to clear is thrown just like a failure to save.
    const bool written = m_preferences.setString(
        activeSessionKey,
        session ? std::optional(QString::fromUtf8(QJsonDocument(session->toJson()).toJson(QJsonDocument::Compact))) : std::nullopt);
    if (!written) throw std::runtime_error("The focus session could not be written");
}

std::optional<int> FocusModeRepository::getLastDurationMinutes() const
{
    const qint64 minutes = m_preferences.getInt(lastDurationKey);
    // Values below 1 count as nothing saved: 25 gives 25, while 0 or -5 gives none. The saving
    // side does not check, so a saved 0 reads back as none.
    return minutes >= 1 ? std::optional<int>(int(minutes)) : std::nullopt;
}

void FocusModeRepository::saveLastDurationMinutes(int minutes) const { m_preferences.setInt(lastDurationKey, minutes); }

QStringList FocusModeRepository::getSelectedPackages() const
{
    QStringList packages;
    for (const QJsonValue &value : readList(selectedPackagesKey)) {
        // toString() would make a number into an empty package name, so one bad element fails the
        // whole read instead.
        if (!value.isString()) throw json::JsonTypeError(QStringLiteral("a stored package is not text"));
        packages << value.toString();
    }
    return packages;
}

void FocusModeRepository::saveSelectedPackages(const QStringList &packages) const
{
    writeList(selectedPackagesKey, QJsonArray::fromStringList(packages));
}

QList<FocusPreset> FocusModeRepository::getCustomPresets() const { return recordsOf<FocusPreset>(readList(customPresetsKey)); }

void FocusModeRepository::saveCustomPresets(const QList<FocusPreset> &presets) const
{
    // Takes the full set of presets; one that is missing from `presets` is deleted from the store.
    writeList(customPresetsKey, jsonList(presets));
}

QList<FocusSchedule> FocusModeRepository::getSchedules() const { return recordsOf<FocusSchedule>(readList(schedulesKey)); }

void FocusModeRepository::saveSchedules(const QList<FocusSchedule> &schedules) const
{
    // An empty list is stored as [], which reads back as no schedules without an error being
    // logged.
    writeList(schedulesKey, jsonList(schedules));
}
