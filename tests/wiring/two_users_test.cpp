// Two students on one machine: A signs in and uses the program, signs out,
// B signs in; nothing of A is left in memory or on disk. And a token renewal
// that is still on its way when A signs out keeps nothing of A.
#include "support/program_fixture.h"
#include "support/answers_taken.h"
#include "support/held_replies.h"

#include "core/objectbox/objectbox_service.h"
#include "core/objectbox/store_core.h"
#include "core/router/app_router.gr.h"
#include "data/local/local_cache.h"
#include "model/channel/chat_models.h"
#include "persistence/shared_preference_manager.h"
#include "view_model/course_detail_view_model.h"
#include "utils/logout/logout_utils.h"

#include <QDirIterator>
#include <QJsonArray>

namespace two_users_test {

// The sample service's student (tests/data/service) and one more.
const QString kUserA = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");
// The searches for traces of A look for this exact text, so it has to equal the token in the
// sample sign-in answer. With any other value they would find nothing and prove nothing.
const QString kTokenA = QStringLiteral("local-session-token");
// B's id, token and number share no text with the marks of A, so B's own data cannot be taken for
// something A left behind.
const QString kUserB = QStringLiteral("5b7e0c11d2a94f3e8c6a7b02");
const QString kTokenB = QStringLiteral("session-token-of-b");

// The sign-in answer for B. The mobile number needs the 64-bit literal, as 9988776655 is above the
// 32-bit limit of 4294967295. The zones are present but empty, so B starts without any purchases
// of A's kind.
QJsonObject userB()
{
    return {{QStringLiteral("state"), 200},
            {QStringLiteral("msg"), QStringLiteral("Login successful")},
            {QStringLiteral("data"),
             QJsonObject{{QStringLiteral("user_id"), kUserB},
                         {QStringLiteral("token"), kTokenB},
                         {QStringLiteral("first_name"), QStringLiteral("Ravi")},
                         {QStringLiteral("last_name"), QStringLiteral("Nair")},
                         {QStringLiteral("email"), QStringLiteral("ravi@example.com")},
                         {QStringLiteral("mobile"), 9988776655LL},
                         {QStringLiteral("profile"), QString()},
                         {QStringLiteral("state_id"), 4},
                         {QStringLiteral("city_id"), 12},
                         {QStringLiteral("user_zones"),
                          QJsonObject{{QStringLiteral("packages"), QJsonObject{}},
                                      {QStringLiteral("study_plans"), QJsonObject{}},
                                      {QStringLiteral("live_tests"), QJsonObject{}},
                                      {QStringLiteral("courses"), QJsonObject{}}}}}}};
}

// Teaches the local service to sign in a second student and adds two searches for leftovers, one
// through the bytes of files and one through the rows of the object store. Both return readable
// lines, so a failed check prints where each mark was found.
class TwoUsers : public program_fixture::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        service.on(QStringLiteral("GET"), QStringLiteral("/api/users/checkMobileExist/9988776655"),
                   fake_api::Reply::json(QJsonObject{{QStringLiteral("state"), 200},
                                                     {QStringLiteral("data"), QJsonObject{{QStringLiteral("exists"), true}}}}));
        service.on(QStringLiteral("GET"), QStringLiteral("/api/users/sendOtp/9988776655"),
                   fake_api::Reply::json(QJsonObject{
                       {QStringLiteral("state"), 200},
                       {QStringLiteral("msg"), QStringLiteral("OTP sent successfully")},
                       {QStringLiteral("data"), QJsonObject{{QStringLiteral("otp"), 0},
                                                            {QStringLiteral("mobile"), QStringLiteral("9988776655")}}}}));
        // Both students post to the same path, so the handler picks the answer by the body: one
        // holding B's number gets B's record, any other gets the sample student's.
        service.on(QStringLiteral("POST"), QStringLiteral("/api/users/mobile-login"),
                   [](const fake_api::RecordedRequest &request) {
                       if (request.body.contains("9988776655")) return fake_api::Reply::json(userB());
                       return fake_api::Reply::fixture(program_fixture::kSampleService
                                                       + QStringLiteral("/api/users/mobile-login.POST.json"));
                   });
    }

    // Files below `folder` whose bytes hold any of `marks`, with the mark.
    static QStringList filesHolding(const QString &folder, const QStringList &marks, const QString &skip = {})
    {
        QStringList found;
        // Hidden files are asked for explicitly, because QDirIterator leaves them out otherwise
        // and a leftover in one would be missed.
        QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            // Every path starts with an empty prefix, so without the isEmpty test the default
            // would skip all files.
            if (!skip.isEmpty() && path.startsWith(skip)) continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) continue;
            const QByteArray bytes = file.readAll();
            // Marks are compared as UTF-8 bytes, so binary files are searched like text files. A
            // file holding two marks gives two entries.
            for (const QString &mark : marks)
                if (bytes.contains(mark.toUtf8())) found.append(path + QStringLiteral(" holds ") + mark);
        }
        return found;
    }

    // Rows of the object store whose stored bytes hold any of `marks`, read
    // through the store (so rows deleted at sign-out count as gone), except
    // the entities named in `kept`.
    static QStringList storeRowsHolding(const QStringList &marks, const QStringList &kept)
    {
        QStringList found;
        // The running program's own store is read, so it has to be open by the time this is
        // called.
        const std::shared_ptr<obx::StoreCore> &core = ObjectBoxService::instance().store().core();
        for (const obx::ModelEntity &entity : core->model().entities()) {
            if (kept.contains(entity.name)) continue;
            // Goes through the rows of one entity and searches their raw stored bytes, so no
            // entity needs code of its own here and one added to the model later is covered too. A
            // hit reads like "AppEventEntity #7 holds 64f1c2a9e3b7d81f2a6c9e01".
            core->getAllRows(entity.id.id, [&](qint64 id, const uint8_t *data, size_t size) {
                const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
                for (const QString &mark : marks)
                    if (bytes.contains(mark.toUtf8()))
                        found.append(QStringLiteral("%1 #%2 holds %3").arg(entity.name).arg(id).arg(mark));
            });
        }
        return found;
    }

    // A uses more than the sign-in: the course catalogue and the tests hub of
    // home, and the channel chat's store.
    void useTheProgramWidely()
    {
        ASSERT_NO_FATAL_FAILURE(openSection(2));
        // Waits for the request to reach the service, which shows that the tests hub really began
        // to load before the section is left again.
        ASSERT_TRUE(waitUntil([&] { return !service.requestsTo(QStringLiteral("/api/zv-tests/top-series")).isEmpty(); }));
        ASSERT_NO_FATAL_FAILURE(openSection(0));
        // The courses tile opens the shell's courses tab with the catalogue.
        tapSettled(find(QStringLiteral("sectionTile1")));
        ASSERT_NE(find(QStringLiteral("courseCard_ssc-foundation-2026"), nullptr, 8000), nullptr);
        // The store has to be ready before the cache writes to it; the wait makes sure that
        // initialisation has ended.
        test_env::wait(ObjectBoxService::init());
        LocalCache cache(ObjectBoxService::instance());
        Chat chat;
        // A's id goes into the ids of the chat and the message as well as the user and sender
        // fields, and the phone number into the name and the text. The search is thus tried on
        // marks that stand inside longer strings.
        chat.id = QStringLiteral("chat-with-") + kUserA;
        chat.user.id = kUserA;
        chat.user.name = QStringLiteral("Asha 9876543210");
        Message message;
        message.id = QStringLiteral("message-of-") + kUserA;
        message.chatId = chat.id;
        message.senderId = kUserA;
        message.text = QStringLiteral("call me on 9876543210");
        message.isMe = true;
        chat.lastMessage = message;
        cache.cacheChats({chat});
        cache.addMessage(message);
        // The counter-check for the search after sign-out: it has to find A's rows now, or finding
        // none later would mean nothing.
        ASSERT_FALSE(storeRowsHolding({kUserA}, {}).isEmpty()) << "the chat rows were not written";
    }
};

