#pragma once

#include "core/router/tab_on_screen.h"
#include "network/api_read_scope.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The list of study plans, or of daily test series, from the shared view
// model: loaded when the screen opens and again whenever a page opened over
// it closes. One card is open at a time across both lists.
class PracticeBatchListState : public QObject, public QQmlParserStatus, public ReloadAfterPageClosed {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool dailyTests READ dailyTests WRITE setDailyTests NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(int openIndex READ openIndex NOTIFY changed)

public:
    explicit PracticeBatchListState(QObject *parent = nullptr);
    ~PracticeBatchListState() override;

    bool dailyTests() const { return m_dailyTests; }
    void setDailyTests(bool daily);
    QString title() const;
    QVariantList cards() const;
    bool loaded() const;
    QString errorText() const;
    QString emptyText() const;
    int openIndex() const;

    void classBegin() override {}
    void componentComplete() override;

    Q_INVOKABLE void load();
    Q_INVOKABLE void toggle(const QString &practiceBatchId);
    Q_INVOKABLE void openDetails(const QString &practiceBatchId);
    // Columns of the study-plan grid: 1 on a narrow window, else 2 or 3.
    Q_INVOKABLE int columns(double windowWidth, double availableWidth) const;
    Q_INVOKABLE bool dailyCardWide(double cardWidth) const;

signals:
    void changed();

protected:
    void reloadAfterPageClosed() override { load(); }

private:
    bool m_dailyTests = false;
    ApiCanceler m_canceler{QStringLiteral("PracticeBatchListScreen")};
    // Made once per change, not at each read: a view reads them per row.
    QVariantList buildCards() const;
    mutable QVariantList m_cardsMade;
    mutable bool m_cardsStale = true;
};
