#pragma once

#include "response/exams/exam_update_records.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <optional>

class ApiManager;

// The blog endpoints of the exam news. GETs need `state` 200, the two POSTs
// 200 or 201; anything else fails with a TextFailure of the answer's `msg`
// (else `message`, else "Something went wrong").
class ExamUpdatesRepository {
public:
    // Over the shared client, looked up at each call (tests renew it).
    static ExamUpdatesRepository &getInstance();
    explicit ExamUpdatesRepository(ApiManager &api);

    // Page `page` of the articles, of `type` when one is given.
    QCoro::Task<ExamUpdatesPage> getExamUpdates(QList<BlogType> types, int page, std::optional<BlogType> type);
    QCoro::Task<ExamUpdate> getBlogBySlug(QString slug, QList<BlogType> types, QString fallbackType);
    // Ascending by priority.
    QCoro::Task<QList<BlogType>> getBlogTypes();
    QCoro::Task<BlogType> getBlogTypeBySlug(QString slug);
    QCoro::Task<QList<BlogComment>> getBlogComments(QString blogId);
    QCoro::Task<BlogComment> addBlogComment(QString blogId, QString text, std::optional<QString> parentId,
                                            QString userName);
    QCoro::Task<BlogLike> likeBlogComment(QString commentId);

    // The signed-in user's id; fails with "User not logged in" without one.
    static QString _requireUserId();

private:
    ExamUpdatesRepository() = default;
    ApiManager &api() const;

    ApiManager *m_api = nullptr;
};
