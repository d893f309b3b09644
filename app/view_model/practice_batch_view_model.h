#pragma once

#include "network/cancel_token.h"
#include "response/practice/practice_batch_records.h"
#include "utils/logout/sign_out_registry.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <exception>
#include <memory>
#include <optional>

// The student's study plans and daily test series, kept between visits of
// their list screens, and the one card open across both lists.
//
// A load that failed shows its failure with "Try again" while nothing is
// shown; once a list is shown a failed reload keeps it. A load cancelled
// because its page closed changes nothing.
class PracticeBatchViewModel : public QObject {
    Q_OBJECT
public:
    using ItemPtr = std::shared_ptr<const PracticeBatchListItem>;

    struct ListState {
        bool loaded = false;
        QList<ItemPtr> items;
        // The failure shown in place of the list; empty when there is none.
        QString errorText;
    };

    // At most this many study plans are listed.
    static constexpr int planLimit = 20;

    static PracticeBatchViewModel &getInstance();

    const ListState &plans() const { return m_plans; }
    const ListState &dailyMocks() const { return m_dailyMocks; }
    // The card drawn open, in either list; empty when every card is closed.
    const QString &openId() const { return m_openId; }

    QCoro::Task<> getPracticeBatchList(std::optional<CancelToken> token = std::nullopt);
    QCoro::Task<> getDailyMockList(std::optional<CancelToken> token = std::nullopt);
    // Opens the card, or closes it when it is the open one.
    void toggleExpansion(const QString &practiceBatchId);

    // Forgets the lists and the open card (sign-out; tests).
    void clear();

    // True for the failure of a request whose page was closed.
    static bool isPageLeft(std::exception_ptr failure);

signals:
    void plansChanged();
    void dailyMocksChanged();
    void expansionChanged();

private:
    PracticeBatchViewModel();
    void settleList(ListState &list, QList<PracticeBatchListItem> items);
    void failList(ListState &list, std::exception_ptr failure, const char *what);
    void openAfterLoad(const ListState &list);

    ListState m_plans;
    ListState m_dailyMocks;
    // The card the student chose; none opens the first card of a load.
    std::optional<QString> m_chosen;
    QString m_openId;
    // Taken by each clear: an answer asked for before it (another
    // student's, after a sign-out) is dropped.
    quint64 m_generation = 0;
    SignOutRegistry::Registration m_signOut;
};