// A signs in, fills memory and disk and signs out; then B signs in within the same process. Only
// then are memory, files and store searched, so whatever survives a change of student without a
// restart is caught.
TEST_F(TwoUsers, NothingOfTheFirstStudentReachesTheSecond)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(signInByCode(QStringLiteral("9876543210"), QStringLiteral("4821")));
    ASSERT_EQ(UserDataHelper::getInstance().user()->userId, kUserA);
    // A uses the program: reads remembered for the session.
    EXPECT_TRUE(test_env::wait(OnboardingRepository::getInstance().getLinkedEmail(QStringLiteral("9876543210"))).has_value());
    ASSERT_NO_FATAL_FAILURE(useTheProgramWidely());

    // The sign-out is waited for to its end, so B's sign-in cannot overlap with the clearing of
    // A's data.
    test_env::wait(LogoutUtils::logoutUser());
    ASSERT_NO_FATAL_FAILURE(signInByCode(QStringLiteral("9988776655"), QStringLiteral("5150")));

    // In memory.
    ASSERT_TRUE(UserDataHelper::getInstance().user().has_value());
    EXPECT_EQ(UserDataHelper::getInstance().user()->userId, kUserB);
    EXPECT_EQ(OnboardingViewModel::getInstance().mobile(), 9988776655);
    EXPECT_FALSE(OnboardingViewModel::getInstance().signUpDraft().has_value());
    EXPECT_EQ(test_env::wait(UserDataHelper::getInstance().getAuthToken()), kTokenB);
    // A already asked for this linked e-mail above. With the records cleared, the same question
    // has to reach the service exactly once; a count of zero would mean that an answer remembered
    // from A's session was used.
    service.clearRecords();
    test_env::wait(OnboardingRepository::getInstance().getLinkedEmail(QStringLiteral("9876543210")));
    const auto asked = service.requestsTo(QStringLiteral("/api/users/linked-email/9876543210"));
    ASSERT_EQ(asked.size(), 1) << "A's linked e-mail was answered from memory";
    // The new request has to carry B's token, which shows that the network side changed student
    // along with the user data.
    EXPECT_EQ(asked.constFirst().header(QStringLiteral("Authorization")), QStringLiteral("Bearer ") + kTokenB);

    // On disk: the preferences, the secret store, the caches. The event
    // queue is left out on purpose: A's events keep A's id until the
    // service has taken them.
    ASSERT_TRUE(waitUntil([] {
        // The owner of the downloads may be written after the sign-in has returned, so the search
        // of the disk waits until the preference names B. Searching earlier could still meet A's
        // id there.
        return SharedPreferenceManager().getString(QStringLiteral("downloadsOwnerUserId")) == kUserB;
    }));
    // The last mark is a masked address, the form in which the linked e-mail is shown, so a stored
    // copy of that answer is found even without the phone number beside it.
    const QStringList marksOfA = {kUserA, kTokenA, QStringLiteral("9876543210"), QStringLiteral("as***@example.com")};
    // Two places are searched: the sandbox of this test and the home folder of the test process,
    // which catches files written outside the sandbox.
    const QStringList left = filesHolding(sandbox.path(), marksOfA) + filesHolding(test_env::processHome(), marksOfA);
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char('\n')).toStdString();
    // The object store: every row but the event queue's.
    const QStringList rows = storeRowsHolding(marksOfA, {QStringLiteral("AppEventEntity")});
    EXPECT_TRUE(rows.isEmpty()) << rows.join(QLatin1Char('\n')).toStdString();
}

