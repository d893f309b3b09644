// The claim page's holder on a manual clock against the loopback service:
// the suggested name's preview, the wait after typing, superseded previews,
// one claim at a time, each refusal and a holder closed mid-request.
#include "network/network_fixture.h"
#include "screens/certificates/certificate_claim_cubit.h"
#include "support/held_replies.h"
#include "utils/time/clock.h"

#include <QJsonArray>
#include <QSignalSpy>

namespace certificate_claim_test {

using Reply = fake_api::Reply;

const QString statusRoute = QStringLiteral("/api/courses/c-9/certificate");
const QString previewRoute = QStringLiteral("/api/courses/c-9/certificate/preview");
const QString claimRoute = QStringLiteral("/api/courses/c-9/certificate/claim");

// There are two states here: the outer 200 is the envelope's, and the one inside `certificate`
// says how the certificate stands, such as "eligible" or "issued".
Reply certificateState(QJsonObject certificate) { return Reply::json(QJsonObject{{"state", 200}, {"data", certificate}}); }
// The bytes are no real image. The tag at the end shows which reply the holder ended up with, so
// `png("A")` must arrive as the byte 0x89 followed by "PNGA".
Reply png(const char *tag) { return Reply::text(QByteArray("\x89PNG") + tag, "image/png"); }

class CertificateClaimTest : public network_test::NetworkTest {
protected:
    // Declared before the holder, which is given a pointer to it: members are destroyed in reverse
    // order, so the clock outlives the holder.
    ManualClock manual;
    std::unique_ptr<CertificateClaimCubit> cubit;

    int previews() const { return int(service.requestsTo(previewRoute).size()); }
    // Replaces any earlier holder with a new one and returns once its first load has left
    // `loading`. An ASSERT in a helper only leaves the helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void open(QJsonObject certificate = {{"state", "eligible"}})
    {
        // The reply must be in place before start(), which sets off the request for it. This also
        // overrides whatever status reply a test registered earlier.
        service.on("GET", statusRoute, certificateState(certificate));
        cubit = std::make_unique<CertificateClaimCubit>();
        cubit->setClock(&manual);
        cubit->setLeavesPage(false);
        cubit->start("c-9", "Algebra");
        ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->status() != CertificateClaimCubit::Status::loading; }));
    }
    // Runs the event loop until neither a preview nor a claim is under way; false means that the
    // wait timed out.
    bool settled() { return QTest::qWaitFor([&] { return !cubit->previewLoading() && !cubit->claiming(); }); }
};

} // namespace certificate_claim_test

using namespace certificate_claim_test;

TEST_F(CertificateClaimTest, TheSuggestedNameIsCleanedAndPreviewedAtOnce)
{
    service.on("POST", previewRoute, png("A"));
    // The manual clock is never advanced in this test, so the preview that arrives cannot have
    // gone through the wait after typing.
    ASSERT_NO_FATAL_FAILURE(open({{"state", "eligible"}, {"suggestedName", "  Asha \t Rao "}}));
    EXPECT_EQ(cubit->status(), CertificateClaimCubit::Status::ready);
    EXPECT_EQ(cubit->name(), "Asha Rao");
    ASSERT_TRUE(settled());
    EXPECT_EQ(previews(), 1);
    EXPECT_EQ(service.requestsTo(previewRoute).last().json(), QJsonObject({{"name", "Asha Rao"}}));
    EXPECT_EQ(cubit->previewBytes(), QByteArray("\x89PNGA"));
}

TEST_F(CertificateClaimTest, OnePreviewOneSecondAfterTheLastKey)
{
    service.on("POST", previewRoute, png("B"));
    ASSERT_NO_FATAL_FAILURE(open());
    // Keys fall at 0, 900, 1800 and 2700 ms, and the loop ends at 3600. Each key must restart the
    // wait: if it ran on from the first key, a preview would be due at 1000.
    for (const char *typed : {"A", "As", "Ash", "Asha"}) {
        cubit->nameChanged(typed);
        manual.advance(900);
    }
    EXPECT_EQ(previews(), 0);
    // 900 + 100 makes exactly one second since "Asha" was typed, so the wait ends on this step.
    manual.advance(100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return previews() == 1; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(service.requestsTo(previewRoute).last().json(), QJsonObject({{"name", "Asha"}}));
    // Cleared: nothing is asked and the last image stays.
    cubit->nameChanged("  ");
    manual.advance(5000);
    // No timer may be left either. The request count alone could not tell a preview that was never
    // asked for from one still on its way.
    EXPECT_EQ(manual.pendingCount(), 0);
    EXPECT_EQ(previews(), 1);
    EXPECT_TRUE(cubit->previewBytes());
}

TEST_F(CertificateClaimTest, ASupersededPreviewIsDropped)
{
    fake_api::HeldReplies slow;
    // The first request's reply is held back until open(), while a later request is answered at
    // once with the second reply. That makes the older preview finish last.
    service.on("POST", previewRoute, slow(png("old"), png("new")));
    ASSERT_NO_FATAL_FAILURE(open());
    cubit->nameChanged("Asha");
    // The task runs until it waits for its reply, and is kept so that it can be finished later.
    // Waiting for the first call before typing on makes sure that this request, not the next one,
    // gets the held reply.
    QCoro::Task<> first = cubit->preview();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }));
    cubit->nameChanged("Asha Rao");
    test_env::wait(cubit->preview());
    EXPECT_EQ(cubit->previewBytes(), QByteArray("\x89PNGnew"));
    // The older reply arrives only now, after the newer image is shown. It must neither replace
    // that image nor leave the loading flag set.
    slow.open();
    test_env::wait(std::move(first));
    EXPECT_EQ(cubit->previewBytes(), QByteArray("\x89PNGnew"));
    EXPECT_FALSE(cubit->previewLoading());
}

