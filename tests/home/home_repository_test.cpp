// The home repository against the loopback service: which requests it
// makes, how it reads or refuses the answers, and the banners it keeps for
// one user for seven days.
#include "network/network_fixture.h"
#include "persistence/shared_preference_manager.h"
#include "repository/home_repository.h"
#include "support/test_paths.h"
#include "utils/time/clock.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace home_repository_test {

using Reply = fake_api::Reply;

// The fixed "now" behind the dates in this file: ages and banner dates are offsets from it, and
// the fixture puts it in the repository's clock. It is in UTC, so the moment is the same whatever
// zone the tests run in.
const QDateTime kNow(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

// Shared by the loopback replies and by keep(), so a hand-written saved copy wraps its banners
// exactly as a served answer does.
QJsonObject bannersAnswer(const QJsonArray &banners) { return {{"state", 200}, {"message", "ok"}, {"data", banners}}; }

// A banner that ended yesterday, one that starts tomorrow and one running.
QJsonArray datedBanners()
{
    // Measured against kNow, 10 March 12:00 UTC: "running" began on 1 March and has no end,
    // "ended" stopped 24 hours earlier, and "later" begins 24 hours ahead. Moving kNow means
    // moving these dates too. None has a title, so a test that lists them through ids() must add
    // one.
    return QJsonArray{QJsonObject{{"id", "running"}, {"startDate", "2026-03-01T00:00:00Z"}},
                      QJsonObject{{"id", "ended"}, {"endDate", "2026-03-09T12:00:00Z"}},
                      QJsonObject{{"id", "later"}, {"startDate", "2026-03-11T12:00:00Z"}}};
}

// Collects titles, despite its name. Test data therefore gives id and title the same text; a
// banner without a title would not show its id here.
QStringList ids(const QList<BannerItem> &banners)
{
    QStringList out;
    for (const BannerItem &b : banners) out << b.title;
    return out;
}

// Local time with microseconds: what a saved copy holds.
QString savedAtText(const QDateTime &moment, int extraMicros = 0)
{
    // Three millisecond digits are followed by three zero-padded microsecond digits, because
    // QDateTime stops at milliseconds. With extraMicros 7, a time ending in .250 becomes .250007.
    // No zone suffix is written, so the reader has to take the text as local time.
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
           QStringLiteral("%1").arg(extraMicros, 3, 10, QLatin1Char('0'));
}

// The repository is a singleton and the saved banners sit in shared preferences, so both outlive a
// test. This fixture resets them on both sides of each test; a derived fixture that overrides
// SetUp or TearDown must call these versions.
class HomeRepositoryTest : public network_test::NetworkTest {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts at kNow again.
    ManualClock manualClock{kNow};

    void SetUp() override
    {
        NetworkTest::SetUp();
        repo().setClock(&manualClock);
        // Done before the test body, so a copy left by an earlier run or another suite cannot pass
        // for this test's own.
        SharedPreferenceManager().setString(HomeRepository::bannersCacheKey, std::nullopt);
    }
    void TearDown() override
    {
        // The singleton holds a pointer to a member of this fixture. It must be dropped before the
        // fixture is destroyed, or the next use of the repository would read a dead clock.
        repo().setClock(nullptr);
        SharedPreferenceManager().setString(HomeRepository::bannersCacheKey, std::nullopt);
        NetworkTest::TearDown();
    }
    static HomeRepository &repo() { return HomeRepository::getInstance(); }
    // Reads the saved entry straight from preferences, past the repository's own checks on user
    // and age. Missing or unparsable text gives an empty object, so a lookup then yields an empty
    // string instead of failing.
    static QJsonObject kept()
    {
        return QJsonDocument::fromJson(SharedPreferenceManager().getString(HomeRepository::bannersCacheKey).toUtf8()).object();
    }
    // Writes the entry directly, which lets a test choose an owner, an age or banners that the
    // repository would not have saved itself. The keys must match those the repository reads:
    // userId, savedAt and response.
    static void keep(const QString &userId, const QString &savedAt, const QJsonArray &banners)
    {
        const QJsonObject entry{{"userId", userId}, {"savedAt", savedAt}, {"response", bannersAnswer(banners)}};
        SharedPreferenceManager().setString(HomeRepository::bannersCacheKey,
                                            QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact)));
    }
    static QStringList cachedIds()
    {
        const auto cached = repo().getCachedHomeBanners();
        // The marker keeps "no usable copy" apart from a usable copy with no banners in it, which
        // would give an empty list.
        if (!cached) return {QStringLiteral("<none>")};
        QStringList out;
        for (const BannerItem &b : *cached) out << b.title;
        return out;
    }
};

