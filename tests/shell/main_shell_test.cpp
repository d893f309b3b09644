/*
 * Checks the rules of the tab shell without opening a window: versions and update offers, the
 * mapping between navigation entries and tabs, the steps the back action takes, the sections of
 * the home frame and the idle update service. Pure functions are run through tables of cases,
 * while state objects are driven by calls and watched through signal spies. The two meet where a
 * tab and the home frame's section together decide which entry is highlighted. The downloads back
 * handler is one slot shared by the process, so the test that fills it must also empty it.
 */
#include "screens/main_screen_new/main_shell.h"
#include "support/test_env.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>

using app_version::compareVersions;

// Parts are compared as numbers and missing ones count as zero: 1.9 is older than 1.10 because 9
// is less than 10, though as text it would sort later. If either side is malformed there is no
// result at all, which is different from equal.
TEST(AppVersion, Comparison)
{
    struct Case {
        const char *installed, *server;
        std::optional<int> result;
    } cases[] = {
        {"1.2", "1.2.0", 0},
        {"1.2.0", "1.2", 0},
        {"1.9", "1.10", -1},
        {"1.10", "1.9", 1},
        {"1.9.9", "2.0.0", -1},
        {"1.9.9", "1.9.9", 0},
        {"1.9.9", "1.9.9.1", -1},
        {"2.0.0", "1.9.9", 1},
        {"1.9.9", "1.x", std::nullopt},
        {"1.9.9", "", std::nullopt},
        {"1.9.9", "1..2", std::nullopt},
        {"1.9.9", "1.2 ", std::nullopt},
        {"1.9.9", "-1.2", std::nullopt},
        {"abc", "1.0", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(compareVersions(QString::fromLatin1(c.installed), QString::fromLatin1(c.server)), c.result)
            << c.installed << " vs " << c.server;
    // The cleaning has to come before the comparison, which refuses "1.2 " for its trailing space.
    EXPECT_EQ(app_version::cleanServerVersion(QStringLiteral(" 2.0.0\r\n")), QStringLiteral("2.0.0"));
}

namespace {
// Text that does not parse yields an empty object, not an error, so a slip in a literal shows up
// as an answer without a state.
QJsonObject jsonObject(const char *text) { return QJsonDocument::fromJson(text).object(); }
} // namespace

// Three endings are told apart: an offer, no offer, and an exception. The installed version being
// current, missing data or a state other than 200 mean no offer; a missing state or an unreadable
// version throws.
TEST(AppVersion, OfferFromAnswer)
{
    const auto offer = app_version::offerFor(
        jsonObject(R"({"state":200,"msg":"ok","data":{"title":"New","description":"<b>Better</b>","version":"2.0.0\n","deviceType":"macOS"}})"),
        QStringLiteral("1.9.9"));
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->title, QStringLiteral("New"));
    EXPECT_EQ(offer->description, QStringLiteral("<b>Better</b>"));
    EXPECT_FALSE(app_version::offerFor(jsonObject(R"({"state":200,"data":{"version":"1.9.9"}})"), QStringLiteral("1.9.9")));
    EXPECT_FALSE(app_version::offerFor(jsonObject(R"({"state":200})"), QStringLiteral("1.0")));
    EXPECT_FALSE(app_version::offerFor(jsonObject(R"({"state":500,"data":{"version":"9"}})"), QStringLiteral("1.0")));
    EXPECT_THROW(app_version::offerFor(jsonObject(R"({"data":{"version":"9"}})"), QStringLiteral("1.0")), std::exception);
    EXPECT_THROW(app_version::offerFor(jsonObject(R"({"state":200,"data":{"version":"1.x"}})"), QStringLiteral("1.0")),
                 std::exception);
}

// The description is drawn as rich text: its words and formatting come
// through, a picture from elsewhere, a script and a handler do not.
TEST(AppVersion, TheDescriptionKeepsOnlyItsFormatting)
{
    // The handler attribute, the picture and the script with its text must all go, while the
    // paragraph and the bold words stay.
    const auto offer = app_version::offerFor(
        jsonObject(R"({"state":200,"data":{"title":"<b>New</b>","version":"2.0.0","description":)"
             R"("<p onclick=\"x()\"><b>Faster</b> tests<img src=\"http://127.0.0.1:9/p.png\"><script>alert(1)</script></p>"}})"),
        QStringLiteral("1.9.9"));
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->description, QStringLiteral("<p><b>Faster</b> tests</p>"));
    // The title is shown as plain text, so it is kept as sent.
    EXPECT_EQ(offer->title, QStringLiteral("<b>New</b>"));
}

