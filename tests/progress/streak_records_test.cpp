// The streak payloads read strictly: which values fail the whole payload,
// what optional blocks and fields read as, the envelope read before its
// state, and the looks the sections take from the service's keys.
#include "response/streak/streak_records.h"
#include "utils/json/json_reader.h"
#include "view_model/streak_view_model.h"

#include <QJsonDocument>
#include <functional>
#include <gtest/gtest.h>

namespace streak_records_test {

// Malformed text gives an empty object rather than an error, because QJsonDocument::fromJson then
// returns a null document. A slip in one of the literals below would therefore read as a payload
// without blocks.
QJsonObject object(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

// The calendar is an explicit null and the current tier has no startsInDays, while the next tier
// has it at 0. One payload so covers a null block, an absent field and a zero that has to survive.
// Other cases change single values of it through payloadWith.
const char *const fullPayload = R"({
  "header": {"title": "Daily Streak", "subtitle": "Keep going", "shareEnabled": true},
  "summary": {"currentStreakDays": 12.8, "status": "active", "statusLabel": "On fire",
              "theme": {"primary": "a", "secondary": "b", "glow": "c"}},
  "tier": {"currentTier": {"month": 1, "label": "Bronze"}, "nextTier": {"month": 2, "label": "Silver", "startsInDays": 0},
           "daysRemaining": 18, "progressPercentage": 40, "description": "18 more days"},
  "todayMission": {"title": "t", "subtitle": "s", "completedCount": 1, "totalCount": 3, "requiredToKeepAlive": 2,
                   "isStreakSafeToday": false,
                   "missions": [{"id": "m1", "title": "Quiz", "subtitle": "10", "type": "quiz", "icon": "book-open",
                                 "color": "Blue", "completed": true, "optional": true, "route": "/q"}]},
  "calendar": null,
  "monthlyStreak": {"title": "m", "intactMonths": 3, "totalMonths": 5,
                    "months": [{"month": "Aug", "status": "intact", "progressPercentage": 100}]},
  "rewardLadder": {"title": "r", "activeMonth": 2, "note": "n",
                   "rewards": [{"month": 1, "title": "a", "subtitle": "b", "completed": true}]},
  "breakRule": {"title": "b", "description": "d", "resetReward": "x"}
})";

// The full payload with one member of one block replaced (a null `value`
// removes it).
QJsonObject payloadWith(const QString &block, const QString &key, const QJsonValue &value, int listIndex = -1,
                        const QString &list = {})
{
    // QJsonObject hands out copies, so each changed level has to be put back into the one above
    // it: item into list, list into block, block into payload. Without the last insert the payload
    // would come back unchanged.
    QJsonObject payload = object(fullPayload);
    QJsonObject part = payload.value(block).toObject();
    // With a list index the change goes into one item of that list: key "route" with index 0 and
    // list "missions" touches the first mission and leaves the block's own keys alone.
    if (listIndex >= 0) {
        QJsonArray items = part.value(list).toArray();
        QJsonObject item = items.at(listIndex).toObject();
        // An undefined value removes the key, while QJsonValue::Null is written as an explicit
        // null. The two can read differently, so the cases below use both.
        if (value.isUndefined()) item.remove(key);
        else item.insert(key, value);
        items.replace(listIndex, item);
        part.insert(list, items);
    } else if (value.isUndefined()) {
        part.remove(key);
    } else {
        part.insert(key, value);
    }
    payload.insert(block, part);
    return payload;
}

bool reads(const QJsonObject &payload)
{
    // Just JsonTypeError counts as an unreadable payload. Another exception passes through and
    // fails the test, so it is not mistaken for a refused value.
    try {
        StreakData::fromJson(payload);
        return true;
    } catch (const json::JsonTypeError &) {
        return false;
    }
}

} // namespace streak_records_test

using namespace streak_records_test;

