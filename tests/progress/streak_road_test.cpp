// The streak page in the whole program against the sample service: opened
// by its path, a first load that fails and its "Try again", two month steps
// and the way back, all by keyboard; learning actions move the streak's
// activity count. Grabs at 719 and 720 px, light and dark, go under
// build/…/grabs/progress.
#include "analytics/app_events.h"
#include "progress/progress_road.h"
#include "support/markup_probe.h"
#include "support/test_paths.h"
#include "view_model/streak_view_model.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <atomic>

namespace streak_road_test {

using Reply = fake_api::Reply;

// Adds the calendar requests, as the service saw them, to the keyboard walk of the base class.
class StreakRoad : public progress_road::ProgressRoad {
protected:
    // One entry for each calendar request, repeats included. The size therefore tells how many
    // loads were sent, and the position tells which load asked for which month.
    QStringList calendarQueries() const
    {
        QStringList out;
        for (const fake_api::RecordedRequest &r : service.requestsTo(QStringLiteral("/api/streak/calendar")))
            out << r.query.toString();
        return out;
    }
    // The day is ignored and the month is not padded: 10 March 2025 gives month=3&year=2025.
    static QString monthQuery(QDate day) { return QStringLiteral("month=%1&year=%2").arg(day.month()).arg(day.year()); }
};

// The sample streak with each of its texts wrapped in tags, and those texts.
QJsonValue withTags(const QJsonValue &value, QStringList &written)
{
    // Walks the value depth first and returns a changed copy. Each wrapped text is also added to
    // `written`, so the caller can look for exactly those strings on the screen.
    if (value.isObject()) {
        QJsonObject out = value.toObject();
        for (auto it = out.begin(); it != out.end(); ++it) {
            // Texts under "month" and "status" go to the other branch, where the recursion hands a
            // plain string back unchanged.
            if (it.value().isString() && it.key() != QLatin1String("month") && it.key() != QLatin1String("status")) {
                const QString tagged = QStringLiteral("<u>%1</u><br>").arg(it.value().toString());
                written << tagged;
                // The iterator's value is a reference into `out`, so the assignment changes the
                // copy that is returned.
                it.value() = tagged;
            } else {
                it.value() = withTags(it.value(), written);
            }
        }
        return out;
    }
    if (value.isArray()) {
        // Objects inside the list are wrapped member by member. A bare string in a list stays as
        // it is, since wrapping happens where a key is known.
        QJsonArray out;
        for (const QJsonValue &item : value.toArray()) out.append(withTags(item, written));
        return out;
    }
    return value;
}

} // namespace streak_road_test

using namespace streak_road_test;