TEST_F(CertificateClaimTest, ARefusedNameDropsThePreviewStillOnItsWay)
{
    fake_api::HeldReplies slow;
    service.on("POST", previewRoute, slow(png("old"), png("later")));
    ASSERT_NO_FATAL_FAILURE(open());
    cubit->nameChanged("Asha");
    QCoro::Task<> first = cubit->preview();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }));
    // The digit makes the name invalid, so this preview ends in an error without an image. It must
    // still supersede the one in flight, or "old" would appear under a name that was refused.
    cubit->nameChanged("Asha 7");
    test_env::wait(cubit->preview());
    ASSERT_EQ(cubit->nameError(), CertificateClaimCubit::invalidName);
    slow.open();
    test_env::wait(std::move(first));
    EXPECT_FALSE(cubit->previewBytes()) << "the image of a name no longer typed";
    EXPECT_EQ(cubit->nameError(), CertificateClaimCubit::invalidName);
    EXPECT_FALSE(cubit->previewLoading());
}

TEST_F(CertificateClaimTest, AnInvalidNameSendsNothing)
{
    service.on("POST", previewRoute, png("C"));
    // The suggested name brings in an image first, so that the checks below can tell keeping it
    // from removing it. This is also the one preview counted at the end.
    ASSERT_NO_FATAL_FAILURE(open({{"state", "eligible"}, {"suggestedName", "Asha"}}));
    ASSERT_TRUE(settled());
    // A single letter is too short. The clock stands still, so typing alone sends nothing and only
    // the explicit calls below act.
    cubit->nameChanged("A");
    test_env::wait(cubit->claim());
    EXPECT_EQ(cubit->nameError(), CertificateClaimCubit::invalidName);
    EXPECT_TRUE(cubit->previewBytes()) << "a refused claim keeps the image";
    test_env::wait(cubit->preview());
    EXPECT_FALSE(cubit->previewBytes()) << "a refused preview removes it";
    // An empty name is not an error: asking for its preview clears the message left by "A" and
    // sends nothing.
    cubit->nameChanged("");
    test_env::wait(cubit->preview());
    EXPECT_FALSE(cubit->nameError());
    EXPECT_EQ(previews(), 1);
    EXPECT_TRUE(service.requestsTo(claimRoute).isEmpty());
}

TEST_F(CertificateClaimTest, ADoubleTapClaimsOnce)
{
    fake_api::HeldReplies slow;
    // Holding the first reply keeps the first claim under way while the second is made. A second
    // request, if one were sent, would be answered with 500.
    service.on("POST", claimRoute,
               slow(Reply::json(QJsonObject{{"state", 201}, {"data", QJsonObject{{"code", "Z"}, {"pdfUrl", "https://x.invalid/c.pdf"}}}}),
                    Reply::status(500)));
    ASSERT_NO_FATAL_FAILURE(open());
    cubit->nameChanged("Asha Rao");
    QCoro::Task<> first = cubit->claim();
    QCoro::Task<> second = cubit->claim();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }));
    // The second claim ends while the first reply is still held, so it returned without waiting
    // for the service.
    test_env::wait(std::move(second));
    slow.open();
    test_env::wait(std::move(first));
    EXPECT_EQ(service.requestsTo(claimRoute).size(), 1);
    EXPECT_EQ(cubit->status(), CertificateClaimCubit::Status::issued);
    ASSERT_TRUE(cubit->issued());
    EXPECT_EQ(cubit->issued()->code, "Z");
}

