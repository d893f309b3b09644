// Muting a channel against the loopback service: the durations sent, the
// state read or made up, nothing asked when signed out, and the toast's end
// time by an injected clock.
#include "network/network_fixture.h"
#include "repository/channel_mute_repository.h"
#include "utils/time/clock.h"

namespace channel_mute_test {

using fake_api::Reply;

// Runs the mute repository against canned HTTP replies and checks both the value it returns and
// the request body it sent. One fixture pairs the repository with a hand-set clock, and a
// signed-out variant reuses it to show that no request leaves. The toast wording is tested apart,
// as a static function of a mute state and a given time.
class ChannelMuteTest : public network_test::NetworkTest {
protected:
    // Declared before the repository, which is built from it: members are initialised in
    // declaration order.
    ManualClock now{QDateTime(QDate(2025, 3, 10), QTime(9, 0), Qt::LocalTime)};
    ChannelMuteRepository repository{now};
};

TEST_F(ChannelMuteTest, DurationsAndTheStateReadOrMadeUp)
{
    // This reply carries no "data", so the state comes from the duration asked for: 1440 minutes,
    // or 86400 seconds past the clock's time.
    service.on("POST", "/api/v1/channels/c1/mute", Reply::json(QJsonObject{{"state", 200}}));
    const auto oneDay = test_env::wait(repository.mute("c1", ChannelMuteDuration::oneDay));
    ASSERT_TRUE(oneDay);
    EXPECT_TRUE(oneDay->isMuted);
    EXPECT_EQ(oneDay->mutedUntil, now.now().toLocalTime().addSecs(86400));
    EXPECT_EQ(service.requestsTo("/api/v1/channels/c1/mute").at(0).json(), (QJsonObject{{"userId", "u-1"}, {"durationMinutes", 1440}}));

    // The route set above still answers. Endless goes out as 0 minutes and comes back muted with
    // no end time.
    const auto endless = test_env::wait(repository.mute("c1", ChannelMuteDuration::indefinitely));
    ASSERT_TRUE(endless);
    EXPECT_TRUE(endless->isMuted);
    EXPECT_FALSE(endless->mutedUntil);
    EXPECT_EQ(service.requestsTo("/api/v1/channels/c1/mute").at(1).json().value("durationMinutes"), QJsonValue(0));

    // A state in the reply wins over the one asked for: the call succeeds, yet isMuted is false.
    service.on("POST", "/api/v1/channels/c2/mute", Reply::json(QJsonObject{{"data", QJsonObject{{"isMuted", false}}}}));
    EXPECT_FALSE(test_env::wait(repository.mute("c2", ChannelMuteDuration::oneHour))->isMuted);
    service.on("POST", "/api/v1/channels/c3/mute", Reply::status(500));
    EXPECT_FALSE(test_env::wait(repository.mute("c3", ChannelMuteDuration::oneHour)));

    service.on("DELETE", "/api/v1/channels/c1/mute", Reply::json(QJsonObject{{"state", 200}}));
    EXPECT_TRUE(test_env::wait(repository.unmute("c1")));
    // Requests are recorded by path whatever their method, so the DELETE is the last one, after
    // two POSTs.
    EXPECT_EQ(service.requestsTo("/api/v1/channels/c1/mute").last().json(), (QJsonObject{{"userId", "u-1"}}));
    service.on("DELETE", "/api/v1/channels/c3/mute", Reply::status(500));
    EXPECT_FALSE(test_env::wait(repository.unmute("c3")));
}

class SignedOutMuteTest : public ChannelMuteTest {
protected:
    bool signedIn() const override { return false; }
};

TEST_F(SignedOutMuteTest, NothingIsAsked)
{
    EXPECT_FALSE(test_env::wait(repository.mute("c1", ChannelMuteDuration::oneDay)));
    EXPECT_FALSE(test_env::wait(repository.unmute("c1")));
    // A failed call also gives an empty result; only the empty request list shows nothing was
    // sent.
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST(ChannelMuteToast, EndTimeByTheDistance)
{
    const QDateTime now(QDate(2025, 3, 10), QTime(9, 0), Qt::LocalTime); // a Monday
    struct Case { std::optional<QDateTime> until; QString toast; };
    // 8.5 hours is 30600 seconds, so 9:00 becomes 5:30 PM the same day. Six days on is still named
    // by weekday; seven days on is a Monday again, so the date is shown instead.
    const Case cases[] = {
        {now.addSecs(8.5 * 3600), "Muted until 5:30 PM"},
        {now.addDays(1), "Muted until Tue, 9:00 AM"},
        {now.addDays(6), "Muted until Sun, 9:00 AM"},
        {now.addDays(7), "Muted until 17 Mar, 9:00 AM"},
        {std::nullopt, "Muted until you turn it back on"},
    };
    for (const Case &c : cases) EXPECT_EQ(ChannelMuteRepository::mutedToast({true, c.until}, now), c.toast);
}

} // namespace channel_mute_test
