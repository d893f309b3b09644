/*
 * Fetches the home tab's content and sends the student's story requests, as coroutines over the
 * shared ApiManager. A content call awaits the JSON reply, parses it, and goes through refuse()
 * when the state is not 200, so the code after that check can rely on a good answer. Story calls
 * go through storyRequest instead, which turns transport failures and refusals into one exception
 * type. Banners are also written to the preference store together with their user and time, and
 * getCachedHomeBanners checks both before it hands the copy out.
 */
#include "repository/home_repository.h"

#include "network/api_manager.h"
#include "network/failures.h"
#include "repository/story_request_exception.h"
#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"
#include "response/course_catalogue/catalogue_records.h"
#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"
#include "utils/time/clock.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrlQuery>

namespace home_repository {

// A missing message never becomes the empty text, which would pass for "the
// page was closed" and hide the failure.
[[noreturn]] void refuse(const std::optional<QString> &message)
{
    // Both a missing and an empty message get the general text. The function never returns, so
    // callers need no else branch after it.
    throw TextFailure(message && !message->isEmpty() ? *message : QStringLiteral("Something went wrong"));
}

// Keeps an absent message apart from a present one: absent gives nullopt, so the caller can choose
// its own fallback, while other values are turned into text.
std::optional<QString> envelopeText(const QJsonObject &reply, const QString &key)
{
    const QJsonValue value = reply.value(key);
    return json::isAbsent(value) ? std::nullopt : std::optional<QString>(json::textForm(value));
}

qint64 envelopeState(const QJsonObject &reply, const QString &key)
{
    // A missing or unreadable state becomes 0, which is no success code, so such a reply is
    // treated as a refusal.
    return json::lenientInt(reply.value(key)).value_or(0);
}

// Microseconds since the epoch of an ISO-8601 moment; the fraction of a
// second is kept to the microsecond, which QDateTime alone would round away.
std::optional<qint64> isoMicros(const QString &text)
{
    // Splits the text into the part up to the whole second, the digits of the fraction, and the
    // rest, such as a zone suffix. It is static so that the pattern is compiled once.
    static const QRegularExpression parts(QStringLiteral(R"(^(.+T\d{2}:\d{2}:\d{2})(?:[.,](\d+))?(.*)$)"));
    const QRegularExpressionMatch match = parts.match(text.trimmed());
    // Text without a time in the T00:00:00 form goes to the lenient reader, and the result then
    // has millisecond precision at best.
    if (!match.hasMatch()) {
        const std::optional<QDateTime> date = json::lenientDate(QJsonValue(text));
        if (!date) return std::nullopt;
        return date->toMSecsSinceEpoch() * 1000;
    }
    // The fraction is cut out and the zone suffix joined back on, so "2024-03-01T10:20:30.25Z" is
    // read as "2024-03-01T10:20:30Z".
    const QDateTime whole = QDateTime::fromString(match.captured(1) + match.captured(3), Qt::ISODate);
    if (!whole.isValid()) return std::nullopt;
    // Padding with zeros before cutting to six digits gives the fraction its right weight: "25"
    // becomes "250000" microseconds, and "1234567" becomes "123456", cut off and not rounded.
    const QString fraction = (match.captured(2) + QStringLiteral("000000")).left(6);
    return whole.toMSecsSinceEpoch() * 1000 + fraction.toLongLong();
}

// The answer of a story request: its message when the service took it.
QString storyAnswer(const QJsonObject &reply)
{
    const qint64 state = envelopeState(reply, QStringLiteral("state"));
    std::optional<QString> message = envelopeText(reply, QStringLiteral("msg"));
    if (state == 200 || state == 201) return message.value_or(QString());
    // The state is clamped before the cast, so a number too large for int, such as 5000000000,
    // becomes INT_MAX instead of wrapping to some unrelated code.
    throw StoryRequestException(int(std::clamp<qint64>(state, INT_MIN, INT_MAX)), std::move(message));
}

// A story request, its every failure as a StoryRequestException.
QCoro::Task<QString> storyRequest(QCoro::Task<QJsonObject> request)
{
    // Declared outside the try so that only the request itself is covered by the catch.
    QJsonObject reply;
    try {
        reply = co_await std::move(request);
    } catch (...) {
        throw StoryRequestException::from(std::current_exception());
    }
    // Outside the try on purpose: the exception storyAnswer throws already carries the service's
    // state and message and leaves here as it is, without a second conversion.
    co_return storyAnswer(reply);
}

// A form part's text for a field of the story: texts as they are, numbers
// in decimal.
QString formText(const QJsonValue &value)
{
    // JSON numbers are doubles, and QString::number on a double would write 1234567 as
    // "1.23457e+06". The cast to an integer gives "1234567"; a fraction is dropped, so 2.9 becomes
    // "2".
    if (value.isDouble()) return QString::number(qint64(value.toDouble()));
    return json::textForm(value);
}

bool isRunning(const BannerItem &banner, const QDateTime &now)
{
    // The start is inclusive and the end exclusive: a banner from 10:00 to 12:00 runs at 10:00 but
    // no longer at 12:00. A missing date leaves that side open.
    return (!banner.endDate || *banner.endDate > now) && (!banner.startDate || *banner.startDate <= now);
}

} // namespace home_repository

