#pragma once

#include "response/profile/timetable_records.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The schedule sheet: the student's classes of the next seven days, of today
// and of the last seven days, one tab each, grouped by day. Each tab loads
// on its own (a failed day fails only its tab); saved watch progress reloads
// today and the last days quietly while the sheet is open.
class ScheduleSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int currentTab READ currentTab NOTIFY changed)
    // [{label, count}] in tab order; count -1 while the tab has no classes loaded.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
    // "failed", "loading", "empty" or "list", for the current tab.
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    // The current tab's rows: {kind: "heading", label, count} and {kind:
    // "class", key, id, time, title, subtitle, showProgress, progress, state ("live",
    // "recording", "processing", "notStarted"), pill, divider}. Announced only
    // when they differ: the list rebuilds, losing its scroll and focus, on each.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
public:
    enum Tab { upcoming = 0, today = 1, previous = 2 };
    Q_ENUM(Tab)
    struct Group {
        QDate day;
        QList<TimetableData> classes;
    };

    explicit ScheduleSheetState(QObject *parent = nullptr);

    int currentTab() const { return m_current; }
    QVariantList tabs() const { return m_tabs; }
    QString body() const;
    QString emptyText() const;
    QVariantList rows() const { return m_announcedRows; }

    // Loads the three tabs; called when the sheet opens.
    Q_INVOKABLE void start();
    Q_INVOKABLE void select(int tab);
    Q_INVOKABLE void retry() { load(Tab(m_current), false); }
    // A tapped class: opens it, or asks the sheet for the refresh dialog.
    Q_INVOKABLE void open(const QString &key);
    // The dialog's "Refresh": the tab shown when the class was tapped.
    Q_INVOKABLE void refreshTappedTab() { load(m_tappedTab, false); }

    // The tab's days, in order.
    static QList<QDate> daysOf(Tab tab, const QDate &today);
    // The tab's groups from the days' classes: days without classes left out;
    // today's in the reverse of the service's order, upcoming earliest first,
    // previous latest first, a class without a start as if on 1 January 9999.
    static QList<Group> groupsOf(Tab tab, const QList<std::pair<QDate, QList<TimetableData>>> &days);
    // "Tomorrow", "Yesterday", else "Mon, 9 Mar".
    static QString dayLabel(const QDate &day, const QDate &today);
    // Whether a row shows its watched progress.
    static bool showsProgress(Tab tab, const TimetableData &c, const QDateTime &now);

signals:
    void changed();
    void rowsChanged();
    // The tapped class has not started: the sheet shows the dialog.
    void refreshAsked(const QString &text);

private:
    void load(Tab tab, bool quiet);
    // Makes the tabs and rows again from what was loaded, then emits changed,
    // and rowsChanged when the current tab's rows are not those last announced.
    void announce();
    QVariantList buildTabs() const;
    QVariantList buildRows();

    int m_current = today;
    Tab m_tappedTab = today;
    QHash<int, QList<Group>> m_loaded;
    QSet<int> m_failed;
    // Each tab's latest read: an answer to an older one is dropped.
    QHash<int, quint64> m_reads;
    // The classes of the rows, by their key.
    QHash<QString, TimetableData> m_byKey;
    // Made once per change, not at each read: a long tab is read once per row.
    QVariantList m_tabs;
    QVariantList m_announcedRows;
};
