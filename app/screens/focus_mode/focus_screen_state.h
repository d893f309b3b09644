#pragma once

#include "view_model/focus_mode_view_model.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the focus screens show of the one focus view model, and what their
// controls ask of it. Each focus screen makes one; they all read the same
// view model. Operations that answer a message run one at a time (`busy`),
// and a message comes back as a toast.
class FocusScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The screen opened by its path waits for the first refresh before it
    // lists or saves: a write before the stored lists were read would replace them.
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool supported READ supported NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QVariantList missingPermissions READ missingPermissions NOTIFY changed)
    // The focus screen.
    Q_PROPERTY(bool hasSession READ hasSession NOTIFY changed)
    Q_PROPERTY(bool paused READ paused NOTIFY changed)
    Q_PROPERTY(QString sessionLabel READ sessionLabel NOTIFY changed)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY changed)
    Q_PROPERTY(QString clockText READ clockText NOTIFY remainingChanged)
    Q_PROPERTY(double ringFraction READ ringFraction NOTIFY remainingChanged)
    Q_PROPERTY(QVariantList presetRows READ presetRows NOTIFY changed)
    Q_PROPERTY(int durationMinutes READ durationMinutes NOTIFY changed)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QString selectionDescription READ selectionDescription NOTIFY changed)
    Q_PROPERTY(QString appsAction READ appsAction NOTIFY changed)
    Q_PROPERTY(int appIconCount READ appIconCount NOTIFY changed)
    Q_PROPERTY(QString moreApps READ moreApps NOTIFY changed)
    Q_PROPERTY(QString runningSchedule READ runningSchedule NOTIFY changed)
    Q_PROPERTY(QString todayText READ todayText NOTIFY changed)
    Q_PROPERTY(QString streakText READ streakText NOTIFY changed)
    Q_PROPERTY(QString allTimeText READ allTimeText NOTIFY changed)
    Q_PROPERTY(bool schedulesTileShown READ schedulesTileShown NOTIFY changed)
    Q_PROPERTY(QString schedulesSubtitle READ schedulesSubtitle NOTIFY changed)
    // The history.
    Q_PROPERTY(bool hasHistory READ hasHistory NOTIFY changed)
    Q_PROPERTY(QVariantList statTiles READ statTiles NOTIFY changed)
    Q_PROPERTY(QVariantList weekBars READ weekBars NOTIFY changed)
    Q_PROPERTY(int weekTop READ weekTop NOTIFY changed)
    Q_PROPERTY(QString weekTotal READ weekTotal NOTIFY changed)
    Q_PROPERTY(QVariantList sessionRows READ sessionRows NOTIFY changed)
    // The schedules.
    Q_PROPERTY(QVariantList scheduleRows READ scheduleRows NOTIFY changed)
    Q_PROPERTY(QString scheduleWarning READ scheduleWarning NOTIFY changed)
    // The app picker.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(QVariantList appRows READ appRows NOTIFY changed)
    Q_PROPERTY(QString appsEmptyText READ appsEmptyText NOTIFY changed)
    Q_PROPERTY(QString doneLabel READ doneLabel NOTIFY changed)
    Q_PROPERTY(bool hasPackages READ hasPackages NOTIFY changed)
    Q_PROPERTY(bool appsLoading READ appsLoading NOTIFY changed)
    // The picker's: the installed apps are asked for once the stored selection was read.
    Q_PROPERTY(bool listsApps READ listsApps WRITE setListsApps NOTIFY changed)
    // The focus screen's: it alone takes the record of a finished session for its dialog.
    Q_PROPERTY(bool showsFinished MEMBER m_showsFinished NOTIFY changed)

