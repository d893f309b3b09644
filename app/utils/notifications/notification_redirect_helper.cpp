/*
 * Decides what happens when a notification is tapped, either a system one with a raw payload or an
 * in-app record. A system response is first checked against recent ones, then decoded, then
 * reported to the server and sent to a call, a link or a page. Links are tried before pages, and a
 * page asked for before the router is ready is put aside in pending_navigation. In-app records
 * take a shorter path: the label, the check for a target and the redirect each switch on the
 * record's page, so a new page has to be added to all three. Both paths share the link rules and
 * the click hook. The table of recent responses is the state kept here, besides the installed
 * hooks.
 */
#include "utils/notifications/notification_redirect_helper.h"

#include "core/router/app_links_handler.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "network/api_manager.h"
#include "network/api_methods.h"
#include "persistence/user_data_helper.h"
#include "utils/brand/brand_settings.h"
#include "utils/links/link_launcher.h"
#include "utils/logging/logging_manager.h"
#include "utils/notifications/notification_cta.h"
#include "utils/time/clock.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>

namespace notifications {

namespace {

// Maps a response key to the time it was last seen. It lives as long as the process, and
// markHandled and forgetHandledResponses are its users.
QHash<QString, QDateTime> &handledResponses()
{
    static QHash<QString, QDateTime> table;
    return table;
}

QString nameOf(Pages page) { return QString::fromLatin1(QMetaEnum::fromType<Pages>().valueToKey(int(page))); }

// Compares against the declared names themselves, so a number, a scoped name or another letter
// case finds no page.
std::optional<Pages> exactPage(const QString &name)
{
    for (int i = 0; i < QMetaEnum::fromType<Pages>().keyCount(); ++i)
        if (name == QLatin1String(QMetaEnum::fromType<Pages>().key(i))) return Pages(QMetaEnum::fromType<Pages>().value(i));
    return std::nullopt;
}

void recordClicked(const QString &route)
{
    // The hook is optional: with none installed the click is simply not reported.
    if (hooks().notificationClicked) hooks().notificationClicked(route);
}

// A link as a log line may show it: no query, fragment or user part, which
// can carry a token or an address.
QString loggable(const QString &text)
{
    const QUrl url(text);
    if (url.isValid()) return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
    // Text that does not parse as a URL is cut by hand at the first question mark and then at the
    // first hash, so "a b?c#d" would be reduced to "a b".
    return text.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
}

bool isWeb(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

void launchNotificationLink(const QUrl &link)
{
    LinkLauncher &launcher = LinkLauncher::instance();
    // Web links go to the browser; this desktop has no in-app browser view.
    if (isWeb(link) && launcher.launch(link, true)) return;
    if (!launcher.launch(link))
        LoggingManager::logError(QStringLiteral("_launchNotificationLink nothing could open ") + loggable(link.toString()));
}

// The parameters are taken by value because the coroutine outlives its caller's variables: the
// copies stay in its frame across each co_await.
QCoro::Task<> trackNotification(QVariantMap payload, QJsonObject body)
{
    QString id;
    for (const char *key : {"notificationId", "notification_id"}) {
        // A blank value counts as missing, so {"notificationId": " ", "notification_id": "42"} is
        // tracked as 42.
        id = payloadText(payload, QString::fromLatin1(key)).trimmed();
        if (!id.isEmpty()) break;
    }
    if (id.isEmpty()) {
        LoggingManager::logDebug(QStringLiteral("_trackNotification skipped, no notificationId in payload ")
                                 + QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(payload)).toJson(QJsonDocument::Compact)));
        co_return;
    }
    try {
        UserDataHelper &users = UserDataHelper::getInstance();
        // The stored user data has to be loaded before the login check, or a signed-in user could
        // be taken for signed out at start-up. Without a login nothing is sent.
        co_await users.loaded();
        if (!users.isUserLoggedIn()) co_return;
        co_await ApiManager::getInstance().getAuthToken();
        co_await ApiManager::getInstance().makePostCall(
            QStringLiteral("notifications/") + ApiMethods::segment(id) + QStringLiteral("/track"), body);
    } catch (...) {
        LoggingManager::logError(QStringLiteral("_trackNotification failed for notification ") + id,
                                 std::current_exception());
    }
}

// The number comes from the payload, else from the brand's support number. With neither, the user
// is told that calling is not available and no click is recorded.
void handleCallAction(const QVariantMap &payload)
{
    QString number = payloadText(payload, QStringLiteral("call_number")).trimmed();
    if (number.isEmpty()) number = BrandUtils::supportPhoneNumber();
    if (number.isEmpty()) {
        BrandUtils::contactNotActive(QStringLiteral("Call"));
        return;
    }
    recordClicked(QStringLiteral("action_call"));
    // The lambda captures nothing and takes the number as a parameter, so the coroutine keeps its
    // own copy after this function has returned. A capture would die with the lambda object at the
    // first suspension.
    [](QString number) -> QCoro::Task<> {
        try {
            co_await BrandUtils::openURL(QStringLiteral("tel:") + number);
        } catch (...) {
            LoggingManager::logError(QStringLiteral("_handleCallAction could not open dialer for ") + number,
                                     std::current_exception());
        }
    }(number);
}

} // namespace

