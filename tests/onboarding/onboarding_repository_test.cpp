// The account endpoints against the loopback service: requests as the service
// expects them, answers judged by their envelope, and the reads remembered for
// the session.
#include "onboarding/onboarding_fixture.h"

#include "utils/json/json_reader.h"

using namespace onboarding_test;
using fake_api::Reply;

namespace {

// Adds nothing to the shared fixture. The derived name alone gives these cases their own
// GoogleTest suite, so they can be filtered and run apart from the view model tests.
class RepositoryTest : public OnboardingTest {};

// One service answer and the outcome that both existence checks must draw from it. The reply is
// given to the mobile route and the e-mail route alike, so a case cannot pass for one kind of
// account and fail unnoticed for the other.
struct ExistenceCase {
    const char *name;
    QJsonObject reply;
    // "true", "false", or the failure expected: "<no text>".
    const char *expected;
};

} // namespace

// Three outcomes are kept apart. State 200 with a boolean yields that boolean, another integer
// state yields false, and an answer of the wrong shape throws something that is not a TextFailure.
// The last group must not collapse into false, or a garbled reply would send an existing user to
// sign-up.
TEST_F(RepositoryTest, ExistenceChecksReadTheAnswerAndTreatRefusalsAsNoAccount)
{
    const QList<ExistenceCase> cases = {
        {"exists", envelope(200, "ok", QJsonObject{{"exists", true}}), "true"},
        {"does not exist", envelope(200, "ok", QJsonObject{{"exists", false}}), "false"},
        {"refused envelope reads as no account", envelope(404, "not found"), "false"},
        {"state as text", QJsonObject{{"state", "200"}, {"data", QJsonObject{{"exists", true}}}}, "<no text>"},
        {"no state", QJsonObject{{"data", QJsonObject{{"exists", true}}}}, "<no text>"},
        {"exists not a flag", envelope(200, "ok", QJsonObject{{"exists", "yes"}}), "<no text>"},
        {"no data", envelope(200, "ok"), "<no text>"},
    };
    for (const ExistenceCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the routes of the previous case, so a reply left over from it cannot answer for
        // this one.
        service.clearRoutes();
        service.on("GET", "/api/users/checkMobileExist/*", Reply::json(c.reply));
        service.on("GET", "/api/users/checkEmailExist/*", Reply::json(c.reply));
        for (const bool byEmail : {false, true}) {
            auto task = byEmail ? repo().checkIfUserExistsEmail(QStringLiteral("asha@example.com"))
                                : repo().checkIfUserExistsMobile(9876543210);
            // The outcome is held outside the try block, so the assertions below can tell an
            // answer from an exception and inspect either one.
            std::optional<bool> answer;
            std::exception_ptr failure;
            try {
                answer = run(std::move(task));
            } catch (...) {
                failure = std::current_exception();
            }
            // Wrapping both sides in QLatin1String compares the characters. Comparing the two
            // const char pointers directly would compare addresses.
            if (QLatin1String(c.expected) == QLatin1String("<no text>")) {
                ASSERT_TRUE(failure);
                EXPECT_FALSE(as<TextFailure>(failure)) << "a malformed answer must not look like a message";
            } else {
                ASSERT_FALSE(failure) << textOf(failure).toStdString();
                // An empty optional is unequal to both true and false, so a check that produced no
                // value cannot pass as "false".
                EXPECT_EQ(answer, QLatin1String(c.expected) == QLatin1String("true"));
            }
        }
    }
}

