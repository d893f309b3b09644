#pragma once

#include "core/router/tab_on_screen.h"
#include "network/api_read_scope.h"
#include "response/practice/practice_records.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QQmlParserStatus>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <optional>

class Clock;

// The live tests: every test of the student sorted into Live, Upcoming and
// Attempted, narrowed by exam and (attempted ones) by name; registration,
// the start through the zone gate, and the results once they are open.
// Every time rule is read in India Standard Time on the page's clock, and
// read again each minute.
class LiveTestsState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int tab READ tab NOTIFY changed)
    Q_PROPERTY(QStringList tabLabels READ tabLabels NOTIFY changed)
    Q_PROPERTY(QVariantList examItems READ examItems NOTIFY changed)
    Q_PROPERTY(QString activeExam READ activeExam NOTIFY changed)
    Q_PROPERTY(bool searchShown READ searchShown NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(QVariantMap emptyState READ emptyState NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    enum Tab { live = 0, upcoming = 1, attempted = 2 };
    Q_ENUM(Tab)
    static inline const QString otherExamsKey = QStringLiteral("__other_exams");

    explicit LiveTestsState(QObject *parent = nullptr);
    ~LiveTestsState() override;

    int tab() const { return m_tab; }
    QStringList tabLabels() const;
    QVariantList examItems() const;
    QString activeExam() const { return activeExamId().value_or(QString()); }
    bool searchShown() const;
    QString searchText() const { return m_typed; }
    QVariantList cards() const;
    QVariantMap emptyState() const;
    bool loaded() const { return m_data.has_value(); }
    bool failed() const { return !m_data && m_failed; }
    QString errorText() const;

    void classBegin() override {}
    void componentComplete() override;
    void onTabShown(bool afterPageClosed) override;

    Q_INVOKABLE void selectTab(int tab);
    Q_INVOKABLE void selectExam(const QString &key); // "" for all
    Q_INVOKABLE void onSearch(const QString &text);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void reload() { loadTests(); }
    Q_INVOKABLE void start(const QString &id);
    Q_INVOKABLE void registerFor(const QString &id);
    Q_INVOKABLE void showRegistered(const QString &id);
    Q_INVOKABLE void openAnalysis(const QString &id);
    Q_INVOKABLE void openSolutions(const QString &id);

    // The time rules, at `now` (both read through India Standard Time).
    static bool hasStarted(const LiveTestSeriesItem &test, const QDateTime &now);
    static bool hasEnded(const LiveTestSeriesItem &test, const QDateTime &now);
    static bool isUrgent(const LiveTestSeriesItem &test, const QDateTime &now);
    static bool resultsOpen(const LiveTestSeriesItem &test, const QDateTime &now);
    // A countdown of a positive span: "2 days 3h", "10h", "9h 5m", "45m".
    static QString span(qint64 ms);
    static QString windowText(const LiveTestSeriesItem &test);
    static QString facts(const LiveTestSeriesItem &test);

    // The page's "now" and minute tick; the system clock unless a test gives one.
    static void setClockForTest(Clock *clock);
    QCoro::Task<> loadTests();
    QCoro::Task<> registerTask(QString id);

signals:
    void changed();
    // The result dates have not come: the screen shows the alert.
    void resultsNotOut(const QString &title, const QString &message);

private:
    QDateTime now() const;
    void scheduleTick();
    void onTick();
    QList<LiveTestSeriesItem> testsOf(int tab) const;
    QList<LiveTestSeriesItem> ofExam(const QList<LiveTestSeriesItem> &tests) const;
    QList<LiveTestSeriesItem> allTests() const;
    QList<LiveTestExam> exams() const;
    std::optional<QString> activeExamId() const;
    std::optional<LiveTestSeriesItem> testById(const QString &id) const;
    QVariantMap cardOf(const LiveTestSeriesItem &test, const QDateTime &now) const;

    ApiCanceler m_canceler{QStringLiteral("LiveTestView")};
    int m_tab = live;
    std::optional<LiveTestListData> m_data;
    bool m_failed = false;
    std::exception_ptr m_failure;
    QSet<QString> m_seenPassages;
    QSet<QString> m_registered;
    QSet<QString> m_registering;
    std::optional<QString> m_examKey;
    QString m_typed;
    QString m_query;
};
