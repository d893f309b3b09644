// The schedule sheet's three tabs on the loopback service, its grouping and
// wording, and what tapping a timetable class does.
#include "../network/network_fixture.h"

#include "core/router/app_router.h"
#include "repository/watch_history_repository.h"
#include "screens/profile/schedule_sheet_state.h"
#include "screens/profile/timetable_class_opener.h"
#include "screens/profile/timetable_screen_state.h"
#include "support/coro_wait.h"
#include "view_model/profile_view_model.h"

#include <QJsonArray>
#include <QMetaProperty>
#include <QSemaphore>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <thread>

using fake_api::Reply;

namespace {

// Builds a class that has only a title and, when given, a start. The start is stored as ISO text,
// the form the service's answers use, and without one startDate stays unset, which the grouping
// test relies on.
TimetableData timed(const char *title, std::optional<QDateTime> start)
{
    TimetableData c;
    c.title = QString::fromLatin1(title);
    if (start) c.startDate = start->toString(Qt::ISODate);
    return c;
}

// Reduces a group to its titles in order, so one comparison checks both content and sequence. A
// class without a title counts as an empty string instead of being dropped.
QStringList titles(const QList<TimetableData> &classes)
{
    QStringList out;
    for (const TimetableData &c : classes) out << c.title.value_or(QString());
    return out;
}

// The view model is one shared instance, so it is reset on both sides of each test to keep loaded
// timetables from leaking into the next. The base fixture goes up first and comes down last, so
// both resets run while it is in place.
class ScheduleSheetTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        ProfileViewModel::getInstance().resetForTest();
    }
    void TearDown() override
    {
        ProfileViewModel::getInstance().resetForTest();
        NetworkTest::TearDown();
    }
    // A negative count marks a tab with no usable answer, whether still loading or failed. This
    // turns true only once all the tabs have loaded, so waiting on it with a refused day would run
    // into the timeout.
    static bool settled(const ScheduleSheetState &sheet)
    {
        for (const QVariant &tab : sheet.tabs())
            if (tab.toMap().value("count").toInt() < 0) return false;
        return true;
    }
};

} // namespace

TEST(ScheduleSheetDays, SevenEachWayAndTodayAlone)
{
    // 1 March puts the days before it across a month end: with no leap day in 2026, yesterday is
    // 28 February and the seventh day back is 22 February. Today belongs to neither list.
    const QDate today(2026, 3, 1);
    const QList<QDate> upcoming = ScheduleSheetState::daysOf(ScheduleSheetState::upcoming, today);
    const QList<QDate> previous = ScheduleSheetState::daysOf(ScheduleSheetState::previous, today);
    ASSERT_EQ(upcoming.size(), 7);
    ASSERT_EQ(previous.size(), 7);
    EXPECT_EQ(upcoming.first(), QDate(2026, 3, 2));
    EXPECT_EQ(upcoming.last(), QDate(2026, 3, 8));
    EXPECT_EQ(previous.first(), QDate(2026, 2, 28)) << "yesterday first";
    EXPECT_EQ(previous.last(), QDate(2026, 2, 22));
    EXPECT_EQ(ScheduleSheetState::daysOf(ScheduleSheetState::today, today), QList<QDate>{today});

    // Only the neighbouring days get a word. Four days ahead, the label falls back to weekday, day
    // and month.
    EXPECT_EQ(ScheduleSheetState::dayLabel(QDate(2026, 3, 2), today), "Tomorrow");
    EXPECT_EQ(ScheduleSheetState::dayLabel(QDate(2026, 2, 28), today), "Yesterday");
    EXPECT_EQ(ScheduleSheetState::dayLabel(QDate(2026, 3, 5), today), "Thu, 5 Mar");
}

