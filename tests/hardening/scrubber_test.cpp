// The log scrubber against the secrets and personal data that slipped past
// it, Qt's and QML's own messages through it, and what an info line may say
// about the user.
#include "persistence/user_data_helper.h"
#include "support/test_env.h"
#include "utils/logging/logging_manager.h"
#include "support/coro_wait.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace scrubber_test {

struct Sample {
    const char *text;
    const char *secret;   // must be gone
    const char *expected; // the whole result, when given
};

TEST(Scrubber, RemovesEverySecretOfTheSamples)
{
    const Sample samples[] = {
        {"POST users/login password=hunter2&phone=1", "hunter2", "POST users/login password=[Filtered]&phone=1"},
        {"form pwd=pa/ss&x=1", "pa/ss", "form pwd=[Filtered]&x=1"},
        {R"(body {"password":"hunter2","phone":"x"})", "hunter2", R"(body {"password":"[Filtered]","phone":"x"})"},
        {R"(body {"otp":"482913"})", "482913", R"(body {"otp":"[Filtered]"})"},
        {R"(body {"otp": 482913})", "482913", R"(body {"otp": "[Filtered]"})"},
        {"verify otp=482913", "482913", "verify otp=[Filtered]"},
        {"x-access-token: abc.def-123", "abc.def-123", "x-access-token: [Filtered]"},
        {"X-Access-Token:abc", "abc", nullptr},
        {R"({"x-access-token":"abc123"})", "abc123", nullptr},
        {"Authorization: Token 9f8e7d6c5b", "9f8e7d6c5b", "Authorization: Token [Filtered]"},
        {"Authorization: Basic dXNlcjpwYXNz", "dXNlcjpwYXNz", "Authorization: Basic [Filtered]"},
        {"Authorization: rawsecretvalue", "rawsecretvalue", "Authorization: [Filtered]"},
        {"Authorization: Bearer abc.def", "abc.def", "Authorization: Bearer [Filtered]"},
        {"connect wss://chat.zolvani.com/socket.io/?userId=u1&EIO=4&sid=xyz", "userId=u1",
         "connect wss://chat.zolvani.com/socket.io/?[Filtered]"},
        {"ws://127.0.0.1:9000/socket.io/?auth=zzz#frag", "auth=zzz", "ws://127.0.0.1:9000/socket.io/?[Filtered]#frag"},
        // Credentials written into an address (a note's sound, say) before the host.
        {"Failed to open https://student:s3cret@cdn.example/a.m4a.", "s3cret",
         "Failed to open https://[Filtered]@cdn.example/a.m4a."},
        {"open http://tok123@127.0.0.1:9/a.m4a", "tok123", "open http://[Filtered]@127.0.0.1:9/a.m4a"},
        {"register fcm_token=AAAA:bbb-ccc", "AAAA:bbb-ccc", "register fcm_token=[Filtered]"},
        {R"({"fcm_token":"AAAA:bbb"})", "AAAA:bbb", nullptr},
        {R"({"fcmToken":"AAAA:bbb"})", "AAAA:bbb", nullptr},
        {"device_key=dk-123456", "dk-123456", "device_key=[Filtered]"},
        {R"({"device_key":"dk-123456"})", "dk-123456", nullptr},
        {R"({"deviceKey":"dk-123456"})", "dk-123456", nullptr},
        {"call 98765 43210 now", "43210", "call [Filtered] now"},
        {"call +91 98765 43210 now", "43210", "call [Filtered] now"},
        {"call 987-654-3210 now", "3210", "call [Filtered] now"},
        {"call 9876543210 now", "9876543210", "call [Filtered] now"},
        {R"({"token":"abc\"tail-of-token"})", "tail-of-token", R"({"token":"[Filtered]"})"},
        {R"(log "{\"token\":\"abc-secret\"}")", "abc-secret", nullptr},
        {R"({"access_token":"a\"b\"c-end"})", "c-end", nullptr},
        // Debug lines written as "name: value".
        {"password: hunter2", "hunter2", "password: [Filtered]"},
        {"otp: 482913, phone ok", "482913", "otp: [Filtered], phone ok"},
        {"token: abc.def-123", "abc.def-123", "token: [Filtered]"},
        {"refresh (access_token: zz9)", "zz9", "refresh (access_token: [Filtered])"},
        // Qt's debug form of maps.
        {R"(QMap(("password", QVariant(QString, "hunter2"))("phone", QVariant(int, 1))))", "hunter2",
         R"(QMap(("password", QVariant(QString, "[Filtered]"))("phone", QVariant(int, 1))))"},
        {R"(QMap(("otp", QVariant(int, 482913))))", "482913", R"(QMap(("otp", QVariant(int, "[Filtered]"))))"},
        {R"(QMap(("token", "abc-secret")))", "abc-secret", R"(QMap(("token", "[Filtered]")))"},
        {R"(QHash(("deviceUniqueKey", QVariant(QString, "dk-9"))))", "dk-9", nullptr},
        // The device report's key.
        {R"({"deviceUniqueKey":"dk-123456"})", "dk-123456", nullptr},
        {"deviceUniqueKey=dk-123456&x=1", "dk-123456", "deviceUniqueKey=[Filtered]&x=1"},
        {"device_unique_key: dk-123456", "dk-123456", nullptr},
        // The trunk prefix.
        {"call 09876543210 now", "9876543210", "call [Filtered] now"},
        {"call 0 98765 43210 now", "43210", nullptr},
    };
    for (const Sample &s : samples) {
        const QString result = CrashScrubber::scrub(QString::fromUtf8(s.text));
        EXPECT_FALSE(result.contains(QString::fromUtf8(s.secret))) << s.text << " -> " << result.toStdString();
        if (s.expected) EXPECT_EQ(result, QString::fromUtf8(s.expected)) << s.text;
        // Scrubbing twice changes nothing more (Qt's lines may pass twice).
        EXPECT_EQ(CrashScrubber::scrub(result), result) << s.text;
    }
}

