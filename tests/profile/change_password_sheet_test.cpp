// The new-password sheet's rules and its one request on the loopback service.
#include "../network/network_fixture.h"

#include "screens/profile/change_password_sheet_state.h"
#include "support/held_replies.h"
#include "support/toast_texts.h"
#include "utils/toast/toast_controller.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using fake_api::Reply;

// Checks ChangePasswordSheetState first through its text rules alone, then through its POST to the
// loopback service. The request tests register a reply, set a text, call save and let Qt events
// run until the answer has been handled. What a test looks at afterwards is the recorded request,
// the sheet's signals and getters, or, once the sheet is destroyed, the toasts. The toast
// controller is shared by the whole process, so the test that uses it clears it between cases.
TEST(ChangePasswordRules, ProblemAndStrengthByCase)
{
    struct Case {
        QString password;
        QString problem;
        int strength;
    };
    // A text with a problem has strength 0, and an accepted one scores 1 to 3. Ten letters score
    // one more than six, and so do six characters that mix letters and digits: "abcdef" gives 1,
    // "abc123" and "abcdefghij" give 2, "abc12def34" gives 3. The rows of 64 and 65 letters pin
    // the upper limit from both sides.
    const Case cases[] = {
        {"", "Use at least 6 characters", 0},
        {"abc 123", "Password can't contain spaces", 0},
        {"abcdef\t", "Password can't contain spaces", 0},
        {QStringLiteral("abcdef\u00A0"), "Password can't contain spaces", 0},
        {"ab12c", "Use at least 6 characters", 0},
        {"abcdef", "", 1},
        {"abc123", "", 2},
        {"abc12def34", "", 3},
        {"ab12c!", "", 3},
        {"123456", "", 1},
        {"abcdefghij", "", 2},
        {QString(64, u'a'), "", 2},
        {QString(65, u'a'), "Use 64 characters or fewer", 0},
        // Lengths are UTF-16 units: three letters outside the basic plane are six.
        {QStringLiteral("\U0001D400\U0001D401\U0001D402"), "", 2},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ChangePasswordSheetState::problemOf(c.password), c.problem) << c.password.toStdString();
        EXPECT_EQ(ChangePasswordSheetState::strengthOf(c.password), c.strength) << c.password.toStdString();
    }
}

TEST(ChangePasswordRules, StrengthLineAndButtonFollowTheText)
{
    ChangePasswordSheetState sheet;
    EXPECT_EQ(sheet.strengthLine(), QStringLiteral("Strength will show as you type"));
    EXPECT_TRUE(sheet.hasProblem()) << "the empty text dims the button";
    // "ab 12" breaks two rules, having five characters and a blank, and the blank is the one
    // reported. The last row must stay an accepted text, because the check after the loop reads
    // the state it leaves behind.
    const std::pair<QString, QString> lines[] = {{"ab 12", "Password can't contain spaces"},
                                                 {"abcdef", "Weak: add numbers or make it longer"},
                                                 {"abc123", "Good"},
                                                 {"abc123!", "Strong"}};
    for (const auto &[text, line] : lines) {
        sheet.setText(text);
        EXPECT_EQ(sheet.strengthLine(), line) << text.toStdString();
    }
    EXPECT_FALSE(sheet.hasProblem());
    EXPECT_TRUE(sheet.obscured());
    sheet.toggleObscured();
    EXPECT_FALSE(sheet.obscured());
}

namespace {

class ChangePasswordSheetTest : public network_test::NetworkTest {
protected:
    QList<fake_api::RecordedRequest> sent() const { return service.requestsTo("/api/users/change-password"); }
    // Connects before it looks at saving(), and enters the loop only while a save is running. A
    // sheet that has already finished may emit nothing more, so an unconditional exec() could wait
    // forever.
    static void waitUntilSaved(ChangePasswordSheetState &sheet)
    {
        QEventLoop loop;
        QObject::connect(&sheet, &ChangePasswordSheetState::changed, &loop, [&] {
            if (!sheet.saving()) loop.quit();
        });
        if (sheet.saving()) loop.exec();
    }
};

} // namespace