TEST(ScheduleSheetGroups, OrderOfEachTab)
{
    const QDate day(2026, 3, 1);
    const QDateTime nine(day, QTime(9, 0)), eleven(day, QTime(11, 0));
    // The served order, 11:00, no start, 9:00, matches none of the three expected results, so a
    // tab that merely passed the list through would fail.
    const QList<TimetableData> served{timed("B", eleven), timed("none", std::nullopt), timed("A", nine)};
    const QList<std::pair<QDate, QList<TimetableData>>> days{{day, served}, {day.addDays(1), {}}};
    const auto upcoming = ScheduleSheetState::groupsOf(ScheduleSheetState::upcoming, days);
    ASSERT_EQ(upcoming.size(), 1) << "a day without classes has no group";
    // Upcoming sorts by start with the undated class last. Previous is the exact mirror, so there
    // the undated class comes first. Today ignores the times and only turns the served list
    // around.
    EXPECT_EQ(titles(upcoming.first().classes), (QStringList{"A", "B", "none"}));
    EXPECT_EQ(titles(ScheduleSheetState::groupsOf(ScheduleSheetState::previous, days).first().classes),
              (QStringList{"none", "B", "A"}));
    EXPECT_EQ(titles(ScheduleSheetState::groupsOf(ScheduleSheetState::today, days).first().classes),
              (QStringList{"A", "none", "B"})) << "today reverses the service's order";
}

TEST(ScheduleSheetProgress, WhenARowShowsIt)
{
    // One instant serves both to build the classes and to ask about them, so the result does not
    // depend on how long the test runs. The ISO text keeps whole seconds only, hence offsets of a
    // minute and an hour.
    const QDateTime now = QDateTime::currentDateTime();
    TimetableData later = timed("later", now.addSecs(3600));
    TimetableData begun = timed("begun", now.addSecs(-60));
    // The copy keeps the start an hour ahead, so the reconnecting status is the only difference
    // from a class that has not begun.
    TimetableData reconnecting = later;
    reconnecting.streamStatus = RoomStatus::reconnecting;
    // Previous shows progress even for a start still ahead, and upcoming hides it even for one
    // already past. Only today weighs the class itself.
    EXPECT_TRUE(ScheduleSheetState::showsProgress(ScheduleSheetState::previous, later, now));
    EXPECT_FALSE(ScheduleSheetState::showsProgress(ScheduleSheetState::upcoming, begun, now));
    EXPECT_FALSE(ScheduleSheetState::showsProgress(ScheduleSheetState::today, later, now));
    EXPECT_TRUE(ScheduleSheetState::showsProgress(ScheduleSheetState::today, begun, now));
    EXPECT_FALSE(ScheduleSheetState::showsProgress(ScheduleSheetState::today, reconnecting, now))
        << "reconnecting, not begun and no progress";
    // Saved progress of 10 out of 100 is enough on the today tab, although the start is still an
    // hour away.
    reconnecting.duration = 100;
    reconnecting.videoPosition = 10;
    EXPECT_TRUE(ScheduleSheetState::showsProgress(ScheduleSheetState::today, reconnecting, now));
}

