/*
 * Reads the quiz calendar and pages of practice history, and starts a practice from saved
 * questions. The three treat an answer without a data object differently: the calendar gives
 * nullopt, the history throws a TextFailure, and the saved questions throw an ApiStatusException
 * that also carries the reply's state. Only the history goes through read_aside, with
 * practicePageOf as its reader.
 */
#include "repository/test_series_repository.h"

#include "network/api_manager.h"
#include "network/failures.h"
#include "network/read_aside.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <cmath>

namespace {

// The history's page, or nothing when the answer holds no data object. No
// more rows are read than were asked for: a service that sends thousands
// has the first shown before the rest are read.
std::optional<MyPracticePage> practicePageOf(const QJsonObject &reply)
{
    const QJsonValue data = reply.value(QStringLiteral("data"));
    if (!data.isObject()) return std::nullopt;
    // The row cap is the same constant that getMyPractice sends as its limit, so the page asked
    // for and the page read cannot drift apart.
    return MyPracticePage::fromJson(data.toObject(), TestSeriesRepository::myPracticePageSize);
}

} // namespace

QCoro::Task<std::optional<DailyQuizCalendar>>
TestSeriesRepository::getDailyQuizCalendar(std::optional<CancelToken> cancelToken, QString from, QString to)
{
    auto pending = ApiManager::getInstance().makeGetCall(
        QStringLiteral("daily-quiz/calendar"),
        GetOptions{.cancelToken = cancelToken,
                   .queryParams = {{QStringLiteral("from"), from}, {QStringLiteral("to"), to}}});
    const QJsonObject reply = co_await pending;
    const QJsonValue data = reply.value(QStringLiteral("data"));
    if (!data.isObject()) co_return std::nullopt;
    co_return DailyQuizCalendar::fromJson(data.toObject());
}

QCoro::Task<MyPracticePage> TestSeriesRepository::getMyPractice(std::optional<CancelToken> cancelToken,
                                                                MyPracticeFilter filter, QString searchText, int start)
{
    QVariantMap query{{QStringLiteral("filter"), MyPracticeFilters::query(filter)}};
    // A search of blanks alone counts as no search: "  " sends no q at all, while " algebra "
    // sends "algebra".
    const QString q = searchText.trimmed();
    if (!q.isEmpty()) query.insert(QStringLiteral("q"), q);
    query.insert(QStringLiteral("start"), start);
    query.insert(QStringLiteral("limit"), myPracticePageSize);
    // A history of thousands of attempts takes longer to read into its rows
    // than to parse: the worker that parses it reads it too, and the window's
    // thread keeps drawing.
    constexpr read_aside::Reader<std::optional<MyPracticePage>> pageOf = &practicePageOf;
    auto pending = ApiManager::getInstance().makeGetCallReading(
        QStringLiteral("user-test/my-practice"), read_aside::reader(pageOf),
        GetOptions{.cancelToken = cancelToken, .queryParams = query});
    ReadAnswer reply = co_await pending;
    // The message has to be taken out now, because the next statement moves the whole reply away
    // and the failure below still needs it.
    const QJsonValue msg = reply.json.value(QStringLiteral("msg"));
    auto read = read_aside::recordOf(std::move(reply), pageOf);
    std::optional<MyPracticePage> page = co_await std::move(read);
    if (!page)
        throw TextFailure(msg.isString() && !msg.toString().isEmpty() ? msg.toString() : failures::somethingWentWrong());
    // The page is moved out of the optional, which is not used again, so its rows are not copied.
    co_return std::move(*page);
}

QCoro::Task<GeneratedAiTestData> TestSeriesRepository::practiceSavedQuestions(int count,
                                                                            std::optional<QStringList> subjectIds)
{
    QJsonObject body;
    // No list and an empty list are different requests: nullopt leaves the key out, while an empty
    // list sends "subjectIds": [].
    if (subjectIds) body.insert(QStringLiteral("subjectIds"), QJsonArray::fromStringList(*subjectIds));
    body.insert(QStringLiteral("count"), count);
    const QJsonObject reply = co_await ApiManager::getInstance().makePostCallPreservingStatus(
        QStringLiteral("saved-questions/practice"), body);
    const QJsonValue data = reply.value(QStringLiteral("data"));
    if (!data.isObject()) {
        // The state stays optional: when the reply has no usable one, the exception is still
        // thrown, without a number. Callers must not assume that it is there.
        const std::optional<int> state = json::exactInt32(reply.value(QStringLiteral("state")));
        const QJsonValue message = reply.value(QStringLiteral("message"));
        throw ApiStatusException(state, message.isString() && !message.toString().isEmpty()
                                            ? message.toString()
                                            : failures::somethingWentWrong());
    }
    co_return GeneratedAiTestData::fromJson(data.toObject());
}