TEST_F(RepositoryTest, IdentifiersInPathsStayOneSegment)
{
    // The wildcard answers all three requests whatever their path looks like. A wrongly encoded
    // path therefore fails in the comparisons below and not as an unanswered request.
    service.on("GET", "/api/*", Reply::json(envelope(200, "ok", QJsonObject{{"exists", false}})));
    run(repo().checkIfUserExistsMobile(9876543210));
    // The slash, question mark and hash in this address would each split the URL if sent as they
    // are: into another segment, a query and a fragment.
    run(repo().checkIfUserExistsEmail(QStringLiteral("a/b?c#d@example.com")));
    run(repo().verifyOtp(QStringLiteral("12/4"), 9876543210));

    const QList<fake_api::RecordedRequest> requests = service.requests();
    // An assertion that stops the test here, because the indexing below would run past the end of
    // a shorter list.
    ASSERT_EQ(requests.size(), 3);
    // The raw path is compared because a decoded one would show %2F as a plain slash and hide the
    // difference this test is about.
    EXPECT_EQ(requests[0].rawPath, "/api/users/checkMobileExist/9876543210");
    EXPECT_EQ(requests[1].rawPath, "/api/users/checkEmailExist/a%2Fb%3Fc%23d%40example.com");
    // Had the question mark gone out unescaped, everything from "c" up to the hash would have been
    // missing from the path.
    EXPECT_TRUE(requests[1].query.isEmpty());
    // The code comes before the number, and its slash is escaped too: "12/4" becomes "12%2F4" and
    // remains one segment. The path ends in a literal 0.
    EXPECT_EQ(requests[2].rawPath, "/api/users/verifyOtp/12%2F4/9876543210/0");
}

TEST_F(RepositoryTest, CodeRequestSucceedsOnlyOnStateTwoHundred)
{
    // The replies are handed out one per request in this order, so the four calls below must stay
    // in step with the list.
    service.onSequence("GET", "/api/users/sendOtp/9876543210",
                       {Reply::json(envelope(200)),
                        Reply::json(envelope(429, "Too many requests, try after some time")),
                        Reply::json(envelope(500)),
                        Reply::json(QJsonObject{{"state", 200.5}})});
    EXPECT_EQ(run(repo().sendOtp(9876543210)).msg, "") << "no msg reads as the empty message";
    EXPECT_EQ(failureTextOf(repo().sendOtp(9876543210)), "Too many requests, try after some time");
    // A refusal without a msg is still a TextFailure here, with an empty text. The code check and
    // the registration treat the same envelope differently, so this behaviour is particular to the
    // code request.
    const std::exception_ptr silent = failureOf(repo().sendOtp(9876543210));
    ASSERT_TRUE(as<TextFailure>(silent));
    EXPECT_EQ(as<TextFailure>(silent)->text(), "");
    // 200.5 is a JSON number but no integer. It must raise a type error; cutting it down to 200
    // would turn a broken answer into a success.
    EXPECT_TRUE(as<json::JsonTypeError>(failureOf(repo().sendOtp(9876543210))))
        << "a state that is not an integer fails the read";
}

TEST_F(RepositoryTest, CodeRequestsAreNotCancelledWhenTheirPageCloses)
{
    // The code is sent, and checked, even if the user leaves the page meanwhile;
    // the existence check belongs to its page.
    const RouteInfo page{QStringLiteral("PhoneNumberRoute"), 7};
    // The page is pushed before either request starts, so both begin while it is the current page
    // and differ only in whether they are tied to it.
    RouteRequestScope::instance().didPush(page, nullptr);
    service.on("GET", "/api/users/sendOtp/9876543210", Reply::json(envelope(200, "sent")).after(std::chrono::milliseconds(300)));
    service.on("GET", "/api/users/checkMobileExist/9876543210",
               Reply::json(envelope(200, "ok", QJsonObject{{"exists", true}})).after(std::chrono::milliseconds(300)));

    // Both tasks are created before run lets the event loop turn, so both requests are in flight
    // when the page closes.
    auto sending = repo().sendOtp(9876543210);
    auto checking = repo().checkIfUserExistsMobile(9876543210);
    // Closing at 50 ms falls well inside the 300 ms that both answers are held back. The timer
    // fires while the next line is waiting, so the captured page is still alive.
    QTimer::singleShot(50, [&] { RouteRequestScope::instance().didPop(page, nullptr); });
    EXPECT_EQ(run(std::move(sending)).msg, "sent");
    // The check was cut off while the other task was being awaited. Its task keeps the exception
    // until it is awaited here.
    const std::exception_ptr left = failureOf(std::move(checking));
    ASSERT_TRUE(as<TextFailure>(left));
    EXPECT_EQ(as<TextFailure>(left)->text(), "") << "a closed page shows nothing";
}