namespace hr = home_repository;

const QString HomeRepository::bannersCacheKey = QStringLiteral("homeBannersCache");

HomeRepository::HomeRepository() : m_clock(&Clock::system()) {}

HomeRepository &HomeRepository::getInstance()
{
    static HomeRepository instance;
    return instance;
}

// The clock is borrowed, not owned, and must outlive its use by this process-wide instance. Null
// puts the system clock back, so m_clock is never null.
void HomeRepository::setClock(Clock *clock) { m_clock = clock ? clock : &Clock::system(); }

QCoro::Task<QList<BannerItem>> HomeRepository::getHomeBanners()
{
    // Read before the request and kept across the await, because the signed-in user can change
    // while the answer is on its way.
    const QString userId = MyDevice::userId().value_or(QString());
    QJsonObject reply;
    if (userId.isEmpty()) {
        auto pending = ApiManager::getInstance().makeGetCall(QStringLiteral("banners"));
        reply = co_await pending;
    } else {
        auto pending = ApiManager::getInstance().makePostCall(QStringLiteral("banners"),
                                                              QJsonObject{{QStringLiteral("userId"), userId}});
        reply = co_await pending;
    }
    GetHomeBannerItemListResponse response = GetHomeBannerItemListResponse::fromJson(reply);
    // Refusals leave before the save below, so a failed call leaves the earlier copy in place and
    // the store only receives answers with state 200.
    if (response.state != 200) hr::refuse(response.message);
    // An answer that arrives after its student signed out is not kept for the next one.
    if (MyDevice::userId().value_or(QString()) == userId) saveHomeBannersCache(userId, reply);
    co_return std::move(response.data);
}

void HomeRepository::saveHomeBannersCache(const QString &userId, const QJsonObject &response) const
{
    // The raw reply is kept rather than the parsed banners, so reading it back uses the same
    // fromJson as a live answer. The signed-out copy is stored the same way, under the empty id.
    // There is one key for all users, so a new copy replaces the previous one.
    const QJsonObject entry{{QStringLiteral("userId"), userId},
                            {QStringLiteral("savedAt"), m_clock->now().toLocalTime().toString(Qt::ISODateWithMs)},
                            {QStringLiteral("response"), response}};
    // A failed write is only logged; the caller still gets the banners it fetched.
    if (!SharedPreferenceManager().setString(bannersCacheKey,
                                             QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact))))
        LoggingManager::logError(QStringLiteral("homeBannersCache save error"));
}