// Sets up a race on purpose: a read is refused, the program asks for a new token, and the student
// signs out before that token comes. The late answer must not bring the session back.
TEST_F(TwoUsers, ATokenRenewedWhileTheStudentSignsOutIsNotKept)
{
    storeSession(kUserA, QStringLiteral("Asha"), QStringLiteral("token-before-renewal"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    // The first answer refuses the token and so sets off the renewal; the second is there for a
    // repeat of the read with the new token.
    service.onSequence(QStringLiteral("GET"), QStringLiteral("/api/main-categories/with-categories"),
                       {fake_api::Reply::status(401), fake_api::Reply::fixture(program_fixture::kSampleService
                                                     + QStringLiteral("/api/main-categories/with-categories.json"))});
    // The delay of 600 milliseconds leaves time for the sign-out to begin while the renewal is
    // still unanswered.
    service.on(QStringLiteral("POST"), QStringLiteral("/api/users/refresh-token"),
               fake_api::Reply::json(QJsonObject{{QStringLiteral("state"), 200},
                                                 {QStringLiteral("data"),
                                                  QJsonObject{{QStringLiteral("token"), QStringLiteral("token-renewed-for-a")}}}})
                   .after(std::chrono::milliseconds(600)));

    bool finished = false;
    // Named, so the captures outlive the suspended coroutine.
    auto read = [&]() -> QCoro::Task<> {
        // The sign-out may make this read fail, and either outcome is fine. Catching everything
        // lets finished be set in both cases, so the wait below does not hang on an exception.
        try {
            co_await OnboardingRepository::getInstance().getExamMainCategories();
        } catch (...) {
        }
        finished = true;
    };
    // The coroutine starts at once and runs to its first suspension; the task is kept in a
    // variable while the test goes on.
    auto reading = read();
    // Signs out only once the renewal request has reached the service. Any earlier, the sign-out
    // might come before the renewal had begun, and the race would not be tested.
    ASSERT_TRUE(waitUntil([&] { return !service.requestsTo(QStringLiteral("/api/users/refresh-token")).isEmpty(); }));
    test_env::wait(LogoutUtils::logoutUser());
    // The read has to end before the checks, so that what follows the renewal's answer has had its
    // chance to store a token.
    ASSERT_TRUE(waitUntil([&] { return finished; }));

    EXPECT_EQ(test_env::wait(UserDataHelper::getInstance().getAuthToken()), QString());
    EXPECT_FALSE(UserDataHelper::getInstance().isUserLoggedIn());
    // Both tokens are looked for: the renewed one, which must not be written, and the old one,
    // which the sign-out has to remove.
    const QStringList tokens =
        filesHolding(sandbox.path(), {QStringLiteral("token-renewed-for-a"), QStringLiteral("token-before-renewal")});
    EXPECT_TRUE(tokens.isEmpty()) << tokens.join(QLatin1Char('\n')).toStdString();
    // The late answer must not move the program away from the sign-in page either.
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("PhoneNumberRoute"));
}

} // namespace two_users_test

