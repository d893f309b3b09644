#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class Clock;

// The date-of-birth sheet: a day, a month and a year picked one by one. A
// day beyond a later-picked month's length is kept as picked and only
// limited when shown and when the date is formed, so a longer month brings
// it back. Dates after today cannot be set.
class DobSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "yyyy-MM-dd" of the date the sheet opened with, "" for none.
    Q_PROPERTY(QString initialDate READ initialDate WRITE setInitialDate NOTIFY changed)
    Q_PROPERTY(int day READ day NOTIFY changed)
    Q_PROPERTY(int month READ month NOTIFY changed)
    Q_PROPERTY(int year READ year NOTIFY changed)
    Q_PROPERTY(QString dayLabel READ dayLabel NOTIFY changed)
    Q_PROPERTY(QString monthLabel READ monthLabel NOTIFY changed)
    Q_PROPERTY(QString yearLabel READ yearLabel NOTIFY changed)
    Q_PROPERTY(QString ageLine READ ageLine NOTIFY changed)
    // "yyyy-MM-dd" of the date "Set date" returns, "" while there is none.
    Q_PROPERTY(QString date READ dateText NOTIFY changed)
    Q_PROPERTY(QVariantList days READ days NOTIFY changed)
    Q_PROPERTY(QVariantList months READ months CONSTANT)
    Q_PROPERTY(QVariantList years READ years NOTIFY changed)
public:
    explicit DobSheetState(QObject *parent = nullptr);

    QString initialDate() const { return m_initial; }
    void setInitialDate(const QString &date);
    int day() const { return m_day.value_or(0); }
    int month() const { return m_month.value_or(0); }
    int year() const { return m_year.value_or(0); }
    QString dayLabel() const;
    QString monthLabel() const { return m_month ? monthName(*m_month) : QString(); }
    QString yearLabel() const { return m_year ? QString::number(*m_year) : QString(); }
    QString ageLine() const;
    std::optional<QDate> date() const;
    QString dateText() const;
    // Rows of {id, name}: days 1 to the month's length (31 while the month
    // or the year is open), months 1 to 12, years from this one to 1950.
    QVariantList days() const;
    QVariantList months() const;
    QVariantList years() const;

    Q_INVOKABLE void pickDay(int day);
    Q_INVOKABLE void pickMonth(int month);
    Q_INVOKABLE void pickYear(int year);

    void setClock(Clock *clock);

    static int daysIn(int year, int month);
    static int ageOn(QDate birth, QDate day);
    static QString monthName(int month);

signals:
    void changed();

private:
    QDate today() const;
    int daysInPicked() const;

    QString m_initial;
    std::optional<int> m_day, m_month, m_year;
    Clock *m_clock;
};