// Puts each name in both id and title, so that the title-based helpers give the names back.
QJsonArray titled(const QStringList &names)
{
    QJsonArray banners;
    for (const QString &name : names) banners << QJsonObject{{"id", name}, {"title", name}};
    return banners;
}

TEST_F(HomeRepositoryTest, SignedInBannersArePostedAndKeptForTheUserUnfiltered)
{
    QJsonArray dated = datedBanners();
    // The title is copied from the id so ids() can tell the three apart. QJsonArray::at() returns
    // a copy, so the changed object has to be stored back into the array.
    for (int i = 0; i < dated.size(); ++i) {
        QJsonObject b = dated.at(i).toObject();
        b.insert("title", b.value("id"));
        dated[i] = b;
    }
    service.on("POST", "/api/banners", Reply::json(bannersAnswer(dated)));
    const QList<BannerItem> banners = test_env::wait(repo().getHomeBanners());
    EXPECT_EQ(ids(banners), (QStringList{"running", "ended", "later"})) << "the fresh list is not filtered by dates";
    const auto asked = service.requestsTo("/api/banners");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().method, "POST");
    EXPECT_EQ(QJsonDocument::fromJson(asked.first().body).object(), (QJsonObject{{"userId", "u-1"}}));

    EXPECT_EQ(kept().value("userId").toString(), "u-1");
    // The saved text is local time and kNow is UTC. QDateTime equality compares moments, so the
    // check holds in any zone.
    EXPECT_EQ(QDateTime::fromString(kept().value("savedAt").toString(), Qt::ISODateWithMs), kNow);
    EXPECT_EQ(kept().value("response").toObject(), bannersAnswer(dated)) << "the whole answer is kept";
    // The date filter runs on reading, not on saving. At kNow it drops "ended" and "later", though
    // the check above has just found both in the saved entry.
    EXPECT_EQ(cachedIds(), (QStringList{"running"})) << "the kept list shows only what runs now";
}

// A copy is used when it belongs to the current user, u-1, and is at most seven days old, the
// limit itself included. The case just past the limit takes off 7 days and 1 ms and adds 999 µs
// back: 11:59:59.999999, one microsecond too old. The zone case is 11:00 UTC written as 16:30 with
// +05:30, so it is one hour old once the suffix is honoured.
TEST_F(HomeRepositoryTest, KeptBannersByUserAndAge)
{
    const qint64 day = 24LL * 3600 * 1000;
    const struct {
        const char *name;
        QString userId;
        QString savedAt;
        bool fresh;
    } cases[] = {
        {"6 d 23 h old", "u-1", savedAtText(kNow.addMSecs(-(7 * day - 3600 * 1000))), true},
        {"exactly 7 d old", "u-1", savedAtText(kNow.addMSecs(-7 * day)), true},
        {"7 d and 1 µs old", "u-1", savedAtText(kNow.addMSecs(-7 * day - 1), 999), false},
        {"8 d old", "u-1", savedAtText(kNow.addMSecs(-8 * day)), false},
        {"saved in the future (the clock was set back)", "u-1", savedAtText(kNow.addMSecs(day)), true},
        {"with a zone suffix", "u-1", kNow.addSecs(-3600).toOffsetFromUtc(19800).toString(Qt::ISODate), true},
        {"another user's", "u-2", savedAtText(kNow), false},
        {"signed out's", "", savedAtText(kNow), false},
        {"no date", "u-1", "", false},
        {"an unreadable date", "u-1", "yesterday", false},
    };
    for (const auto &c : cases) {
        keep(c.userId, c.savedAt, titled({"a", "b"}));
        EXPECT_EQ(cachedIds(), (c.fresh ? QStringList{"a", "b"} : QStringList{"<none>"})) << c.name;
        EXPECT_FALSE(SharedPreferenceManager().getString(HomeRepository::bannersCacheKey).isEmpty())
            << c.name << ": a copy that is not used is left in place";
    }

    // A number where the id should be text spoils the whole copy. The reader reports no copy,
    // neither throwing nor returning a partial list.
    keep("u-1", savedAtText(kNow), QJsonArray{QJsonObject{{"id", 5}}});
    EXPECT_EQ(cachedIds(), QStringList{"<none>"});
    // Written without keep(), which can produce nothing but valid JSON.
    SharedPreferenceManager().setString(HomeRepository::bannersCacheKey, QStringLiteral("{not json"));
    EXPECT_EQ(cachedIds(), QStringList{"<none>"});
    EXPECT_EQ(SharedPreferenceManager().getString(HomeRepository::bannersCacheKey), QStringLiteral("{not json"))
        << "reading a broken copy writes nothing";
    keep("u-1", savedAtText(kNow), titled({"a"}));
    EXPECT_EQ(cachedIds(), QStringList{"a"}) << "a good copy kept after a broken one is read";
}

