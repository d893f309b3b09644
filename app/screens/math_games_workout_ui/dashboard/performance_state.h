#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class MathWorkoutViewModel;

// The speed-maths report page: one request brings every period, so choosing
// another period only shows another part of the answer already held.
class PerformanceState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // "loading", "error" (no report held), "report".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QStringList rangeLabels READ rangeLabels CONSTANT)
    Q_PROPERTY(int rangeIndex READ rangeIndex WRITE setRangeIndex NOTIFY changed)
    // The "Today" and "This week" rows and the two mode cards.
    Q_PROPERTY(QVariantMap overview READ overview NOTIFY changed)
    // The chosen period: its dates, whether it has attempts, its summary
    // figures, pie slices and charts.
    Q_PROPERTY(QVariantMap period READ period NOTIFY changed)

public:
    enum RangeType { oneWeek, oneMonth, sixMonths, oneYear };
    Q_ENUM(RangeType)

    explicit PerformanceState(QObject *parent = nullptr);
    ~PerformanceState() override;

    QString phase() const;
    QString errorText() const;
    static QStringList rangeLabels();
    int rangeIndex() const { return m_range; }
    void setRangeIndex(int index);
    QVariantMap overview() const;
    QVariantMap period() const;
    MathWorkoutViewModel *viewModel() const { return m_viewModel; }

    void classBegin() override {}
    void componentComplete() override;

    Q_INVOKABLE void retry();
    // The detail sheet of a slice of the chosen period's pie: its title and
    // rows; empty for a slice that is not there.
    Q_INVOKABLE QVariantMap sliceDetails(int index) const;
    // From 720 px the dashboard sets things side by side.
    Q_INVOKABLE static bool isWide(qreal width) { return width >= 720; }

signals:
    void changed();

private:
    MathWorkoutViewModel *m_viewModel;
    int m_range = oneWeek;
};
