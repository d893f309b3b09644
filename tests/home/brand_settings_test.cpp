// Brand settings: the strict readers, the change signatures, and support's
// opening hours, which keep India's time whatever the machine's zone.
#include "response/home/brand_settings_response.h"
#include "utils/json/json_reader.h"

#include <QJsonDocument>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace brand_settings_test {

// Malformed text gives a null document and so an empty object, with no parse error. A typo in a
// literal therefore shows up only as missing keys in whatever reads the object.
QJsonObject object(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

// Months and days count from 1, and seconds are left at zero, so each moment falls exactly on a
// minute.
QDateTime utc(int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC); }

// India time written as UTC: IST minus 5 h 30 min.
QDateTime ist(int y, int mo, int d, int h, int mi) { return utc(y, mo, d, h, mi).addSecs(-19800); }

// Each window is written as day, open, close, with Monday as 1 and Sunday as 7. Both lists are
// taken by value and moved in, and the other fields keep their defaults, which the signature test
// relies on when it expects "null" for them.
BrandSupport support(QList<BrandSupportDay> schedule, QStringList closed = {})
{
    BrandSupport s;
    s.schedule = std::move(schedule);
    s.closedDates = std::move(closed);
    return s;
}

// 2026-01-05 is a Monday.
TEST(BrandSupportHours, OnlineAt)
{
    const BrandSupport monday = support({{1, "09:00", "18:00"}});
    const struct {
        const char *name;
        BrandSupport support;
        // A moment, not a wall-clock reading: ist(2026, 1, 5, 14, 0) is stored as 08:30 UTC. The
        // rows built with utc() go the other way, 23:45 on Sunday plus 5:30 being 05:15 on Monday.
        QDateTime at;
        // A window includes its opening minute and excludes its close: with 09:00 to 18:00, both
        // 09:00 and 17:59 are online and 18:00 is not.
        bool online;
    } cases[] = {
        {"14:00 on Monday", monday, ist(2026, 1, 5, 14, 0), true},
        {"18:00 is closed", monday, ist(2026, 1, 5, 18, 0), false},
        {"17:59 is open", monday, ist(2026, 1, 5, 17, 59), true},
        {"09:00 is open", monday, ist(2026, 1, 5, 9, 0), true},
        {"08:59 is not", monday, ist(2026, 1, 5, 8, 59), false},
        {"Tuesday has no window", monday, ist(2026, 1, 6, 14, 0), false},
        {"Sunday 23:45 UTC is Monday 05:15 in India", support({{1, "05:00", "06:00"}}), utc(2026, 1, 4, 23, 45), true},
        {"... not Sunday", support({{7, "05:00", "06:00"}}), utc(2026, 1, 4, 23, 45), false},
        {"a closed date wins over the schedule", support({{1, "09:00", "18:00"}}, {"2026-01-05"}), ist(2026, 1, 5, 14, 0), false},
        {"an empty opening is open until the close", support({{1, "", "10:00"}}), ist(2026, 1, 5, 0, 5), true},
        {"an empty close never is", support({{1, "09:00", ""}}), ist(2026, 1, 5, 14, 0), false},
        {"day 0 never matches", support({{0, "00:00", "23:59"}}), ist(2026, 1, 5, 14, 0), false},
        {"two windows", support({{1, "09:00", "12:00"}, {1, "15:00", "18:00"}}), ist(2026, 1, 5, 16, 0), true},
        {"between two windows", support({{1, "09:00", "12:00"}, {1, "15:00", "18:00"}}), ist(2026, 1, 5, 13, 0), false},
        // Times are read as the clock reads them, not compared as text.
        {"an opening without its leading zero", support({{1, "9:00", "18:00"}}), ist(2026, 1, 5, 10, 30), true},
        {"9:00 comes before 10:30", support({{1, "9:00", "10:30"}}), ist(2026, 1, 5, 10, 0), true},
        {"seconds are allowed", support({{1, "09:00:00", "18:00:00"}}), ist(2026, 1, 5, 17, 59), true},
        {"24:00 closes at midnight", support({{1, "20:00", "24:00"}}), ist(2026, 1, 5, 23, 59), true},
        {"an unreadable close opens nothing", support({{1, "09:00", "six"}}), ist(2026, 1, 5, 14, 0), false},
        {"an hour out of range opens nothing", support({{1, "-3:00", "18:00"}}), ist(2026, 1, 5, 14, 0), false},
    };
    // EXPECT rather than ASSERT, so one wrong row does not hide the ones after it; the name tells
    // which row failed.
    for (const auto &c : cases) EXPECT_EQ(c.support.isOnlineAt(c.at), c.online) << c.name;

    // The same moment in another zone gives the same answer.
    const QDateTime inBerlin = ist(2026, 1, 5, 14, 0).toTimeZone(QTimeZone("Europe/Berlin"));
    // 14:00 in India is 08:30 UTC and 09:30 in Berlin in January. toTimeZone changes how the
    // moment is written, not the moment itself.
    EXPECT_TRUE(monday.isOnlineAt(inBerlin));
}