Hooks &hooks()
{
    static Hooks installed;
    return installed;
}

bool markHandled(const NotificationResponse &response, const Clock &clock)
{
    // Id, action and payload together identify a response, so pressing a button after tapping the
    // same notification is not a repeat. An absent action or payload is written as "null" to keep
    // the three parts in place.
    const QString key = QString::number(response.id) + QLatin1Char('|') + response.actionId.value_or(QStringLiteral("null"))
                        + QLatin1Char('|') + (response.payload.isNull() ? QStringLiteral("null") : response.payload);
    const QDateTime now = clock.now();
    QHash<QString, QDateTime> &table = handledResponses();
    const auto seen = table.constFind(key);
    // Worked out before the insert below, which overwrites the time that seen points to. A gap of
    // exactly 10000 ms still counts as a repeat.
    const bool isNew = seen == table.constEnd() || seen->msecsTo(now) > 10000;
    // Repeats renew the time as well, so the wait runs from the last arrival: with responses at 0,
    // 8 and 16 seconds, the third is refused too, being 8 seconds after the second.
    table.insert(key, now);
    return isNew;
}

void forgetHandledResponses() { handledResponses().clear(); }

void onNotificationResponse(const NotificationResponse &response) { onNotificationResponse(response, Clock::system()); }

void onNotificationResponse(const NotificationResponse &response, const Clock &clock)
{
    LoggingManager::logInfo(QStringLiteral("onNotificationResponse actionId=") + response.actionId.value_or(QStringLiteral("null"))
                            + QStringLiteral(" payload=") + response.payload);
    // Has to run before any tracking or navigation, so that a response delivered twice opens and
    // counts once.
    if (!markHandled(response, clock)) {
        LoggingManager::logInfo(QStringLiteral("onNotificationResponse ignored a repeated response"));
        return;
    }
    const QVariantMap payload = decodeNotificationPayload(response.payload);
    // An action id that is neither call nor open is not an error here: it is handled below like a
    // tap on the notification itself.
    if (response.actionId && isNotificationActionId(*response.actionId)) {
        handleNotificationAction(*response.actionId, payload);
        return;
    }
    // Not awaited: a QCoro task starts when called and goes on after its handle is dropped, so the
    // page opens without waiting for the network.
    trackNotificationOpen(payload);
    openNotificationTarget(payload);
}

// Just logs. It does not mark the response as handled, so the same response reaching
// onNotificationResponse later is still acted on.
void onBackgroundNotificationResponse(const NotificationResponse &response)
{
    LoggingManager::logInfo(QStringLiteral("onBackgroundNotificationResponse actionId=")
                            + response.actionId.value_or(QStringLiteral("null")) + QStringLiteral(" payload=")
                            + response.payload);
}

void handleNotificationAction(const QString &actionId, const QVariantMap &payload)
{
    LoggingManager::logInfo(QStringLiteral("handleNotificationAction ") + actionId);
    if (actionId == kCallActionId) {
        // The call button is tracked as a click with its action name, while the open button is
        // tracked as an open, the same event a plain tap sends.
        trackNotificationClick(payload, QStringLiteral("call"));
        handleCallAction(payload);
    } else if (actionId == kOpenActionId) {
        trackNotificationOpen(payload);
        openNotificationTarget(payload, QStringLiteral("action_open"));
    } else {
        LoggingManager::logError(QStringLiteral("handleNotificationAction unknown actionId ") + actionId);
    }
}

