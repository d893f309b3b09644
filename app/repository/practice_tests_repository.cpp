/*
 * Reads the chapter and sectional practice tests of a board, as overview pages or as complete row
 * lists. Requests pass through get, which adds the board and the list mode and unwraps `data`; the
 * row lists reach it through allPages, which asks page after page. Both are static and hold the
 * Shared block by shared_ptr, so a running request does not need the repository object to stay
 * alive. Failures leave as exceptions, and isUnknownBoard lets a caller pick out the one that
 * means the board has no such lists.
 */
#include "repository/practice_tests_repository.h"

#include "network/api_manager.h"
#include "network/failures.h"

#include <QSet>

// Shared keeps a plain pointer to the client and does not own it, so the ApiManager must outlive
// the requests as well as the repository.
PracticeTestsRepository::PracticeTestsRepository(ApiManager &api, CancelToken token)
    : d(std::make_shared<Shared>(Shared{&api, std::move(token), std::nullopt}))
{
}

// Returns the `data` object of an answer, or throws. `query` is taken by value, so the keys added
// here do not reach the map that allPages reuses for its next page.
QCoro::Task<QJsonObject> PracticeTestsRepository::get(std::shared_ptr<Shared> d, QString path,
                                                      std::optional<QString> boardId, QVariantMap query)
{
    if (boardId) query.insert(QStringLiteral("mainCategoryId"), *boardId);
    // The mode is read from the shared block at each request, so a paging loop picks up the value
    // that setMode stored last. Without a mode the key is left out.
    if (d->mode) query.insert(QStringLiteral("mode"), ZvTestsMode::keyOf(*d->mode));
    const QJsonObject answer =
        co_await d->api->makeGetCallPreservingStatus(path, {.cancelToken = d->token, .queryParams = query});
    const QJsonValue data = answer.value(QStringLiteral("data"));
    // An object in `data` is what counts as success; the state is consulted only when there is
    // none.
    if (data.isObject()) co_return data.toObject();
    // This is how the service says a board has no such lists.
    const QJsonValue state = answer.value(QStringLiteral("state"));
    // A state that is missing or not a number leaves the exception without a status, so it cannot
    // be mistaken for a real code such as 404.
    const std::optional<int> status = state.isDouble() ? std::optional<int>(state.toInt()) : std::nullopt;
    throw ApiStatusException(status, practice_json::text(answer.value(QStringLiteral("msg"))).value_or(QString()));
}

// Gathers the rows of all pages, in the order received, without repeating a key. `read` turns one
// JSON row into a T and `keyOf` names it. With 120 distinct rows, `start` goes 0, 50, 100, and the
// third page ends the loop once the service reports no more.
template <class T>
QCoro::Task<QList<T>> PracticeTestsRepository::allPages(std::shared_ptr<Shared> d, QString path, std::optional<QString> boardId, QVariantMap query,
                                                        std::function<T(const QJsonObject &)> read,
                                                        std::function<QString(const T &)> keyOf)
{
    QList<T> items;
    QSet<QString> seen;
    QJsonValue previousRows;
    while (true) {
        // The holder closed: the loop ends with it, quietly.
        if (d->token.isCancelled()) throw ApiStatusException(std::nullopt, QString(), nullptr, true);
        QVariantMap pageQuery = query;
        // Counts the rows kept so far. Rows dropped as repeats do not move it forward.
        pageQuery.insert(QStringLiteral("start"), int(items.size()));
        pageQuery.insert(QStringLiteral("limit"), pageSize);
        const QJsonObject data = co_await get(d, path, boardId, pageQuery);
        const auto page = PracticeTestsPage<T>::fromJson(data, read);
        // A service that ignores `start` sends the same page again and again:
        // a page that repeats the last one, or brings no row not collected
        // yet, ends the loop and adds nothing.
        const QJsonValue rows = data.value(QStringLiteral("tests"));
        // Rows without a key count as fresh each time, so for them this comparison is what stops a
        // repeated page. It must come before the rows are added, or the repeat would be appended
        // once.
        if (!items.isEmpty() && rows == previousRows) break;
        previousRows = rows;
        int fresh = 0;
        for (const T &item : page.items) {
            const QString key = keyOf(item);
            // A row with an empty key cannot be compared with others, so it is kept rather than
            // taken for a duplicate.
            if (!key.isEmpty()) {
                if (seen.contains(key)) continue;
                seen.insert(key);
            }
            items << item;
            ++fresh;
        }
        if (!page.hasMore || page.items.isEmpty() || fresh == 0) break;
    }
    co_return items;
}

QCoro::Task<ChapterTestsPage> PracticeTestsRepository::getChapterTests(std::optional<QString> boardId)
{
    co_return ChapterTestsPage::fromJson(co_await get(d, QStringLiteral("chapter-tests"), boardId));
}

// Not a coroutine itself: it starts allPages and hands its task to the caller. The other row
// methods do the same.
QCoro::Task<QList<ChapterTest>> PracticeTestsRepository::getChapterTestRows(std::optional<QString> boardId,
                                                                            QString chapterId)
{
    return allPages<ChapterTest>(d, QStringLiteral("chapter-tests/tests"), boardId, {{QStringLiteral("chapterId"), chapterId}},
                                 &ChapterTest::fromJson, [](const ChapterTest &t) { return t.row.id; });
}

QCoro::Task<QList<ChapterTest>> PracticeTestsRepository::searchChapterTests(std::optional<QString> boardId,
                                                                            std::optional<QString> chapterId,
                                                                            QString query, QString subjectId)
{
    QVariantMap params{{QStringLiteral("subjectId"), subjectId}, {QStringLiteral("q"), query}};
    // Without a chapter the search covers the whole subject.
    if (chapterId) params.insert(QStringLiteral("chapterId"), *chapterId);
    return allPages<ChapterTest>(d, QStringLiteral("chapter-tests/list"), boardId, params, &ChapterTest::fromJson,
                                 [](const ChapterTest &t) { return t.row.id; });
}

QCoro::Task<SectionalTestsPage> PracticeTestsRepository::getSectionalTests(std::optional<QString> boardId)
{
    co_return SectionalTestsPage::fromJson(co_await get(d, QStringLiteral("sectional-tests"), boardId));
}

QCoro::Task<QList<SectionalTest>> PracticeTestsRepository::getSectionalTestRows(std::optional<QString> boardId,
                                                                                QString sectionId)
{
    return allPages<SectionalTest>(d, QStringLiteral("sectional-tests/tests"), boardId,
                                   {{QStringLiteral("sectionId"), sectionId}}, &SectionalTest::fromJson,
                                   [](const SectionalTest &t) { return t.row.id; });
}

// True only for an ApiStatusException with status 404 whose message contains "for this exam" in
// any letter case. A 404 with other text stays an ordinary failure, as do other exception types
// and a null pointer.
bool PracticeTestsRepository::isUnknownBoard(std::exception_ptr failure)
{
    if (!failure) return false;
    try {
        // Rethrowing is how the type behind an exception_ptr can be examined; the handlers below
        // catch everything, so nothing escapes.
        std::rethrow_exception(failure);
    } catch (const ApiStatusException &status) {
        return status.statusCode() == 404 && status.message().toLower().contains(QStringLiteral("for this exam"));
    } catch (...) {
        return false;
    }
}
