#pragma once

#include "response/test_catalogue/hub_records.h"
#include "response/test_series/package_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

struct PackageListValue;

// One stat tile of the practice summary.
struct PracticeStat {
    QString key; // "tests", "questions", "time" or "accuracy"
    QString icon;
    QString label;
    // Whole for every tile but accuracy, which keeps the service's decimals.
    std::optional<double> value;
    qint64 total = 0;
    QString tint;   // the light theme's icon background
    QString accent; // the accent token's name
};

// The practice summary tab: the rank card, the four stat tiles and the
// student's enrolled or the free packages, each row opening its attempts.
// The package lists are the test-series view model's, shared with every
// screen that loads them.
class MyPracticeViewState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool rankCardShown READ rankCardShown NOTIFY summaryChanged)
    Q_PROPERTY(QVariantMap rankCard READ rankCard NOTIFY summaryChanged)
    Q_PROPERTY(bool tilesShown READ tilesShown NOTIFY summaryChanged)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY summaryChanged)
    Q_PROPERTY(QString selectedList READ selectedList NOTIFY listChanged)
    // "loading", "failed", "empty" or "rows"
    Q_PROPERTY(QString listStatus READ listStatus NOTIFY listChanged)
    Q_PROPERTY(QString listError READ listError NOTIFY listChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY listChanged)
public:
    explicit MyPracticeViewState(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override { load(); }

    bool rankCardShown() const { return m_summary.has_value(); }
    QVariantMap rankCard() const;
    bool tilesShown() const { return !m_summaryFailed; }
    QVariantList tiles() const;
    QString selectedList() const { return m_enrolled ? QStringLiteral("enrolled") : QStringLiteral("free"); }
    QString listStatus() const;
    QString listError() const;
    QVariantList rows() const;

    // Reloads the summary and both lists (also the list's Try again).
    Q_INVOKABLE void load();
    // "enrolled" or "free"
    Q_INVOKABLE void selectList(const QString &key);
    // The attempts of the row's package.
    Q_INVOKABLE void openRow(int index);

    // The four tiles before any summary, or from one (absent: a summary
    // answer without data).
    static QList<PracticeStat> statsOf(const std::optional<PracticeSummaryData> &summary, bool arrived);
    // The share of a tile's bar that is filled, 0 to 1; an empty bar when
    // there is no total to measure against.
    static double tileFill(const std::optional<double> &value, qint64 total);
    // The value as the tile prints it: whole counts as they are, the
    // accuracy in its own number form (80.0, 72.456); 0 when absent.
    static QString statValueText(const PracticeStat &stat);
    // The service's subtitle made readable: "12 Mocks attempted * 67.5%
    // Accuracy" reads "12 mocks attempted · 68% accuracy".
    static QString packageSubtitle(const QString &raw);
    // A real number in its own shortest form, whole numbers with ".0".
    static QString ownNumberForm(double value);
    // {icon, accent} of a package row by its static id.
    static QVariantMap rowLook(const QString &staticId);

signals:
    void summaryChanged();
    void listChanged();

private:
    QCoro::Task<> loadSummary();
    const PackageListValue &shownList() const;

    std::optional<PracticeSummaryData> m_summary;
    QList<PracticeStat> m_stats;
    bool m_summaryFailed = false;
    bool m_enrolled = true;
    int m_summaryGeneration = 0;
};
