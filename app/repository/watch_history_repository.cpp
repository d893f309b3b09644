/*
 * Reads pages of watched classes from the service and derives the playing progress of each one. A
 * page is fetched with the cursor of the page before it, and its entries combine the class record
 * with course details found in the same JSON object. The repository also keeps a change counter,
 * raised from outside, by which open lists learn that they are out of date.
 */
#include "repository/watch_history_repository.h"

#include "network/api_manager.h"
#include "network/failures.h"
#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <cmath>

// Zero stands for an unknown length: absent, not finite or not positive. The cap comes before the
// cast because a double beyond the range of int has no defined conversion.
int WatchHistoryItem::durationSeconds() const
{
    if (!classItem.duration || !std::isfinite(*classItem.duration) || *classItem.duration <= 0) return 0;
    const double rounded = std::round(*classItem.duration);
    return rounded > 1e9 ? 1000000000 : int(rounded);
}

// Any sign of completion outranks the position, so a finished class reads 1.0 even when replayed
// from the start. Otherwise 300 of 1200 seconds gives 0.25.
double WatchHistoryItem::progress() const
{
    if (classItem.isCompleted || classItem.isManualCompleted || watchStatus == QLatin1String("completed")
        || watchStatus == QLatin1String("watched"))
        return 1.0;
    const int duration = durationSeconds();
    // Keeps the division below from dividing by zero; a length of 0.4 also rounds to 0 and ends
    // here.
    if (duration < 1) return 0.0;
    const double position = double(classItem.videoPosition.value_or(0));
    return std::clamp(position / duration, 0.0, 1.0);
}

// None for a class not started, finished or of unknown length. At 300 of 1200 seconds it gives
// 900.
std::optional<int> WatchHistoryItem::secondsLeft() const
{
    const double done = progress();
    const int duration = durationSeconds();
    if (done <= 0.0 || done >= 1.0 || duration < 1) return std::nullopt;
    const qint64 left = qint64(duration) - classItem.videoPosition.value_or(0);
    return int(std::clamp<qint64>(left, 0, duration));
}

WatchHistoryItem WatchHistoryItem::fromJson(const QJsonObject &json)
{
    WatchHistoryItem item;
    item.classItem = ClassItem::fromJson(json);
    // The course comes either as an object holding its id or as the bare id itself.
    const QJsonValue course = json.value(QStringLiteral("course"));
    if (course.isObject()) {
        const QJsonObject object = course.toObject();
        const QJsonValue id = json::firstPresent(object, {QStringLiteral("_id"), QStringLiteral("id")});
        if (!json::isAbsent(id)) item.courseId = json::textForm(id);
    } else if (!json::isAbsent(course)) {
        item.courseId = json::textForm(course);
    }
    QJsonValue title = json.value(QStringLiteral("courseTitle"));
    // The entry's own courseTitle wins; the title inside the course object only fills in for it.
    if (json::isAbsent(title) && course.isObject()) title = course.toObject().value(QStringLiteral("title"));
    if (!json::isAbsent(title)) item.courseTitle = json::textForm(title).trimmed();
    const QJsonValue status = json.value(QStringLiteral("watchStatus"));
    if (!json::isAbsent(status)) item.watchStatus = json::textForm(status);
    return item;
}

WatchHistoryPage WatchHistoryPage::fromJson(const QJsonObject &json)
{
    WatchHistoryPage page;
    page.nextCursor = json::optText(json, QStringLiteral("nextCursor"));
    for (const QJsonValue &entry : json.value(QStringLiteral("classes")).toArray())
        if (entry.isObject()) page.classes.append(WatchHistoryItem::fromJson(entry.toObject()));
    // A further page needs the JSON value true and a usable cursor. With hasMore true but
    // nextCursor absent, the result is false, as there would be nothing to continue from.
    page.hasMore = json.value(QStringLiteral("hasMore")) == QJsonValue(true) && page.nextCursor
                   && !page.nextCursor->isEmpty();
    return page;
}

WatchHistoryRepository &WatchHistoryRepository::getInstance()
{
    static auto *instance = new WatchHistoryRepository;
    return *instance;
}

void WatchHistoryRepository::markChanged()
{
    // Counted before the signal, so a slot that reads changes() sees the new value.
    ++m_changes;
    emit changed();
}

QCoro::Task<WatchHistoryPage> WatchHistoryRepository::getHistory(int limit, std::optional<QString> cursor)
{
    GetOptions options;
    options.queryParams.insert(QStringLiteral("limit"), limit);
    if (cursor) options.queryParams.insert(QStringLiteral("cursor"), *cursor);
    auto pending = ApiManager::getInstance().makeGetCall(QStringLiteral("class-progress/history"), options);
    const QJsonObject body = co_await pending;
    const QJsonValue data = body.value(QStringLiteral("data"));
    // The state must be the JSON number 200; the text "200" falls through to the failure below.
    if (body.value(QStringLiteral("state")).toInt(-1) == 200 && body.value(QStringLiteral("state")).isDouble()
        && data.isObject())
        co_return WatchHistoryPage::fromJson(data.toObject());
    const QJsonValue msg = body.value(QStringLiteral("msg"));
    if (msg.isString() && !msg.toString().isEmpty()) throw TextFailure(msg.toString());
    throw TextFailure(QStringLiteral("Something went wrong try again later"));
}

#include "moc_watch_history_repository.cpp"
