// The ceremony repository and state holder against the loopback service:
// the envelopes it accepts, what the answer saves send and show at once,
// what a failed save puts back (and when it must not), and the event page's
// loads.
#include "network/failures.h"
#include "network/network_fixture.h"
#include "support/held_replies.h"
#include "view_model/festora_cubit.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

namespace festora_cubit_test {

using Reply = fake_api::Reply;

// City and date are the same whatever the year, so tests tell the ceremonies apart by id and year.
QJsonObject ceremony(const QString &id, int year)
{
    return QJsonObject{{"id", id}, {"year", year}, {"city", "Jaipur"}, {"date", "2025-03-15T11:30:00Z"}};
}

// By default the student said yes with 2 guests to ceremony u-1, which counts 10 people, and the
// past holds p-1 of 2025 and p-2 of 2024. Passing nullopt leaves the rsvp key out, and
// withUpcoming false leaves out the announced ceremony.
QJsonObject feedReply(std::optional<QJsonObject> rsvp = QJsonObject{{"answer", "yes"}, {"guests", 2}},
                      bool withUpcoming = true)
{
    QJsonObject data{{"past", QJsonArray{ceremony("p-1", 2025), ceremony("p-2", 2024)}}};
    if (withUpcoming)
        data.insert("upcoming", QJsonObject{{"id", "u-1"}, {"year", 2026}, {"city", "New Delhi"}, {"venue", "Hall"},
                                            {"dateTime", "2026-03-14T12:00:00Z"}, {"attendingCount", 10}});
    if (rsvp) data.insert("rsvp", *rsvp);
    return QJsonObject{{"state", 200}, {"data", data}};
}

class FestoraCubitTest : public network_test::NetworkTest {
protected:
    // Gives back a cubit whose first load has ended, in success or in error. The feed stays
    // registered, so a later load gets the same answer until a test replaces it.
    std::unique_ptr<FestoraCubit> loaded(const QJsonObject &feed = feedReply())
    {
        service.on("GET", "/api/festora", Reply::json(feed));
        auto cubit = std::make_unique<FestoraCubit>(std::make_shared<FestoraRepository>());
        test_env::wait(cubit->load());
        return cubit;
    }
    // Collects saves and withdrawals alike, for any event id, in the order they arrived. Feed
    // requests don't end in /rsvp and are left out.
    QList<fake_api::RecordedRequest> rsvpRequests() const
    {
        QList<fake_api::RecordedRequest> found;
        for (const auto &request : service.requests())
            if (request.path.endsWith("/rsvp")) found << request;
        return found;
    }
};

} // namespace festora_cubit_test

using namespace festora_cubit_test;
using network_test::failureOf;

TEST_F(FestoraCubitTest, TheFeedLoadsAndItsEnvelopeIsChecked)
{
    // A missing state is a failure, but data of the wrong type is just an empty feed. One unknown
    // answer fails the whole feed, even though its ceremonies are well formed.
    const struct {
        const char *name;
        QJsonObject reply;
        FestoraStatus status;
        bool empty;
    } cases[] = {
        {"a feed", feedReply(), FestoraStatus::ready, false},
        {"state 201 is success", QJsonObject{{"state", 201}, {"data", QJsonObject{}}}, FestoraStatus::ready, true},
        {"data not an object is an empty feed", QJsonObject{{"state", 200}, {"data", QJsonArray{}}}, FestoraStatus::ready, true},
        {"no state fails", QJsonObject{{"data", QJsonObject{}}}, FestoraStatus::error, true},
        {"state 500 fails", QJsonObject{{"state", 500}, {"msg", "down"}}, FestoraStatus::error, true},
        {"an unknown answer fails", feedReply(QJsonObject{{"answer", "perhaps"}}), FestoraStatus::error, true},
    };
    for (const auto &c : cases) {
        const auto cubit = loaded(c.reply);
        EXPECT_EQ(cubit->state().status, c.status) << c.name;
        EXPECT_EQ(cubit->state().isEmpty(), c.empty) << c.name;
        // The screen gets the same sentence for each failure; the "down" sent by the service is
        // not shown.
        if (c.status == FestoraStatus::error)
            EXPECT_EQ(cubit->state().errorMessage, "Couldn't load Selection Festora.") << c.name;
    }
}