std::optional<QList<BannerItem>> HomeRepository::getCachedHomeBanners() const
{
    try {
        const QString text = SharedPreferenceManager().getString(bannersCacheKey);
        if (text.isEmpty()) return std::nullopt;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
        // Text that does not parse gives a null document, which is no object either, so this one
        // check covers broken JSON too. The throw lands in the catch below and is logged.
        if (!document.isObject()) throw json::JsonTypeError(QStringLiteral("the kept banners are not an object"));
        const QJsonObject entry = document.object();
        if (entry.value(QStringLiteral("userId")).toString() != MyDevice::userId().value_or(QString()))
            return std::nullopt;
        const std::optional<qint64> savedAt = hr::isoMicros(entry.value(QStringLiteral("savedAt")).toString());
        if (!savedAt) return std::nullopt;
        // Read once, so the age check and the date check of every banner use the same instant. The
        // age test is strict: a copy exactly 7 days old, 604800000000 microseconds, still counts.
        const QDateTime now = m_clock->now();
        // A copy from the future (the clock was set back) still counts as fresh.
        if (now.toMSecsSinceEpoch() * 1000 - *savedAt > bannersCacheLifetimeMicros) return std::nullopt;
        const GetHomeBannerItemListResponse response =
            GetHomeBannerItemListResponse::fromJson(entry.value(QStringLiteral("response")).toObject());
        // May end up empty when no kept banner is running. That is a valid answer and differs from
        // nullopt, which means there is no usable copy.
        QList<BannerItem> running;
        for (const BannerItem &banner : response.data)
            if (hr::isRunning(banner, now)) running << banner;
        return running;
    } catch (...) {
        // The copy only serves to show something early, so a failure to read it is logged and
        // counts as having none.
        LoggingManager::logError(QStringLiteral("homeBannersCache read error"), std::current_exception());
        return std::nullopt;
    }
}

QCoro::Task<HomeRepository::BrandSettingsAnswer> HomeRepository::getBrandSettings()
{
    auto pending = ApiManager::getInstance().makeGetCall(QStringLiteral("brand-settings"),
                                                         GetOptions{.scope = ApiReadScope::unscoped});
    const QJsonObject reply = co_await pending;
    BrandSettingsResponse model = BrandSettingsResponse::fromJson(reply);
    if (model.state != 200) hr::refuse(model.msg);
    // The text is written from the parsed reply, not taken from the wire. QJsonObject keeps its
    // keys sorted, so two answers that differ only in key order or spacing give the same text and
    // compare as equal.
    co_return BrandSettingsAnswer{std::move(model), QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact))};
}

QCoro::Task<std::optional<HomeContinueSectionData>> HomeRepository::getContinueSection()
{
    auto pending = ApiManager::getInstance().makeGetCall(QStringLiteral("home/continue"));
    const QJsonObject reply = co_await pending;
    // The envelope is read by hand here, since the record below covers only the "data" part.
    if (hr::envelopeState(reply, QStringLiteral("state")) != 200) hr::refuse(hr::envelopeText(reply, QStringLiteral("msg")));
    co_return HomeContinueSectionData::fromData(reply.value(QStringLiteral("data")));
}

QCoro::Task<QList<HomeCourseData>> HomeRepository::getTopPicks()
{
    auto pending = ApiManager::getInstance().makeGetCall(QStringLiteral("home/top-picks"));
    const QJsonObject reply = co_await pending;
    CourseSearchListResponse response = CourseSearchListResponse::fromJson(reply);
    if (response.state != 200) hr::refuse(response.msg);
    // A good answer without data or courses means there are no picks: the caller gets an empty
    // list, not a failure.
    if (!response.data || !response.data->courses) co_return QList<HomeCourseData>{};
    co_return std::move(*response.data->courses);
}

