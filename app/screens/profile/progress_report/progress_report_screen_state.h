#pragma once

#include "response/progress_report/progress_report_records.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class ApiManager;

// The progress report screen: one GET of the signed-in student's report per
// visit, retry or pull. A fetch that fails keeps the report already shown;
// an answer without a report (another state, no data) is no error.
class ProgressReportScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasData READ hasData NOTIFY changed)
    // The last failure for the error view: its text, or true for a failure
    // without one (an unreadable answer); null when none.
    Q_PROPERTY(QVariant error READ error NOTIFY changed)
    Q_PROPERTY(int pageIndex READ pageIndex WRITE setPageIndex NOTIFY pageIndexChanged)
    // Every figure and text of the tabs and the header, ready to show.
    Q_PROPERTY(QVariantMap report READ report NOTIFY reportChanged)

public:
    explicit ProgressReportScreenState(QObject *parent = nullptr);
    ProgressReportScreenState(ApiManager &api, QObject *parent = nullptr);

    Q_INVOKABLE void fetchReport() { fetch(); }
    QCoro::Task<> fetch();

    bool loading() const { return m_loading; }
    bool hasData() const { return m_data.has_value(); }
    QVariant error() const { return m_error; }
    int pageIndex() const { return m_pageIndex; }
    void setPageIndex(int index);
    QVariantMap report() const { return m_report; }
    const std::optional<ProgressReportData> &data() const { return m_data; }

    static QString reportPath(const QString &userId);
    // The view of a report against the session's user at `now`.
    static QVariantMap describe(const ProgressReportData &data, const QDateTime &now);

    Q_INVOKABLE static bool isWide(double windowWidth);
    Q_INVOKABLE static double sideInset(double windowWidth);
    Q_INVOKABLE static double contentWidth(double windowWidth);
    Q_INVOKABLE static int courseColumns(double windowWidth);

signals:
    void changed();
    void pageIndexChanged();
    void reportChanged();

private:
    void rebuild();

    ApiManager *m_api;
    bool m_loading = true;
    std::optional<ProgressReportData> m_data;
    QVariant m_error;
    int m_pageIndex = 0;
    QVariantMap m_report;
};