TEST_F(FestoraCubitTest, AnAnswerWithoutAnAnnouncedCeremonyIsDropped)
{
    const auto cubit = loaded(feedReply(QJsonObject{{"answer", "yes"}}, false));
    EXPECT_FALSE(cubit->state().rsvp);
    // With no ceremony to answer for, the call ends at once: no message for the student and no
    // request.
    EXPECT_EQ(test_env::wait(cubit->answer(FestoraRsvpAnswer::yes)), std::nullopt);
    EXPECT_TRUE(rsvpRequests().isEmpty()) << "nothing to answer";
}

TEST_F(FestoraCubitTest, AnswersCarryTheirGuestsAndShowAtOnce)
{
    // The star covers the rest of the path, here u-1/rsvp.
    service.on("PUT", "/api/festora/*", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"attendingCount", 12}}}}));
    service.on("DELETE", "/api/festora/*", Reply::json(QJsonObject{{"state", 200}}));
    const auto cubit = loaded();

    // A "maybe" brings nobody, a "yes" keeps the people already counted.
    auto maybe = cubit->answer(FestoraRsvpAnswer::maybe);
    // Nothing has been waited for yet, so this state was set by the call itself. The 2 guests of
    // the loaded "yes" have dropped to 0.
    EXPECT_EQ(cubit->state().rsvp, (FestoraRsvp{FestoraRsvpAnswer::maybe, 0})) << "shown before the service answered";
    EXPECT_EQ(test_env::wait(std::move(maybe)), std::nullopt);
    EXPECT_EQ(rsvpRequests().last().json(), (QJsonObject{{"answer", "maybe"}, {"guests", 0}}));
    // The feed said 10; the reply to the save brings 12.
    EXPECT_EQ(cubit->state().upcoming->attendingCount, 12);

    // The "maybe" left 0 guests, so this "yes" starts from 0. setGuests(2) raises it, and the
    // repeated "yes" must send that 2 again and not fall back to 0.
    test_env::wait(cubit->answer(FestoraRsvpAnswer::yes));
    test_env::wait(cubit->setGuests(2));
    test_env::wait(cubit->answer(FestoraRsvpAnswer::yes));
    EXPECT_EQ(rsvpRequests().last().json(), (QJsonObject{{"answer", "yes"}, {"guests", 2}}));

    // Guests are held to 0..3, and the same count again sends nothing.
    test_env::wait(cubit->setGuests(5));
    // Five is cut to the upper limit of 3 before it is sent.
    EXPECT_EQ(rsvpRequests().last().json().value("guests").toInt(), 3);
    const qsizetype sent = rsvpRequests().size();
    test_env::wait(cubit->setGuests(3));
    EXPECT_EQ(rsvpRequests().size(), sent);

    // Withdrawing shows the question again at once.
    auto withdraw = cubit->changeAnswer();
    // Read before the DELETE is waited for, so the answer is cleared without the service.
    EXPECT_FALSE(cubit->state().rsvp);
    test_env::wait(std::move(withdraw));
    EXPECT_EQ(rsvpRequests().last().method, "DELETE");
    EXPECT_EQ(rsvpRequests().size(), sent + 1);
    // The answer is already gone, so neither of these two calls may reach the service.
    test_env::wait(cubit->changeAnswer());
    test_env::wait(cubit->setGuests(-1));
    EXPECT_EQ(rsvpRequests().size(), sent + 1) << "no answer: nothing to withdraw or change";

    // A count the service gets wrong is read as the feed reads it: never below none.
    service.on("PUT", "/api/festora/*", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"attendingCount", -7}}}}));
    test_env::wait(cubit->answer(FestoraRsvpAnswer::no));
    EXPECT_EQ(cubit->state().upcoming->attendingCount, 0);
}

TEST_F(FestoraCubitTest, TheEventIdIsOnePathSegment)
{
    service.on("PUT", "/api/festora/*", Reply::json(QJsonObject{{"state", 200}}));
    FestoraRepository repository;
    // Left raw, the slash would add a path segment and the question mark would start a query, so
    // the request would name another event.
    test_env::wait(repository.setRsvp(QStringLiteral("u/1 ?x"), FestoraRsvp{}));
    ASSERT_EQ(rsvpRequests().size(), 1);
    // The raw path is compared because a decoded one would show the same slash whether it was
    // escaped or not.
    EXPECT_EQ(rsvpRequests().first().rawPath, "/api/festora/u%2F1%20%3Fx/rsvp");
}

