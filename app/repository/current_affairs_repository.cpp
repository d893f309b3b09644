/*
 * Reads current affairs days, packs, quizzes, videos and bookmarks from the service, and remembers
 * in memory what needs no second request. Most reads go through data(), which unwraps the reply's
 * data object for a fromJson. The memory is one static shared by all instances of the repository:
 * bookmark choices and the day lists of finished months, each tied to the user it belongs to and
 * emptied at sign-out. A bookmark change is stored there only after the service accepted it, and
 * is then announced to listeners from the event loop.
 */
#include "repository/current_affairs_repository.h"

#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "persistence/user_data_helper.h"
#include "utils/json/json_reader.h"
#include "utils/logout/sign_out_registry.h"
#include "utils/time/clock.h"

#include <QPointer>
#include <QTimer>

namespace {

// What one user chose or was shown; the owner is the signed-in user's id.
struct UserMemory {
    // Empty until a signed-in user's choices are first asked for or changed.
    QString savedOwner;
    // By story id: true for saved, false for removed. A story that is not in here was not changed
    // in this session, which is different from false.
    QHash<QString, bool> saved;
    // Unset means no month was looked up yet. That differs from the empty text, which stands for a
    // lookup with nobody signed in.
    std::optional<QString> monthOwner;
    QHash<QString, QList<CaArchiveDay>> months;
    SignOutRegistry::Registration clearing;
};

UserMemory &memory()
{
    static UserMemory m;
    // Registers on first use and again whenever the registration is no longer active, so the cache
    // cannot drop out of the sign-out clearing for good.
    if (!m.clearing.isActive())
        m.clearing = SignOutRegistry::instance().addCache(QStringLiteral("current affairs choices and months"), [] {
            UserMemory &mine = memory();
            mine.saved.clear();
            mine.savedOwner.clear();
            mine.months.clear();
            mine.monthOwner.reset();
        });
    return m;
}

QString signedInUser() { return MyDevice::userId().value_or(QString()); }

QJsonObject dataOf(const QJsonObject &reply)
{
    // Only `data` is read; absent or null reads as an empty object.
    return json::optObject(reply, QStringLiteral("data")).value_or(QJsonObject());
}

} // namespace

CaBookmarkChanges &CaBookmarkChanges::instance()
{
    static CaBookmarkChanges changes;
    return changes;
}

// A zero timer delivers the signal after the running code has returned to the event loop, so
// listeners do not run in the middle of setBookmark. The id is captured by value because the
// reference would be gone by then.
void CaBookmarkChanges::announce(const QString &storyId, bool saved)
{
    QTimer::singleShot(0, this, [this, storyId, saved] { emit changed(storyId, saved); });
}

CurrentAffairsRepository::CurrentAffairsRepository(ApiManager &api, Clock *clock)
    : m_api(&api), m_clock(clock ? clock : &Clock::system())
{
}

// Path and query are taken by value, since they must survive the suspension. A reply without data
// comes back as an empty object, so the parser, not this method, decides what is missing.
QCoro::Task<QJsonObject> CurrentAffairsRepository::data(QString path, QVariantMap query)
{
    GetOptions options;
    options.queryParams = std::move(query);
    const QJsonObject reply = co_await m_api->makeGetCall(path, options);
    co_return dataOf(reply);
}

// Keeps the status, unlike data(), because a day without content has to be told apart from a
// failed request: 404 becomes CaDayNotFound and other failures pass through unchanged. Without a
// date the path ends in "latest".
QCoro::Task<CaDay> CurrentAffairsRepository::getDay(std::optional<QDate> date)
{
    const QString path = QStringLiteral("current-affairs/days/") + (date ? caDateParam(*date) : QStringLiteral("latest"));
    QJsonObject reply;
    try {
        reply = co_await m_api->makeGetCallPreservingStatus(path);
    } catch (const ApiStatusException &failure) {
        if (failure.statusCode() == 404) throw CaDayNotFound();
        throw;
    }
    co_return CaDay::fromJson(dataOf(reply));
}

QCoro::Task<CaLibrary> CurrentAffairsRepository::getLibrary()
{
    const QJsonObject d = co_await data(QStringLiteral("current-affairs/library"));
    // The year is taken from the local date, so around New Year it follows the device's time zone
    // and not UTC.
    co_return CaLibrary::fromJson(d, m_clock->now().toLocalTime().date().year());
}

QCoro::Task<CaPage<CaBookmark>> CurrentAffairsRepository::getBookmarks(int page)
{
    const QJsonObject d = co_await data(QStringLiteral("current-affairs/bookmarks"),
                                        {{QStringLiteral("page"), page}, {QStringLiteral("limit"), 20}});
    co_return caPageFromJson<CaBookmark>(d, &CaBookmark::fromJson);
}