TEST(StreakRecords, TheFullPayloadReadsAndWritesItsOwnKeysBack)
{
    const StreakData data = StreakData::fromJson(object(fullPayload));
    ASSERT_TRUE(data.summary);
    // The payload says 12.8: the fraction is cut off, not rounded up to 13.
    EXPECT_EQ(data.summary->currentStreakDays, 12);
    ASSERT_TRUE(data.tier);
    EXPECT_FALSE(data.tier->currentTier.startsInDays);
    // An optional without a value does not equal 0, so this fails if a tier that starts in 0 days
    // is read as one without a start.
    EXPECT_EQ(data.tier->nextTier.startsInDays, 0);
    ASSERT_TRUE(data.todayMission);
    EXPECT_FALSE(data.todayMission->missions.first().optionalLabel);
    EXPECT_FALSE(data.calendar);
    EXPECT_FALSE(data.rewardLadder->rewards.first().highlighted);
    EXPECT_EQ(StreakData::fromJson(data.toJson()), data);
    // The absent calendar has to be written as a null member. If it were left out, the keys would
    // no longer match those of the payload that was read.
    EXPECT_EQ(data.toJson().keys(), object(fullPayload).keys());
    EXPECT_TRUE(data.toJson().value("calendar").isNull());
}

TEST(StreakRecords, AnEmptyPayloadHasNoBlocks)
{
    // A missing block is no error, unlike a missing required field inside a block that is there.
    const StreakData data = StreakData::fromJson(QJsonObject());
    EXPECT_EQ(data, StreakData());
}

TEST(StreakRecords, OneWrongValueAnywhereFailsTheWholePayload)
{
    struct Case {
        const char *what;
        QJsonObject payload;
        bool readable;
    };
    const QJsonValue gone(QJsonValue::Undefined);
    // Each case changes one thing in a payload that otherwise reads, so a refusal can come from
    // nothing else. The readable ones mark the limits: 0 is a valid count, an empty list is a
    // valid list, and a null flag is accepted. Text is not converted to a number, nor 1 to a flag.
    const std::vector<Case> cases{
        {"a day count as text", payloadWith("summary", "currentStreakDays", "12"), false},
        {"a day count of 0", payloadWith("summary", "currentStreakDays", 0), true},
        {"no theme", payloadWith("summary", "theme", gone), false},
        {"a null status label", payloadWith("summary", "statusLabel", QJsonValue::Null), false},
        {"startsInDays as text", payloadWith("tier", "currentTier", QJsonObject{{"month", 1}, {"label", "B"}, {"startsInDays", "3"}}), false},
        {"a mission without route", payloadWith("todayMission", "route", gone, 0, "missions"), false},
        {"a mission with a label", payloadWith("todayMission", "optionalLabel", "BONUS", 0, "missions"), true},
        {"a label that is a number", payloadWith("todayMission", "optionalLabel", 5, 0, "missions"), false},
        {"no missions", payloadWith("todayMission", "missions", gone), false},
        {"no missions at all", payloadWith("todayMission", "missions", QJsonArray()), true},
        {"a mission that is no object", payloadWith("todayMission", "missions", QJsonArray{"m1"}), false},
        {"the safe flag as a number", payloadWith("todayMission", "isStreakSafeToday", 1), false},
        {"highlighted as text", payloadWith("rewardLadder", "highlighted", "true", 0, "rewards"), false},
        {"highlighted null", payloadWith("rewardLadder", "highlighted", QJsonValue::Null, 0, "rewards"), true},
        {"a month share as text", payloadWith("monthlyStreak", "progressPercentage", "64", 0, "months"), false},
        {"a break rule without its reward", payloadWith("breakRule", "resetReward", gone), false},
        {"a block that is a list", [] { QJsonObject p = object(fullPayload); p.insert("tier", QJsonArray()); return p; }(), false},
    };
    for (const Case &c : cases) EXPECT_EQ(reads(c.payload), c.readable) << c.what;
}

TEST(StreakRecords, TheEnvelopeReadsItsDataBeforeItsState)
{
    // 401 without data: a read error, not the envelope.
    EXPECT_THROW(StreakResponseModel::fromJson(object(R"({"state": 401, "msg": "no", "data": null})")), json::JsonTypeError);
    // An empty data object is readable, so state 500 comes back as a value and nothing is thrown.
    // Whoever reads the envelope has to check the state. The missing msg becomes an empty text.
    const StreakResponseModel failed = StreakResponseModel::fromJson(object(R"({"state": 500, "data": {}})"));
    EXPECT_EQ(failed.state, 500);
    EXPECT_EQ(failed.msg, "");
    // A missing state reads as 0, which differs from the 200 of a good answer.
    EXPECT_EQ(StreakResponseModel::fromJson(object(R"({"data": {}})")).state, 0);
    // State 200 does not excuse data that cannot be read.
    EXPECT_THROW(StreakCalendarResponse::fromJson(object(R"({"state": 200, "data": {"calendar": {}}})")), json::JsonTypeError);
}

