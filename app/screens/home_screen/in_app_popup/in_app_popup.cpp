/*
 * Fetches a promotional banner for a place of the app and carries out what a tap on it asks for.
 * showOnce marks the place, awaits fetch, and emits bannerReady if the asking screen is still in
 * front; the banner travels to QML as a map, and the same map comes back to runButton or
 * runPicture. The shared state is the set of places already asked, which a failed request leaves
 * again.
 */
#include "screens/home_screen/in_app_popup/in_app_popup.h"

#include "core/router/app_links_handler.h"
#include "core/router/app_router.h"
#include "network/api_manager.h"
#include "utils/brand/brand_settings.h"
#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"
#include "utils/navigation/pages.h"

#include <QJSEngine>

InAppNotificationData InAppNotificationData::fromJson(const QJsonObject &json)
{
    InAppNotificationData d;
    d.type = json::text(json, QStringLiteral("type"));
    d.courseId = json::text(json, QStringLiteral("courseId"));
    d.imageUrl = json::text(json, QStringLiteral("imageUrl"));
    d.redirectUrl = json::text(json, QStringLiteral("redirectUrl"));
    d.title = json::text(json, QStringLiteral("title"));
    d.buttonText = json::optText(json, QStringLiteral("buttonText"));
    d.openPage = json::optText(json, QStringLiteral("openPage"));
    // A pageData that is missing or not an object leaves the map empty and does not reject the
    // banner.
    const QJsonValue data = json.value(QStringLiteral("pageData"));
    if (data.isObject()) d.pageData = data.toObject().toVariantMap();
    return d;
}

// Missing optional texts become empty strings, so QML finds the same eight keys in every banner;
// openedPage in turn reads an empty openPage as no page.
QVariantMap InAppNotificationData::toMap() const
{
    return {{QStringLiteral("type"), type},
            {QStringLiteral("courseId"), courseId},
            {QStringLiteral("imageUrl"), imageUrl},
            {QStringLiteral("redirectUrl"), redirectUrl},
            {QStringLiteral("title"), title},
            {QStringLiteral("buttonText"), buttonText.value_or(QString())},
            {QStringLiteral("openPage"), openPage.value_or(QString())},
            {QStringLiteral("pageData"), pageData}};
}

namespace in_app_popup {

QString pageText(const QString &place)
{
    if (place == QLatin1String("home")) return QStringLiteral("home");
    if (place == QLatin1String("courses")) return QStringLiteral("courses");
    if (place == QLatin1String("zvTests")) return QStringLiteral("zv-tests");
    if (place == QLatin1String("ebooks")) return QStringLiteral("ebooks");
    return {};
}

std::optional<InAppNotificationData> bannerFrom(const QJsonObject &answer)
{
    if (answer.isEmpty()) return std::nullopt;
    const auto state = json::optInt(answer, QStringLiteral("state"));
    // An answer without a state counts as 0 and is refused like any state other than 200.
    if (state.value_or(0) != 200) return std::nullopt;
    const auto data = json::optObject(answer, QStringLiteral("data"));
    if (!data) return std::nullopt;
    InAppNotificationData banner = InAppNotificationData::fromJson(*data);
    if (banner.imageUrl.isEmpty()) return std::nullopt;
    return banner;
}

bool opensLink(const QString &redirectUrl) { return redirectUrl.contains(QLatin1String("https://")); }

// The caller's QPointer gives null here once the item is destroyed. With routeKey 0 visibility
// alone decides; otherwise the top page must also carry that key, so a page pushed over the asking
// one during the request suppresses the banner.
bool stillAsking(const QQuickItem *asking, quint64 routeKey)
{
    if (!asking || !asking->isVisible()) return false;
    if (routeKey == 0) return true;
    const AppRouter::Entry *top = appRouter().topPage();
    return top && top->info.key == routeKey;
}

} // namespace in_app_popup

InAppPopup &InAppPopup::instance()
{
    // Created on first use and not deleted, so a request still waiting can rely on its self
    // pointer.
    static InAppPopup *popup = new InAppPopup();
    return *popup;
}

