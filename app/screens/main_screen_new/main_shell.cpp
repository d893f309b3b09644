/*
 * Holds the navigation state of the main shell and does its work at start. Tabs (pages by index)
 * and navigation entries (by id) are numbered separately and joined by small mapping functions.
 * Tab changes pass through showTab(), which keeps the router and m_tab in step whichever of them
 * moved first. start() loads course ownership, checks for a newer version and sends the push
 * token, without one waiting for another. The navigation items are rebuilt as a whole when the
 * user data or the course ownership changes.
 */
#include "screens/main_screen_new/main_shell.h"

#include "core/async/owned_task.h"
#include "core/constants/settings.h"
#include "core/router/screen_registry.h"
#include "core/router/tabs_router.h"
#include "network/api_manager.h"
#include "persistence/user_data_helper.h"
#include "utils/app_info/app_facts.h"
#include "utils/html/html_sanitizer.h"
#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"
#include "utils/notifications/push_notification.h"
#include "view_model/course_list_view_model.h"

#include <QJsonDocument>
#include <stdexcept>

namespace app_version {

namespace {
// Takes ASCII digits between dots only: "1.4.0" gives {1, 4, 0}, while "", "1..2" and "1.4-beta"
// give no value.
std::optional<QList<qint64>> parts(const QString &version)
{
    QList<qint64> out;
    for (const QString &part : version.split(QLatin1Char('.'))) {
        bool ok = !part.isEmpty();
        for (QChar c : part) ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // toLongLong() writes `ok` again, so a part too large for 64 bits is refused by the same
        // test as one with letters.
        const qint64 value = ok ? part.toLongLong(&ok, 10) : 0;
        if (!ok) return std::nullopt;
        out.append(value);
    }
    return out;
}
} // namespace

std::optional<int> compareVersions(const QString &installed, const QString &server)
{
    const auto mine = parts(installed);
    const auto theirs = parts(server);
    if (!mine || !theirs) return std::nullopt;
    // The shorter version counts as padded with zeros, so "1.4" equals "1.4.0". Parts compare as
    // numbers, which puts "1.10" above "1.9".
    const qsizetype n = qMax(mine->size(), theirs->size());
    for (qsizetype i = 0; i < n; ++i) {
        const qint64 a = i < mine->size() ? mine->at(i) : 0;
        const qint64 b = i < theirs->size() ? theirs->at(i) : 0;
        // The first differing part decides: 1 when the installed version is ahead, -1 when the
        // server's is.
        if (b < a) return 1;
        if (a < b) return -1;
    }
    return 0;
}

QString cleanServerVersion(const QString &version)
{
    QString v = version.trimmed();
    // trimmed() works on the ends only; a line break inside would make parts() refuse the whole
    // version.
    v.remove(QLatin1Char('\r'));
    v.remove(QLatin1Char('\n'));
    return v;
}

// Throws when the state or a version cannot be read, and gives no value when there is nothing to
// offer. With "2.0" installed, a server version of "2.1" gives an offer, while "2.0" and "1.9" do
// not.
std::optional<UpdateOffer> offerFor(const QJsonObject &answer, const QString &installed)
{
    const QJsonValue state = answer.value(QStringLiteral("state"));
    if (!state.isDouble()) throw std::runtime_error("app-version: state is not an integer");
    if (state.toInt() != 200) return std::nullopt;
    const QJsonValue data = answer.value(QStringLiteral("data"));
    if (!data.isObject()) return std::nullopt;
    const QJsonObject d = data.toObject();
    // A missing or non-string field reads as empty. For the version that leads to the exception
    // below; a missing title or description just leaves that text blank.
    auto text = [&d](const char *key) {
        const QJsonValue v = d.value(QLatin1String(key));
        return v.isString() ? v.toString() : QString();
    };
    const auto result = compareVersions(installed, cleanServerVersion(text("version")));
    if (!result) throw std::runtime_error("app-version: a version part is not a number");
    if (*result != -1) return std::nullopt;
    // The description is drawn as rich text: only its formatting is kept.
    return UpdateOffer{text("title"), html_sanitizer::sanitized(text("description")).trimmed()};
}

} // namespace app_version