TEST_F(CertificateClaimTest, EachRefusalOfAClaim)
{
    // `status` is what the service answers if the holder asks for the certificate's state again.
    // It decides the two already_issued rows: a readable state shows the issued certificate, a 500
    // closes the page with a message. Only the dropped connection counts as a failure, and it
    // leaves the page ready for another try.
    const struct {
        Reply reply;
        Reply status; // the certificate's state asked again
        CertificateClaimCubit::Status after;
        const char *message;
        bool nameError;
        int failures;
        const char *what;
    } cases[] = {
        {Reply::json(QJsonObject{{"reason", "invalid_name"}}, 400), certificateState({{"state", "eligible"}}),
         CertificateClaimCubit::Status::ready, "", true, 0, "400 invalid_name"},
        {Reply::json(QJsonObject{{"reason", "already_issued"}}, 409),
         certificateState({{"state", "issued"}, {"pdfUrl", " https://x.invalid/c.pdf "}, {"code", "OLD"}}),
         CertificateClaimCubit::Status::issued, "", false, 0, "409 already_issued, readable"},
        {Reply::json(QJsonObject{{"reason", "already_issued"}}, 409), Reply::status(500),
         CertificateClaimCubit::Status::closed, "You already have this certificate.", false, 0, "409 already_issued, unreadable"},
        {Reply::json(QJsonObject{{"reason", "claims_closed"}}, 409), certificateState({{"state", "eligible"}}),
         CertificateClaimCubit::Status::closed, "Your certificate will be ready to claim soon.", false, 0, "409 other"},
        {Reply::json(QJsonObject{{"message", "gone"}}, 404), certificateState({{"state", "eligible"}}),
         CertificateClaimCubit::Status::closed, "Certificates aren't available right now.", false, 0, "404"},
        {Reply::closeConnection(), certificateState({{"state", "eligible"}}),
         CertificateClaimCubit::Status::ready, "", false, 1, "a dropped connection"},
    };
    for (const auto &c : cases) {
        // A new holder for each row starts the failure count at zero and carries no name error
        // over from the row before. open() registers an eligible state itself, so the row's own
        // status reply has to be set after it.
        ASSERT_NO_FATAL_FAILURE(open());
        cubit->nameChanged("Asha Rao");
        service.on("POST", claimRoute, c.reply);
        service.on("GET", statusRoute, c.status);
        test_env::wait(cubit->claim());
        ASSERT_TRUE(settled()) << c.what;
        EXPECT_EQ(cubit->status(), c.after) << c.what;
        EXPECT_EQ(cubit->closedMessage(), c.message) << c.what;
        EXPECT_EQ(cubit->nameError().has_value(), c.nameError) << c.what;
        EXPECT_EQ(cubit->claimFailures(), c.failures) << c.what;
        EXPECT_FALSE(cubit->claiming()) << c.what;
    }
}

TEST_F(CertificateClaimTest, WhatLoadingTheStateLeadsTo)
{
    // The reason "incomplete" has a text of its own, while an unknown state without a reason falls
    // back to the general one.
    ASSERT_NO_FATAL_FAILURE(open({{"state", "ineligible"}, {"reason", "incomplete"}}));
    EXPECT_EQ(cubit->status(), CertificateClaimCubit::Status::closed);
    EXPECT_EQ(cubit->closedMessage(), "Reach 100% to unlock your certificate");
    ASSERT_NO_FATAL_FAILURE(open({{"state", "whatever"}}));
    EXPECT_EQ(cubit->closedMessage(), "A certificate can't be issued for this course yet.");
    ASSERT_NO_FATAL_FAILURE(open({{"state", "issued"}, {"pdfUrl", "https://x.invalid/c.pdf"}}));
    EXPECT_EQ(cubit->status(), CertificateClaimCubit::Status::issued);
    // The reply has no course title, so the title given to start() fills it in.
    EXPECT_EQ(cubit->issued()->courseTitle, "Algebra");

    // The holder is built by hand here because open() would replace the 502 with its own reply.
    // Calling load() on the same holder then shows that an error is not final.
    service.on("GET", statusRoute, Reply::status(502));
    cubit = std::make_unique<CertificateClaimCubit>();
    cubit->setLeavesPage(false);
    cubit->start("c-9", "Algebra");
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->status() == CertificateClaimCubit::Status::error; }));
    service.on("GET", statusRoute, certificateState({{"state", "eligible"}}));
    test_env::wait(cubit->load());
    EXPECT_EQ(cubit->status(), CertificateClaimCubit::Status::ready);
}

TEST_F(CertificateClaimTest, AClosedHolderEmitsNothingMore)
{
    fake_api::HeldReplies slow;
    service.on("POST", previewRoute, slow(png("late"), png("late")));
    ASSERT_NO_FATAL_FAILURE(open());
    cubit->nameChanged("Asha");
    // The one pending timer is the wait after typing.
    EXPECT_EQ(manual.pendingCount(), 1);
    QCoro::Task<> running = cubit->preview();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }));
    // Typing again leaves a wait pending beside the running request, so close() has both kinds of
    // unfinished work to deal with.
    cubit->nameChanged("Asha R");
    cubit->close();
    EXPECT_EQ(manual.pendingCount(), 0);
    // Attached after close(), so that it counts only what the late reply might still emit.
    QSignalSpy changes(cubit.get(), &CertificateClaimCubit::changed);
    slow.open();
    test_env::wait(std::move(running));
    EXPECT_EQ(changes.size(), 0);
    EXPECT_FALSE(cubit->previewBytes());
}