// The search looks for an opening strictly later than the given moment, from the same day up to
// and including the same weekday a week on. It skips closed dates and openings that are empty or
// cannot be read.
TEST(BrandSupportHours, NextOpening)
{
    using Opening = std::optional<BrandSupportOpening>;
    const BrandSupport monday = support({{1, "09:00", "18:00"}});
    const struct {
        const char *name;
        BrandSupport support;
        QDateTime after;
        // Days ahead, the opening as the schedule spells it, and the weekday. Days are counted
        // between dates in India: Saturday 10 January to Monday 12 January gives 2. The text is
        // not normalised, so "9:00" comes back without a leading zero. The value is nullopt when
        // the week holds no opening; with 12 January closed, the search from 5 January at 14:00
        // does not go on to the 19th.
        Opening opening;
    } cases[] = {
        {"before today's opening", monday, ist(2026, 1, 5, 8, 0), BrandSupportOpening{0, "09:00", 1}},
        {"at the opening it is next week's", monday, ist(2026, 1, 5, 9, 0), BrandSupportOpening{7, "09:00", 1}},
        {"after opening: seven days ahead", monday, ist(2026, 1, 5, 14, 0), BrandSupportOpening{7, "09:00", 1}},
        {"from Saturday", monday, ist(2026, 1, 10, 20, 0), BrandSupportOpening{2, "09:00", 1}},
        {"no schedule", support({}), ist(2026, 1, 5, 8, 0), std::nullopt},
        {"next Monday closed: nothing in the next seven days", support({{1, "09:00", "18:00"}}, {"2026-01-12"}),
         ist(2026, 1, 5, 14, 0), std::nullopt},
        {"closed today: from tomorrow on", support({{1, "09:00", "18:00"}, {2, "10:00", "18:00"}}, {"2026-01-05"}),
         ist(2026, 1, 5, 8, 0), BrandSupportOpening{1, "10:00", 2}},
        {"the earliest window of the day", support({{2, "15:00", "18:00"}, {2, "09:30", "12:00"}}), ist(2026, 1, 5, 8, 0),
         BrandSupportOpening{1, "09:30", 2}},
        {"today's later window", support({{1, "09:00", "12:00"}, {1, "15:00", "18:00"}}), ist(2026, 1, 5, 13, 0),
         BrandSupportOpening{0, "15:00", 1}},
        {"an empty opening never counts", support({{1, "", "18:00"}}), ist(2026, 1, 5, 8, 0), std::nullopt},
        {"across the year's end", support({{4, "09:00", "18:00"}}), ist(2025, 12, 31, 20, 0), BrandSupportOpening{1, "09:00", 4}},
        {"India's day, not UTC's", support({{1, "09:00", "18:00"}}), utc(2026, 1, 4, 23, 45), BrandSupportOpening{0, "09:00", 1}},
        {"the earliest by the clock, not by the text", support({{2, "10:30", "18:00"}, {2, "9:00", "10:00"}}),
         ist(2026, 1, 5, 8, 0), BrandSupportOpening{1, "9:00", 2}},
        {"an unreadable opening is skipped", support({{1, "-3:00", "18:00"}, {2, "10:00", "18:00"}}), ist(2026, 1, 5, 8, 0),
         BrandSupportOpening{1, "10:00", 2}},
    };
    // Two empty optionals compare equal, so the rows that expect no opening need no branch of
    // their own.
    for (const auto &c : cases) EXPECT_EQ(c.support.nextOpeningAfter(c.after), c.opening) << c.name;
}

