#pragma once

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <functional>
#include <optional>

#include "core/router/tabs_router.h"

namespace app_version {
// 1 when the server's version is older, -1 when the installed one is older,
// 0 when equal ("1.2" equals "1.2.0"; "1.10" is newer than "1.9"); empty
// when a part of either is not a decimal number.
std::optional<int> compareVersions(const QString &installed, const QString &server);
// The server's version trimmed, with every carriage return and line feed removed.
QString cleanServerVersion(const QString &version);

struct UpdateOffer {
    QString title;
    QString description;
};
// The offer the app-version answer makes against the installed version:
// none unless `state` is 200, `data` is present and the installed version
// is older. Throws on an answer that cannot be read.
std::optional<UpdateOffer> offerFor(const QJsonObject &answer, const QString &installed);
} // namespace app_version

namespace main_shell {
inline constexpr int tabCount = 6;
inline constexpr double wideWidth = 720;
inline constexpr double extendedWidth = 1100;

enum NavId { home = 0, shorts = 1, courses = 2, downloads = 3, search = 5, profile = 6 };

// The entry to highlight for the active tab (the home tab's courses section
// highlights Courses; Shorts highlights nothing).
int selectedNavFor(int tab, int homeInnerTab);
// The tab an entry opens, or -1.
int tabForNav(int navId);
// The back action may leave the shell only from the home tab's main section.
bool mayLeaveShell(int selectedNav, int homeInnerTab);

struct NavEntry {
    int id = 0;
    QString label;
    QString iconAsset;
    bool isRaised = false;
    bool isAvatar = false;
    QString badge;
    QString semanticLabel;
    QString avatarUrl;
    QString userName;
    QVariantMap toMap() const;
};
// The downloads page's back step: while the downloads page runs inside the
// shell it holds an operation that closes an open course group and answers
// true, or answers false when none is open. Empty at start.
class DownloadsBackHandler {
public:
    using Handler = std::function<bool()>;
    static DownloadsBackHandler &instance();
    // Returns a ticket; clear() with it empties the slot only while it still
    // holds this handler (a newer page may have replaced it).
    quint64 set(Handler handler);
    void clear(quint64 ticket);
    bool isSet() const { return bool(m_handler); }
    // True when the handler closed something.
    bool run() const { return m_handler && m_handler(); }

private:
    Handler m_handler;
    quint64 m_ticket = 0;
};

QList<NavEntry> navItems(bool ownsCourse, const QStringList &examNames, const QString &avatarUrl,
                         const QString &userName);

// How telling the service the push token ended.
enum class DeviceTokenOutcome { noUser, noToken, userChanged, sent, failed };

// Tells the service the signed-in user's push token, when the device has
// one and the same user is still signed in once it arrives; a failure is
// logged and said in the outcome, never thrown.
QCoro::Task<DeviceTokenOutcome> sendDeviceToken();
} // namespace main_shell

// The tab shell's state: the active tab, the highlighted entry, the entries,
// the back chain and the update offer.
class MainShellState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int currentTab READ currentTab NOTIFY currentTabChanged)
    Q_PROPERTY(int homeInnerTab READ homeInnerTab WRITE setHomeInnerTab NOTIFY homeInnerTabChanged)
    Q_PROPERTY(int selectedNav READ selectedNav NOTIFY currentTabChanged)
    Q_PROPERTY(QVariantList visitedTabs READ visitedTabs NOTIFY currentTabChanged)
    Q_PROPERTY(QVariantList navItems READ navItemsList NOTIFY navItemsChanged)
    Q_PROPERTY(bool ownsCourse READ ownsCourse WRITE setOwnsCourse NOTIFY navItemsChanged)
    Q_PROPERTY(bool updateRequired READ updateRequired NOTIFY updateOfferChanged)
    Q_PROPERTY(QString updateTitle READ updateTitle NOTIFY updateOfferChanged)
    Q_PROPERTY(QString updateDescription READ updateDescription NOTIFY updateOfferChanged)
    Q_PROPERTY(int resetHomeTick READ resetHomeTick NOTIFY resetHome)
    Q_PROPERTY(TabsRouter *tabsRouter READ tabsRouter WRITE setTabsRouter NOTIFY tabsRouterChanged)
public:
    explicit MainShellState(QObject *parent = nullptr);

    int currentTab() const { return m_tab; }
    int homeInnerTab() const { return m_homeInner; }
    void setHomeInnerTab(int tab);
    int selectedNav() const { return main_shell::selectedNavFor(m_tab, m_homeInner); }
    QVariantList visitedTabs() const;
    QVariantList navItemsList() const;
    bool ownsCourse() const { return m_ownsCourse; }
    void setOwnsCourse(bool owns);
    bool updateRequired() const { return m_offer.has_value(); }
    QString updateTitle() const { return m_offer ? m_offer->title : QString(); }
    QString updateDescription() const { return m_offer ? m_offer->description : QString(); }
    int resetHomeTick() const { return m_resetHomeTick; }
    // The shell route's tab router: links that open a tab move the shell, and
    // the shell's tab is told to the router's observers.
    TabsRouter *tabsRouter() const { return m_router; }
    void setTabsRouter(TabsRouter *router);

    Q_INVOKABLE static bool isWide(double width) { return width >= main_shell::wideWidth; }
    Q_INVOKABLE static bool isExtended(double width) { return width >= main_shell::extendedWidth; }

    // What the shell starts when it is created: the course-ownership read,
    // the version check and the device token report, none awaited.
    Q_INVOKABLE void start();
    Q_INVOKABLE void showTab(int tab);
    Q_INVOKABLE void selectNav(int navId);
    // The home frame's "New Courses" tile: the courses tab, new-courses list.
    Q_INVOKABLE void openNewCourses();
    // The courses page's home, tests and books tiles: the Home tab at that
    // section of the home frame.
    Q_INVOKABLE void openHomeSection(int section);
    // A refused back action; true when the shell may be left.
    Q_INVOKABLE bool back();
    // Asks the service's app-version endpoint; failures only log.
    Q_INVOKABLE void checkForUpdate();
    void applyVersionAnswer(const QJsonObject &answer, const QString &installed);
    Q_INVOKABLE void refreshNavItems();

signals:
    void currentTabChanged();
    void homeInnerTabChanged();
    void navItemsChanged();
    void updateOfferChanged();
    void resetHome();
    // The courses page's inner tab: 0 my courses, 1 all courses.
    void coursesSectionRequested(int section);
    void catalogueResetRequested();
    void homeSectionRequested(int section);
    void tabsRouterChanged();

private:
    void resetCatalogue();
    void showCoursesSection(int section);

    int m_tab = 0;
    int m_homeInner = 0;
    QList<int> m_visited{0};
    bool m_ownsCourse = false;
    int m_resetHomeTick = 0;
    std::optional<app_version::UpdateOffer> m_offer;
    QList<main_shell::NavEntry> m_items;
    QPointer<TabsRouter> m_router;
};

// The screens of the shell's tabs, as registered by their subsystems.
class ShellTabs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // The route each tab shows, by index.
    Q_INVOKABLE static QString routeFor(int tab);
    // The registered screen of the tab; empty while its subsystem has none.
    Q_INVOKABLE static QUrl componentFor(int tab);
    // The arguments the shell's route gives the tab's page.
    Q_INVOKABLE static QVariantMap argumentsFor(int tab);
};