InAppPopup *InAppPopup::create(QQmlEngine *, QJSEngine *)
{
    // Without C++ ownership the QML engine would delete the shared object on its own shutdown,
    // while C++ callers still hold references to it.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

// The place is taken by value because the coroutine can outlive the caller's string.
QCoro::Task<std::optional<InAppNotificationData>> InAppPopup::fetch(QString place)
{
    GetOptions options;
    options.queryParams.insert(QStringLiteral("page"), in_app_popup::pageText(place));
    const QJsonObject answer = co_await ApiManager::getInstance().makeGetCall(QStringLiteral("in-app-banner"), options);
    co_return in_app_popup::bannerFrom(answer);
}

void InAppPopup::showOnce(QQuickItem *context, const QString &place, const QVariant &routeKey)
{
    if (in_app_popup::pageText(place).isEmpty() || m_asked.contains(place)) return;
    // Marked before the request starts, so a second call during the wait sends nothing. The mark
    // stays when the answer holds no banner or the screen has moved on; the place is then not
    // asked again in this run.
    m_asked.insert(place);
    QPointer<QQuickItem> asking(context);
    // An omitted routeKey is an invalid variant and converts to 0, which stillAsking takes as a
    // screen without a route of its own.
    const quint64 key = routeKey.toULongLong();
    // Everything is passed as a parameter, which the coroutine keeps in its own frame. Captures
    // would live in the temporary lambda, which is gone after this statement while the request is
    // still waiting.
    [](InAppPopup *self, QPointer<QQuickItem> asking, QString place, quint64 key) -> QCoro::Task<> {
        try {
            const auto banner = co_await fetch(place);
            if (!banner || !in_app_popup::stillAsking(asking, key)) co_return;
            emit self->bannerReady(asking, banner->toMap());
        } catch (...) {
            // Taking the mark back lets a later visit to the place try again after a failure.
            self->m_asked.remove(place);
            LoggingManager::logError(QStringLiteral("InAppPopup.showOnce(") + in_app_popup::pageText(place) +
                                         QStringLiteral(") failed"),
                                     std::current_exception());
        }
    }(this, asking, place, key);
}

// False means that no page was named or that the navigation declined it; both callers then go on
// to the link or the course.
bool InAppPopup::openedPage(const QVariantMap &banner)
{
    const QString page = banner.value(QStringLiteral("openPage")).toString();
    return !page.isEmpty() &&
           PageNavigation::navigateToPageByName(page, banner.value(QStringLiteral("pageData")).toMap(), QStringLiteral("popup"));
}

void InAppPopup::openLink(const QString &address)
{
    // The app's own link handler gets the first chance. An address that strict parsing rejects, or
    // that the handler does not take, is passed on unchanged to openURL.
    const QUrl link(address, QUrl::StrictMode);
    if (link.isValid() && AppLinksHandler::instance().openInAppLink(link)) return;
    auto opening = BrandUtils::openURL(address);
    Q_UNUSED(opening);
}

void InAppPopup::openCourse(const QVariantMap &banner)
{
    appRouter().pushNamed(QStringLiteral("NewBatchDetailsRoute"),
                          {{QStringLiteral("courseId"), banner.value(QStringLiteral("courseId"))},
                           {QStringLiteral("courseName"), banner.value(QStringLiteral("title"))},
                           {QStringLiteral("initialTabIndex"), 0}});
}

bool InAppPopup::runButton(const QVariantMap &banner)
{
    if (openedPage(banner)) return false;
    if (banner.value(QStringLiteral("type")).toString() == QLatin1String("external")) {
        const QString link = banner.value(QStringLiteral("redirectUrl")).toString();
        if (!in_app_popup::opensLink(link)) return true;
        openLink(link);
        return false;
    }
    openCourse(banner);
    return false;
}

void InAppPopup::runPicture(const QVariantMap &banner)
{
    if (openedPage(banner)) return;
    const QString link = banner.value(QStringLiteral("redirectUrl")).toString();
    if (in_app_popup::opensLink(link)) return openLink(link);
    openCourse(banner);
}

#include "moc_in_app_popup.cpp"