TEST_F(FestoraCubitTest, AFailedSavePutsTheEarlierAnswerBack)
{
    service.on("PUT", "/api/festora/*", Reply::json(QJsonObject{{"state", 400}}));
    const auto cubit = loaded();
    // The value returned is the text for a toast, or nullopt when the save went through. This
    // reply has no msg, so the general sentence is used.
    const std::optional<QString> toast = test_env::wait(cubit->answer(FestoraRsvpAnswer::no));
    EXPECT_EQ(toast, "Couldn't save your answer. Please try again.");
    // Both parts come back, the "yes" and its 2 guests.
    EXPECT_EQ(cubit->state().rsvp, (FestoraRsvp{FestoraRsvpAnswer::yes, 2}));

    // When the service does give a msg, that text replaces the general sentence.
    service.on("PUT", "/api/festora/*", Reply::json(QJsonObject{{"state", 409}, {"msg", "The hall is full"}}));
    EXPECT_EQ(test_env::wait(cubit->answer(FestoraRsvpAnswer::maybe)), "The hall is full");
}

// An older save failing after a newer one succeeded leaves the newer answer.
TEST_F(FestoraCubitTest, AnOlderFailureNeverUndoesANewerSave)
{
    // The first reply is held until open() is called, while the second goes out at once, so the
    // newer save finishes before the older one.
    fake_api::HeldReplies slow;
    service.on("PUT", "/api/festora/*",
               slow(Reply::json(QJsonObject{{"state", 500}}),
                    Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"attendingCount", 11}}}})));
    const auto cubit = loaded();
    auto older = cubit->answer(FestoraRsvpAnswer::no);
    // The older request must have arrived before the newer is sent; otherwise the newer one could
    // take the held reply and the roles would swap.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));
    EXPECT_EQ(test_env::wait(cubit->answer(FestoraRsvpAnswer::maybe)), std::nullopt);
    slow.open();
    EXPECT_TRUE(test_env::wait(std::move(older)).has_value()) << "the older save still reports its failure";
    // The older save started from "yes" with 2 guests. Putting that back now would wipe out the
    // "maybe" that the service has already accepted.
    EXPECT_EQ(cubit->state().rsvp, (FestoraRsvp{FestoraRsvpAnswer::maybe, 0}));
}

TEST_F(FestoraCubitTest, ALateCountAppliesOnlyToTheCeremonyItWasFor)
{
    fake_api::HeldReplies slow;
    service.on("PUT", "/api/festora/*",
               slow(Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"attendingCount", 99}}}}),
                    Reply::json(QJsonObject{{"state", 200}})));
    const auto cubit = loaded();
    auto save = cubit->answer(FestoraRsvpAnswer::maybe);
    // The save for u-1 must be waiting at the service before the feed changes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));
    // Meanwhile the feed announced another ceremony.
    QJsonObject other = feedReply();
    // Qt's JSON values are handed out as copies, so each changed object has to be inserted into
    // its parent again, from the inside out.
    QJsonObject data = other.value("data").toObject();
    QJsonObject upcoming = data.value("upcoming").toObject();
    upcoming.insert("id", "u-2");
    data.insert("upcoming", upcoming);
    other.insert("data", data);
    service.on("GET", "/api/festora", Reply::json(other));
    // This load completes while the save is still held, so the state has moved on to u-2 by the
    // time the count of 99 arrives.
    test_env::wait(cubit->load());
    slow.open();
    test_env::wait(std::move(save));
    EXPECT_EQ(cubit->state().upcoming->id, "u-2");
    // The 10 is the count u-2 came with; the 99 was meant for u-1.
    EXPECT_EQ(cubit->state().upcoming->attendingCount, 10);
}

