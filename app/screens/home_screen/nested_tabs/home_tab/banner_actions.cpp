/*
 * Turns a tap on a home banner into one navigation, one outside link or a toast. openBanner walks
 * through the banner's optional targets and returns at the first it can act on, so the order of
 * its checks is the priority. Links go through outsideLink, which normalises or refuses them,
 * before openExternalUrl offers web links to the program's own routes and then to the launcher.
 * The helpers at the top translate banner data into route and test arguments.
 */
#include "screens/home_screen/nested_tabs/home_tab/banner_actions.h"

#include "analytics/app_events.h"
#include "core/router/app_links_handler.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "screens/ebooks/library_actions.h"
#include "screens/test_catalogue/zv_test_launcher.h"
#include "utils/links/link_launcher.h"
#include "utils/links/web_address.h"
#include "utils/logging/logging_manager.h"
#include "utils/navigation/pages.h"
#include "utils/toast/toast_utils.h"
#include "view_model/course_list_view_model.h"

#include <QUrl>

namespace {

const QString invalidLinkText = QStringLiteral("Invalid link");
const QString couldNotOpenText = QStringLiteral("Could not open link");

void openTestSeries(const TestSeriesModel &package)
{
    PageNavigation::openTestSeriesList(
        {.packageId = package.id, .packageName = package.packageName, .packageImage = package.packageImage});
}

void startTest(QPointer<QObject> context, const MongoSeriesModel &series, const std::optional<QString> &packageId)
{
    // An absent main tab and an empty one are treated alike: both fall back to "test-series".
    const QString mainTab = series.mainTab.value_or(QString());
    ZvTestLauncher::start(context, ZvTestInfo{}, series.pattern, series.testId(),
                          mainTab.isEmpty() ? QStringLiteral("test-series") : mainTab, packageId,
                          series.categoryId(), std::nullopt, series.paused());
}

// The class player for a class banner; it keeps the banner's course.
void openClass(AppRouter &router, const BannerItem &banner)
{
    // The caller must have checked banner.classId, which is dereferenced here without a test. The
    // banner's own title wins over the class's, and the result serves as both course and class
    // name.
    const QString title = !banner.title.isEmpty() ? banner.title : banner.classId->title.value_or(QString());
    router.push(VideoPlayerRoute({
        .courseName = title,
        .courseId = banner.courseId ? std::optional<QString>(banner.courseId->id) : std::nullopt,
        .className = title,
        .classId = banner.classId->id.value_or(QString()),
        .videoUrl = QString(),
        .isChat = banner.classId->isChat.value_or(false),
        .isLive = true,
        .isScreenMode = true,
    }));
}

} // namespace

bool bannerPurchased(const HomeCourseData &course)
{
    const CourseListViewModel &courses = CourseListViewModel::getInstance();
    // Before the course list has loaded, a missing title would say nothing about ownership, so the
    // list is consulted only afterwards.
    if (!courses.myCoursesLoaded()) return course.isPaid;
    return courses.myCourseTitle(course.id).has_value();
}

namespace banner_actions {

QUrl outsideLink(const QString &link)
{
    const QString text = link.trimmed();
    const bool mailOrPhone = text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive);
    if (mailOrPhone) {
        const QUrl url(text, QUrl::TolerantMode);
        // A mail or phone link names its address; "mailto:" alone opens nothing.
        if (url.isValid() && !url.path().trimmed().isEmpty()) return url;
        return QUrl();
    }
    const QUrl url(text.contains(QLatin1String("://")) ? text : QStringLiteral("https://") + text, QUrl::TolerantMode);
    // An empty QUrl is the refusal value that openExternalUrl tests for.
    return web_address::isWebAddress(url) ? url : QUrl();
}

void openExternalUrl(const QString &link)
{
    // Links are data from the service: only web, mail and phone links may
    // leave the program, never a script, a local file or another program's
    // scheme.
    const QUrl url = outsideLink(link);
    if (url.isEmpty()) {
        // The link is parsed again because the refused result is empty and would leave nothing to
        // log. Query, fragment and user info are dropped, since they can carry personal data.
        const QUrl refused(link.trimmed(), QUrl::TolerantMode);
        LoggingManager::logWarning(QStringLiteral("home link refused: ")
                                   + refused.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo));
        ToastUtils::showToast(invalidLinkText);
        return;
    }
    // Only web links are offered to the in-app handler; when it takes one, the launcher is not
    // called. QUrl keeps schemes in lower case, so the plain comparison is enough.
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        if (AppLinksHandler::instance().openInAppLink(url)) return;
    // A false result and an exception end in the same toast, so a failed launch does not escape
    // into the tap handler; only the exception is logged.
    try {
        if (!LinkLauncher::instance().launch(url, true)) ToastUtils::showToast(couldNotOpenText);
    } catch (...) {
        LoggingManager::logError(QStringLiteral("banner externalUrl launch error"), std::current_exception());
        ToastUtils::showToast(couldNotOpenText);
    }
}

} // namespace banner_actions

void openBanner(QPointer<QObject> context, const BannerItem &banner, const QString &source)
{
    AppRouter &router = appRouter();
    const auto openCourse = [&](const HomeCourseData &course) {
        AppEvents::courseClick(course.id, source);
        // A course the student owns opens on tab index 1, any other on 0.
        router.push(NewBatchDetailsRoute(
            {.courseId = course.id, .courseName = course.title, .initialTabIndex = bannerPurchased(course) ? 1 : 0}));
    };

    // Trimming first makes a link of spaces count as absent, so the later targets still get their
    // turn. A link that is present but refused ends the tap with its toast.
    const QString externalUrl = banner.externalUrl.value_or(QString()).trimmed();
    if (!externalUrl.isEmpty()) {
        banner_actions::openExternalUrl(externalUrl);
        return;
    }
    // A page name that is not handled falls through to the targets below instead of ending the
    // tap.
    if (PageNavigation::navigateToPageByName(banner.openPage.value_or(QString()), banner.pageData, source)) return;
    if (banner.bookId) {
        auto opening = library_actions::openLibraryItem(context, *banner.bookId);
        Q_UNUSED(opening);
        return;
    }
    if (banner.testSeriesId) {
        openTestSeries(*banner.testSeriesId);
        return;
    }
    if (banner.seriesId) {
        startTest(context, *banner.seriesId, banner.seriesPackageId);
        return;
    }
    // The class comes before the course because a class banner may carry both; openClass then
    // passes the course along as context.
    if (banner.classId) {
        openClass(router, banner);
        return;
    }
    if (banner.courseId) {
        openCourse(*banner.courseId);
        return;
    }
    if (banner.studyPlanId) {
        router.push(PracticeBatchDetailRoute({.practiceBatchItem = banner.studyPlanId}));
        return;
    }
    // "studyPlan" is matched here and opens the list of plans, unlike studyPlanId above, which
    // opens one plan. Other names go to the page lookup, and the toast appears only when that
    // fails too.
    const QString redirectTo = banner.redirectTo.value_or(QString());
    if (redirectTo == QLatin1String("studyPlan")) {
        router.push(PracticeBatchListRoute());
        return;
    }
    if (!PageNavigation::navigateToPageByName(redirectTo, banner.pageData, source))
        ToastUtils::showToast(QStringLiteral("No action available for this banner"));
}