// Home is the one tab where the inner section matters: section 1 highlights entry 2, the courses
// entry, while sections 0 and 3 stay on entry 0.
TEST(MainShell, HighlightedEntryForTab)
{
    struct Case {
        int tab, homeInner, nav;
    } cases[] = {{0, 0, 0}, {0, 1, 2}, {0, 3, 0}, {1, 0, 1}, {2, 0, 3}, {3, 0, 2}, {4, 0, 5}, {5, 0, 6}};
    for (const Case &c : cases) EXPECT_EQ(main_shell::selectedNavFor(c.tab, c.homeInner), c.nav) << c.tab;
    // Going from entry to tab and back must end at the same entry, for example 2 to tab 3 to 2.
    // Entries 1 and 4 are left out because they have no tab.
    for (int nav : {0, 2, 3, 5, 6}) EXPECT_EQ(main_shell::selectedNavFor(main_shell::tabForNav(nav), 0), nav);
    EXPECT_EQ(main_shell::tabForNav(1), -1);
    EXPECT_EQ(main_shell::tabForNav(4), -1);
}

TEST(MainShell, Breakpoints)
{
    EXPECT_FALSE(MainShellState::isWide(719));
    EXPECT_TRUE(MainShellState::isWide(720));
    EXPECT_FALSE(MainShellState::isExtended(1099));
    EXPECT_TRUE(MainShellState::isExtended(1100));
}

TEST(MainShell, NavEntries)
{
    const auto two = main_shell::navItems(true, {QStringLiteral("SSC CGL"), QStringLiteral("SSC CHSL")}, {}, {});
    ASSERT_EQ(two.size(), 5);
    QList<int> ids;
    for (const auto &e : two) ids.append(e.id);
    EXPECT_EQ(ids, (QList<int>{0, 5, 2, 3, 6}));
    EXPECT_EQ(two[2].label, QStringLiteral("My Courses"));
    EXPECT_TRUE(two[2].isRaised);
    EXPECT_EQ(two[4].label, QStringLiteral("SSC CGL"));
    // The badge counts the exams beyond the first one, so two exams give 1 and three give 2; the
    // spoken label also switches from "exam" to "exams".
    EXPECT_EQ(two[4].badge, QStringLiteral(" +1"));
    EXPECT_EQ(two[4].semanticLabel, QStringLiteral("Profile, SSC CGL and 1 more exam"));

    const auto three = main_shell::navItems(false, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, {}, {});
    EXPECT_EQ(three[2].label, QStringLiteral("All Courses"));
    EXPECT_EQ(three[4].semanticLabel, QStringLiteral("Profile, A and 2 more exams"));
    const auto none = main_shell::navItems(false, {}, {}, {});
    EXPECT_EQ(none[4].label, QStringLiteral("Profile"));
    EXPECT_EQ(none[4].semanticLabel, QStringLiteral("Profile"));
    EXPECT_TRUE(none[4].badge.isEmpty());
}

// back returns false when the shell used up the step itself and true when nothing is left to undo.
// From another tab it goes to home, then from an inner section to the main one, and only then lets
// the shell be left.
TEST(MainShell, SelectionAndBackChain)
{
    test_env::Sandbox sandbox;
    MainShellState state;
    QSignalSpy resets(&state, &MainShellState::catalogueResetRequested);
    QSignalSpy sections(&state, &MainShellState::coursesSectionRequested);

    state.selectNav(main_shell::courses);
    EXPECT_EQ(state.currentTab(), 3);
    EXPECT_EQ(sections.takeFirst().at(0).toInt(), 1) << "all courses without a purchase";
    state.setOwnsCourse(true);
    state.selectNav(main_shell::courses);
    EXPECT_EQ(sections.takeFirst().at(0).toInt(), 0);
    EXPECT_EQ(resets.count(), 0);
    state.selectNav(main_shell::profile);
    EXPECT_EQ(resets.count(), 1) << "leaving Courses resets the catalogue";
    EXPECT_EQ(state.currentTab(), 5);
    // Tabs are listed in the order they were first opened, starting with home.
    EXPECT_EQ(state.visitedTabs(), (QVariantList{0, 3, 5}));

    EXPECT_FALSE(state.back());
    EXPECT_EQ(state.currentTab(), 0);
    state.setHomeInnerTab(2);
    EXPECT_FALSE(state.back());
    EXPECT_EQ(state.homeInnerTab(), 0);
    EXPECT_TRUE(state.back()) << "home main section: the shell may be left";
    state.selectNav(4); // no entry
    EXPECT_EQ(state.currentTab(), 0);
}