TEST_F(ChangePasswordSheetTest, SendsTheTextAsTypedAndClosesOnSuccess)
{
    service.on("POST", "/api/users/change-password", Reply::json(QJsonObject{{"state", 200}, {"msg", ""}}));
    ChangePasswordSheetState sheet;
    QSignalSpy updated(&sheet, &ChangePasswordSheetState::updated);

    sheet.setText("abc1");
    sheet.save();
    EXPECT_FALSE(sheet.saving()) << "a text with a problem sends nothing";

    // Eight characters, one of them outside ASCII, so the comparison below also shows that the
    // JSON encoding brings the text back unchanged.
    sheet.setText(QStringLiteral("s3cret!é"));
    sheet.save();
    ASSERT_TRUE(sheet.saving());
    EXPECT_EQ(sheet.buttonLabel(), QStringLiteral("Updating…"));
    sheet.save(); // a second tap while the first runs
    waitUntilSaved(sheet);

    // The single request accounts for both the short text and the second tap, neither of which may
    // send one. It also guards the first() on the next line.
    ASSERT_EQ(sent().size(), 1);
    const QJsonObject body = QJsonDocument::fromJson(sent().first().body).object();
    EXPECT_EQ(body, (QJsonObject{{"user_id", "u-1"}, {"newpassword", QStringLiteral("s3cret!é")}}));
    EXPECT_EQ(updated.size(), 1);
    EXPECT_TRUE(sheet.error().isEmpty());
}

TEST_F(ChangePasswordSheetTest, AFailureStaysShownUntilTheNextEdit)
{
    service.on("POST", "/api/users/change-password",
               Reply::json(QJsonObject{{"state", 400}, {"msg", "Password was used before"}}));
    ChangePasswordSheetState sheet;
    QSignalSpy updated(&sheet, &ChangePasswordSheetState::updated);
    sheet.setText("abc123");
    sheet.save();
    waitUntilSaved(sheet);

    EXPECT_EQ(sheet.error(), QStringLiteral("Password was used before"));
    EXPECT_EQ(sheet.text(), QStringLiteral("abc123")) << "the typed text stays";
    EXPECT_EQ(sheet.buttonLabel(), QStringLiteral("Update password"));
    EXPECT_TRUE(updated.isEmpty());
    // Any edit drops the old message; this one is itself an acceptable text, so no new problem
    // takes its place.
    sheet.setText("abc1234");
    EXPECT_TRUE(sheet.error().isEmpty());
}

TEST_F(ChangePasswordSheetTest, AnAnswerAfterTheSheetClosedStillSaysWhetherThePasswordChanged)
{
    struct Case {
        Reply reply;
        QString toast;
    };
    const Case cases[] = {
        {Reply::json(QJsonObject{{"state", 200}, {"msg", ""}}), QStringLiteral("Password updated")},
        {Reply::json(QJsonObject{{"state", 400}, {"msg", "Password was used before"}}),
         QStringLiteral("Password was used before")},
    };
    QObject toastHost;
    ToastController::instance().attachHost(&toastHost);
    for (const Case &c : cases) {
        // Without a reset, a toast left by the previous case would still be listed while this one
        // is checked.
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        fake_api::HeldReplies held;
        service.on("POST", "/api/users/change-password", held(c.reply, c.reply));
        auto sheet = std::make_unique<ChangePasswordSheetState>();
        sheet->setText("abc123");
        sheet->save();
        // The request has to be at the service before the sheet is destroyed, otherwise the case
        // would not cover an answer that arrives late.
        ASSERT_TRUE(QTest::qWaitFor([&] { return held.calls() == 1; }, 20000));
        sheet.reset(); // closed by the student while the change runs
        held.open();
        EXPECT_TRUE(QTest::qWaitFor([&] { return support::toasts().contains(c.toast); }, 20000))
            << c.toast.toStdString() << ": " << support::toasts().join(" | ").toStdString();
    }
    // The host is a local object and the controller outlives it, so it is detached before it goes
    // out of scope.
    ToastController::instance().detachHost(&toastHost);
    ToastController::instance().reset();
}