namespace main_shell {

int selectedNavFor(int tab, int homeInnerTab)
{
    // Inner tab 1 of the home page counts as Courses, so that entry is the selected one although
    // the tab is still 0.
    switch (tab) {
    case 0: return homeInnerTab == 1 ? courses : home;
    case 1: return shorts;
    case 2: return downloads;
    case 3: return courses;
    case 4: return search;
    case 5: return profile;
    }
    return home;
}

int tabForNav(int navId)
{
    // The way back for the five entries of navItems(). The shorts id is not among them and gives
    // -1 like an unknown id, which selectNav() ignores.
    switch (navId) {
    case home: return 0;
    case courses: return 3;
    case downloads: return 2;
    case search: return 4;
    case profile: return 5;
    }
    return -1;
}

bool mayLeaveShell(int selectedNav, int homeInnerTab) { return selectedNav == home && homeInnerTab == 0; }

QVariantMap NavEntry::toMap() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("label"), label},
            {QStringLiteral("iconAsset"), iconAsset},
            {QStringLiteral("isRaised"), isRaised},
            {QStringLiteral("isAvatar"), isAvatar},
            {QStringLiteral("badge"), badge},
            {QStringLiteral("semanticLabel"), semanticLabel},
            {QStringLiteral("avatarUrl"), avatarUrl},
            {QStringLiteral("userName"), userName}};
}

DownloadsBackHandler &DownloadsBackHandler::instance()
{
    static DownloadsBackHandler slot;
    return slot;
}

quint64 DownloadsBackHandler::set(Handler handler)
{
    m_handler = std::move(handler);
    return ++m_ticket;
}

void DownloadsBackHandler::clear(quint64 ticket)
{
    // Only the latest ticket may clear the slot. If one page gets ticket 1 and the next gets 2, a
    // late clear(1) from the first leaves the second one's handler in place.
    if (ticket == m_ticket) m_handler = nullptr;
}

QList<NavEntry> navItems(bool ownsCourse, const QStringList &examNames, const QString &avatarUrl,
                         const QString &userName)
{
    NavEntry profileEntry{profile, QStringLiteral("Profile"), QStringLiteral("assets/icons/nav_line_profile.svg")};
    profileEntry.isAvatar = true;
    profileEntry.avatarUrl = avatarUrl;
    profileEntry.userName = userName;
    profileEntry.semanticLabel = QStringLiteral("Profile");
    // With the exams X, Y and Z the label is "X", the badge " +2" and the semantic label "Profile,
    // X and 2 more exams". A single exam gets no badge, and with none the plain "Profile" stays.
    if (!examNames.isEmpty()) {
        profileEntry.label = examNames.first();
        profileEntry.semanticLabel = QStringLiteral("Profile, ") + examNames.first();
        const qsizetype more = examNames.size() - 1;
        if (more >= 1) {
            profileEntry.badge = QStringLiteral(" +%1").arg(more);
            profileEntry.semanticLabel += QStringLiteral(" and %1 more %2")
                                              .arg(more)
                                              .arg(more == 1 ? QStringLiteral("exam") : QStringLiteral("exams"));
        }
    }
    NavEntry coursesEntry{courses, ownsCourse ? QStringLiteral("My Courses") : QStringLiteral("All Courses"),
                          QStringLiteral("assets/icons/nav_line_courses.svg")};
    coursesEntry.isRaised = true;
    return {NavEntry{home, QStringLiteral("Home"), QStringLiteral("assets/icons/nav_line_home.svg")},
            NavEntry{search, QStringLiteral("Search"), QStringLiteral("assets/icons/nav_line_search.svg")},
            coursesEntry,
            NavEntry{downloads, QStringLiteral("Downloads"), QStringLiteral("assets/icons/nav_line_downloads.svg")},
            profileEntry};
}

} // namespace main_shell

MainShellState::MainShellState(QObject *parent) : QObject(parent)
{
    CourseListViewModel &courses = CourseListViewModel::getInstance();
    // Set directly, since setOwnsCourse() would skip the build when the value equals the initial
    // one; the items are built once below in either case.
    m_ownsCourse = courses.hasPurchasedCourse();
    refreshNavItems();
    connect(&UserDataHelper::getInstance(), &UserDataHelper::revisionChanged, this, &MainShellState::refreshNavItems);
    connect(&courses, &CourseListViewModel::hasPurchasedCourseChanged, this,
            [this] { setOwnsCourse(CourseListViewModel::getInstance().hasPurchasedCourse()); });
}

void MainShellState::start()
{
    CourseListViewModel::getInstance().loadHasPurchasedCourse();
    checkForUpdate();
    main_shell::sendDeviceToken();
}

