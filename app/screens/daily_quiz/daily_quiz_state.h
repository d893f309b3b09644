#pragma once

#include "core/router/tab_on_screen.h"
#include "network/api_read_scope.h"
#include "response/practice/daily_quiz_records.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QQmlParserStatus>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class Clock;

// The free daily quiz page: one day of the last 366 at a time, its quizzes
// filtered by exam, the week strip's completion marks from the calendar, and
// each card's state (coming soon, start, waiting for the result, result open).
//
// Days are calendar dates of the machine. The quizzes of a day that is no
// longer selected are dropped when they arrive; the calendar is asked for
// five weeks at a time, each window once until it fails or the page reloads.
// Coming back from a page above reloads the day and the calendar, except
// from an analysis or solutions page during which nothing was submitted.
class DailyQuizState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QDateTime selectedDay READ selectedDayTime NOTIFY changed)
    // Known once the page starts, after QML first read it.
    Q_PROPERTY(QDateTime firstDate READ firstDateTime NOTIFY firstDateChanged)
    // Follows the strip's page on its own signal: the strip reports a new
    // week while it takes in the selected day, which must not re-ask it.
    Q_PROPERTY(QString monthLabel READ monthLabel NOTIFY shownWeekChanged)
    Q_PROPERTY(QVariantList examItems READ examItems NOTIFY changed)
    // The shown exam's key; null for all exams.
    Q_PROPERTY(QVariant examKey READ examKey NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    // Moves on whenever a day's mark may have changed.
    Q_PROPERTY(int marksRevision READ marksRevision NOTIFY marksChanged)
    Q_PROPERTY(bool journeyAvailable READ journeyAvailable CONSTANT)

public:
    static inline const QString examKeyName = QStringLiteral("dailyQuizExam");
    static inline const QString allExams = QStringLiteral("All exams");

    explicit DailyQuizState(QObject *parent = nullptr);
    ~DailyQuizState() override;

    // Tests: the clock that says what today and now are, before the start.
    void setClock(Clock *clock) { m_clock = clock; }
    QDate today() const { return m_today; }
    QDate selected() const { return m_selected; }
    QDate shownWeek() const { return m_shownWeek; }
    const QList<QuizSeriesData> &quizzes() const { return m_quizzes; }
    const QMap<QDate, DailyQuizCalendar::Day> &calendar() const { return m_calendar; }
    QList<QuizSeriesData> visibleQuizzes() const;
    QString shownExam() const;

    void classBegin() override {}
    void componentComplete() override;
    void onTabShown(bool afterPageClosed) override;
    void onPageClosed() override;

    // The page opened: loads the exam choice, the day, the calendar and the logos.
    void start();
    QCoro::Task<> loadQuizzes();
    QCoro::Task<> loadCalendar(QDate weekStart);
    void selectDay(QDate day);
    Q_INVOKABLE void selectDayTime(const QDateTime &day) { selectDay(day.date()); }
    Q_INVOKABLE void showWeek(const QDateTime &sunday) { loadCalendar(sunday.date()); }
    Q_INVOKABLE void retry() { loadQuizzes(); }
    // The exam picker's answer; null or "" for all exams.
    Q_INVOKABLE void setExam(const QVariant &key);
    // ZvDayStatus of a day of the strip.
    Q_INVOKABLE int statusOf(const QDateTime &day) const;
    Q_INVOKABLE void openQuiz(int index);
    Q_INVOKABLE void openReview(int index, bool solutions);
    Q_INVOKABLE void openVideo(int index) const;
    Q_INVOKABLE void openJourney() const;
    // The date picker's month: {title, canGoBack, canGoForward, days: [{date,
    // label, enabled, selected}]} with blanks (label "") before the first
    // Sunday; `offset` months from the selected day's month.
    Q_INVOKABLE QVariantMap pickerMonth(int offset) const;
    void reload();

    bool loading() const { return m_loading; }
    QString error() const { return m_error.value_or(QString()); }
    QDateTime selectedDayTime() const { return dayTime(m_selected); }
    QDateTime firstDateTime() const { return dayTime(m_firstDate); }
    QString monthLabel() const;
    QVariantList examItems() const;
    QVariant examKey() const;
    QVariantList cards() const;
    QString emptyText() const;
    int marksRevision() const { return m_marksRevision; }
    bool journeyAvailable() const;

    // "6:05 PM", or "11 Jan, 9:30 AM" for a time not on `selected`.
    static QString resultTimeText(const QDateTime &time, QDate selected);
    static QDate weekStartOf(QDate day) { return day.addDays(-(day.dayOfWeek() % 7)); }
    static QString examOf(const QuizSeriesData &quiz);

signals:
    void changed();
    void marksChanged();
    void firstDateChanged();
    void shownWeekChanged();

private:
    // A page (or a dialog) opened over this one already.
    bool covered() const;
    QCoro::Task<> loadExamLogos();
    QCoro::Task<> reloadCalendar();
    QDateTime now() const;
    QDateTime dayTime(QDate day) const;
    QVariantMap cardOf(const QuizSeriesData &quiz) const;

    Clock *m_clock = nullptr;
    ApiCanceler m_canceler{QStringLiteral("DailyQuizScreen")};
    QDate m_today;
    QDate m_firstDate;
    QDate m_selected;
    QDate m_shownWeek;
    QList<QuizSeriesData> m_quizzes;
    QMap<QDate, QList<QuizSeriesData>> m_dayCache;
    QMap<QDate, DailyQuizCalendar::Day> m_calendar;
    QSet<QDate> m_requestedWeeks;
    // Moves on with every reload of the calendar, so that a window asked
    // before it does not fill the emptied calendar or free its weeks.
    int m_calendarGeneration = 0;
    QHash<QString, QString> m_logos;
    QString m_exam = allExams;
    bool m_loading = true;
    std::optional<QString> m_error;
    // The submission counter when an analysis or solutions page opened.
    std::optional<int> m_reviewSubmissions;
    int m_marksRevision = 0;
    bool m_started = false;
};