TEST_F(ScheduleSheetTest, FifteenDaysAskedAndAFailedTabRetried)
{
    const QString tomorrow = QDate::currentDate().addDays(1).toString("yyyy-MM-dd");
    const QString yesterday = QDate::currentDate().addDays(-1).toString("yyyy-MM-dd");
    // The handler runs beside the test and keeps its own copy of the pointer, so the flag is
    // atomic and shared: clearing it later changes the answers of a handler that is already
    // registered.
    auto refuseYesterday = std::make_shared<std::atomic<bool>>(true);
    service.on("POST", "/api/timetable", [=](const fake_api::RecordedRequest &request) {
        const QString date = request.json().value("date").toString();
        // The refusal travels in the body's state field, unlike the bare error status used in the
        // next test. The other days answer with state 200 and an empty list, which keeps "no
        // classes" apart from "failed".
        if (date == yesterday && refuseYesterday->load())
            return Reply::json(QJsonObject{{"state", 500}, {"msg", "Timetable is resting"}});
        QJsonArray data;
        // The 10:00 class is served before the 9:00 one, and the earlier one has a blank title, so
        // the rows below show both the sorting and the fallback title.
        if (date == tomorrow)
            data = QJsonArray{QJsonObject{{"classId", "c1"}, {"title", "Algebra"}, {"startDate", date + "T10:00:00"}},
                              QJsonObject{{"classId", "c2"}, {"title", " "}, {"startDate", date + "T09:00:00"}}};
        return Reply::json(QJsonObject{{"state", 200}, {"data", data}});
    });
    ScheduleSheetState sheet;
    sheet.start();
    // Fifteen is seven days ahead, today, and seven days back. The body is awaited as well,
    // because a request reaching the service does not mean its answer has been applied.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/timetable").size() == 15 && sheet.body() == "empty"; }, 20000));
    EXPECT_EQ(sheet.emptyText(), "No classes today.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.tabs().at(0).toMap().value("count").toInt() == 2; }, 20000));

    sheet.select(ScheduleSheetState::upcoming);
    ASSERT_EQ(sheet.body(), "list");
    const QVariantList rows = sheet.rows();
    // Three rows for two classes: the day's heading comes first and carries the label and count.
    // The divider is set on the second class but not on the one right under the heading.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toMap().value("label"), "Tomorrow");
    EXPECT_EQ(rows[0].toMap().value("count"), "2 classes");
    EXPECT_EQ(rows[1].toMap().value("title"), "Class") << "an empty title, earliest first";
    EXPECT_FALSE(rows[1].toMap().value("divider").toBool());
    EXPECT_TRUE(rows[2].toMap().value("divider").toBool());
    EXPECT_EQ(rows[2].toMap().value("state"), "notStarted");

    sheet.select(ScheduleSheetState::previous);
    // One refused day out of seven is enough to fail the whole tab, even though the other six were
    // answered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.body() == "failed"; }, 20000));
    EXPECT_EQ(sheet.tabs().at(2).toMap().value("count").toInt(), -1) << "no count for a failed tab";
    // Counts the requests for one date; each comparison adds 0 or 1. The checks below compare
    // against an earlier count rather than a fixed number.
    const auto asksFor = [&](const QString &date) {
        int n = 0;
        for (const auto &request : service.requestsTo("/api/timetable")) n += request.json().value("date").toString() == date;
        return n;
    };
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    const int askedYesterday = asksFor(yesterday);
    sheet.select(ScheduleSheetState::today);
    sheet.select(ScheduleSheetState::previous);
    EXPECT_EQ(sheet.body(), "failed") << "switching back does not retry";
    EXPECT_EQ(asksFor(yesterday), askedYesterday);
    // The flag has to be cleared before the retry, or yesterday would be refused again and the tab
    // would stay failed.
    refuseYesterday->store(false);
    sheet.retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.body() == "empty"; }, 20000));
    EXPECT_EQ(sheet.emptyText(), "No classes in the last 7 days.");
    EXPECT_GT(asksFor(yesterday), askedYesterday) << "Retry asks again";

    // Saved watch progress: today and the last days again, quietly; not the next days.
    const int askedToday = asksFor(today), askedTomorrow = asksFor(tomorrow), askedAgain = asksFor(yesterday);
    WatchHistoryRepository::getInstance().markChanged();
    ASSERT_TRUE(QTest::qWaitFor([&] { return asksFor(today) > askedToday && asksFor(yesterday) > askedAgain; }, 20000));
    // Read only after today and yesterday have both been asked again, so the reload is known to
    // have started when tomorrow's count is found unchanged.
    EXPECT_EQ(asksFor(tomorrow), askedTomorrow);
    EXPECT_EQ(sheet.body(), "empty") << "no spinner for a quiet reload";
}

