#pragma once

#include "response/practice/practice_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The sheet that turns saved questions into a timed test: the counts on
// offer (fixed when the sheet opens), the chosen one, and the one request
// that asks the service to make the test. It closes only with a usable test;
// every failure stays on the sheet as its error line.
class WalletPracticeState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The wallet's offer: {subject ("" for all), available, subjectIds}.
    Q_PROPERTY(QVariantMap offer READ offer WRITE setOffer NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // [{count, label, selected}]
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(bool enough READ enough NOTIFY changed)
    Q_PROPERTY(QString tooFewText READ tooFewText NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    static constexpr int minimum = 5;

    explicit WalletPracticeState(QObject *parent = nullptr);

    QVariantMap offer() const { return m_offer; }
    void setOffer(const QVariantMap &offer);
    QString subtitle() const;
    QVariantList chips() const;
    int count() const { return m_count; }
    bool enough() const { return m_available >= minimum; }
    QString tooFewText() const;
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }

    Q_INVOKABLE void choose(int count);
    Q_INVOKABLE void start();

    // The presets up to `available`, then `available` itself when it is a
    // usable size that no preset is.
    static QList<int> countsFor(int available);
    // 20 when offered, else the last offered, else 0.
    static int initialCount(const QList<int> &counts);

signals:
    void changed();
    // The test was made: {seriesId, pattern, packageId}; the sheet closes with it.
    void made(const QVariantMap &test);

private:
    QCoro::Task<> run();

    QVariantMap m_offer;
    QString m_subject;
    int m_available = 0;
    QStringList m_subjectIds;
    QList<int> m_counts;
    int m_count = 0;
    bool m_busy = false;
    QString m_error;
};
