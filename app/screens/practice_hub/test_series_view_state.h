#pragma once

#include "core/router/tab_on_screen.h"
#include "model/test_series/zv_tests_mode_value.h"
#include "network/api_read_scope.h"
#include "response/test_catalogue/hub_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One card of the test-series grid: an exam and its test series of the
// mode shown, or the series that belong to no listed exam.
struct TestSeriesExamCard {
    QString id;
    QString name;
    std::optional<QString> logo;
    QList<TestSeriesModel> series;
};

// The test-series tab of the practice page: the student's packages of the
// chosen tests mode, grouped by exam into cards; a card opens its packages.
// A page closed above the tab reloads both lists quietly.
class TestSeriesViewState : public QObject, public QQmlParserStatus, public ReloadAfterPageClosed {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // "", "old" or "new": blank until the mode is resolved.
    Q_PROPERTY(QString mode READ modeKey NOTIFY changed)
    // "blank", "loading", "failed", "empty" or "cards"
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // [{id, name, logo, countText}]
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
public:
    static inline const QString otherExamsId = QStringLiteral("__other_exams");

    explicit TestSeriesViewState(QObject *parent = nullptr);
    ~TestSeriesViewState() override;

    void classBegin() override {}
    void componentComplete() override;

    QString modeKey() const;
    QString status() const;
    QString errorText() const { return m_failure.value_or(QString()); }
    QVariantList cards() const;

    // The mode the page resolved ("old" or "new"); anything else is ignored.
    Q_INVOKABLE void setResolvedMode(const QVariant &modeKey);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void openCard(int index);

    // The cards of the mode's packages over the exams that have packages.
    static QList<TestSeriesExamCard> examCards(std::optional<ZvTestsMode::Value> mode,
                                               const QList<TestSeriesModel> &packages,
                                               const QList<TestSeriesMainCategory> &exams);

    QCoro::Task<> loadPackages();
    QCoro::Task<> loadExams(bool refresh);

signals:
    void changed();

protected:
    void reloadAfterPageClosed() override;

private:
    void followRepository();

    ApiCanceler m_canceler{QStringLiteral("TestSeriesView")};
    QList<TestSeriesModel> m_packages;
    QList<TestSeriesMainCategory> m_exams;
    bool m_packagesLoading = true;
    std::optional<QString> m_failure;
    bool m_examsLoaded = false;
    // The latest load of each list: an earlier, slower answer is dropped.
    int m_packagesRequest = 0;
    int m_examsRequest = 0;
    std::optional<ZvTestsMode::Value> m_mode;
};