TEST_F(ScheduleSheetTest, AnOlderAnswerNeverReplacesANewerOne)
{
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    auto asked = std::make_shared<std::atomic<int>>(0);
    auto release = std::make_shared<std::atomic<bool>>(false);
    // The first answer for today is held until released, then fails; later ones name their order.
    service.on("POST", "/api/timetable", [=](const fake_api::RecordedRequest &request) {
        if (request.json().value("date").toString() != today)
            return Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{}}});
        // The atomic increment gives each request for today its own number, even when handlers
        // overlap. The number ends up in the title, which tells the test whose answer is on
        // screen.
        const int n = ++*asked;
        if (n == 1) {
            while (!release->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return Reply::status(500);
        }
        return Reply::json(QJsonObject{
            {"state", 200},
            {"data", QJsonArray{QJsonObject{{"classId", "c"}, {"title", QString("Answer %1").arg(n)}, {"startDate", today + "T10:00:00"}}}}});
    });
    // A failed ASSERT leaves the test early, and the held handler would then loop for good. The
    // destructor raises the flag on every way out.
    struct Release {
        std::shared_ptr<std::atomic<bool>> flag;
        ~Release() { flag->store(true); }
    } releaseAtEnd{release};

    ScheduleSheetState sheet;
    QStringList bodies;
    // Records the body at each change, so a failure shown for a moment and then replaced is caught
    // too, not just the final state.
    QObject::connect(&sheet, &ScheduleSheetState::changed, [&] { bodies << sheet.body(); });
    // Today's rows have no day heading, so the first row is already a class and has a title.
    const auto titleShown = [&] {
        const QVariantList rows = sheet.rows();
        return rows.isEmpty() ? QString() : rows.first().toMap().value("title").toString();
    };
    sheet.start();
    // The retry must wait until the first request is in the handler; otherwise the two could swap
    // numbers and the wrong one would be held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked->load() == 1; }, 20000));
    sheet.retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return titleShown() == "Answer 2"; }, 20000));

    // The held answer comes back after the newer one was shown; a later reload settles after it.
    release->store(true);
    WatchHistoryRepository::getInstance().markChanged();
    ASSERT_TRUE(QTest::qWaitFor([&] { return titleShown() == "Answer 3"; }, 20000)) << bodies.join(", ").toStdString();
    EXPECT_FALSE(bodies.contains("failed")) << bodies.join(", ").toStdString();
}

TEST_F(ScheduleSheetTest, TheTimetablePageShowsItsNewestRead)
{
    // The first read is held until the second (a refresh) has been shown, then answers with another class.
    auto asked = std::make_shared<std::atomic<int>>(0);
    auto release = std::make_shared<QSemaphore>(0);
    service.on("POST", "/api/timetable", [=](const fake_api::RecordedRequest &) {
        const int n = ++*asked;
        // With no permits at the start, the first read blocks until the test releases one. After
        // ten seconds it answers anyway, so a test that stops early does not leave the handler
        // stuck.
        if (n == 1) release->tryAcquire(1, 10000);
        return Reply::json(QJsonObject{
            {"state", 200}, {"data", QJsonArray{QJsonObject{{"classId", "c"}, {"title", QString("Read %1").arg(n)}}}}});
    });
    TimetableScreenState page;
    // Gives an empty string while the page is loading, so a list left from an earlier read is not
    // taken for the new one.
    const auto shown = [&] {
        const QVariantList rows = page.classes();
        return page.loading() || rows.isEmpty() ? QString() : rows.first().toMap().value("title").toString();
    };
    QStringList seen;
    // Keeps what was shown at each announcement, so "Read 1" would be noticed even if "Read 3"
    // replaced it right away.
    QObject::connect(&page, &TimetableScreenState::changed, [&] { seen << shown(); });
    page.fetch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked->load() == 1; }, 20000));
    page.fetch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown() == "Read 2"; }, 20000));
    release->release();
    // A third read, asked after the held one was let go, gives the older answer its chance to land.
    page.fetch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown() == "Read 3"; }, 20000)) << seen.join(", ").toStdString();
    EXPECT_FALSE(seen.contains("Read 1")) << seen.join(", ").toStdString();
}

