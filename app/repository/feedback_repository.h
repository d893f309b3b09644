#pragma once

#include "response/feedback/feedback_records.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <optional>

class ApiManager;

// The student's ratings of courses, classes, tests and the rest. Every call
// keeps the HTTP status: a reply whose `state` is not 200 fails with an
// ApiStatusException carrying that state and the reply's `msg`.
//
// The improvement topics are the same for everybody and change rarely, so
// they are fetched once and kept for the process, shared by every instance;
// a failed fetch keeps nothing, so the next sheet tries again.
class FeedbackRepository {
public:
    // The shared client, ApiManager::getInstance().
    FeedbackRepository();
    explicit FeedbackRepository(ApiManager &api);

    QCoro::Task<MineFeedback> getMine(FeedbackKind kind, QString id, std::optional<FeedbackParent> parent = {});
    // The kind's topics (empty when the service lists none).
    QCoro::Task<QList<FeedbackTag>> getTags(FeedbackKind kind);

    struct SaveArgs {
        std::optional<int> attempt;
        QString id;
        FeedbackKind kind = FeedbackKind::course;
        QString note;
        std::optional<FeedbackParent> parent;
        int rating = 0;
        QStringList tags;
    };
    QCoro::Task<MyFeedback> save(SaveArgs args);

    // Forgets the topics of every kind (the service refused codes it no
    // longer offers).
    static void dropTagCache();
    static bool hasTagCache();

    // The body of a save, as sent.
    static QJsonObject saveBody(const SaveArgs &args);
    // The `data` of a reply whose `state` is 200; throws otherwise.
    static std::optional<QJsonObject> _dataOf(const QJsonObject &reply);

private:
    QCoro::Task<> _fetchTags();

    ApiManager *m_api;
};