QCoro::Task<main_shell::DeviceTokenOutcome> main_shell::sendDeviceToken()
{
    // Kept for the comparison after the wait, so that the token is not registered for a user who
    // is no longer the signed-in one.
    const QString userId = MyDevice::userId().value_or(QString());
    if (userId.isEmpty()) {
        LoggingManager::logFatal(QStringLiteral("sendDeviceToken: no signed-in user id"));
        co_return DeviceTokenOutcome::noUser;
    }
    // Covers both waits, so a failure comes back as `failed`. start() drops the task and could not
    // catch an exception.
    try {
        const std::optional<QString> token = co_await PushNotification::getInstance().token();
        if (!token || token->isEmpty()) {
            LoggingManager::logDebug(QStringLiteral("sendDeviceToken: the device has no push token"));
            co_return DeviceTokenOutcome::noToken;
        }
        // Another user signed in while the token was on its way.
        if (MyDevice::userId().value_or(QString()) != userId) co_return DeviceTokenOutcome::userChanged;
        const QJsonObject body{{QStringLiteral("userId"), userId}, {QStringLiteral("fcmToken"), *token}};
        LoggingManager::logDebug(QStringLiteral("Sending FCM token to API: ")
                                 + QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)));
        const QJsonObject answer = co_await ApiManager::getInstance().makePostCall(QStringLiteral("users/fcm-token"), body);
        LoggingManager::logDebug(QStringLiteral("FCM token API response: ")
                                 + QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact)));
        co_return DeviceTokenOutcome::sent;
    } catch (...) {
        LoggingManager::logError(QStringLiteral("Error sending FCM token to API"), std::current_exception());
    }
    co_return DeviceTokenOutcome::failed;
}

void MainShellState::setHomeInnerTab(int tab)
{
    if (m_homeInner == tab) return;
    m_homeInner = tab;
    emit homeInnerTabChanged();
    // The selected entry depends on the inner tab too: going from 0 to 1 on the home page moves it
    // from Home to Courses.
    emit currentTabChanged();
}

QVariantList MainShellState::visitedTabs() const
{
    QVariantList out;
    for (int tab : m_visited) out.append(tab);
    return out;
}

QVariantList MainShellState::navItemsList() const
{
    QVariantList out;
    for (const auto &item : m_items) out.append(item.toMap());
    return out;
}

void MainShellState::setOwnsCourse(bool owns)
{
    if (m_ownsCourse == owns) return;
    m_ownsCourse = owns;
    refreshNavItems();
}

void MainShellState::refreshNavItems()
{
    const UserDataHelper &user = UserDataHelper::getInstance();
    const QString picture = user.user() ? user.user()->profile : QString();
    m_items = main_shell::navItems(m_ownsCourse, user.currentExamNames(), picture, user.getUserName());
    emit navItemsChanged();
}

void MainShellState::setTabsRouter(TabsRouter *router)
{
    if (m_router == router) return;
    // Cuts only the old router's connections to this object; its other listeners keep theirs.
    if (m_router) disconnect(m_router, nullptr, this, nullptr);
    m_router = router;
    if (router) {
        connect(router, &TabsRouter::activeIndexChanged, this, [this] {
            if (m_router) showTab(m_router->activeIndex());
        });
        // The signal reports later changes only, so the tab the router already shows is taken over
        // here.
        showTab(router->activeIndex());
    }
    emit tabsRouterChanged();
}

void MainShellState::showTab(int tab)
{
    if (tab < 0 || tab >= main_shell::tabCount) return;
    // The router moves before m_tab is set. If it signals at once, the nested call finds the
    // router in place, sets m_tab and emits; this call then stops at the next test, so the change
    // is announced once.
    if (m_router && m_router->activeIndex() != tab) m_router->setActiveIndex(tab);
    if (tab == m_tab) return;
    m_tab = tab;
    // Holds each tab once, in the order of first opening: visiting 0, 3, 0 and 2 adds them as 0,
    // 3, 2.
    if (!m_visited.contains(tab)) m_visited.append(tab);
    emit currentTabChanged();
}

void MainShellState::selectNav(int navId)
{
    const int tab = main_shell::tabForNav(navId);
    if (tab < 0) return;
    // Must come before showTab(), after which selectedNav() would answer for the new tab. Pressing
    // Courses while on it keeps the catalogue.
    if (selectedNav() == main_shell::courses && navId != main_shell::courses) resetCatalogue();
    showTab(tab);
    if (navId == main_shell::home) {
        setHomeInnerTab(0);
        // Counted and signalled even when the home page was already in front, so pressing Home
        // again also resets it.
        ++m_resetHomeTick;
        emit resetHome();
    } else if (navId == main_shell::courses) {
        // Students with a course land on section 0, the others on section 1.
        showCoursesSection(m_ownsCourse ? 0 : 1);
    }
}

void MainShellState::openNewCourses()
{
    // A tab index, not a navigation id. The tab is shown first so that the courses page can exist
    // when the queued step of showCoursesSection() looks for its router.
    showTab(3);
    showCoursesSection(2);
}