TEST_F(HomeRepositoryTest, BannerRefusalsAndBadBanners)
{
    // A valid copy is in place first, so that a failed request has something it could wrongly
    // overwrite.
    keep("u-1", savedAtText(kNow), titled({"old"}));
    const QString before = SharedPreferenceManager().getString(HomeRepository::bannersCacheKey);
    // The failure text is compared as a prefix, so "<other:" matches whatever detail follows it.
    // The first case has state 200 but one numeric id: the good banner beside it is not returned,
    // and the call fails as a whole. The last case shows the fallback text used when the answer
    // brings no message.
    const struct {
        const char *name;
        Reply reply;
        QString failure;
    } cases[] = {
        {"one bad banner", Reply::json(bannersAnswer({QJsonObject{{"id", "a"}}, QJsonObject{{"id", 7}}})), "<other:"},
        {"a refusal", Reply::json(QJsonObject{{"state", 403}, {"message", "Banners are resting"}}), "Banners are resting"},
        {"a refusal without a message", Reply::json(QJsonObject{{"state", 500}}), "Something went wrong"},
    };
    for (const auto &c : cases) {
        // The cases share one path, so the previous reply is removed before the next is set.
        service.clearRoutes();
        service.on("POST", "/api/banners", c.reply);
        EXPECT_TRUE(network_test::textOf(network_test::failureOf(repo().getHomeBanners())).startsWith(c.failure)) << c.name;
        EXPECT_EQ(SharedPreferenceManager().getString(HomeRepository::bannersCacheKey), before)
            << c.name << ": the kept copy is not rewritten";
    }
}

// Keeps the clock and the clean-up of the parent fixture and changes just the sign-in state and
// the token.
class SignedOutHomeRepositoryTest : public HomeRepositoryTest {
protected:
    bool signedIn() const override { return false; }
    QString initialToken() const override { return {}; }
};

TEST_F(SignedOutHomeRepositoryTest, SignedOutBannersAreAskedByGetAndKeptUnderNoUser)
{
    service.on("GET", "/api/banners", Reply::json(bannersAnswer(titled({"a"}))));
    EXPECT_EQ(ids(test_env::wait(repo().getHomeBanners())), QStringList{"a"});
    EXPECT_EQ(service.requestsTo("/api/banners").first().method, "GET");
    // Needed beside the next check, because a missing key would also read as an empty string.
    EXPECT_TRUE(kept().contains("userId"));
    EXPECT_EQ(kept().value("userId").toString(), "");
    // The empty user id matches while nobody is signed in. The same entry is refused for u-1 in
    // the "signed out's" case above.
    EXPECT_EQ(cachedIds(), QStringList{"a"});
}