TEST_F(RepositoryTest, CodeCheckAndCodeLoginFailWithTheServiceMessage)
{
    // Three checks of the same code: accepted, refused with a message and refused without one.
    service.onSequence("GET", "/api/users/verifyOtp/*",
                       {Reply::json(envelope(200, "OTP verified")), Reply::json(envelope(400, "Invalid OTP")),
                        Reply::json(envelope(400))});
    EXPECT_EQ(run(repo().verifyOtp(QStringLiteral("4821"), 9876543210)).msg, "OTP verified");
    EXPECT_EQ(failureTextOf(repo().verifyOtp(QStringLiteral("4821"), 9876543210)), "Invalid OTP");
    const std::exception_ptr untexted = failureOf(repo().verifyOtp(QStringLiteral("4821"), 9876543210));
    ASSERT_TRUE(untexted);
    // Unlike the code request, which gives an empty TextFailure for a refusal without a msg, the
    // code check throws another type of exception.
    EXPECT_FALSE(as<TextFailure>(untexted)) << "a refusal without a message carries no text";

    service.onSequence("POST", "/api/users/mobile-login",
                       {Reply::json(envelope(200, "Login successful", userJson("u-7", "tok-otp"))),
                        Reply::json(envelope(401, "OTP expired"))});
    const GetOTPLoginResponse login = run(repo().otpLogin(QStringLiteral("4821"), 9876543210));
    // Stops the test if the answer had no data, since the next lines dereference it.
    ASSERT_TRUE(login.data);
    EXPECT_EQ(login.data->userId, "u-7");
    EXPECT_EQ(login.data->token, "tok-otp");
    EXPECT_EQ(failureTextOf(repo().otpLogin(QStringLiteral("4821"), 9876543210)), "OTP expired");

    const QJsonObject body = service.requestsTo("/api/users/mobile-login").first().json();
    // The outer parentheses keep the preprocessor from splitting the braced list at its commas.
    // The LL suffix makes the number a qint64, since a plain long is ambiguous among the number
    // constructors of QJsonValue on platforms where long has 64 bits.
    EXPECT_EQ(body, (QJsonObject{{"mobile", 9876543210LL}, {"otp", "4821"}}));
    // QJsonValue has a single number type, so isDouble is true for integers as well and false for
    // a number sent as text.
    EXPECT_TRUE(body.value("mobile").isDouble()) << "the number goes as a JSON integer";
    EXPECT_FALSE(body.contains("customer_id")) << "the code login carries no tenant number";
    // Adding these at the end is early enough, because the log is searched for secrets at
    // tear-down.
    secrets << QStringLiteral("4821") << QStringLiteral("tok-otp");
}

TEST_F(RepositoryTest, PasswordLoginTurnsAnyUnreadableFailureIntoSomethingWentWrong)
{
    // The four ways a password login can fail: a body that is not JSON, an HTTP error with its
    // text under "message", a refusing envelope inside a successful response, and a dropped
    // connection. Of these, the unreadable body alone falls back to the general text.
    service.onSequence("POST", "/api/users/login",
                       {Reply::malformedJson(), Reply::status(401, QJsonObject{{"message", "Invalid credentials"}}),
                        Reply::json(envelope(400, "Incorrect password")), Reply::closeConnection()});
    EXPECT_EQ(failureTextOf(repo().passwordLogin(QJsonObject{{"mobile", 9876543210LL}})), "Something went wrong");
    EXPECT_EQ(failureTextOf(repo().passwordLogin(QJsonObject{{"mobile", 9876543210LL}})), "Invalid credentials");
    EXPECT_EQ(failureTextOf(repo().passwordLogin(QJsonObject{{"mobile", 9876543210LL}})), "Incorrect password");
    // A lost connection keeps its own wording, so the user learns that the network is at fault and
    // not the password.
    EXPECT_EQ(failureTextOf(repo().passwordLogin(QJsonObject{{"mobile", 9876543210LL}})), "Check internet connection");
}