TEST_F(FestoraCubitTest, TheEventPageLoadsOnlyWhatItLacks)
{
    const auto cubit = loaded();
    // loaded() has already fetched the feed, so later counts are measured against this number.
    const qsizetype feeds = service.requestsTo("/api/festora").size();
    test_env::wait(cubit->loadEvent("p-2"));
    EXPECT_EQ(service.requestsTo("/api/festora").size(), feeds) << "the past is already there";
    ASSERT_TRUE(cubit->state().event);
    EXPECT_EQ(cubit->state().event->year, 2024);
    EXPECT_EQ(cubit->state().status, FestoraStatus::ready);

    // The feed is known and p-9 isn't in it, so this is a different message from the one for a
    // failed load.
    test_env::wait(cubit->loadEvent("p-9"));
    EXPECT_EQ(cubit->state().status, FestoraStatus::error);
    EXPECT_EQ(cubit->state().errorMessage, "This ceremony isn't available.");
    // The event shown before is cleared as well, so p-2 doesn't stay on the page of another id.
    EXPECT_FALSE(cubit->state().event);

    // A cubit that has loaded nothing has to fetch the feed itself. The total rises by just one,
    // so the lookup of p-9 above sent no request.
    FestoraCubit fresh(std::make_shared<FestoraRepository>());
    test_env::wait(fresh.loadEvent("p-1"));
    EXPECT_EQ(service.requestsTo("/api/festora").size(), feeds + 1);
    EXPECT_EQ(fresh.state().event->id, "p-1");
    // The reply does hold u-1, but loading one event must not fill in the rest of the feed.
    EXPECT_FALSE(fresh.state().upcoming) << "only the past is taken";

    service.on("GET", "/api/festora", Reply::status(500));
    FestoraCubit failing(std::make_shared<FestoraRepository>());
    test_env::wait(failing.loadEvent("p-1"));
    EXPECT_EQ(failing.state().errorMessage, "Couldn't load this ceremony.");
}

TEST_F(FestoraCubitTest, FiltersPublishOnlyChanges)
{
    const auto cubit = loaded();
    int changes = 0;
    // Counts signals rather than comparing states, because a second signal with equal content
    // would go unnoticed otherwise.
    QObject::connect(cubit.get(), &FestoraCubit::stateChanged, [&] { ++changes; });
    cubit->setFilters(QStringLiteral("Jaipur"), 2025);
    cubit->setFilters(QStringLiteral("Jaipur"), 2025);
    // The second call sets the same city and year and must stay silent.
    EXPECT_EQ(changes, 1);
    cubit->resetFilters();
    EXPECT_FALSE(cubit->state().hasActiveFilters());
    // Clearing both filters counts as one change, not two.
    EXPECT_EQ(changes, 2);
}

TEST_F(FestoraCubitTest, PhotosAndSelectionsAreSentAsTheServiceReadsThem)
{
    // The folder is deleted with this object at the end of the test, so the files are there for
    // both uploads.
    QTemporaryDir folder;
    QStringList files;
    for (const char *name : {"a.jpg", "b.jpg"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file closes when the round ends, which writes its content out before the upload
        // reads it.
        file.write("picture");
        files << file.fileName();
    }
    service.on("POST", "/api/festora/*", Reply::json(QJsonObject{{"state", 201}}));
    // The route above with the star matches this path too. The selection must get this reply, as
    // the "Thanks" below comes only from here.
    service.on("POST", "/api/festora/selections", Reply::json(QJsonObject{{"state", 200}, {"msg", "Thanks"}}));
    FestoraRepository repository;
    // The reply has no msg, so the text is the repository's own.
    EXPECT_EQ(test_env::wait(repository.uploadPhotos("p-1", files)), "Photos uploaded");
    const auto upload = service.requestsTo("/api/festora/p-1/photos");
    ASSERT_EQ(upload.size(), 1);
    EXPECT_EQ(upload.first().formPartNames, (QStringList{"photos", "photos"})) << "one part per file, all named photos";

    EXPECT_EQ(test_env::wait(repository.submitSelection("SSC CGL", "ASO", std::nullopt, "2024")), "Thanks");
    // The body is compared as raw text, so the order exam, year, post counts. A QJsonObject would
    // write its keys sorted, with post before year. The nullopt argument leaves no key behind.
    EXPECT_EQ(service.requestsTo("/api/festora/selections").first().body, R"({"exam":"SSC CGL","year":"2024","post":"ASO"})");

    // The HTTP status and the state in the body differ on purpose here: 413 has to be the reported
    // code, while the message still comes from the body.
    service.on("POST", "/api/festora/*", Reply::json(QJsonObject{{"state", 500}, {"msg", "Too big"}}, 413));
    const auto refused = network_test::as<ApiStatusException>(failureOf(repository.uploadPhotos("p-1", files)));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->statusCode(), 413);
    EXPECT_EQ(refused->message(), "Too big");
}