// The envelopes differ by route, and the replies must follow them: brand settings, continue, top
// picks and testimonials use state and msg, while faculty uses status and message.
TEST_F(HomeRepositoryTest, BrandSettingsContinueTopPicksAndEducators)
{
    const QJsonObject brand{{"state", 200}, {"msg", "ok"}, {"data", QJsonArray{QJsonObject{{"title", "Z"}}}}};
    service.on("GET", "/api/brand-settings", Reply::json(brand));
    const auto answer = test_env::wait(repo().getBrandSettings());
    EXPECT_EQ(answer.model.data->size(), 1);
    // Compared as parsed JSON, so spacing and key order in the raw text do not matter.
    EXPECT_EQ(QJsonDocument::fromJson(answer.rawJson.toUtf8()).object(), brand);

    service.on("GET", "/api/home/continue",
               Reply::json(QJsonObject{{"state", 200},
                                       {"data", QJsonObject{{"courses", QJsonArray{QJsonObject{
                                                    {"id", "c1"}, {"title", "One"}, {"continueAction", "resume"}}}}}}}));
    const auto section = test_env::wait(repo().getContinueSection());
    // An assertion, not an expectation: the lines after it dereference the section, so the test
    // must stop here if there is none.
    ASSERT_TRUE(section);
    EXPECT_EQ(section->items.size(), 1);
    EXPECT_FALSE(section->title);

    service.on("GET", "/api/home/top-picks",
               Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"},
                                       {"data", QJsonObject{{"courses", QJsonArray{QJsonObject{{"id", "p1"}, {"title", "P"}}}}}}}));
    EXPECT_EQ(test_env::wait(repo().getTopPicks()).size(), 1);
    // Replaces the reply set for the same path just above. A 200 without data is an empty list
    // here, whereas brand settings treat it as a failure in the table below.
    service.on("GET", "/api/home/top-picks", Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}}));
    EXPECT_TRUE(test_env::wait(repo().getTopPicks()).isEmpty()) << "no data is no picks";

    service.on("GET", "/api/faculty",
               Reply::json(QJsonObject{{"status", 200}, {"data", QJsonArray{QJsonObject{{"id", "t1"}, {"name", "Anita"}}}}}));
    EXPECT_EQ(test_env::wait(repo().getFacultyList()).data.first().name, "Anita");

    // The calls return different types, so each lambda reduces its own to the exception it ended
    // with, and one table can hold them all. An empty msg gets the same fallback text as a missing
    // one, and testimonials have a fallback of their own.
    const struct {
        const char *path;
        QJsonObject body;
        std::function<std::exception_ptr()> call;
        QString failure;
    } refusals[] = {
        {"/api/brand-settings", {{"state", 503}, {"msg", "Later"}}, [] { return network_test::failureOf(repo().getBrandSettings()); }, "Later"},
        {"/api/brand-settings", {{"state", 200}}, [] { return network_test::failureOf(repo().getBrandSettings()); }, "<other:"},
        {"/api/home/continue", {{"state", 500}, {"msg", "Not now"}}, [] { return network_test::failureOf(repo().getContinueSection()); }, "Not now"},
        {"/api/home/continue", {{"state", 500}}, [] { return network_test::failureOf(repo().getContinueSection()); }, "Something went wrong"},
        {"/api/home/top-picks", {{"state", 500}, {"msg", ""}}, [] { return network_test::failureOf(repo().getTopPicks()); }, "Something went wrong"},
        {"/api/faculty", {{"status", 404}, {"message", "No faculty"}}, [] { return network_test::failureOf(repo().getFacultyList()); }, "No faculty"},
        {"/api/faculty", {{"status", 500}}, [] { return network_test::failureOf(repo().getFacultyList()); }, "Something went wrong"},
        {"/api/testimonials", {{"state", 500}, {"msg", "Stories later"}}, [] { return network_test::failureOf(repo().getTestimonialList()); }, "Stories later"},
        {"/api/testimonials", {{"state", 500}}, [] { return network_test::failureOf(repo().getTestimonialList()); }, "Error fetching testimonials"},
    };
    for (const auto &r : refusals) {
        service.clearRoutes();
        service.on("GET", r.path, Reply::json(r.body));
        // The call in the message part runs again only if the expectation fails, because
        // GoogleTest evaluates streamed operands on failure alone. A passing case makes one
        // request.
        EXPECT_TRUE(network_test::textOf(r.call()).startsWith(r.failure)) << r.path << " " << network_test::textOf(r.call()).toStdString();
    }
}