TEST_F(RepositoryTest, LoginDataAcceptsEveryShapeTheServiceSends)
{
    // The expectations are optionals so that an absent field can be told from one that was sent:
    // no requiresOtp is a different result from requiresOtp false.
    struct Case {
        const char *name;
        QJsonObject data;
        QString userId;
        std::optional<bool> requiresOtp;
        std::optional<QString> preAuthToken;
        std::optional<QString> packageZone;
    };
    const QJsonObject zones{{"packages", QJsonObject{{"p-1", "z-east"}}}};
    // The user may be the data object itself or sit under "user", the keys come in camel case or
    // snake case, and the zones may lie beside the user or inside it. In the second case both
    // "t-user" and "pre-2" are present, and preAuthToken must be the latter.
    const QList<Case> cases = {
        {"flat user: its token is the token", QJsonObject{{"user_id", "u-1"}, {"token", "t-1"}}, "u-1",
         std::nullopt, QStringLiteral("t-1"), std::nullopt},
        {"nested user with camel-case keys",
         QJsonObject{{"user", QJsonObject{{"user_id", "u-2"}, {"token", "t-user"}}},
                     {"requiresOtp", true}, {"preAuthToken", "pre-2"}, {"user_zones", zones}},
         "u-2", true, QStringLiteral("pre-2"), QStringLiteral("z-east")},
        {"nested user with snake-case keys, zones inside the user",
         QJsonObject{{"user", QJsonObject{{"user_id", "u-3"}, {"user_zones", zones}}},
                     {"requires_otp", false}, {"pre_auth_token", "pre-3"}},
         "u-3", false, QStringLiteral("pre-3"), QStringLiteral("z-east")},
        {"nested user without any token", QJsonObject{{"user", QJsonObject{{"user_id", "u-4"}}}}, "u-4",
         std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const LoginData data = LoginData::fromJson(c.data);
        EXPECT_EQ(data.user.userId, c.userId);
        EXPECT_EQ(data.requiresOtp, c.requiresOtp);
        EXPECT_EQ(data.preAuthToken, c.preAuthToken);
        // find gives a null pointer when the data carried no package zones, so the pointer is
        // tested before "p-1" is looked up.
        const ZoneChoices *packages = data.userZones.find(ZoneScope::package);
        EXPECT_EQ(packages ? std::optional(packages->value("p-1")) : std::nullopt, c.packageZone);
    }
    // A flag sent as the text "yes" is refused, not converted to true.
    EXPECT_THROW(LoginData::fromJson(QJsonObject{{"requiresOtp", "yes"}}), json::JsonTypeError);
}

TEST_F(RepositoryTest, RegistrationFailsWithTheMessageOrSomethingWentWrong)
{
    // The third envelope has no msg. Registration fills that gap with the general text, where the
    // code request would show an empty one.
    service.onSequence("POST", "/api/users/register",
                       {Reply::json(envelope(200, "Registered", userJson("u-8", "tok-reg"))),
                        Reply::json(envelope(409, "Email already in use")), Reply::json(envelope(500))});
    EXPECT_EQ(run(repo().registerUser(QJsonObject{})).data->userId, "u-8");
    EXPECT_EQ(failureTextOf(repo().registerUser(QJsonObject{})), "Email already in use");
    EXPECT_EQ(failureTextOf(repo().registerUser(QJsonObject{})), "Something went wrong");
}

TEST_F(RepositoryTest, LinkedEmailReadsTheMaskedAddressOnlyForAnActiveAccount)
{
    struct Case {
        const char *name;
        QJsonObject reply;
        std::optional<QString> expected;
    };
    // An address is returned when the account exists, is not disabled and the address still has
    // characters after trimming. Each further case breaks one of these conditions or leaves out
    // the data object, and the result is then no address, not a failure.
    const QList<Case> cases = {
        {"active account", envelope(200, "ok", QJsonObject{{"exists", true}, {"maskedEmail", " as***@example.com "}}),
         QStringLiteral("as***@example.com")},
        {"disabled account", envelope(200, "ok", QJsonObject{{"exists", true}, {"disabled", true}, {"maskedEmail", "as***@x.com"}}),
         std::nullopt},
        {"no such account", envelope(200, "ok", QJsonObject{{"exists", false}, {"maskedEmail", "as***@x.com"}}), std::nullopt},
        {"address of spaces", envelope(200, "ok", QJsonObject{{"exists", true}, {"maskedEmail", "   "}}), std::nullopt},
        {"no address", envelope(200, "ok", QJsonObject{{"exists", true}}), std::nullopt},
        {"data not an object", envelope(200, "ok", QJsonArray{}), std::nullopt},
    };
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Answers are remembered per identifier, so a shared number would repeat the first case's
        // address for all the others. The counter yields 9876543200, 9876543201 and so on.
        const QString identifier = QString::number(9876543200LL + number++);
        service.on("GET", "/api/users/linked-email/" + identifier, Reply::json(c.reply));
        EXPECT_EQ(run(repo().getLinkedEmail(identifier)), c.expected);
    }
}