// One reply full of nulls, fractions and aliases must be read leniently, then a list of malformed
// replies must each throw. Together they mark the line between what falls back to a default and
// what is refused.
TEST(BrandSettingsReaders, ReadAndStrictness)
{
    const BrandSettingsResponse response = BrandSettingsResponse::fromJson(object(R"({"state": 200.7, "msg": "ok", "data": [{
        "title": "Zolvani",
        "contactUs": {"phoneNumber": {"value": "+91 1", "isActive": true, "imageUrl": null}, "email": {"value": null, "isActive": null}},
        "followUs": {"brand": {"imageUrl": "", "youtube": {"value": "https://yt", "isActive": true}}, "communityCount": 12.9,
                     "teacher": {"imageUrl": "x"}},
        "support": {"hoursLabel": "9 to 6", "schedule": [{"day": 1.9, "open": "09:00", "close": "18:00"}, {"day": null}],
                    "closedDates": ["2026-01-26"]},
        "grievanceOfficer": {"name": null, "email": "g@x"},
        "youtubeChannels": [{"url": null, "link": "https://yt/a", "value": "https://ignored", "followers": 10, "name": "A"}],
        "telegramChannels": null,
        "whatsappChannels": [{"value": "https://wa/c", "isActive": null, "isMain": null}]
    }]})"));
    // Fractions are cut off, not rounded: 200.7 reads as 200 here, and below 12.9 reads as 12 and
    // 1.9 as 1.
    EXPECT_EQ(response.state, 200);
    // ASSERT, because the next line dereferences the optional and must not run when it is empty.
    ASSERT_TRUE(response.data);
    const BrandSettingsData &data = response.data->first();
    EXPECT_EQ(data.contactUs->phoneNumber->value, "+91 1");
    EXPECT_EQ(data.contactUs->email->value, "");
    // A null flag on a contact reads as false, while the same null on a channel reads as true
    // further down. The two defaults differ, so the readers cannot share one.
    EXPECT_FALSE(data.contactUs->email->isActive);
    EXPECT_EQ(data.followUs->communityCount, 12);
    EXPECT_EQ(data.followUs->brand->youtube->value, "https://yt");
    EXPECT_EQ(data.support->schedule.size(), 2);
    EXPECT_EQ(data.support->schedule.at(0).day, 1);
    // A null day becomes 0, which matches no weekday, so such a window never opens support; the
    // missing opening time becomes an empty string in the same way.
    EXPECT_EQ(data.support->schedule.at(1).day, 0);
    EXPECT_EQ(data.support->schedule.at(1).open, "");
    EXPECT_EQ(data.grievanceOfficer->name, "");
    ASSERT_EQ(data.youtubeChannels.size(), 1);
    // Here url is null, so link is taken and value is never reached. The WhatsApp entry below has
    // only value, and that one is used.
    EXPECT_EQ(data.youtubeChannels.first().link, "https://yt/a") << "the first alias that is not null";
    EXPECT_EQ(data.youtubeChannels.first().audience, 10);
    // A null list reads as an empty one, so callers can loop over it without a check.
    EXPECT_TRUE(data.telegramChannels.isEmpty());
    EXPECT_EQ(data.whatsappChannels.first().link, "https://wa/c");
    EXPECT_TRUE(data.whatsappChannels.first().isActive) << "a channel is active unless it says otherwise";
    // A null data leaves the optional empty and does not throw, so an error reply can still be
    // read for its state and message.
    EXPECT_FALSE(BrandSettingsResponse::fromJson(object(R"({"state": 500, "msg": "no", "data": null})")).data);

    // Required keys left out (state, msg, title, the teacher's imageUrl) and values of the wrong
    // kind. A wrong kind is not treated like null: a url of 5 throws instead of passing on to the
    // next alias, and the string "200" is not converted to a number.
    const char *failing[] = {
        R"({"msg": "ok"})",
        R"({"state": "200", "msg": "ok"})",
        R"({"state": 200})",
        R"({"state": 200, "msg": "ok", "data": [{}]})",
        R"({"state": 200, "msg": "ok", "data": [{"title": "Z", "followUs": {"brand": {"youtube": null}}}]})",
        R"({"state": 200, "msg": "ok", "data": [{"title": "Z", "followUs": {"teacher": {}}}]})",
        R"({"state": 200, "msg": "ok", "data": [{"title": "Z", "youtubeChannels": [{"url": 5}]}]})",
        R"({"state": 200, "msg": "ok", "data": [{"title": "Z", "support": {"closedDates": [20260126]}}]})",
        R"({"state": 200, "msg": "ok", "data": [{"title": "Z", "support": {"schedule": ["mon"]}}]})",
        R"({"state": 200, "msg": "ok", "data": ["Z"]})",
    };
    // Passes only for JsonTypeError or a type derived from it; any other exception fails the row,
    // as does none at all.
    for (const char *json : failing) EXPECT_THROW(BrandSettingsResponse::fromJson(object(json)), json::JsonTypeError) << json;
}

// The expected strings fix the order of the fields, the separators and the spelling of unset
// values, so adding or moving a field in a signature means changing them here too.
TEST(BrandSettingsReaders, Signatures)
{
    BrandSupport s = support({{1, "09:00", "18:00"}, {2, "10:00", "17:00"}}, {"2026-01-26"});
    s.hoursLabel = QStringLiteral("9 to 6");
    // Unset fields are written as "null". Each window is one part with its three values run
    // together: day 1, "09:00" and "18:00" give 109:0018:00. The closed date comes last.
    EXPECT_EQ(s.signature(), "null|9 to 6|null|null|null|109:0018:00|210:0017:00|2026-01-26");
    BrandGrievanceOfficer officer{"R", std::nullopt, "g@x", QStringLiteral("1"), std::nullopt};
    EXPECT_EQ(officer.signature(), "R|null|g@x|1|null");
    BrandChannel channel;
    channel.link = QStringLiteral("https://yt");
    channel.audience = 1200000;
    channel.priority = 1.5;
    // The three fields after the link are empty strings and leave nothing between their
    // separators, unlike the unset one, which is written as "null". The audience must appear in
    // full digits, not in exponent form such as 1.2e+06.
    EXPECT_EQ(channel.signature(), "https://yt~~~~null~1200000~1.5~false~true");
}

} // namespace brand_settings_test
