#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <optional>

#include "screens/current_affairs/current_affairs_screen_state.h"

// The "Pick a date" sheet: the last 30 days as month grids, the days on
// which current affairs were published marked and open, all of them open
// when the published days could not be learned.
class CaDatePickerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CurrentAffairsScreenState *screen READ screen WRITE setScreen NOTIFY changed)
    Q_PROPERTY(QVariantList months READ months NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
public:
    explicit CaDatePickerState(QObject *parent = nullptr);

    CurrentAffairsScreenState *screen() const { return m_screen; }
    // Opening the sheet: the window is fixed from here on.
    void setScreen(CurrentAffairsScreenState *screen);
    bool failed() const { return m_failed; }
    bool loading() const { return !m_published && !m_failed; }
    // [{title, cells: [{day, date, enabled, published, today, selected, label}]}]
    QVariantList months() const;

    Q_INVOKABLE void load();

    // The first day of the window and the first day of each of its months.
    static QDate windowStart(QDate today) { return today.addDays(-29); }
    static QList<QDate> windowMonths(QDate today);
    // One month's cells, Sunday first; a blank cell has day 0.
    static QVariantList cells(QDate month, QDate today, const std::optional<QSet<QString>> &published, bool failed,
                              const std::optional<QDate> &selected);

signals:
    void changed();

private:
    QCoro::Task<> loadMonths();

    QPointer<CurrentAffairsScreenState> m_screen;
    QDate m_today;
    std::optional<QDate> m_selected;
    std::optional<QSet<QString>> m_published;
    bool m_failed = false;
    int m_loads = 0;
};