TEST_F(RepositoryTest, LinkedEmailIsAskedOncePerIdentifierUntilSignOut)
{
    // This route answers the same way every time, while the e-mail route below fails once and then
    // succeeds. Together they show which outcomes are remembered.
    service.on("GET", "/api/users/linked-email/9876543210", Reply::json(envelope(200, "ok", QJsonObject{{"exists", false}})));
    service.onSequence("GET", "/api/users/linked-email/asha@example.com",
                       {Reply::json(envelope(500, "Server busy")),
                        Reply::json(envelope(200, "ok", QJsonObject{{"exists", true}, {"maskedEmail", "as***@example.com"}}))});

    EXPECT_EQ(run(repo().getLinkedEmail("9876543210")), std::nullopt);
    // The second call must be answered from memory. An optional without a value therefore has to
    // be stored as a known answer, distinct from never having asked.
    EXPECT_EQ(run(repo().getLinkedEmail("9876543210")), std::nullopt);
    EXPECT_EQ(service.requestsTo("/api/users/linked-email/9876543210").size(), 1) << "no address is an answer too";

    EXPECT_EQ(failureTextOf(repo().getLinkedEmail("asha@example.com")), "Server busy");
    EXPECT_EQ(run(repo().getLinkedEmail("asha@example.com")), "as***@example.com") << "a failure is asked again";
    EXPECT_EQ(run(repo().getLinkedEmail("asha@example.com")), "as***@example.com");
    // Three calls but two requests: the failed one, the successful one, and a third call served
    // from memory.
    EXPECT_EQ(service.requestsTo("/api/users/linked-email/asha@example.com").size(), 2);

    repo().clearOnLogout();
    run(repo().getLinkedEmail("9876543210"));
    // The count rises from 1 to 2, which shows that signing out dropped the remembered answer, so
    // the next user is not shown it.
    EXPECT_EQ(service.requestsTo("/api/users/linked-email/9876543210").size(), 2);
}

TEST_F(RepositoryTest, ResetByMobileSendsTheNumberAndAnswersFalseOnRefusal)
{
    service.onSequence("POST", "/api/users/forgot-password",
                       {Reply::json(envelope(200, "Mail sent")), Reply::json(envelope(404, "No e-mail linked"))});
    EXPECT_TRUE(run(repo().sendOtpOnEmail(9876543210)));
    // A refusing envelope is an answer of false here and not an exception, unlike the reset by
    // e-mail, which throws for the same endpoint.
    EXPECT_FALSE(run(repo().sendOtpOnEmail(9876543210)));
    const QJsonObject body = service.requestsTo("/api/users/forgot-password").first().json();
    // The whole body is compared, so an extra key would fail the test. The reset by e-mail sends
    // four keys to this address.
    EXPECT_EQ(body, (QJsonObject{{"mobile", 9876543210LL}}));
}

