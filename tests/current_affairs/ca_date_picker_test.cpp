// The "Pick a date" sheet: its window of the last 30 days, which days are
// marked and open, and what picking one does to the reader.
#include "network/network_fixture.h"
#include "screens/current_affairs/ca_date_picker_state.h"
#include "screens/current_affairs/current_affairs_screen_state.h"
#include "utils/logout/sign_out_registry.h"

#include <QJsonArray>

namespace ca_date_picker_test {

using Reply = fake_api::Reply;

// Gives the cell of one day, or an empty map when no cell carries it. Blank cells have day 0, so
// asking for a real day never hits one. The empty map also reads as false for each flag, which is
// why a missing day is tested with isEmpty().
QVariantMap cellOf(const QVariantList &cells, int day)
{
    for (const QVariant &c : cells)
        if (c.toMap().value("day").toInt() == day) return c.toMap();
    return {};
}

TEST(CaDatePicker, TheWindowIsThirtyDaysEndingToday)
{
    // Today counts as one of the thirty days, so the window starts 29 days back: 31 March gives 2
    // March, and 10 January 2025 gives 12 December 2024. 30 March is the edge where the window is
    // exactly within one month; a day earlier it starts on 28 February and two months are needed,
    // oldest first.
    struct Case { QDate today; QList<QDate> months; QDate first; };
    for (const Case &c : {Case{QDate(2025, 3, 31), {QDate(2025, 3, 1)}, QDate(2025, 3, 2)},
                          Case{QDate(2025, 3, 30), {QDate(2025, 3, 1)}, QDate(2025, 3, 1)},
                          Case{QDate(2025, 3, 29), {QDate(2025, 2, 1), QDate(2025, 3, 1)}, QDate(2025, 2, 28)},
                          Case{QDate(2025, 1, 10), {QDate(2024, 12, 1), QDate(2025, 1, 1)}, QDate(2024, 12, 12)}}) {
        EXPECT_EQ(CaDatePickerState::windowMonths(c.today), c.months) << qPrintable(c.today.toString());
        EXPECT_EQ(CaDatePickerState::windowStart(c.today), c.first);
    }
}

TEST(CaDatePicker, PublishedDaysAreMarkedAndOpen)
{
    const QDate today(2025, 3, 12); // a Wednesday
    const QSet<QString> published{"2025-03-10", "2025-02-01", "2025-02-20"};
    // With six blanks before the 1st, the first row holds one day, the second 2 to 8 March and the
    // third is the week of the 12th: 3 rows of 7 make 21 cells.
    const QVariantList march = CaDatePickerState::cells(QDate(2025, 3, 1), today, published, false, QDate(2025, 3, 10));
    // 1 March is a Saturday: six blanks, and rows only up to today's week.
    EXPECT_EQ(march.size(), 21);
    EXPECT_EQ(march[5].toMap().value("day"), 0);
    const QVariantMap tenth = cellOf(march, 10);
    EXPECT_TRUE(tenth.value("published").toBool());
    EXPECT_TRUE(tenth.value("enabled").toBool());
    EXPECT_TRUE(tenth.value("selected").toBool());
    EXPECT_EQ(tenth.value("label"), "10 March, current affairs published");
    // The 11th lies inside the window but has nothing published, so it has a cell that cannot be
    // picked.
    EXPECT_FALSE(cellOf(march, 11).value("enabled").toBool());
    EXPECT_EQ(cellOf(march, 12).value("label"), "12 March, today");
    EXPECT_TRUE(cellOf(march, 13).isEmpty()) << "after today: no cell";

    // Seen from 12 March the window starts on 11 February. Both February days are published, so
    // only the window tells the 1st from the 20th.
    const QVariantList february = CaDatePickerState::cells(QDate(2025, 2, 1), today, published, false, std::nullopt);
    EXPECT_FALSE(cellOf(february, 1).value("enabled").toBool()) << "published, but before the window";
    EXPECT_TRUE(cellOf(february, 20).value("enabled").toBool());

    // When the published days could not be learned, every day of the window is open.
    const QVariantList failed = CaDatePickerState::cells(QDate(2025, 3, 1), today, std::nullopt, true, std::nullopt);
    EXPECT_TRUE(cellOf(failed, 11).value("enabled").toBool());
    // No set of published days and no failure means the answer is still awaited. Even the 10th,
    // open above, stays closed until it is known.
    const QVariantList loading = CaDatePickerState::cells(QDate(2025, 3, 1), today, std::nullopt, false, std::nullopt);
    EXPECT_FALSE(cellOf(loading, 10).value("enabled").toBool());
}

class CaPickDateTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        // The language preference outlives a single test, so each one starts without a choice.
        SharedPreferenceManager().setString(app_language::preferenceKey, std::nullopt);
    }
    void TearDown() override
    {
        // The registered caches belong to the process and not to the fixture; days kept from one
        // test would spare the next one the requests it counts.
        for (const auto &cache : SignOutRegistry::instance().caches()) cache.clear();
        NetworkTest::TearDown();
    }
};

TEST_F(CaPickDateTest, TheSheetLearnsThePublishedDaysAndAPickLoadsThatDay)
{
    // The screen goes by the real current day, so the data is made relative to it rather than
    // fixed.
    const QString yesterday = caDateParam(caToday().addDays(-1));
    service.on("GET", "/api/current-affairs/days/latest",
               Reply::json(QJsonObject{{"data", QJsonObject{{"date", yesterday}}}}));
    service.on("GET", "/api/current-affairs/days",
               Reply::json(QJsonObject{{"data", QJsonObject{{"items", QJsonArray{QJsonObject{{"date", yesterday}}}}}}}));
    CurrentAffairsScreenState screen;
    screen.componentComplete();
    // The picker marks the day the screen shows as selected, so the screen must have its day
    // before the picker is tied to it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.dayStatus() == "ready"; }, 20000));

    CaDatePickerState picker;
    picker.setScreen(&screen);
    EXPECT_TRUE(picker.loading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker.loading(); }, 20000));
    EXPECT_FALSE(picker.failed());
    // One request goes out for each month the window touches, which is one or two depending on the
    // day the test runs.
    EXPECT_EQ(service.requestsTo("/api/current-affairs/days").size(), CaDatePickerState::windowMonths(caToday()).size());
    bool marked = false;
    // Yesterday may fall in the previous month, so the cells of both months are searched.
    for (const QVariant &month : picker.months())
        for (const QVariant &cell : month.toMap().value("cells").toList())
            if (cell.toMap().value("date") == yesterday) marked = cell.toMap().value("published").toBool() && cell.toMap().value("selected").toBool();
    EXPECT_TRUE(marked);

    // The past day already shown is not asked again; the latest is.
    const int before = service.requests().size();
    screen.pickDate(yesterday);
    EXPECT_EQ(service.requests().size(), before);
    screen.pickDate(QString());
    // The first request for the latest day came from opening the screen; a second one shows that
    // this pick asked again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/current-affairs/days/latest").size() == 2; }, 20000));
}

} // namespace ca_date_picker_test
