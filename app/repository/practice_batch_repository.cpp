/*
 * Reads study plans, daily test series, their schedules, PDF access data and leaderboards from the
 * service and turns the JSON replies into records. Requests go out through ApiManager, except the
 * PDF access, which CourseRepository fetches for a path built here. The study plan list and the
 * plan schedule pass through listOf and then readEach, so a refusal or one malformed entry fails
 * the whole read. The daily series list instead pages by itself and passes over entries that are
 * not objects. The repository keeps no fields, so calls share nothing through it.
 */
#include "repository/practice_batch_repository.h"

#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "repository/course_repository.h"

#include <QJsonArray>
#include <QSet>

namespace {

// The body shared by both list calls. The study plan list always asks from offset 0, while the
// daily series list moves the offset forward page by page.
QJsonObject listBody(const QString &userId, int limit, int offset)
{
    return QJsonObject{{QStringLiteral("user_id"), userId}, {QStringLiteral("limit"), limit}, {QStringLiteral("offset"), offset}};
}

// State 200 is the answer, whatever its length; anything else is the
// service's refusal in its own words.
QJsonArray listOf(const QJsonObject &reply)
{
    // The envelope is parsed before the state is looked at, because a refusal needs its msg. An
    // empty data array with state 200 is returned as it is and does not throw.
    const PracticeBatchEnvelope envelope = PracticeBatchEnvelope::fromJson(reply);
    if (envelope.state != 200) throw TextFailure(envelope.msg);
    return envelope.data;
}

// Reads a whole array or nothing: the first entry that is not an object throws, and the items read
// so far are dropped. `what` only names the entry in the error, so "a study plan" gives "a study
// plan should be an object". Item needs a static fromJson that takes a QJsonObject.
template <class Item>
QList<Item> readEach(const QJsonArray &data, const char *what)
{
    QList<Item> items;
    for (const QJsonValue &entry : data) {
        if (!entry.isObject()) throw json::JsonTypeError(QStringLiteral("%1 should be an object").arg(QLatin1String(what)));
        items << Item::fromJson(entry.toObject());
    }
    return items;
}

} // namespace

PracticeBatchRepository &PracticeBatchRepository::getInstance()
{
    static PracticeBatchRepository instance;
    return instance;
}

// Reads one page only, so a caller gets what the service returns for `limit` from offset 0. The
// parameters are taken by value because the coroutine keeps its own copies in its frame while it
// is suspended.
QCoro::Task<QList<PracticeBatchListItem>> PracticeBatchRepository::getPracticeBatchList(int limit, QString userId,
                                                                                        std::optional<CancelToken> token)
{
    auto pending = ApiManager::getInstance().makePostCall(QStringLiteral("get-practice-batch-list-v5"),
                                                          listBody(userId, limit, 0), {.cancelToken = token});
    const QJsonObject reply = co_await pending;
    // listOf runs first, so a refused request surfaces as the service's message before any entry
    // is read.
    co_return readEach<PracticeBatchListItem>(listOf(reply), "a study plan");
}

// Works on its own copy of the entry and leaves the caller's object alone. An absent date borrows
// the other one: with only end_date E, both keys end up as E. With neither, both get the same text
// for `now`, so start and end are equal.
QJsonObject PracticeBatchRepository::withDates(QJsonObject entry, const QDateTime &now)
{
    // Both values are taken out before the first insert. Otherwise the end_date line could see a
    // start_date that had just been filled in.
    const QJsonValue start = entry.value(QStringLiteral("start_date"));
    const QJsonValue end = entry.value(QStringLiteral("end_date"));
    // The text is in local time and carries no zone offset, with milliseconds as its last part.
    const QString nowText = now.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    entry.insert(QStringLiteral("start_date"), !json::isAbsent(start) ? start : !json::isAbsent(end) ? end : QJsonValue(nowText));
    entry.insert(QStringLiteral("end_date"), !json::isAbsent(end) ? end : !json::isAbsent(start) ? start : QJsonValue(nowText));
    return entry;
}

// Collects pages until one is short or brings nothing new, keeping the first entry for each
// practiceBatchId. With 250 distinct series the offsets are 0, 100 and 200, and the third page of
// 50 rows ends the loop. With exactly 200, a third request returns no rows and ends it.
QCoro::Task<QList<PracticeBatchListItem>> PracticeBatchRepository::getDailyMockList(QString userId,
                                                                                    std::optional<CancelToken> token)
{
    QList<PracticeBatchListItem> result;
    // Ids already kept, across all pages. Entries that share an id count as one, and that includes
    // entries whose id is empty.
    QSet<QString> seen;
    // A caller without a user id is sent as "0", as in getDailyMockScheduleTab; the study plan
    // calls send the id unchanged.
    const QString sentId = userId.isEmpty() ? QStringLiteral("0") : userId;
    for (;;) {
        // The offset counts the entries kept, not the rows received. If a page of 100 rows yields
        // 98 new entries, the next request starts at 98, and rows that come a second time are
        // filtered out by `seen`.
        auto pending = ApiManager::getInstance().makePostCall(QStringLiteral("daily-mock/list"),
                                                              listBody(sentId, dailyMockPageSize, int(result.size())),
                                                              {.cancelToken = token});
        const QJsonObject reply = co_await pending;
        const QJsonArray data = reply.value(QStringLiteral("data")).toArray();
        // Taken once per page, so all undated entries of that page get the same moment.
        const QDateTime now = QDateTime::currentDateTime();
        int fresh = 0;
        for (const QJsonValue &entry : data) {
            if (!entry.isObject()) continue;
            PracticeBatchListItem item = PracticeBatchListItem::fromJson(withDates(entry.toObject(), now));
            if (seen.contains(item.practiceBatchId)) continue;
            seen.insert(item.practiceBatchId);
            result << item;
            ++fresh;
        }
        // A full page asks for the next; a page the service repeats ends the
        // loop rather than asking forever.
        if (data.size() < dailyMockPageSize || fresh == 0) break;
    }
    co_return result;
}