TEST_F(ScheduleSheetTest, AnotherTabsAnswerLeavesTheShownListAlone)
{
    // Yesterday's answer is held until today's list is shown.
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    const QString yesterday = QDate::currentDate().addDays(-1).toString("yyyy-MM-dd");
    auto release = std::make_shared<QSemaphore>(0);
    service.on("POST", "/api/timetable", [=](const fake_api::RecordedRequest &request) {
        const QString date = request.json().value("date").toString();
        QJsonArray data;
        if (date == today)
            data = QJsonArray{QJsonObject{{"classId", "c"}, {"title", "Algebra"}, {"startDate", today + "T10:00:00"}}};
        if (date == yesterday) release->tryAcquire(1, 10000);
        return Reply::json(QJsonObject{{"state", 200}, {"data", data}});
    });
    ScheduleSheetState sheet;
    sheet.start();
    // Waits until today is listed and upcoming has its count, so that the previous tab's load is
    // what remains when the spy starts counting.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return sheet.body() == "list" && sheet.tabs().at(ScheduleSheetState::upcoming).toMap().value("count").toInt() >= 0;
    }, 20000));
    // The list view rebuilds its rows, losing its scroll and focus, whenever they are announced.
    const QMetaProperty rows = sheet.metaObject()->property(sheet.metaObject()->indexOfProperty("rows"));
    // The signal is looked up through the property's own metadata, so the spy listens to whatever
    // a view bound to rows would be told by.
    QSignalSpy announced(&sheet, rows.notifySignal());
    release->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(sheet); }, 20000));
    // The wait above saw the previous tab's count arrive, so its answer was applied and changed
    // the tabs without announcing the rows.
    EXPECT_EQ(announced.size(), 0);
    sheet.select(ScheduleSheetState::upcoming);
    EXPECT_EQ(announced.size(), 1) << "a tab switch shows other rows";
}

TEST(TimetableClassOpenerRules, WhatATapDoes)
{
    using Action = TimetableClassOpener::Action;
    // The rows fix the precedence. A missing id wins even over live, and a site link wins over
    // ended. A status wins over hasPlayback, as "preparing" shows, so the playback flag decides
    // only when there is no status.
    struct Case {
        const char *name;
        const char *id;
        std::optional<RoomStatus> status;
        bool playback;
        bool youtube;
        Action action;
    } cases[] = {
        {"no id", "", RoomStatus::live, false, false, Action::unavailable},
        {"live", "c", RoomStatus::live, false, false, Action::livePlayer},
        {"reconnecting", "c", RoomStatus::reconnecting, false, false, Action::refreshDialog},
        {"preparing", "c", RoomStatus::preparing, true, false, Action::refreshDialog},
        {"processing", "c", RoomStatus::processing, false, false, Action::processing},
        {"ended", "c", RoomStatus::ended, false, false, Action::player},
        {"no status with playback", "c", std::nullopt, true, false, Action::player},
        {"no status without playback", "c", std::nullopt, false, false, Action::refreshDialog},
        {"site link", "c", RoomStatus::ended, false, true, Action::outside},
    };
    for (const Case &c : cases) {
        TimetableData d;
        d.classId = QString::fromLatin1(c.id);
        d.streamStatus = c.status;
        d.hasPlayback = c.playback;
        d.isYoutubeRedirect = c.youtube;
        d.classLink = c.youtube ? QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ") : QStringLiteral("https://cdn.example.com/a.m3u8");
        EXPECT_EQ(TimetableClassOpener::actionFor(d), c.action) << c.name;
    }
    // The redirect flag alone does not send the user outside; the link must also point to the
    // site. Here it does not, so the ended status picks the player.
    TimetableData redirectElsewhere;
    redirectElsewhere.classId = "c";
    redirectElsewhere.isYoutubeRedirect = true;
    redirectElsewhere.classLink = "https://cdn.example.com/a.m3u8";
    redirectElsewhere.streamStatus = RoomStatus::ended;
    EXPECT_EQ(TimetableClassOpener::actionFor(redirectElsewhere), Action::player) << "not a site link: by its status";

    // The position stays at 100 of 600 throughout, so only status and playback vary: ended resumes
    // and live does not, while a class without a status resumes only if it has a playback.
    TimetableData saved;
    saved.classId = "c";
    saved.duration = 600;
    saved.videoPosition = 100;
    saved.streamStatus = RoomStatus::ended;
    EXPECT_TRUE(TimetableClassOpener::resumes(saved));
    saved.streamStatus = RoomStatus::live;
    EXPECT_FALSE(TimetableClassOpener::resumes(saved));
    saved.streamStatus.reset();
    EXPECT_FALSE(TimetableClassOpener::resumes(saved));
    saved.hasPlayback = true;
    EXPECT_TRUE(TimetableClassOpener::resumes(saved));
}