namespace {

// The link as it may be opened, or none with why not (for the log).
std::optional<QUrl> usableLink(const QString &raw, QString *refusal)
{
    const QString text = raw.trimmed();
    // Empty text is no link rather than a bad one, so no refusal is set and nothing gets logged.
    if (text.isEmpty()) return std::nullopt;
    QUrl link(text, QUrl::StrictMode);
    // The whole text is parsed again with the scheme in front, because without one "host/page" is
    // read entirely as a path. Setting the scheme on the first result would leave the host empty.
    if (link.isValid() && link.scheme().isEmpty()) link = QUrl(QStringLiteral("https://") + text, QUrl::StrictMode);
    if (!link.isValid() || (isWeb(link) && link.host().isEmpty())) {
        if (refusal) *refusal = QStringLiteral("_notificationLinkUri unusable external_link: ") + loggable(text);
        return std::nullopt;
    }
    const QString scheme = link.scheme().toLower();
    // What the desktop would do with another scheme (a file, a program's
    // own handler) is not for a notification to decide.
    if (!isWeb(link) && scheme != QLatin1String("mailto") && scheme != QLatin1String("tel")) {
        if (refusal) *refusal = QStringLiteral("_notificationLinkUri refused external_link: ") + loggable(text);
        return std::nullopt;
    }
    return link;
}

} // namespace

std::optional<QUrl> notificationLinkUri(const QVariantMap &payload)
{
    QString refusal;
    const std::optional<QUrl> link = usableLink(payloadText(payload, QStringLiteral("external_link")), &refusal);
    if (!refusal.isEmpty()) LoggingManager::logError(refusal);
    return link;
}

// Passes no place for the refusal, so labels and checks can ask as often as they like without
// filling the log.
bool isUsableLink(const QString &text) { return usableLink(text, nullptr).has_value(); }

bool openNotificationLink(const QVariantMap &payload)
{
    const std::optional<QUrl> link = notificationLinkUri(payload);
    // False means no usable link, and the caller then goes on to the page. From here on the result
    // is true even if nothing could open the link, so a link and a page are never both opened.
    if (!link) return false;
    AppLinksHandler &links = AppLinksHandler::instance();
    if (links.isOwnLink(*link)) {
        // Only once the router is on its way: an own link is not kept for later.
        if (links.isRouterReady() && !links.openInAppLink(*link)) launchNotificationLink(*link);
    } else {
        launchNotificationLink(*link);
    }
    return true;
}

void openNotificationTarget(const QVariantMap &payload, const std::optional<QString> &eventRoute)
{
    if (openNotificationLink(payload)) {
        recordClicked(eventRoute.value_or(payloadText(payload, QStringLiteral("external_link")).trimmed()));
        return;
    }
    // A missing or unknown page falls back to Course, so a tap on the notification still leads
    // somewhere. An empty payload takes this path as well.
    const Pages page = exactPage(payloadText(payload, QStringLiteral("openPage"))).value_or(Pages::Course);
    // The open button passes "action_open", which replaces the page name in the click report; a
    // plain tap reports the page itself.
    recordClicked(eventRoute.value_or(nameOf(page)));
    navigateOrDefer(page, payload);
}

void navigateOrDefer(Pages page, const QVariantMap &payload)
{
    if (AppLinksHandler::instance().isRouterReady()) PageNavigation::navigateToPage(page, payload, QStringLiteral("push"));
    else pending_navigation::set(page, payload);
}

QCoro::Task<> trackNotificationOpen(QVariantMap payload)
{
    return trackNotification(std::move(payload), QJsonObject{{QStringLiteral("event"), QStringLiteral("open")}});
}

QCoro::Task<> trackNotificationClick(QVariantMap payload, QString action)
{
    return trackNotification(std::move(payload),
                             QJsonObject{{QStringLiteral("event"), QStringLiteral("click")}, {QStringLiteral("action"), action}});
}

} // namespace notifications

namespace {
bool blank(const std::optional<QString> &text) { return !text || text->trimmed().isEmpty(); }
} // namespace

std::optional<QString> NotificationRedirectHelper::getActionLabel(const NotificationData &n)
{
    using notifications::NotificationCta;
    // The live flag decides before the page and the class id are looked at, so a live class gets
    // this label even without a page.
    if (n.isLiveClass) return QStringLiteral("Join Live Class");
    if (!n.openPage) return std::nullopt;
    switch (*n.openPage) {
    case Pages::Class: return blank(n.classId) ? std::nullopt : std::optional(QStringLiteral("Watch Class"));
    case Pages::Course: return blank(n.redirectCourseId) ? std::nullopt : std::optional(QStringLiteral("View Batch"));
    // A link that would be refused offers nothing to tap.
    case Pages::ExternalLink:
        return notifications::isUsableLink(n.externalLink.value_or(QString())) ? std::optional(QStringLiteral("Open Link"))
                                                                                : std::nullopt;
    case Pages::Channel: return QStringLiteral("Open Discussion");
    case Pages::Courses:
    case Pages::Practice: {
        // Built without an external_link, which would otherwise win inside from(). Courses with
        // the tab "live" gives "View Live Courses", the same wording as the system notification's
        // button.
        QVariantMap payload{{QStringLiteral("openPage"), notifications::nameOf(*n.openPage)}};
        if (n.tab) payload.insert(QStringLiteral("tab"), *n.tab);
        const auto cta = NotificationCta::from(payload);
        return cta ? std::optional(cta->label()) : std::nullopt;
    }
    case Pages::StudyPlan: return n.studyPlanId ? QStringLiteral("View Study Plan") : QStringLiteral("View Study Plans");
    case Pages::Library: return QStringLiteral("Open Library");
    case Pages::Blog: return QStringLiteral("View Updates");
    case Pages::Festora: return QStringLiteral("View Festora");
    default: return std::nullopt;
    }
}