QCoro::Task<CaPage<CaPack>> CurrentAffairsRepository::getPacks(CaPackKind kind, int page, int limit)
{
    const QJsonObject d = co_await data(QStringLiteral("current-affairs/packs"), {{QStringLiteral("kind"), caPackKindName(kind)},
                                                                                   {QStringLiteral("page"), page},
                                                                                   {QStringLiteral("limit"), limit}});
    // Stays an invalid QVariant when the answer has no currentWeek object, so readers must test it
    // before unpacking.
    QVariant meta;
    const QJsonValue week = d.value(QStringLiteral("currentWeek"));
    if (week.isObject()) meta = QVariant::fromValue(CaCurrentWeek::fromJson(week.toObject()));
    co_return caPageFromJson<CaPack>(d, &CaPack::fromJson, meta);
}

QCoro::Task<CaPage<CaQuizRow>> CurrentAffairsRepository::getQuizzes(int page)
{
    const QJsonObject d = co_await data(QStringLiteral("current-affairs/quizzes"),
                                        {{QStringLiteral("page"), page}, {QStringLiteral("limit"), 30}});
    const QJsonObject stats = json::optObject(d, QStringLiteral("stats")).value_or(QJsonObject());
    // The page carries stats even when the answer has none; they are then read from an empty
    // object.
    co_return caPageFromJson<CaQuizRow>(d, &CaQuizRow::fromJson, QVariant::fromValue(CaQuizStats::fromJson(stats)));
}

QCoro::Task<CaPage<CaVideoRow>> CurrentAffairsRepository::getVideos(std::optional<QDate> day, bool hindi,
                                                                    std::optional<QDate> month, int page)
{
    QVariantMap query{{QStringLiteral("page"), page},
                      {QStringLiteral("limit"), 30},
                      {QStringLiteral("lang"), hindi ? QStringLiteral("hi") : QStringLiteral("en")}};
    // Month and day are independent filters: both are sent when both are given.
    if (month) query.insert(QStringLiteral("month"), caMonthParam(*month));
    if (day) query.insert(QStringLiteral("date"), caDateParam(*day));
    const QJsonObject d = co_await data(QStringLiteral("current-affairs/videos"), query);
    co_return caPageFromJson<CaVideoRow>(d, &CaVideoRow::fromJson);
}

QCoro::Task<QList<CaArchiveDay>> CurrentAffairsRepository::getMonthDays(QDate inMonth)
{
    const QString key = caMonthParam(inMonth);
    const QString user = signedInUser();
    UserMemory &m = memory();
    // A change of user drops all months held for the previous one before the lookup below.
    if (m.monthOwner != user) {
        m.months.clear();
        m.monthOwner = user;
    }
    if (m.months.contains(key)) co_return m.months.value(key);
    // One page of 31 holds the longest month, so no second page is asked for.
    const QJsonObject d = co_await data(QStringLiteral("current-affairs/days"), {{QStringLiteral("month"), key},
                                                                                  {QStringLiteral("page"), 1},
                                                                                  {QStringLiteral("limit"), 31}});
    const QList<CaArchiveDay> days = caPageFromJson<CaArchiveDay>(d, &CaArchiveDay::fromJson).items;
    // Late additions to a month still arrive in its first days after it.
    const QDate settled = QDate(inMonth.year(), inMonth.month(), 1).addMonths(1).addDays(3);
    // The owner is checked again because the user may have changed or signed out during the
    // request; the list must not land in another user's memory.
    if (caToday(m_clock->now()) >= settled && memory().monthOwner == user) memory().months.insert(key, days);
    co_return days;
}

// A failed request throws at the await, so neither the memory nor the listeners see a change the
// service did not take.
QCoro::Task<> CurrentAffairsRepository::setBookmark(QString storyId, bool saved)
{
    const QString path = QStringLiteral("current-affairs/stories/") + ApiMethods::segment(storyId) + QStringLiteral("/bookmark");
    if (saved)
        co_await m_api->makePutCall(path);
    else
        co_await m_api->makeDeleteCall(path);
    (void)savedThisSession();
    // The call above comes first because it drops a previous user's choices; done after the
    // insert, it could wipe this one.
    memory().saved.insert(storyId, saved);
    CaBookmarkChanges::instance().announce(storyId, saved);
}

QCoro::Task<std::optional<qint64>> CurrentAffairsRepository::countVideoView(QDate date)
{
    const QJsonObject reply = co_await m_api->makePostCall(
        QStringLiteral("current-affairs/days/") + caDateParam(date) + QStringLiteral("/video-views"), QJsonObject());
    const QJsonObject d = dataOf(reply);
    const QJsonValue views = d.value(QStringLiteral("views"));
    // A missing count gives none, while a count of the wrong type, such as the text "12", fails as
    // a malformed answer.
    if (json::isAbsent(views)) co_return std::nullopt;
    if (!views.isDouble()) throw json::JsonTypeError(QStringLiteral("'views' should be a number"));
    co_return json::truncatedInteger(views.toDouble());
}

// Returns the live map, not a copy: later bookmark changes and a sign-out show through the
// reference.
const QHash<QString, bool> &CurrentAffairsRepository::savedThisSession()
{
    UserMemory &m = memory();
    const QString user = signedInUser();
    // With nobody signed in the map is left as it is; only another signed-in user's id empties it
    // and takes it over.
    if (!user.isEmpty() && user != m.savedOwner) {
        m.saved.clear();
        m.savedOwner = user;
    }
    return m.saved;
}

#include "moc_current_affairs_repository.cpp"
