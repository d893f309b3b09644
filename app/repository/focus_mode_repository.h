#pragma once

#include "model/focus_mode/focus_records.h"
#include "persistence/shared_preference_manager.h"

#include <QList>
#include <QStringList>
#include <optional>

// All focus-mode data of the device, in the preference store under
// "focusMode." keys. The store answers at once, so an addition to the
// history reads, merges and writes in one step: two additions never see the
// same list and lose each other's records.
class FocusModeRepository {
public:
    static inline const QString historyKey = QStringLiteral("focusMode.history");
    static inline const QString activeSessionKey = QStringLiteral("focusMode.activeSession");
    static inline const QString lastDurationKey = QStringLiteral("focusMode.lastDurationMinutes");
    static inline const QString selectedPackagesKey = QStringLiteral("focusMode.selectedPackages");
    static inline const QString customPresetsKey = QStringLiteral("focusMode.customPresets");
    static inline const QString schedulesKey = QStringLiteral("focusMode.schedules");
    static constexpr int historyLimit = 500;

    static FocusModeRepository &getInstance();

    // Newest start first. An element that cannot be read is left out (and
    // logged): one bad record must not hide every other.
    QList<FocusSessionRecord> getHistory() const;
    QList<FocusSessionRecord> addToHistory(const QList<FocusSessionRecord> &records) const;
    void clearHistory() const;
    std::optional<ActiveFocusSession> getActiveSession() const;
    void saveActiveSession(const std::optional<ActiveFocusSession> &session) const;
    std::optional<int> getLastDurationMinutes() const;
    void saveLastDurationMinutes(int minutes) const;
    QStringList getSelectedPackages() const;
    void saveSelectedPackages(const QStringList &packages) const;
    QList<FocusPreset> getCustomPresets() const;
    void saveCustomPresets(const QList<FocusPreset> &presets) const;
    QList<FocusSchedule> getSchedules() const;
    void saveSchedules(const QList<FocusSchedule> &schedules) const;

private:
    QJsonArray readList(const QString &key) const;
    void writeList(const QString &key, const QJsonArray &list) const;
    SharedPreferenceManager m_preferences;
};