TEST(StreakRecords, CalendarPathsWriteMonthAndYearPlainly)
{
    // A padded month would give month=03 here.
    EXPECT_EQ(StreakRepository::calendarPath(3, 2025), "streak/calendar?month=3&year=2025");
    EXPECT_EQ(StreakRepository::calendarPath(12, 2025), "streak/calendar?month=12&year=2025");
    EXPECT_EQ(StreakRepository::calendarPath(1, 2026), "streak/calendar?month=1&year=2026");
}

TEST(StreakLooks, IconsAndColoursFollowTheirKeysExactly)
{
    EXPECT_EQ(StreakViewModel::missionIcon("book-open"), "menu_book");
    // Keys are compared with their case, so this one misses "book-open" and gets the fallback
    // icon.
    EXPECT_EQ(StreakViewModel::missionIcon("Book-Open"), "circle");
    EXPECT_EQ(StreakViewModel::missionIcon("wallet-cards"), "account_balance_wallet");
    EXPECT_EQ(StreakViewModel::missionIcon(""), "circle");
    EXPECT_EQ(StreakViewModel::missionColor("blue"), "#2196F3");
    // The same holds for colours: the capital letter alone turns the blue into the fallback grey.
    EXPECT_EQ(StreakViewModel::missionColor("Blue"), "#9E9E9E");
    EXPECT_EQ(StreakViewModel::missionColor("cyan"), "#00BCD4");
}

TEST(StreakLooks, DaysAndBlanksOfTheMonthGrid)
{
    EXPECT_EQ(StreakViewModel::dayState("streak"), "done");
    EXPECT_EQ(StreakViewModel::dayState("today"), "today");
    // A status without a look of its own falls back to "future", be it a missed day or a known
    // word in another case.
    EXPECT_EQ(StreakViewModel::dayState("missed"), "future");
    EXPECT_EQ(StreakViewModel::dayState("Streak"), "future");
    // June 2025 starts on a Sunday, March 2025 on a Saturday, January 2025 on a Wednesday.
    EXPECT_EQ(StreakViewModel::leadingBlanks("2025-06-01"), 0);
    // The count is the weekday with Sunday as 0, so a month that starts on a Saturday has 6
    // blanks, the largest number possible.
    EXPECT_EQ(StreakViewModel::leadingBlanks("2025-03-01"), 6);
    EXPECT_EQ(StreakViewModel::leadingBlanks("2025-01-01"), 3);
    EXPECT_EQ(StreakViewModel::leadingBlanks("not a date"), 0);
}

TEST(StreakLooks, CellsAndTheStripFollowTheWidthTheyGet)
{
    // Both widths fit (width - 24) / 7, for seven columns: 280 / 7 = 40 and 476 / 7 = 68.
    EXPECT_DOUBLE_EQ(StreakViewModel::cellWidth(304), 40);
    EXPECT_DOUBLE_EQ(StreakViewModel::cellHeight(304), 40);
    EXPECT_DOUBLE_EQ(StreakViewModel::cellWidth(500), 68);
    // The height equals the width at 40 but stays at 52 when the cell is 68 wide, so wide cells
    // are no longer square.
    EXPECT_DOUBLE_EQ(StreakViewModel::cellHeight(500), 52);
    // Four bars need 168, twelve 520.
    EXPECT_TRUE(StreakViewModel::stripFits(4, 168));
    // The needed widths fit 44 for each bar less 8: 4 * 44 - 8 = 168 and 12 * 44 - 8 = 520. The
    // limit itself still fits, half a pixel less does not.
    EXPECT_FALSE(StreakViewModel::stripFits(4, 167.5));
    EXPECT_TRUE(StreakViewModel::stripFits(12, 520));
    EXPECT_FALSE(StreakViewModel::stripFits(12, 400));
    EXPECT_TRUE(StreakViewModel::stripFits(0, 0));
}