QCoro::Task<QList<PracticeBatchScheduleListItem>> PracticeBatchRepository::getPracticeBatchSchedule(
    QString practiceBatchId, QDate day, QString userId, std::optional<CancelToken> token)
{
    // The day is sent without a time. QDate gives an empty string for an invalid date, so `date`
    // would then be empty text.
    const QJsonObject body{{QStringLiteral("user_id"), userId},
                           {QStringLiteral("practice_batch_id"), practiceBatchId},
                           {QStringLiteral("date"), day.toString(QStringLiteral("yyyy-MM-dd"))}};
    auto pending = ApiManager::getInstance().makePostCall(QStringLiteral("get-practice-batch-schedule-v5"), body,
                                                          {.cancelToken = token});
    const QJsonObject reply = co_await pending;
    co_return readEach<PracticeBatchScheduleListItem>(listOf(reply), "a schedule entry");
}

QCoro::Task<DailyMockSchedulePage> PracticeBatchRepository::getDailyMockScheduleTab(QString dailyMockId, int page,
                                                                                  QString tab, QDateTime moment,
                                                                                  QString userId,
                                                                                  std::optional<CancelToken> token)
{
    // Only the calendar day of `moment` is sent, read in the time zone that QDateTime itself
    // carries.
    const QJsonObject body{{QStringLiteral("daily_mock_id"), dailyMockId},
                           {QStringLiteral("tab"), tab},
                           {QStringLiteral("date"), moment.toString(QStringLiteral("yyyy-MM-dd"))},
                           {QStringLiteral("page"), page},
                           {QStringLiteral("limit"), scheduleTabPageSize},
                           {QStringLiteral("user_id"), userId.isEmpty() ? QStringLiteral("0") : userId}};
    auto pending = ApiManager::getInstance().makePostCall(QStringLiteral("daily-mock/schedule-tab"), body,
                                                          {.cancelToken = token});
    const QJsonObject reply = co_await pending;
    // fromJson gets the whole reply here, not just its `data`.
    co_return DailyMockSchedulePage::fromJson(reply);
}

QCoro::Task<PdfAccessData> PracticeBatchRepository::getPdfAccessUrl(QString practiceBatchId, QString pdfId)
{
    // Each id goes through ApiMethods::segment by itself, so the slashes that divide the path are
    // only those written here.
    auto pending = CourseRepository::getInstance().pdfAccess(QStringLiteral("practice-batch/")
                                                             + ApiMethods::segment(practiceBatchId)
                                                             + QStringLiteral("/pdfs/") + ApiMethods::segment(pdfId)
                                                             + QStringLiteral("/access"));
    co_return co_await pending;
}

QCoro::Task<ProductLeaderboardData> PracticeBatchRepository::getProductLeaderboard(CancelToken token, int page,
                                                                                  QString productId, bool dailyMock,
                                                                                  std::optional<QString> userId)
{
    QVariantMap query{{QStringLiteral("page"), page},
                      {QStringLiteral("limit"), leaderboardPageSize},
                      {QStringLiteral("metric"), QStringLiteral("score")},
                      {QStringLiteral("buyersOnly"), false}};
    // The key is left out both for no user and for an empty id, so the service never receives a
    // blank userId.
    if (userId && !userId->isEmpty()) query.insert(QStringLiteral("userId"), *userId);
    const QString path = QStringLiteral("product-leaderboard/")
        + (dailyMock ? QStringLiteral("daily-mock/") : QStringLiteral("study-plan/")) + ApiMethods::segment(productId);
    auto pending = ApiManager::getInstance().makeGetCall(path, {.cancelToken = token, .queryParams = query});
    const QJsonObject reply = co_await pending;
    const std::optional<QJsonObject> data = json::optObject(reply, QStringLiteral("data"));
    // A missing state counts as 0 and so as a refusal. State 200 without a `data` object fails
    // too, which is what makes reading `*data` below valid.
    if (json::optInt(reply, QStringLiteral("state")).value_or(0) != 200 || !data)
        throw TextFailure(json::optText(reply, QStringLiteral("msg")).value_or(failures::somethingWentWrong()));
    co_return ProductLeaderboardData::fromJson(*data);
}