TEST(MainShell, UpdateOfferOnlyWhenOlder)
{
    test_env::Sandbox sandbox;
    MainShellState state;
    // For the same "1.x" offerFor throws, but here the state must take the answer without an
    // exception and simply offer nothing.
    state.applyVersionAnswer(jsonObject(R"({"state":200,"data":{"version":"1.x"}})"), QStringLiteral("1.0"));
    EXPECT_FALSE(state.updateRequired());
    state.applyVersionAnswer(jsonObject(R"({"state":200,"data":{"title":"T","description":"D","version":"1.0.1"}})"),
                             QStringLiteral("1.0"));
    EXPECT_TRUE(state.updateRequired());
    EXPECT_EQ(state.updateTitle(), QStringLiteral("T"));
}

#include "screens/home_screen/home_frame.h"

TEST(HomeFrame, TilesSectionsAndReset)
{
    test_env::Sandbox sandbox;
    HomeFrameState frame;
    QSignalSpy newCourses(&frame, &HomeFrameState::newCoursesRequested);
    EXPECT_EQ(frame.highlightedTile(), HomeFrameState::home);
    frame.selectTile(HomeFrameState::home); // the highlighted tile does nothing
    EXPECT_EQ(frame.section(), 0);
    frame.selectTile(HomeFrameState::books);
    EXPECT_EQ(frame.section(), 3);
    EXPECT_EQ(frame.highlightedTile(), HomeFrameState::books);
    frame.selectTile(HomeFrameState::newCourses);
    EXPECT_EQ(newCourses.count(), 1);
    EXPECT_EQ(frame.section(), 3) << "the frame's own section does not change";
    frame.showSection(1);
    // Section 1 belongs to no tile, so no tile is highlighted, yet the shell's navigation shows it
    // as courses.
    EXPECT_EQ(frame.highlightedTile(), -1);
    EXPECT_EQ(main_shell::selectedNavFor(0, frame.section()), main_shell::courses);
    frame.resetToHome();
    EXPECT_EQ(frame.section(), 0);
    // Returning to section 0 adds no second entry for it.
    EXPECT_EQ(frame.visitedSections(), (QList<int>{0, 3, 1}));

    MainShellState shell;
    QSignalSpy sections(&shell, &MainShellState::coursesSectionRequested);
    shell.openNewCourses();
    EXPECT_EQ(shell.currentTab(), 3);
    // Section 2 is the new courses, next to 0 for the user's own and 1 for all courses.
    EXPECT_EQ(sections.takeFirst().at(0).toInt(), 2);
}

TEST(MainShell, BackOnDownloadsClosesAnOpenGroupFirst)
{
    test_env::Sandbox sandbox;
    MainShellState state;
    auto &slot = main_shell::DownloadsBackHandler::instance();
    int openGroups = 1;
    // The handler answers true when it closed a group and false when it had none. It holds a
    // reference to a local variable, so it must be out of the slot before the test ends.
    const quint64 ticket = slot.set([&openGroups] {
        if (openGroups == 0) return false;
        --openGroups;
        return true;
    });
    state.selectNav(main_shell::downloads);
    EXPECT_FALSE(state.back());
    EXPECT_EQ(state.currentTab(), 2) << "only the group closed";
    EXPECT_EQ(openGroups, 0);
    EXPECT_FALSE(state.back());
    EXPECT_EQ(state.currentTab(), 0) << "no group open: the shell's own step";

    // Elsewhere the handler is not asked.
    openGroups = 1;
    state.selectNav(main_shell::profile);
    EXPECT_FALSE(state.back());
    EXPECT_EQ(openGroups, 1);

    // A page that was replaced does not empty its successor's slot.
    const quint64 newer = slot.set([] { return false; });
    // The ticket names one registration: the old one is no longer the current one, so clearing it
    // has no effect.
    slot.clear(ticket);
    EXPECT_TRUE(slot.isSet());
    slot.clear(newer);
    EXPECT_FALSE(slot.isSet());
    state.selectNav(main_shell::downloads);
    EXPECT_FALSE(state.back());
    EXPECT_EQ(state.currentTab(), 0);
}

#include "utils/updater/in_app_update_service.h"
#include "support/coro_wait.h"

TEST(InAppUpdate, StaysIdleAndDoesNothing)
{
    InAppUpdateService &service = InAppUpdateService::instance();
    EXPECT_EQ(&service, &InAppUpdateService::instance());
    // Attached before init, so that a status change during init would be counted as well.
    QSignalSpy changes(&service, &InAppUpdateService::statusChanged);
    service.init();
    EXPECT_TRUE(service.initialised());
    test_env::wait(service.startFlexibleUpdate());
    EXPECT_EQ(service.status(), InAppUpdateService::UpdateStatus::IDLE);
    EXPECT_EQ(changes.count(), 0);
}