public:
    explicit FocusScreenState(QObject *parent = nullptr);

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void start();
    Q_INVOKABLE void pauseOrResume();
    Q_INVOKABLE void end();
    Q_INVOKABLE void grant(const QString &permissionId);
    // The picker page where the blocker lists apps, else the system picker.
    Q_INVOKABLE void chooseApps();
    Q_INVOKABLE void selectPreset(const QString &id);
    Q_INVOKABLE void setDuration(int minutes);
    // The new-preset dialog's answer: false (and a toast) when it holds no name or duration.
    Q_INVOKABLE bool addPreset(const QString &name, const QString &minutesText);
    Q_INVOKABLE void deletePreset(const QString &id);
    Q_INVOKABLE QString deleteTitle(const QString &presetId) const;
    Q_INVOKABLE void clearHistory();
    Q_INVOKABLE void loadApps(bool force);
    Q_INVOKABLE void toggleApp(const QString &packageName);
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE void toggleSchedule(const QString &id, bool on);
    Q_INVOKABLE void deleteSchedule(const QString &id);
    // The editor's fields for a schedule, or the defaults without an id.
    Q_INVOKABLE QVariantMap scheduleDraft(const QString &id) const;
    // Saves the editor's fields; false (and a toast) keeps the editor open.
    Q_INVOKABLE bool submitSchedule(const QVariantMap &draft);
    Q_INVOKABLE static QString timeOfDay(int minute) { return formatMinuteOfDay(minute); }
    Q_INVOKABLE static QString duration(int minutes) { return formatFocusDuration(qint64(minutes) * 60); }

    static QString daysText(const QSet<int> &days);
    static QString finishedBody(const FocusSessionRecord &record);

    FocusModeViewModel &viewModel() const { return *m_vm; }
    bool loaded() const { return m_vm->isLoaded(); }
    bool supported() const { return m_vm->isSupported(); }
    bool busy() const { return m_busy; }
    QVariantList missingPermissions() const;
    bool hasSession() const { return m_vm->activeSession().has_value(); }
    bool paused() const { return hasSession() && m_vm->activeSession()->isPaused(); }
    QString sessionLabel() const { return hasSession() ? m_vm->activeSession()->label : QString(); }
    QString statusLine() const;
    QString clockText() const { return formatFocusClock(m_vm->remainingSeconds()); }
    double ringFraction() const;
    QVariantList presetRows() const;
    int durationMinutes() const { return m_vm->durationMinutes(); }
    QString durationText() const { return duration(durationMinutes()); }
    QString startLabel() const { return QStringLiteral("Start %1 min focus").arg(durationMinutes()); }
    QString selectionDescription() const { return m_vm->selectionDescription(); }
    QString appsAction() const { return m_vm->hasSelection() ? QStringLiteral("Edit") : QStringLiteral("Choose"); }
    int appIconCount() const;
    QString moreApps() const;
    QString runningSchedule() const;
    QString todayText() const { return formatFocusDuration(m_vm->stats().todayFocusedSeconds); }
    QString streakText() const;
    QString allTimeText() const { return formatFocusDuration(m_vm->stats().totalFocusedSeconds); }
    bool schedulesTileShown() const { return m_vm->capabilities().supportsSchedules; }
    QString schedulesSubtitle() const;
    bool hasHistory() const { return !m_vm->history().isEmpty(); }
    QVariantList statTiles() const;
    QVariantList weekBars() const;
    int weekTop() const;
    QString weekTotal() const;
    QVariantList sessionRows() const;
    QVariantList scheduleRows() const;
    QString scheduleWarning() const;
    QString query() const { return m_query; }
    void setQuery(const QString &text);
    QVariantList appRows() const;
    QString appsEmptyText() const;
    QString doneLabel() const;
    bool hasPackages() const { return !m_vm->selectedPackages().isEmpty(); }
    bool listsApps() const { return m_listsApps; }
    void setListsApps(bool on);
    bool appsLoading() const { return m_vm->isLoadingApps() && m_vm->installedApps().isEmpty(); }

signals:
    void changed();
    void remainingChanged();
    // A session just finished: the dialog's {completed, title, body}, once per record.
    void finished(const QVariantMap &dialog);

private:
    // One operation at a time; the flag clears also when the operation throws.
    QCoro::Task<> run(std::function<QCoro::Task<std::optional<QString>>()> operation);
    QCoro::Task<> quietly(QCoro::Task<> task);
    void onViewModelChanged();
    void askForApps();

    FocusModeViewModel *m_vm;
    bool m_busy = false;
    QString m_query;
    bool m_listsApps = false;
    bool m_showsFinished = false;
    bool m_appsAsked = false;
};