QCoro::Task<GetTestimonialListResponse> HomeRepository::getTestimonialList(TestimonialQuery query)
{
    // In the service's order, each part only when given.
    QUrlQuery parts;
    if (query.page) parts.addQueryItem(QStringLiteral("page"), QString::number(*query.page));
    if (query.limit) parts.addQueryItem(QStringLiteral("limit"), QString::number(*query.limit));
    if (query.year) parts.addQueryItem(QStringLiteral("year"), *query.year);
    if (query.exam) parts.addQueryItem(QStringLiteral("exam"), *query.exam);
    // An explicit false is sent as "false"; only an unset value leaves the part out. Page 2 with
    // hasInterview false gives "?page=2&hasInterview=false".
    if (query.hasInterview) parts.addQueryItem(QStringLiteral("hasInterview"), *query.hasInterview ? QStringLiteral("true") : QStringLiteral("false"));
    if (query.sort) parts.addQueryItem(QStringLiteral("sort"), *query.sort);
    GetOptions options;
    // With no parts, pathParams stays untouched, so no lone "?" is added to the path.
    if (!parts.isEmpty()) options.pathParams = QLatin1Char('?') + parts.toString(QUrl::FullyEncoded);
    auto pending = ApiManager::getInstance().makeGetCall(QStringLiteral("testimonials"), options);
    const QJsonObject reply = co_await pending;
    GetTestimonialListResponse response = GetTestimonialListResponse::fromJson(reply);
    // The fallback is filled in before refuse() is called, which would otherwise put its own
    // general text in place of a missing message.
    if (response.state != 200)
        hr::refuse(response.msg && !response.msg->isEmpty() ? response.msg : std::optional<QString>(QStringLiteral("Error fetching testimonials")));
    co_return response;
}

QCoro::Task<StoriesOverview> HomeRepository::getStoriesOverview()
{
    auto pending = ApiManager::getInstance().makeGetCall(QStringLiteral("testimonials/overview"));
    const QJsonObject reply = co_await pending;
    StoriesOverviewResponse response = StoriesOverviewResponse::fromJson(reply);
    // A 200 without data fails as well, because there would be no overview to return. This check
    // is what makes the dereference below valid.
    if (response.state != 200 || !response.data)
        hr::refuse(response.msg && !response.msg->isEmpty() ? response.msg : std::optional<QString>(QStringLiteral("Something went wrong")));
    co_return std::move(*response.data);
}

QCoro::Task<GetEducatorsResponse> HomeRepository::getFacultyList()
{
    auto pending = ApiManager::getInstance().makeGetCall(QStringLiteral("faculty"));
    const QJsonObject reply = co_await pending;
    GetEducatorsResponse response = GetEducatorsResponse::fromJson(reply);
    // This envelope names its parts status and message, where the other replies here use state and
    // msg or state and message.
    if (response.status != 200) hr::refuse(response.message);
    co_return response;
}

QCoro::Task<QString> HomeRepository::submitStory(OrderedJsonObject fields, std::optional<QString> photo)
{
    const QString path = QStringLiteral("testimonials/submit");
    // The ordered variant takes finished JSON text, since a QJsonObject would sort the keys and
    // lose the order of the fields.
    if (!photo) co_return co_await hr::storyRequest(ApiManager::getInstance().makeOrderedPostCallPreservingStatus(path, fields.toJson()));
    MultipartForm form;
    // keys() is walked in order and the photo is appended last, so the file follows all text
    // parts. Form parts are text, hence formText for the numbers.
    for (const QString &key : fields.keys()) form.fields.append({key, hr::formText(fields.value(key))});
    form.fields.append({QStringLiteral("photo"), MultipartFile{.filePath = *photo, .contentType = "image/jpeg"}});
    co_return co_await hr::storyRequest(ApiManager::getInstance().uploadFile(path, std::move(form)));
}

QCoro::Task<QString> HomeRepository::addStoryPhoto(QString photo)
{
    MultipartForm form;
    // The same part name and content type as in submitStory, but without story fields and to a
    // path of its own.
    form.fields.append({QStringLiteral("photo"), MultipartFile{.filePath = photo, .contentType = "image/jpeg"}});
    co_return co_await hr::storyRequest(ApiManager::getInstance().uploadFile(QStringLiteral("testimonials/mine/photo"), std::move(form)));
}

QCoro::Task<QString> HomeRepository::requestInterview()
{
    // The body is an empty object; the request is told apart by its path alone.
    co_return co_await hr::storyRequest(
        ApiManager::getInstance().makePostCallPreservingStatus(QStringLiteral("testimonials/interview-requests"), QJsonObject()));
}