// Lines as the program, its libraries and the service write them, one of
// each kind of secret or personal data: names in any case and quoting,
// encoded forms, numbers written the ways people write them, codes in words.
TEST(Scrubber, RemovesEveryKindFromRealisticLines)
{
    const Sample lines[] = {
        {R"(POST users/verifyOtp {"jwt": "eyJhbGciOiJIUzI1NiJ9.eyJ1aWQiOjF9.sGn4"})", "sGn4", nullptr},
        {R"(ws answer {"jwt":"opaque-jwt-77Qx"})", "opaque-jwt-77Qx", nullptr},
        {R"(chat joined {"sessionId": "s-5f2a9c81"})", "5f2a9c81", nullptr},
        {R"(chat joined {"session_id":"a81c7e"})", "a81c7e", nullptr},
        {R"(payload {'token': 'py-tok-4431', 'user': 'u1'})", "py-tok-4431", R"(payload {'token': "[Filtered]", 'user': 'u1'})"},
        {R"(dict {'password': 'hunter2'})", "hunter2", nullptr},
        {"GET /api/users?x=1 body token%3Dab12cd%26lang%3Den", "ab12cd", nullptr},
        {"redirect next=%2Fhome%3Ftoken%3Dzz81q%26x%3D1", "zz81q", nullptr},
        {"form %7B%22token%22%3A%22enc-tok-9%22%7D", "enc-tok-9", nullptr},
        {"support number +91 (98765) 43210", "43210", "support number [Filtered]"},
        {"call (+91) 98765-43210 now", "43210", nullptr},
        {"call +91-98765-43210 now", "43210", nullptr},
        {"call +919876543210 now", "9876543210", nullptr},
        {"dial 0091 98765 43210", "43210", nullptr},
        {"profile mobile=%2B91%2098765%2043210", "43210", nullptr},
        {R"(report {"deviceId":"dk-7788-aa"})", "dk-7788-aa", nullptr},
        {"analytics deviceId=dk-7788-aa&v=2", "dk-7788-aa", nullptr},
        {R"(report {"device_id": "b1c2d3"})", "b1c2d3", nullptr},
        {"SMS: Your OTP is 482913. Do not share it.", "482913", "SMS: Your OTP is [Filtered]. Do not share it."},
        {"push body: 482913 is your OTP for Zolvani", "482913", "push body: [Filtered] is your OTP for Zolvani"},
        {"Your one time password is 5521", "5521", nullptr},
        {"verification code: 771204", "771204", nullptr},
        {"notification Your%20OTP%20is%20482913", "482913", nullptr},
        {R"(reset {"new_password":"S3cure!pass","otp":"1234"})", "S3cure!pass", nullptr},
        {R"(reset {"newPassword": "S3cure!pass"})", "S3cure!pass", nullptr},
        {R"(change-password {"user_id":"u1","newpassword":"S3cure!pass"})", "S3cure!pass", nullptr},
        {"change-password user_id=u1&newpassword=S3cure!pass", "S3cure!pass", nullptr},
        {R"(reset {"confirm_password":"S3cure!pass"})", "S3cure!pass", nullptr},
        {"reset new_password=S3cure!pass&x=1", "S3cure!pass", nullptr},
        {R"(login {"Password":"Hunter2"})", "Hunter2", nullptr},
        {R"(renew {"refreshToken":"rt-0099"})", "rt-0099", nullptr},
        {R"(renew {"REFRESH_TOKEN": "rt-0099"})", "rt-0099", nullptr},
        {R"(push {"push-token":"pt-4"})", "pt-4", nullptr},
        {R"(sign in {"idToken":"gid-5551"})", "gid-5551", nullptr},
        {"sessionToken: st-81aa", "st-81aa", nullptr},
        {"Cookie: connect.sid=s%3Aabc.def", "abc.def", nullptr},
        {"x-auth-token: xat-12", "xat-12", nullptr},
        {R"({"api_key":"AIzaSyA-1"})", "AIzaSyA-1", nullptr},
        {R"({"client_secret":"cs-9"})", "cs-9", nullptr},
        {R"(otp check {"otp_code": 482913})", "482913", nullptr},
        {"GET https://api.zolvani.com/verifyOtp/482913/9876543210", "482913", nullptr},
        {"stream https://cdn.zolvani.com/v/a.m3u8?token=abc&expires=9", "abc", nullptr},
        {"Authorization: Bearer eyJhbGciOi.eyJzdWIiOjF9.sig", "sig", nullptr},
        {"mail a.student@example.com failed", "a.student@", nullptr},
        {R"(escaped "{\"sessionId\":\"esc-sid-1\"}")", "esc-sid-1", nullptr},
        {R"(QMap(("deviceId", QVariant(QString, "dk-42"))))", "dk-42", nullptr},
        {"device_unique_key: dk-123456", "dk-123456", nullptr},
        // Qt's debug stream quotes a text after its label: qDebug() << "token:" << token.
        {R"(token: "qd-tok-1")", "qd-tok-1", R"(token: "[Filtered]")"},
        {R"(password= "hunter2")", "hunter2", R"(password= "[Filtered]")"},
        {R"(otp: "482913")", "482913", nullptr},
        {"deviceUniqueKey: 'dk-5'", "dk-5", nullptr},
        {R"(x-access-token: "xat-quoted")", "xat-quoted", R"(x-access-token: "[Filtered]")"},
        {R"(Set-Cookie: "sid=abc9")", "abc9", nullptr},
        {"form password='hunter2'&x=1", "hunter2", nullptr},
        // The sign-in answer names the student's token token_id.
        {R"(user {"token_id":"tid-8812"})", "tid-8812", nullptr},
        {"token_id=tid-8812&x=1", "tid-8812", nullptr},
    };
    static_assert(std::size(lines) >= 42);
    for (const Sample &s : lines) {
        const QString result = CrashScrubber::scrub(QString::fromUtf8(s.text));
        EXPECT_FALSE(result.contains(QString::fromUtf8(s.secret))) << s.text << " -> " << result.toStdString();
        if (s.expected) EXPECT_EQ(result, QString::fromUtf8(s.expected)) << s.text;
        EXPECT_EQ(CrashScrubber::scrub(result), result) << s.text;
    }
}

TEST(Scrubber, LeavesOrdinaryTextAlone)
{
    const char *plain[] = {
        "Token refresh failed: 401",
        "call 5876543210 now",  // not a mobile number
        "id 98765432101 long",  // eleven digits
        "abc9876543210",        // glued to letters
        "at 2026-12-16 11:37:59",
        "GET https://api.zolvani.com/api/courses",
        "see https://zolvani.com/a@b",
        "Authorization header removed for another host",
        "{\"state\":200,\"msg\":\"ok\"}",
        "id 098765432101 long", // twelve digits
        "QMap((\"phone\", QVariant(int, 1)))",
        "the token expired",
        "Token refresh failed: 401",
        // Ids, counts, dates and sizes the program logs all the time.
        "room 6571a3f0c2e4b9d8a1f2e3c4 joined",
        "loaded 20 of 9876 questions in 412 ms",
        "attempt 64f1c2 answered 7 8 9 1 of 100",
        "paused at 2026-12-28T20:41:07.512Z (1766954467512)",
        "downloaded 734003200 bytes, 98.7654321 %",
        "page 2 of 12, offset 40, limit 20",
        "tokens left: 3",
        "the OTP screen opened",
        "Enter the OTP sent to your number",
        "deviceType=macOS&app_version=4.2.1",
        "GET https://api.zolvani.com/api/pdf/My%20Notes%20(1).pdf",
        "progress 100%, 50%25 done",
        "session started, 2 players",
        "password reset screen shown",
        R"(sendDeviceToken: "the device has no push token")",
    };
    for (const char *text : plain) EXPECT_EQ(CrashScrubber::scrub(QString::fromUtf8(text)), QString::fromUtf8(text));
}

QStringList &captured()
{
    static QStringList lines;
    return lines;
}
void captureHandler(QtMsgType, const QMessageLogContext &, const QString &message) { captured() << message; }

TEST(QtMessages, QtAndQmlWarningsPassThroughTheScrubber)
{
    captured().clear();
    const QtMessageHandler original = qInstallMessageHandler(captureHandler);
    LoggingManager::installQtMessageHandler();
    LoggingManager::installQtMessageHandler(); // a second install keeps one link

    qWarning("QNetworkReply: https://cdn.zolvani.com/v.m3u8?token=abc&expires=1 failed");
    QLoggingCategory category("qt.network.ssl");
    qCWarning(category) << "Authorization: Bearer sekret.value";
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nItem { Component.onCompleted: { "
                          "console.warn('otp=482913 for 98765 43210'); "
                          "console.log('{\"password\":\"hunter2\"}') } }",
                          QUrl(QStringLiteral("qrc:/scrubber_test/Warn.qml")));
        std::unique_ptr<QObject> item(component.create());
        ASSERT_TRUE(item) << component.errorString().toStdString();
    }
    // Qt's own noise about its web engine's value types is dropped; a
    // warning that merely resembles it is not.
    qWarning("QWebEngineLoadingInfo is neither a QObject, nor default- and copy-constructible. You should not use it as a QML type.");
    qWarning("MyType is neither a QObject, nor default- and copy-constructible. You should not use it as a QML type.");
    qInstallMessageHandler(original);

    EXPECT_TRUE(captured().filter(QStringLiteral("QWebEngineLoadingInfo")).isEmpty());
    EXPECT_EQ(captured().filter(QStringLiteral("MyType")).size(), 1);
    const QString all = captured().join(QLatin1Char('\n'));
    for (const char *secret : {"token=abc", "sekret.value", "482913", "43210", "hunter2"})
        EXPECT_FALSE(all.contains(QString::fromUtf8(secret))) << secret << "\n" << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("https://cdn.zolvani.com/v.m3u8?[Filtered]"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("otp=[Filtered] for [Filtered]"))) << all.toStdString();
    EXPECT_EQ(captured().filter(QStringLiteral("QNetworkReply")).size(), 1); // not passed twice
}