TEST_F(HomeRepositoryTest, StoriesAskOnlyForWhatIsGiven)
{
    service.on("GET", "/api/testimonials", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonArray{}}}));
    test_env::wait(repo().getTestimonialList());
    // The fields are compared below as one encoded string, so their order matters as well as their
    // values. The space in the exam name checks the encoding: it must arrive as %20.
    test_env::wait(repo().getTestimonialList({.page = 2, .limit = 30, .exam = QStringLiteral("SSC CGL"), .hasInterview = true,
                                              .sort = QStringLiteral("rank")}));
    // Each call is waited for before the next starts, so index 0 is the bare request and index 1
    // the one with fields.
    const auto asked = service.requestsTo("/api/testimonials");
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked.at(0).query.isEmpty()) << "no query at all for the home's first page";
    EXPECT_EQ(asked.at(1).query.toString(QUrl::FullyEncoded), "page=2&limit=30&exam=SSC%20CGL&hasInterview=true&sort=rank");
}

// The sample world of scripts/run reads under the strict readers: one bad
// banner there would leave the carousel empty.
class SampleHomeTest : public HomeRepositoryTest {
protected:
    void SetUp() override
    {
        HomeRepositoryTest::SetUp();
        service.serveFolder(test_paths::source("/tests/data/service"));
    }
};

// Differs from its parent in the token alone. The sample folder is the same, so a different
// continue strip has to come from the service telling the students apart.
class SecondSampleStudentTest : public SampleHomeTest {
protected:
    QString initialToken() const override { return QStringLiteral("sample-banner-student"); }
};

TEST_F(SampleHomeTest, TheSampleHomeReads)
{
    // The fresh list is not filtered by dates, so this count does not depend on when the sample
    // banners run.
    EXPECT_EQ(test_env::wait(repo().getHomeBanners()).size(), 4);
    const auto brand = test_env::wait(repo().getBrandSettings());
    ASSERT_TRUE(brand.model.data && !brand.model.data->isEmpty());
    const BrandSettingsData &settings = brand.model.data->first();
    ASSERT_TRUE(settings.support);
    // The moment is passed in, so neither the machine's clock nor its zone affects the result:
    // 06:00 UTC plus 5:30 is 11:30.
    EXPECT_TRUE(settings.support->isOnlineAt(QDateTime(QDate(2026, 3, 10), QTime(6, 0), Qt::UTC))) << "a Tuesday, 11:30 in India";
    EXPECT_EQ(settings.youtubeChannels.size(), 2);

    const auto section = test_env::wait(repo().getContinueSection());
    ASSERT_TRUE(section);
    // A local list that hides the fixture's kept() inside this test. Each entry joins course id
    // and action, so one comparison covers order, ids and actions. An action other than resume is
    // labelled watchDemo.
    QStringList kept;
    for (const HomeContinueItem &item : section->items)
        kept << item.course.id + (item.action == HomeContinueAction::resume ? ":resume" : ":watchDemo");
    EXPECT_EQ(kept, (QStringList{"ssc-foundation-2026:resume", "bank-po-sprint:watchDemo", "cgl-recorded-maths:watchDemo"}));
    EXPECT_EQ(test_env::wait(repo().getTopPicks()).size(), 4);
    // One educator without a name, whom the strip leaves out.
    EXPECT_EQ(test_env::wait(repo().getFacultyList()).data.size(), 5);
    const GetTestimonialListResponse stories = test_env::wait(repo().getTestimonialList());
    ASSERT_TRUE(stories.data);
    EXPECT_EQ(stories.data->size(), 6);
    EXPECT_TRUE(stories.data->first().interview.has_value());
}

TEST_F(SecondSampleStudentTest, TheSecondStudentHasItsOwnContinueStrip)
{
    const auto section = test_env::wait(repo().getContinueSection());
    ASSERT_TRUE(section);
    // The size is asserted first because first() must not be called on an empty list.
    ASSERT_EQ(section->items.size(), 1);
    EXPECT_EQ(section->items.first().course.id, "bank-po-sprint");
}

} // namespace home_repository_test
