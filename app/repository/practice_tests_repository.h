#pragma once

#include "model/test_series/zv_tests_mode_value.h"
#include "network/cancel_token.h"
#include "response/zv_tests/practice_tests_models.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QVariantMap>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class ApiManager;

// The chapter and sectional practice tests of the service. One repository
// per state holder: it carries the list mode that holder chose and the
// holder's cancellation token, so every request, and every paging loop, ends
// when the holder closes rather than with whichever page is on top.
class PracticeTestsRepository {
public:
    // Rows come this many to a page.
    static constexpr int pageSize = 50;

    PracticeTestsRepository(ApiManager &api, CancelToken token);

    std::optional<ZvTestsMode::Value> mode() const { return d->mode; }
    void setMode(std::optional<ZvTestsMode::Value> mode) { d->mode = mode; }

    QCoro::Task<ChapterTestsPage> getChapterTests(std::optional<QString> boardId);
    QCoro::Task<QList<ChapterTest>> getChapterTestRows(std::optional<QString> boardId, QString chapterId);
    QCoro::Task<QList<ChapterTest>> searchChapterTests(std::optional<QString> boardId, std::optional<QString> chapterId,
                                                      QString query, QString subjectId);
    QCoro::Task<SectionalTestsPage> getSectionalTests(std::optional<QString> boardId);
    QCoro::Task<QList<SectionalTest>> getSectionalTestRows(std::optional<QString> boardId, QString sectionId);

    // The service has no such lists for the board asked for.
    static bool isUnknownBoard(std::exception_ptr failure);

    // What a running request reads; shared with it, so a request that
    // outlives the repository touches nothing that was freed.
    struct Shared {
        ApiManager *api;
        CancelToken token;
        std::optional<ZvTestsMode::Value> mode;
    };

private:
    static QCoro::Task<QJsonObject> get(std::shared_ptr<Shared> d, QString path, std::optional<QString> boardId,
                                        QVariantMap query = {});
    template <class T>
    static QCoro::Task<QList<T>> allPages(std::shared_ptr<Shared> d, QString path, std::optional<QString> boardId,
                                          QVariantMap query, std::function<T(const QJsonObject &)> read,
                                          std::function<QString(const T &)> keyOf);

    std::shared_ptr<Shared> d;
};