namespace two_users_test {

// A signs out with a course page open and its answers still coming; B signs
// in: nothing asked afterwards carries A's id or token, and the course view
// holds nothing of A's course.
TEST_F(TwoUsers, ACoursePageOpenAtSignOutLeavesNothingToTheNextStudent)
{
    // The sequence is what counts: A's course request is out, A signs out, B signs in, and only
    // then is the held answer let go. It thus arrives in B's session, where it may neither fill
    // the course view nor cause requests in A's name.
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(signInByCode(QStringLiteral("9876543210"), QStringLiteral("4821")));
    // The course's record is slow: it arrives after the sign-out.
    const QString coursePath = QStringLiteral("/api/courses/by-id-2");
    const fake_api::Reply course
        = fake_api::Reply::fixture(program_fixture::kSampleService + QStringLiteral("/api/courses/by-id-2.POST.json"));
    fake_api::HeldReplies slow;
    service.on(QStringLiteral("POST"), coursePath, slow(course, course));
    // Created before the page is opened, so the course's answer is counted from the start.
    test_env::AnswersTaken taken;
    ASSERT_TRUE(appRouter().push(NewBatchDetailsRoute({.courseId = QStringLiteral("ssc-foundation-2026")})));
    ASSERT_TRUE(waitForRoute(QStringLiteral("NewBatchDetailsRoute")));
    // The request has to be out before the sign-out, or there would be no late answer to deal
    // with.
    ASSERT_TRUE(waitUntil([&] { return !service.requestsTo(QStringLiteral("/api/courses/by-id-2")).isEmpty(); }));
    test_env::wait(LogoutUtils::logoutUser());
    ASSERT_NO_FATAL_FAILURE(signInByCode(QStringLiteral("9988776655"), QStringLiteral("5150")));
    // Marks where B's session begins in the service's record. With 40 requests so far the check
    // below starts at index 40, and the earlier ones, which rightly carry A's id and token, are
    // not looked at.
    const qsizetype signedIn = service.requests().size();
    // The slow answer lands, and whatever it sets off has gone out.
    slow.open();
    ASSERT_TRUE(taken.waitFor(coursePath, 1)) << "the course's record reached the program";
    // Gives the program two frames to react to the answer, so requests caused by updated views are
    // sent before the barrier.
    test_env::awaitFrames(2);
    ASSERT_TRUE(taken.requestsSent(QUrl(service.baseUrl() + QStringLiteral("/test-barrier"))));
    QStringList withA;
    const QList<fake_api::RecordedRequest> all = service.requests();
    for (qsizetype i = signedIn; i < all.size(); ++i) {
        const fake_api::RecordedRequest &r = all.at(i);
        // Event reports are left out, since A's queued events keep A's id and may be delivered
        // during B's session.
        if (r.path.startsWith(QStringLiteral("/api/app-events"))) continue;
        // Method, path, body and authorization header are joined into one line, so a single search
        // finds A's id in the address or the body and A's token in the header. The same line
        // serves as the failure text.
        const QString line = r.method + QLatin1Char(' ') + r.rawPath + QLatin1Char(' ') + QString::fromUtf8(r.body)
                             + QLatin1Char(' ') + r.headers.value(QStringLiteral("authorization"));
        if (line.contains(kUserA) || line.contains(kTokenA)) withA << line;
    }
    EXPECT_TRUE(withA.isEmpty()) << withA.join(QLatin1Char('\n')).toStdString();
    // Both pieces of state are checked, as the late record could fill the open course or the list
    // entry on its own.
    EXPECT_FALSE(CourseDetailViewModel::getInstance().openCourse().has_value());
    EXPECT_TRUE(CourseDetailViewModel::getInstance().courseListItem().courseId.isEmpty());
}

} // namespace two_users_test