TEST_F(RepositoryTest, ResetByEmailShowsOnlyTheNotFoundMessage)
{
    // The text of the HTTP 404 alone may reach the user. The 500 carries the name of an internal
    // host, and the refusing envelope has a msg of its own; both must be replaced by the general
    // text.
    service.onSequence("POST", "/api/users/forgot-password",
                       {Reply::json(envelope(200, "Mail sent")),
                        Reply::status(404, QJsonObject{{"message", "No account with this email"}}),
                        Reply::status(500, QJsonObject{{"message", "Mailer crashed at smtp.internal:25"}}),
                        Reply::json(envelope(400, "Bad request"))});
    EXPECT_TRUE(run(repo().forgotPasswordEmail(QStringLiteral("asha@example.com"))));
    EXPECT_EQ(failureTextOf(repo().forgotPasswordEmail(QStringLiteral("asha@example.com"))), "No account with this email");
    EXPECT_EQ(failureTextOf(repo().forgotPasswordEmail(QStringLiteral("asha@example.com"))), "Something went wrong");
    EXPECT_EQ(failureTextOf(repo().forgotPasswordEmail(QStringLiteral("asha@example.com"))), "Something went wrong");

    const QJsonObject body = service.requestsTo("/api/users/forgot-password").first().json();
    // The unused mobile and otp fields are sent as empty strings, not left out.
    EXPECT_EQ(body, (QJsonObject{{"email", "asha@example.com"}, {"mobile", ""}, {"otp", ""}, {"customer_id", 781}}));
    EXPECT_TRUE(body.value("customer_id").isDouble()) << "the tenant number is a JSON integer";
}

TEST_F(RepositoryTest, StateListIsSharedWhileAskedAndRememberedOnlyWhenNotEmpty)
{
    const QJsonArray states{QJsonObject{{"id", 9}, {"name", "Uttar Pradesh"}, {"latitude", 26.8},
                                        {"city", QJsonArray{QJsonObject{{"id", 41}, {"name", "Lucknow"}}}}}};
    // The last reply is held back for 100 ms so that the second of two callers arrives while the
    // first is still waiting.
    service.onSequence("GET", "/api/locations/states-with-cities",
                       {Reply::json(QJsonObject{{"msg", "warming up"}}),
                        Reply::json(envelope(200, "ok", QJsonArray{})),
                        Reply::json(envelope(200, "ok", states)).after(std::chrono::milliseconds(100))});

    EXPECT_EQ(failureTextOf(repo().getStateCityList()), "warming up") << "no state reads as -1";
    // An empty list is a valid result but is not remembered, otherwise one early empty answer
    // would leave the choice of states empty for the whole session.
    EXPECT_TRUE(run(repo().getStateCityList()).dataList.isEmpty());

    // Both tasks are started before either is awaited. Awaiting the first straight away would test
    // the memory and not the sharing of a running request.
    auto first = repo().getStateCityList();
    auto second = repo().getStateCityList();
    const GetStateCityListResponse a = run(std::move(first));
    const GetStateCityListResponse b = run(std::move(second));
    ASSERT_EQ(a.dataList.size(), 1);
    EXPECT_EQ(a.dataList, b.dataList);
    EXPECT_EQ(a.dataList[0].cityList[0].name, "Lucknow");
    EXPECT_EQ(a.dataList[0].latitude, 26.8);
    // The text form leaves out the latitude, although the field was read, as the line above shows.
    EXPECT_EQ(a.toString(), "GetStateCityListResponse{state: 200, msg: ok, dataList: [StateCityData{id: 9, "
                            "name: Uttar Pradesh, cityList: [CityData{id: 41, name: Lucknow}]}]}");
    // The three requests are the one without a state, the empty one, and the one shared by both
    // callers.
    EXPECT_EQ(service.requestsTo("/api/locations/states-with-cities").size(), 3)
        << "two callers at once share one request";

    repo().clearOnLogout();
    run(repo().getStateCityList());
    EXPECT_EQ(service.requestsTo("/api/locations/states-with-cities").size(), 3) << "the state list outlives a sign-out";
}