// Agrees with execute(): the pages accepted here have a branch there, under the same conditions on
// class id, course id and link.
bool NotificationRedirectHelper::canRedirect(const NotificationData &n)
{
    if (!n.openPage) return false;
    switch (*n.openPage) {
    case Pages::Class: return !blank(n.classId);
    case Pages::Course: return !blank(n.redirectCourseId);
    case Pages::ExternalLink: return notifications::isUsableLink(n.externalLink.value_or(QString()));
    case Pages::Channel:
    case Pages::Courses:
    case Pages::Practice:
    case Pages::StudyPlan:
    case Pages::Library:
    case Pages::Blog:
    case Pages::Festora: return true;
    default: return false;
    }
}

void NotificationRedirectHelper::execute(const NotificationData &n)
{
    if (!n.openPage) return;
    const Pages page = *n.openPage;
    // Counted before the target is checked, so a tap that then finds no class id or link is still
    // reported.
    notifications::recordClicked(notifications::nameOf(page));
    const QString courseId = n.redirectCourseId.value_or(QString()).trimmed();
    const QString courseTitle = n.redirectCourseTitle.value_or(QString());
    switch (page) {
    case Pages::Course:
        // The id was trimmed above, so one made of spaces stops here, before the course hook and
        // the route see it.
        if (courseId.isEmpty()) return;
        if (PageNavigation::hooks().courseClick) PageNavigation::hooks().courseClick(courseId, QStringLiteral("Notification"));
        appRouter().push(NewBatchDetailsRoute({.courseId = courseId, .courseName = courseTitle, .initialTabIndex = 0}));
        return;
    case Pages::Class:
        if (blank(n.classId)) {
            LoggingManager::logError(QStringLiteral("NotificationRedirectHelper Pages.Class has no classId in notification ")
                                     + n.id.value_or(QStringLiteral("null")));
            return;
        }
        // Course id and title are each passed under two keys, the redirect name and the plain one.
        // Missing texts go in as empty strings, so each key is present.
        PageNavigation::navigateToPage(Pages::Class, {{QStringLiteral("classId"), *n.classId},
                                                      {QStringLiteral("courseId"), n.redirectCourseId.value_or(QString())},
                                                      {QStringLiteral("redirectCourseId"), n.redirectCourseId.value_or(QString())},
                                                      {QStringLiteral("className"), n.className.value_or(QString())},
                                                      {QStringLiteral("courseName"), courseTitle},
                                                      {QStringLiteral("redirectCourseTitle"), courseTitle},
                                                      {QStringLiteral("classLink"), n.classLink.value_or(QString())},
                                                      {QStringLiteral("isLiveClass"), n.isLiveClass},
                                                      {QStringLiteral("isChatClass"), n.isChatClass},
                                                      {QStringLiteral("isClassMarkedAsComplete"), n.isClassMarkedAsComplete}});
        return;
    case Pages::ExternalLink: {
        // The same rules as a tapped notification's link: only web, mail and
        // phone links, and a bare host and path is a web address.
        const auto link = notifications::notificationLinkUri({{QStringLiteral("external_link"), n.externalLink.value_or(QString())}});
        if (!link) return;
        // The app gets the first chance at the link; what it does not take goes to the launcher,
        // with web links sent to the browser.
        if (AppLinksHandler::instance().openInAppLink(*link)) return;
        LinkLauncher::instance().launch(*link, notifications::isWeb(*link));
        return;
    }
    case Pages::Channel: appRouter().push(StandaloneDailyChatRoute()); return;
    case Pages::Courses:
    case Pages::Practice:
    case Pages::StudyPlan:
    case Pages::Library:
    case Pages::Blog:
    case Pages::Festora: {
        QVariantMap payload;
        if (n.tab) payload.insert(QStringLiteral("tab"), *n.tab);
        // The key is "studyPlan" whichever name the id had in the JSON. Without an id the key is
        // left out, not set to an empty text.
        if (n.studyPlanId) payload.insert(QStringLiteral("studyPlan"), *n.studyPlanId);
        PageNavigation::navigateToPage(page, payload);
        return;
    }
    default: return;
    }
}
