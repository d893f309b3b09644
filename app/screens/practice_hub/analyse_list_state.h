#pragma once

#include "screens/practice_hub/attempted_tests_model.h"

#include <QDateTime>
#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The attempts of one kind of test, optionally within one package, with
// links to each attempt's solutions and analysis; an attempt whose
// analysis is not released yet says when it will be instead. The list is
// the page's own: another page listing another kind never changes it.
class AnalyseListState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString testType MEMBER m_testType NOTIFY argumentsChanged)
    Q_PROPERTY(QString packageId MEMBER m_packageId NOTIFY argumentsChanged)
    Q_PROPERTY(QAbstractItemModel *attempts READ attempts CONSTANT)

public:
    explicit AnalyseListState(QObject *parent = nullptr);

    AttemptedTestsModel *attempts() const { return m_attempts; }

    void classBegin() override {}
    void componentComplete() override;

    Q_INVOKABLE void retry() { m_attempts->reload(); }
    Q_INVOKABLE void openSolution(int row);
    Q_INVOKABLE void openAnalysis(int row);

    // What a row shows: {number, title, info, pending, actions}.
    static QVariantMap rowView(const AttemptedTestData &attempt, int row, const QDateTime &now);
    // The page of the analyse list for a kind of test (and a package).
    static bool open(const QString &testType, const QString &packageId);

    // Tests: when the program's date is read.
    static void setClockForTest(std::function<QDateTime()> clock);

signals:
    void argumentsChanged();

private:
    bool isTestGenerator() const { return m_testType == QLatin1String("ai-test"); }

    QString m_testType;
    QString m_packageId;
    AttemptedTestsModel *m_attempts;
};