TEST(TimetableClassOpenerRules, TheDialogSaysWhen)
{
    // With now fixed at noon, 6:30 PM lies ahead and 9:05 AM behind, which is what switches the
    // wording. Without a start there is no date to name, so the text says "soon".
    const QDateTime now(QDate(2026, 3, 5), QTime(12, 0));
    TimetableData c;
    EXPECT_EQ(TimetableClassOpener::dialogText(c, now), "This class will be live soon");
    c.startDate = QDateTime(QDate(2026, 3, 5), QTime(18, 30)).toString(Qt::ISODate);
    EXPECT_EQ(TimetableClassOpener::dialogText(c, now), "This class will be live on 05-Mar-2026, 6:30 PM");
    c.startDate = QDateTime(QDate(2026, 3, 5), QTime(9, 5)).toString(Qt::ISODate);
    EXPECT_EQ(TimetableClassOpener::dialogText(c, now), "This class was supposed to be live on 05-Mar-2026, 9:05 AM");
}

// A day of a hundred times the sample's classes: the sheet's rows and tabs,
// and the timetable page's classes, are made once when the classes come,
// each read handing the same lists, and made again at the next change.
TEST_F(ScheduleSheetTest, TheRowsAndTabsAreMadeOncePerChange)
{
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    const int count = 300;
    service.on("POST", "/api/timetable", [=](const fake_api::RecordedRequest &request) {
        QJsonArray data;
        if (request.json().value("date").toString() == today)
            for (int i = 0; i < count; ++i)
                data.append(QJsonObject{{"classId", QStringLiteral("c%1").arg(i)}, {"title", QStringLiteral("Class %1").arg(i)},
                                        {"startDate", today + "T10:00:00"}});
        return Reply::json(QJsonObject{{"state", 200}, {"data", data}});
    });
    ScheduleSheetState sheet;
    sheet.start();
    // Today has no heading row, so its row count equals the class count. Upcoming must reach 0,
    // not -1, because the test later expects it to be empty rather than loading.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.rows().size() == count && sheet.tabs().at(0).toMap().value("count").toInt() == 0; }, 20000));
    // Qt lists share their data until written to, so equal data pointers mean the same list was
    // handed out. Holding these copies also keeps the buffers alive, so a rebuilt list could not
    // turn up at the same address.
    const QVariantList rows = sheet.rows();
    const QVariantList tabs = sheet.tabs();
    EXPECT_EQ(sheet.rows().constData(), rows.constData()) << "the rows are made again at each read";
    EXPECT_EQ(sheet.tabs().constData(), tabs.constData()) << "the tabs are made again at each read";
    EXPECT_EQ(tabs.at(1).toMap().value("count").toInt(), count);

    sheet.select(ScheduleSheetState::upcoming);
    EXPECT_EQ(sheet.body(), "empty");
    EXPECT_TRUE(sheet.rows().isEmpty()) << "the rows follow the tab";
    EXPECT_EQ(sheet.currentTab(), int(ScheduleSheetState::upcoming));
    sheet.select(ScheduleSheetState::today);
    // The ids run from c0 to c299, so a set of 300 shows that no class was lost or repeated when
    // the rows were rebuilt.
    QSet<QString> ids;
    for (const QVariant &row : sheet.rows()) ids.insert(row.toMap().value("id").toString());
    EXPECT_EQ(ids.size(), count) << "each class has its row again";

    // The timetable page's classes of the day, likewise.
    TimetableScreenState page;
    page.fetch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.loading() && page.classes().size() == count; }, 20000));
    const QVariantList classes = page.classes();
    EXPECT_EQ(page.classes().constData(), classes.constData()) << "the timetable's classes are made again at each read";
}
