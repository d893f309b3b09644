#pragma once

#include "core/router/route_arg_types.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

struct PracticeBatchListItem;
class PendingLinks;

// Turns the product's own web links into in-app navigation. Links from the
// command line or a second start wait in PendingLinks until the router is on
// the signed-in road (the shell at the bottom of its stack): one that arrives
// while the student is signed out opens after sign-in.
class AppLinksHandler : public QObject {
    Q_OBJECT
public:
    static AppLinksHandler &instance();

    // Starts listening to held and arriving links; later calls do nothing.
    void init(PendingLinks &source);

    bool isOwnLink(const QUrl &link) const;
    // True when the link was recognised and its navigation started.
    bool openInAppLink(const QUrl &link);
    bool openPracticeTab(const std::optional<QString> &key);
    // A test opened by link in the given layout ("/start-test-ranking-old/<id>"
    // the classic one, "/start-test-ranking/<id>" the exam screen); false,
    // opening nothing, when an id of the link is unusable.
    bool openTestLink(const QStringList &segments,
                      const std::function<std::optional<QString>(const char *)> &queryValue, TestPattern layout);
    bool openCourseTab(const std::optional<QString> &key);
    QCoro::Task<> openPracticeBatchDetail(QString batchId);
    bool isRouterReady() const;
    bool isOnSignedInRoad() const;
    // The shell at the bottom of the stack, or 0 while signed out.
    quint64 signedInShellKey() const;

    // A link from the platform's link stream.
    void handleIncomingLink(const QUrl &link);

    // The user's study-plan batches, loaded outside any page's request scope:
    // each batch's id with its record. Set by the practice-batch subsystem.
    struct BatchEntry {
        QString practiceBatchId;
        std::shared_ptr<const PracticeBatchListItem> item;
    };
    using BatchLoader = std::function<QCoro::Task<QList<BatchEntry>>(int limit, QString userId)>;
    void setBatchLoader(BatchLoader loader) { m_batchLoader = std::move(loader); }
    bool hasBatchLoader() const { return bool(m_batchLoader); }

    // For tests: forget the subscription.
    void resetForTest();

private:
    AppLinksHandler() = default;
    void releaseHeldLinks();

    PendingLinks *m_source = nullptr;
    QList<QMetaObject::Connection> m_connections;
    BatchLoader m_batchLoader;
};