TEST_F(RepositoryTest, ExamCategoriesKeepOnlyObjectsAndAreForgottenAtSignOut)
{
    // The 7 and the "x" are not objects and must be skipped without failing the whole list, so
    // four entries become two categories in their original order.
    const QJsonArray mixed{QJsonObject{{"id", "ssc-exams"}, {"name", "SSC"}}, 7, "x",
                           QJsonObject{{"id", "railway"}, {"name", "Railways"}}};
    service.onSequence("GET", "/api/main-categories/with-categories",
                       {Reply::json(envelope(200, "ok", QJsonArray{})), Reply::json(envelope(200, "ok", mixed)),
                        Reply::json(envelope(503))});
    EXPECT_TRUE(run(repo().getExamMainCategories()).isEmpty());
    const QList<MainCategoryItem> categories = run(repo().getExamMainCategories());
    ASSERT_EQ(categories.size(), 2) << "an empty answer is not remembered";
    EXPECT_EQ(categories[0].name, "SSC");
    EXPECT_EQ(categories[1].name, "Railways");
    run(repo().getExamMainCategories());
    // Three calls but two requests: the empty answer was asked again, and the filled one was then
    // remembered.
    EXPECT_EQ(service.requestsTo("/api/main-categories/with-categories").size(), 2);

    repo().clearOnLogout();
    // The failing third reply proves that the service was really asked after the sign-out. A
    // remembered list would have succeeded.
    EXPECT_EQ(failureTextOf(repo().getExamMainCategories()), "Something went wrong");
}

TEST_F(RepositoryTest, NearbyLearnersAreNoneWhenTheServiceHidesTheMap)
{
    // The sample is deliberately uneven: a fractional count, one avatar key in camel case and one
    // in snake case, and a latitude without a longitude.
    const QJsonObject peers{{"count", 12.9},
                            {"peers", QJsonArray{QJsonObject{{"name", "Ravi"}, {"avatarUrl", "https://img/r.png"}},
                                                 QJsonObject{{"name", "Meena"}, {"avatar_url", "https://img/m.png"}}}},
                            {"latitude", 26.85}};
    // The second reply contains the same full data beside its hidden flag, so the test shows that
    // the flag outweighs the data.
    service.onSequence("GET", "/api/users/peers-near",
                       {Reply::json(envelope(200, "ok", peers)),
                        Reply::json(QJsonObject{{"state", 200}, {"hidden", true}, {"data", peers}}),
                        Reply::json(envelope(500))});
    const std::optional<LocalPeersResponse> near = run(repo().getLocalPeers(41, 9));
    ASSERT_TRUE(near);
    // 12.9 is cut down to 12; rounding would give 13. The state field is stricter and refuses a
    // fraction.
    EXPECT_EQ(near->count, 12);
    ASSERT_EQ(near->peers.size(), 2);
    EXPECT_EQ(near->peers[0].avatarUrl, "https://img/r.png");
    EXPECT_EQ(near->peers[1].avatarUrl, "https://img/m.png");
    EXPECT_EQ(near->longitude, std::nullopt);
    // Hidden yields no value without an error, while the refusal on the next line throws.
    EXPECT_EQ(run(repo().getLocalPeers(41, 9)), std::nullopt);
    EXPECT_EQ(failureTextOf(repo().getLocalPeers(41, 9)), "Something went wrong");

    const QUrlQuery query = service.requestsTo("/api/users/peers-near").first().query;
    // The call passes the city first and the state second, so two different numbers are needed to
    // notice a swap: 41 must arrive as city_id and 9 as state_id.
    EXPECT_EQ(query.queryItemValue("state_id"), "9");
    EXPECT_EQ(query.queryItemValue("city_id"), "41");
}

TEST_F(RepositoryTest, DeviceReportAnswersWhetherTheServiceTookIt)
{
    service.onSequence("POST", "/api/save-user-track", {Reply::json(envelope(200)), Reply::json(envelope(422))});
    EXPECT_TRUE(run(repo().saveDeviceInfo(QJsonObject{{"deviceType", "macos"}})));
    // A refused report yields false and does not throw, so a caller needs no error handling to
    // learn the outcome.
    EXPECT_FALSE(run(repo().saveDeviceInfo(QJsonObject{{"deviceType", "macos"}})));
}