void MainShellState::openHomeSection(int section)
{
    showTab(0);
    emit homeSectionRequested(section);
}

void MainShellState::resetCatalogue()
{
    CourseListViewModel::getInstance().resetCatalogue();
    emit catalogueResetRequested();
}

void MainShellState::showCoursesSection(int section)
{
    emit coursesSectionRequested(section);
    // After the courses page has been built (or built again) and has opened
    // its own first list.
    QMetaObject::invokeMethod(
        this,
        [this, section] {
            // Both routers are looked up when the queued call runs, as the shell's may be gone or
            // the courses page not built by then; in that case nothing happens. With `this` as
            // context, the call is dropped if this object is destroyed first.
            if (!m_router) return;
            if (TabsRouter *courses = m_router->childRouterByName(QStringLiteral("StandaloneCourseRoute")))
                courses->setActiveIndex(section);
        },
        Qt::QueuedConnection);
}

bool MainShellState::back()
{
    // Read once, because the steps below change it. True lets the caller leave the shell; false
    // means the press was used up here.
    const int nav = selectedNav();
    if (main_shell::mayLeaveShell(nav, m_homeInner)) return true;
    // An open course group of the downloads page closes first, alone.
    if (nav == main_shell::downloads && main_shell::DownloadsBackHandler::instance().run()) return false;
    if (nav == main_shell::courses) resetCatalogue();
    // On inner tab 1 of the home page, nav is Courses but the tab is already 0. showTab(0) then
    // changes nothing, and the next line does the going back.
    if (nav != main_shell::home) showTab(0);
    setHomeInnerTab(0);
    ++m_resetHomeTick;
    emit resetHome();
    return false;
}

void MainShellState::applyVersionAnswer(const QJsonObject &answer, const QString &installed)
{
    try {
        auto offer = app_version::offerFor(answer, installed);
        // Without a new offer an earlier one stays as it was; the same holds when offerFor()
        // throws.
        if (!offer) return;
        m_offer = std::move(offer);
        emit updateOfferChanged();
    } catch (const std::exception &error) {
        LoggingManager::logDebug(QStringLiteral("Error = ApiMethods.getAppVersion : ") + QString::fromUtf8(error.what()));
    }
}

void MainShellState::checkForUpdate()
{
    // `self` is a parameter so that it lives in the coroutine's frame; the lambda object is gone
    // after this statement.
    [](MainShellState *self) -> QCoro::Task<> {
        GetOptions options;
        options.queryParams.insert(QStringLiteral("deviceType"), Settings::platformName());
        const auto answered =
            co_await settle(self, ApiManager::getInstance().makeGetCall(QStringLiteral("app-version"), options));
        if (answered.ownerGone) co_return;
        const auto read = co_await settle(self, AppFactsUtils::getAppVersion());
        // One test for both waits, with the request's failure logged in preference to that of the
        // version lookup.
        if (const std::exception_ptr failure = answered.failure ? answered.failure : read.failure) {
            LoggingManager::logDebug(QStringLiteral("Error = ApiMethods.getAppVersion : "), failure);
            co_return;
        }
        // An empty answer has no state, which offerFor() would report as an error, so it ends here
        // quietly.
        if (read.ownerGone || answered.value->isEmpty()) co_return;
        try {
            self->applyVersionAnswer(*answered.value, *read.value);
        } catch (...) {
            LoggingManager::logDebug(QStringLiteral("Error = ApiMethods.getAppVersion : "), std::current_exception());
        }
    }(this);
}

QString ShellTabs::routeFor(int tab)
{
    // The position is the tab index, so the order must agree with selectedNavFor() and
    // tabForNav(): index 3 is the courses page in all of them.
    static const QStringList routes{QStringLiteral("HomeRoute"),          QStringLiteral("ShortsRoute"),
                                    QStringLiteral("DownloadsRoute"),     QStringLiteral("StandaloneCourseRoute"),
                                    QStringLiteral("GlobalSearchRoute"),  QStringLiteral("ProfileRoute")};
    // An index outside the list gives an empty name instead of a failed access.
    return tab >= 0 && tab < routes.size() ? routes.at(tab) : QString();
}

QUrl ShellTabs::componentFor(int tab) { return ScreenRegistry::instance().component(routeFor(tab)); }

QVariantMap ShellTabs::argumentsFor(int tab)
{
    // The Courses tab opens on the student's own courses.
    if (routeFor(tab) == QStringLiteral("StandaloneCourseRoute")) return {{QStringLiteral("initialIndex"), 0}};
    return {};
}

#include "moc_main_shell.cpp"