// Opening a PDF in QML makes Qt 6.4 post an event to no receiver: the line
// says nothing about this program and is dropped; the document still opens.
TEST(QtMessages, OpeningAPdfDocumentPrintsNothingOfQt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("two-pages.pdf"));
    {
        QPdfWriter writer(file);
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("one"));
        writer.newPage();
        painter.drawText(100, 100, QStringLiteral("two"));
    }
    captured().clear();
    const QtMessageHandler original = qInstallMessageHandler(captureHandler);
    LoggingManager::installQtMessageHandler();
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Pdf\nPdfDocument {}", QUrl());
        std::unique_ptr<QObject> document(component.create());
        ASSERT_TRUE(document) << component.errorString().toStdString();
        document->setProperty("source", QUrl::fromLocalFile(file));
        EXPECT_TRUE(QTest::qWaitFor([&] { return document->property("pageCount").toInt() == 2; }, 20000));
    }
    // A line that merely resembles it still comes through.
    qWarning("QCoreApplication::postEvent: Unexpected null receiver of a timer");
    qInstallMessageHandler(original);
    EXPECT_EQ(captured().filter(QStringLiteral("Unexpected null receiver")).size(), 1) << qPrintable(captured().join('\n'));
}

TEST(InfoLines, NameNoPersonalDataOfTheUser)
{
    UserDetailsData user;
    user.userId = QStringLiteral("u-77");
    user.firstName = QStringLiteral("Asha");
    user.lastName = QStringLiteral("Verma");
    user.name = QStringLiteral("Asha Verma");
    user.email = QStringLiteral("asha@example.com");
    user.mobile = 9876543210;
    user.city = QStringLiteral("Noida");
    user.state = QStringLiteral("Uttar Pradesh");
    user.profile = QStringLiteral("https://cdn.zolvani.com/p/asha.jpg");

    test_env::Sandbox sandbox;
    QStringList infoLines;
    const LoggingManager::Sink previous = LoggingManager::setSink([&](LogLevel level, const QString &line) {
        if (level == LogLevel::info) infoLines << line;
    });
    test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    LoggingManager::setSink(previous);
    ASSERT_FALSE(infoLines.filter(QStringLiteral("saveUserData")).isEmpty());

    const QString line = infoLines.join(QLatin1Char('\n'));
    EXPECT_TRUE(line.contains(QStringLiteral("u-77")));
    for (const char *personal : {"Asha", "Verma", "asha@", "9876543210", "Noida", "Uttar", "asha.jpg"})
        EXPECT_FALSE(line.contains(QString::fromUtf8(personal))) << personal << ": " << line.toStdString();
}

} // namespace scrubber_test