TEST_F(StreakRoad, OpenedByItsPathItRecoversStepsMonthsAndGoesBackByKeyboard)
{
    // The first answers of both loads fail; the next are the sample's.
    std::atomic<int> streakCalls{0}, calendarCalls{0};
    service.on("POST", "/api/streak", [&](const fake_api::RecordedRequest &request) {
        // The old value is compared, so the first request alone gets the failure and the retry
        // falls through to the sample answer.
        if (streakCalls++ == 0) return Reply::status(500, QJsonObject{{"message", "down"}});
        return service.answerFromFolder(request).value_or(Reply::status(404));
    });
    service.on("POST", "/api/streak/calendar", [&](const fake_api::RecordedRequest &request) {
        if (calendarCalls++ == 0) return Reply::status(503, QJsonObject{{"message", "busy"}});
        return world->streakCalendar(request);
    });
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    // Learning actions all over the program reach the streak's count.
    QSignalSpy marked(&StreakRepository::activity(), &StreakActivity::valueChanged);
    for (int i = 0; i < 3; ++i) AppEvents::noteStudyActivity();
    EXPECT_EQ(marked.size(), 3);

    // 719 is one pixel below the width at which the page changes to two columns.
    view->resize(719, 860);
    ASSERT_TRUE(appRouter().navigateByPath(QStringLiteral("/streak")));
    ASSERT_TRUE(arrive(QStringLiteral("StreakRoute")));
    QQuickItem *page = currentPage();
    // The page holds two models of the same type, told apart by their object names. Each has its
    // own state, so the streak can succeed while the calendar still shows its error.
    auto *streak = page->findChild<StreakViewModel *>(QStringLiteral("streakViewModel"));
    auto *months = page->findChild<StreakViewModel *>(QStringLiteral("streakCalendarViewModel"));
    ASSERT_TRUE(streak && months);
    ASSERT_TRUE(waitUntil([&] { return streak->state() == StreakViewModel::State::Error; }));
    ASSERT_TRUE(find(QStringLiteral("streakError")));
    // A failed load must not look like a student without a streak.
    EXPECT_FALSE(test_env::findVisibleItem(page, QStringLiteral("streakEmpty")));
    // The id is the one stored in the session before the start.
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/streak")).last().json().value("userId"), "64f1c2a9e3b7d81f2a6c9e01");

    // Both error blocks have a retry button of the same name. Passing the block as the root makes
    // sure that Return reaches this one and not the calendar's.
    ASSERT_TRUE(tabTo(find(QStringLiteral("streakError")), QStringLiteral("zvLoadErrorRetry")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return streak->state() == StreakViewModel::State::Success; }));
    ASSERT_TRUE(find(QStringLiteral("streakContent")));
    EXPECT_EQ(find(QStringLiteral("streakDays"))->property("text").toString(), "12");

    // The calendar's own first load failed too: its error, not an empty space.
    const QDate today = QDate::currentDate();
    QQuickItem *calendarError = find(QStringLiteral("streakCalendarError"));
    ASSERT_TRUE(calendarError);
    ASSERT_TRUE(tabTo(calendarError, QStringLiteral("zvLoadErrorRetry")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return months->hasCalendar() && months->state() == StreakViewModel::State::Success; }));
    // The failed load and its retry ask for the same month: trying again is not a step.
    EXPECT_EQ(calendarQueries(), QStringList({monthQuery(today), monthQuery(today)}));
    const QVariantList cells = months->calendarCells();
    // The cells start with the blanks before day 1, so a day sits at blanks + day - 1. For 10
    // January 2026, with four blanks, that is 4 + 10 - 1 = 13.
    const int todayCell = StreakViewModel::leadingBlanks(QDate(today.year(), today.month(), 1).toString(Qt::ISODate)) + today.day() - 1;
    EXPECT_EQ(cells.at(todayCell).toMap().value("state"), "today");

    // At 719 px one list: the calendar under the missions; at 720 two columns.
    QQuickItem *calendar = find(QStringLiteral("streakCalendar"));
    // The same two items are measured again after the resize, so the layout has to move them
    // rather than create new ones.
    QQuickItem *missions = find(QStringLiteral("streakMissionsSection"));
    EXPECT_EQ(calendar->x(), 0);
    EXPECT_GT(calendar->y(), missions->y());
    grabThemes(QStringLiteral("progress"), QStringLiteral("streak"), {719, 720});
    // The grabs were asked for at both widths, so the window is set to 720 here instead of relying
    // on where they left it.
    view->resize(720, 860);
    // The new layout may need a moment to apply. The calendar leaving the left edge is the sign
    // that it has.
    ASSERT_TRUE(waitUntil([&] { return calendar->x() > 0; }));
    EXPECT_EQ(calendar->y(), 0);
    EXPECT_EQ(calendar->width(), missions->width());

    // Two steps forward by keyboard.
    ASSERT_TRUE(tabTo(page, QStringLiteral("streakNextMonth")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    // The state is still Success from the load before, so it says nothing by itself. The third
    // request shows that the step was sent, and the state then tells that its answer was applied.
    ASSERT_TRUE(waitUntil([&] { return calendarQueries().size() == 3 && months->state() == StreakViewModel::State::Success; }));
    // The load must not take the focus from the button, or the second Return would go somewhere
    // else.
    ASSERT_TRUE(view->activeFocusItem() && view->activeFocusItem()->objectName() == QLatin1String("streakNextMonth"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return calendarQueries().size() == 4 && months->state() == StreakViewModel::State::Success; }));
    const QDate twoOn = QDate(today.year(), today.month(), 1).addMonths(2);
    // The first two queries are the failed load and its retry, hence mid(2). Started in December
    // 2025, the steps ask for month=1&year=2026 and month=2&year=2026.
    EXPECT_EQ(calendarQueries().mid(2), QStringList({monthQuery(QDate(today.year(), today.month(), 1).addMonths(1)), monthQuery(twoOn)}));
    // The month's name is English whatever the locale of the machine.
    EXPECT_EQ(months->calendarTitle(), QLocale(QLocale::English).monthName(twoOn.month()) + ' ' + QString::number(twoOn.year()));
    // A month to come has no streak day.
    for (const QVariant &cell : months->calendarCells()) EXPECT_NE(cell.toMap().value("state"), "done");

    ASSERT_TRUE(tabTo(page, QStringLiteral("streakBack")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
}

TEST_F(StreakRoad, TheServiceTextsShowAsWritten)
{
    QFile sample(test_paths::data("/service/api/streak.POST.json"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    QJsonObject answer = QJsonDocument::fromJson(sample.readAll()).object();
    QStringList written;
    // The tags go into the data alone. The envelope's state stays as in the sample, so the load
    // still succeeds.
    answer.insert("data", withTags(answer.value("data"), written));
    service.on("POST", "/api/streak", Reply::json(answer));
    // The answer has to be in place before the program starts, so that no load can get the
    // untagged sample.
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_TRUE(appRouter().navigateByPath(QStringLiteral("/streak")));
    ASSERT_TRUE(arrive(QStringLiteral("StreakRoute")));
    auto *streak = currentPage()->findChild<StreakViewModel *>(QStringLiteral("streakViewModel"));
    ASSERT_TRUE(streak);
    ASSERT_TRUE(waitUntil([&] { return streak->state() == StreakViewModel::State::Success; }));
    ASSERT_TRUE(find(QStringLiteral("streakContent")));
    // Joining the offending texts makes a failure print them. The expected result is that there
    // are none.
    EXPECT_EQ(test_env::shownAsMarkup(view->contentItem(), written).join(" | ").toStdString(), "");
}

TEST_F(StreakRoad, InAShortWindowTheKeyboardScrollsTheFocusedButtonIntoView)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    view->resize(480, 520);
    ASSERT_TRUE(appRouter().navigateByPath(QStringLiteral("/streak")));
    ASSERT_TRUE(arrive(QStringLiteral("StreakRoute")));
    QQuickItem *page = currentPage();
    auto *months = page->findChild<StreakViewModel *>(QStringLiteral("streakCalendarViewModel"));
    ASSERT_TRUE(months);
    // The wait for the calendar comes before the tabbing, since the month button belongs to it and
    // its rows make the page longer.
    ASSERT_TRUE(waitUntil([&] { return months->hasCalendar(); }));
    QQuickItem *content = find(QStringLiteral("streakContent"));
    ASSERT_TRUE(content);
    ASSERT_TRUE(tabTo(page, QStringLiteral("streakNextMonth")));
    QQuickItem *focused = view->activeFocusItem();
    // The button's rectangle is mapped into the coordinates of the content area: above 0 or below
    // the area's height means that part of it is cut off.
    const auto inView = [&] {
        const QRectF shown = focused->mapRectToItem(content, QRectF(0, 0, focused->width(), focused->height()));
        return shown.top() >= 0 && shown.bottom() <= content->height();
    };
    // Polled rather than checked once, because the scroll may still be under way when the focus
    // has already moved.
    EXPECT_TRUE(waitUntil(inView));
}
