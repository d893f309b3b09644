/*
 * Pins how failures turn into user-facing text and how they are classified. One table of
 * TransportErrors goes through failures::messageFor, another through isDroppedConnection and
 * isNetworkFailure. The later tests wrap failures in exception pointers for isPageLeft and
 * shownText, and read reason and data out of the body carried by an ApiStatusException. Nothing is
 * shared between the tests, so each row stands alone.
 */
#include "network/failure_text.h"
#include "network/failures.h"

#include <gtest/gtest.h>

namespace {

// Holds the body as a parsed QJsonValue. The form matters: the JsonSentAsHtmlIsNoMessage row
// passes similar JSON as a QString and gets the general text instead of the message.
TransportResponse jsonResponse(int status, const QJsonObject &body)
{
    return TransportResponse{status, QJsonValue(body), {}};
}

struct MessageCase {
    // Becomes the test's name suffix, so it must be unique in the table and use only characters
    // googletest accepts there.
    const char *name;
    TransportError error;
    QString expected;
};

class MessageForTest : public testing::TestWithParam<MessageCase> {};

TEST_P(MessageForTest, ChoosesTheTextTheUserSees)
{
    EXPECT_EQ(failures::messageFor(GetParam().error), GetParam().expected);
}

// The server's "message" comes before "msg", and an empty "message" still counts as present:
// {"message": "", "msg": "ignored"} gives the general text, not "ignored". A number is shown as
// text, so 42 becomes "42". Timeouts and connection errors give the internet hint, while a cancel
// does not.
INSTANTIATE_TEST_SUITE_P(
    Failures, MessageForTest,
    testing::Values(
        MessageCase{"ServerMessage",
                    TransportError(TransportErrorKind::badResponse, "500", {},
                                   jsonResponse(500, {{"message", "Maintenance"}})),
                    "Maintenance"},
        MessageCase{"MsgWhenMessageAbsent",
                    TransportError(TransportErrorKind::badResponse, "400", {},
                                   jsonResponse(400, {{"msg", "Bad number"}})),
                    "Bad number"},
        MessageCase{"NumericMessageAsText",
                    TransportError(TransportErrorKind::badResponse, "400", {},
                                   jsonResponse(400, {{"message", 42}})),
                    "42"},
        MessageCase{"EmptyMessageFallsBack",
                    TransportError(TransportErrorKind::badResponse, "400", {},
                                   jsonResponse(400, {{"message", ""}, {"msg", "ignored"}})),
                    "Something went wrong"},
        MessageCase{"JsonSentAsHtmlIsNoMessage",
                    TransportError(TransportErrorKind::badResponse, "500", {},
                                   TransportResponse{500, QString(R"({"message":"Maintenance"})"), {}}),
                    "Something went wrong"},
        MessageCase{"ConnectionTimeout",
                    TransportError(TransportErrorKind::connectionTimeout, "timed out"),
                    "Check internet connection"},
        MessageCase{"ResetBySocketCode54",
                    TransportError(TransportErrorKind::connectionError, "reset",
                                   SocketFailure{"Socket error", 54}),
                    "Check internet connection"},
        MessageCase{"RefusedIsStillNetwork",
                    TransportError(TransportErrorKind::connectionError, "refused",
                                   SocketFailure{"Connection refused", 61}),
                    "Check internet connection"},
        MessageCase{"PlainCancelIsSomethingWentWrong",
                    TransportError(TransportErrorKind::cancel, "cancelled", QString("user cancelled")),
                    "Something went wrong"}),
    [](const auto &info) { return std::string(info.param.name); });

// The error kind is weighed before the socket details: code 104 counts as dropped under
// connectionError, but not under unknown or cancel. A response also rules it out, so the 502 row
// is not dropped though its code is 104. HttpProtocolFailure with the closed-header text counts
// even under unknown.
TEST(DroppedConnection, FollowsTheRulesInOrder)
{
    // Dropped is the narrower flag: every row that sets it also sets network, while code 61 and
    // the 502 row are network failures only.
    struct Case {
        TransportError error;
        bool dropped;
        bool network;
    };
    // Either the text or the code is enough for a drop: "Broken pipe" has no code, and "weird"
    // passes on 104 alone.
    const Case cases[] = {
        {TransportError(TransportErrorKind::unknown, "x",
                        HttpProtocolFailure{"Connection closed before full header was received"}),
         true, true},
        {TransportError(TransportErrorKind::connectionError, "x", SocketFailure{"Connection reset by peer", {}}),
         true, true},
        {TransportError(TransportErrorKind::connectionError, "x", SocketFailure{"Broken pipe", {}}), true, true},
        {TransportError(TransportErrorKind::connectionError, "x", SocketFailure{"weird", 104}), true, true},
        {TransportError(TransportErrorKind::connectionError, "x", SocketFailure{"refused", 61}), false, true},
        {TransportError(TransportErrorKind::unknown, "x", SocketFailure{"Connection reset", 104}), false, false},
        {TransportError(TransportErrorKind::cancel, "x", SocketFailure{"Connection reset", 104}), false, false},
        {TransportError(TransportErrorKind::connectionError, "x", SocketFailure{"Connection reset", 104},
                        TransportResponse{502, {}, {}}),
         false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error.what());
        EXPECT_EQ(c.error.isDroppedConnection(), c.dropped);
        EXPECT_EQ(c.error.isNetworkFailure(), c.network);
    }
}

// The accepted shapes are a TextFailure with empty text, an ApiStatusException whose last argument
// is true, and a cancel TransportError carrying a PageLeftCancellation. A null pointer is simply
// not a page left.
TEST(PageLeft, RecognisesOnlyTheThreeShapes)
{
    const PageLeftCancellation reason{"VideoPlayerRoute"};
    EXPECT_EQ(reason.toString(), "Request cancelled because the VideoPlayerRoute page was closed.");

    EXPECT_TRUE(failures::isPageLeft(std::make_exception_ptr(TextFailure(""))));
    EXPECT_FALSE(failures::isPageLeft(std::make_exception_ptr(TextFailure("Something went wrong"))));
    EXPECT_TRUE(failures::isPageLeft(std::make_exception_ptr(ApiStatusException(std::nullopt, "", nullptr, true))));
    EXPECT_FALSE(failures::isPageLeft(std::make_exception_ptr(ApiStatusException(std::nullopt, "", nullptr, false))));
    EXPECT_TRUE(failures::isPageLeft(
        std::make_exception_ptr(TransportError(TransportErrorKind::cancel, "", reason))));
    // The type of the payload decides, not its wording: a plain string that mentions a disposed
    // page is not enough.
    EXPECT_FALSE(failures::isPageLeft(std::make_exception_ptr(
        TransportError(TransportErrorKind::cancel, "", QString("VideoPlayerRoute page disposed")))));
    EXPECT_FALSE(failures::isPageLeft(std::make_exception_ptr(std::runtime_error("x"))));
    EXPECT_FALSE(failures::isPageLeft(nullptr));
}

// Nests the body two levels deep, in a response inside the TransportError that is the status
// exception's cause, so reason() and data() have to go through the cause to find it.
ApiStatusException withBody(ResponseBody body)
{
    return ApiStatusException(
        400, "x",
        std::make_exception_ptr(TransportError(TransportErrorKind::badResponse, "x", {},
                                               TransportResponse{400, std::move(body), {}})));
}

TEST(ApiStatusExceptionBody, ReadsReasonAndDataInEveryBodyForm)
{
    const QByteArray json = R"({"reason":"NOT_ENROLLABLE","data":{"course":"c1"}})";
    // The same JSON is tried as a parsed value, as text and as raw bytes, and must read alike in
    // all three.
    for (const ResponseBody &body :
         {ResponseBody(QJsonValue(QJsonDocument::fromJson(json).object())), ResponseBody(QString::fromUtf8(json)),
          ResponseBody(json)}) {
        const ApiStatusException e = withBody(body);
        EXPECT_EQ(e.reason(), "NOT_ENROLLABLE");
        // Stops the test here when data is absent, because the next line dereferences it.
        ASSERT_TRUE(e.data());
        EXPECT_EQ(e.data()->value("course").toString(), "c1");
    }
}

// Each bad field yields nothing rather than an exception: an empty or numeric reason, or data that
// is an array instead of an object. The last two lines cover an exception with no cause and one
// whose cause is not a TransportError.
TEST(ApiStatusExceptionBody, GivesNothingForUnusableBodies)
{
    EXPECT_FALSE(withBody(QString(R"({"reason":"","data":[1]})")).reason());
    EXPECT_FALSE(withBody(QString(R"({"reason":"","data":[1]})")).data());
    EXPECT_FALSE(withBody(QString(R"({"reason":5})")).reason());
    EXPECT_FALSE(withBody(QString("not json")).reason());
    // The bytes ff and fe never occur in valid UTF-8, so this body fails although its JSON shape
    // is right.
    EXPECT_FALSE(withBody(QByteArray("{\"reason\":\"\xff\xfe\"}")).reason());
    EXPECT_FALSE(ApiStatusException(500, "x").reason());
    EXPECT_FALSE(ApiStatusException(500, "x", std::make_exception_ptr(std::runtime_error("y"))).data());
}

} // namespace

namespace {

// Only TextFailure and ApiStatusException supply their own text, and only when it is not blank.
// The "boom" of a runtime_error stays hidden behind the general text, and a null pointer gets that
// text too.
TEST(ShownText, TheFailuresOwnTextElseSomethingWentWrong)
{
    const struct {
        const char *name;
        std::exception_ptr failure;
        const char *text;
    } cases[] = {
        {"text failure", std::make_exception_ptr(TextFailure("Check internet connection")), "Check internet connection"},
        {"status failure", std::make_exception_ptr(ApiStatusException(403, "Course not open")), "Course not open"},
        {"page left", std::make_exception_ptr(TextFailure(QString())), "Something went wrong"},
        {"blank status message", std::make_exception_ptr(ApiStatusException(500, QString())), "Something went wrong"},
        {"other exception", std::make_exception_ptr(std::runtime_error("boom")), "Something went wrong"},
        {"no failure", nullptr, "Something went wrong"},
    };
    for (const auto &c : cases) EXPECT_EQ(failures::shownText(c.failure), QString::fromUtf8(c.text)) << c.name;
}

} // namespace
