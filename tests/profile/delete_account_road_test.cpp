// Deleting the account in the whole program against the sample service, by
// keyboard: profile, "Delete my account", Continue, a refused code, the
// taken one; then the downloads and the chat rows are gone and the
// phone-number screen shows. Nothing is touched before the service agrees.
#include "support/program_fixture.h"

#include "core/objectbox/objectbox_service.h"
#include "core/router/app_router.gr.h"
#include "data/local/local_cache.h"
#include "repository/support_chat_repository.h"
#include "support/held_replies.h"
#include "support/recording_launcher.h"
#include "utils/time/clock.h"
#include "hls_stream_fixture.h"
#include "screens/main_screen_new/main_shell.h"
#include "screens/profile/delete_account_state.h"
#include "utils/download_manager/desktop_hls_downloader.h"
#include "view_model/profile_view_model.h"

#include <QDir>
#include <QFileInfo>

namespace delete_account_road_test {

// Runs the real program window against the sample service and works it mostly by key presses, the
// way a student without a mouse would. Each test stores a session, starts the program, waits for
// the main route and then opens the profile tab or pushes the deletion page. Results are read from
// three sides: the items and state objects of the current page, the requests the service recorded,
// and what is left on the disk and in the ObjectBox store. Almost every step finishes through
// events, so a test waits for a condition before it presses the next key. The download managers
// and the support chat repository are process-wide, so what a test puts there has to be removed
// again.
const QString kStudent = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");
const QString kClass = QStringLiteral("class-div-1");
const QString kCourse = QStringLiteral("SSC Foundation 2026");

class DeleteAccountRoad : public program_fixture::ProgramTest {
protected:
    // The sink installed by captureLog points into this fixture, so the earlier one is put back
    // before anything else. The downloads are then deleted even if the test stopped halfway, while
    // the program's services are still up, and only then does the base class take its part down.
    void TearDown() override
    {
        LoggingManager::setSink(m_previousSink);
        test_env::wait(HlsVideoDownloadManager::instance().deleteAllDownloads());
        test_env::wait(PdfDownloadManager::instance().deleteAllDownloads());
        ProgramTest::TearDown();
    }
    // Starting a download only queues the work, so the task is polled until it reports completed,
    // for up to a minute. A failed ASSERT leaves just this helper; callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void downloadClass()
    {
        HlsVideoDownloadManager &videos = HlsVideoDownloadManager::instance();
        test_env::wait(videos.ready());
        ASSERT_TRUE(test_env::wait(videos.startDownload(kCourse, "Divisibility rules", streams.url("alt/master.m3u8"), kClass, "120p")));
        ASSERT_TRUE(waitUntil([&] {
            const auto task = videos.taskFor(kClass);
            return task && task->status == HlsTaskStatus::completed;
        }, 60000));
    }
    // Opens the PDF so that it is fetched, then pins it, which puts a file in the folder
    // pinnedPdfs() lists. The key is released before the result is checked, so a failed open does
    // not leave it retained.
    void keepPdf()
    {
        PdfDownloadManager &pdfs = PdfDownloadManager::instance();
        test_env::wait(pdfs.ready());
        const QString url = service.baseUrl() + "/files/number-system-sheet.pdf";
        const QString key = test_env::wait(pdfs.keyFor("pdf-number-system-sheet", url, url));
        pdfs.retainOpen(key);
        const PdfOpenResult opened =
            test_env::wait(pdfs.openForViewing(std::nullopt, kCourse, "pdf-number-system-sheet", true, url, url, "Number system sheet"));
        pdfs.releaseOpen(key);
        ASSERT_TRUE(opened.ok());
        ASSERT_TRUE(test_env::wait(pdfs.pin(opened.key, kCourse)));
    }
    // Lists the files in the vault folder itself and does not ask the manager, so a file left
    // behind shows even when the manager has forgotten it.
    static QStringList pinnedPdfs()
    {
        const PdfVaultRoots roots = test_env::wait(DesktopPdfStore::roots());
        return QDir(roots.pinned).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }
    static QString classFolder() { return DesktopHlsDownloader::instance().root() + "/" + kClass; }
    // Reads through a fresh LocalCache over the shared store, so the count comes from the stored
    // rows and not from a list some page holds.
    static qsizetype chatRows() { return LocalCache(ObjectBoxService::instance()).getCachedChats().size(); }

    // Tab until `item` has the keyboard; the page is a finite ring of stops.
    bool focusByTab(QQuickItem *item)
    {
        // An item that already has the keyboard gets no Tab at all. A null item, or one the ring
        // does not reach within 60 presses, gives false instead of an endless loop.
        for (int presses = 0; item && presses < 60 && !item->hasActiveFocus(); ++presses)
            QTest::keyClick(view.get(), Qt::Key_Tab);
        return item && item->hasActiveFocus();
    }
    void typeCode(const char *code)
    {
        // The keys go to the window, which hands them to whichever item has the keyboard, so the
        // caller first waits until the code input has it.
        for (const char *c = code; *c; ++c) QTest::keyClick(view.get(), *c);
    }
    QString textOf(const QString &name)
    {
        QQuickItem *item = find(name);
        // A missing item gives a text that no check expects, so a waiting condition can poll
        // before the item exists without touching a null pointer.
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    void captureLog()
    {
        // Call this once per test. A second call would keep the first lambda as the previous sink,
        // and TearDown would then restore one that points into this fixture.
        m_previousSink = LoggingManager::setSink([this](LogLevel, const QString &line) { log << line; });
    }

    hls_fixture::StreamServer streams;
    QStringList log;

private:
    // Filled by captureLog and handed back in TearDown.
    LoggingManager::Sink m_previousSink;
};

} // namespace delete_account_road_test

using delete_account_road_test::DeleteAccountRoad;

TEST_F(DeleteAccountRoad, ByOtpTheDownloadsAndChatRowsGoAndThePhoneNumberScreenShows)
{
    storeSession(delete_account_road_test::kStudent, QStringLiteral("Asha"), QStringLiteral("local-session-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_NO_FATAL_FAILURE(downloadClass());
    ASSERT_NO_FATAL_FAILURE(keepPdf());
    // An id is enough to make a cached row; the other fields play no part in the count.
    Chat chat;
    chat.id = QStringLiteral("chat-1");
    LocalCache(ObjectBoxService::instance()).cacheChats({chat});
    // These three checks give the later ones their meaning: on an empty device "the downloads are
    // gone" would hold without any deletion.
    ASSERT_TRUE(QFileInfo::exists(classFolder()));
    ASSERT_EQ(pinnedPdfs().size(), 1);
    ASSERT_EQ(chatRows(), 1);
    // Starts before a code is typed, so both the refused and the accepted one fall within the
    // captured lines.
    captureLog();

    auto *shell = currentPage()->findChild<MainShellState *>();
    ASSERT_TRUE(shell);
    shell->showTab(5);
    ASSERT_TRUE(find(QStringLiteral("profileScreen")));

    ASSERT_TRUE(focusByTab(find(QStringLiteral("profileDeleteAccount"))));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("DeleteAccountScreen")));
    auto *state = currentPage()->findChild<DeleteAccountState *>();
    ASSERT_TRUE(state);
    // The sample dashboard's wallet holds 12 saved questions.
    ASSERT_TRUE(waitUntil([&] { return textOf("deleteWarningLine1") == "•  Your downloads and 12 saved questions"; }));
    grabThemes(QStringLiteral("profile"), QStringLiteral("delete_step1"), {400, 1300});
    EXPECT_TRUE(waitUntil([&] { return framesAtRest() == 0; }, 20000)) << "the first step draws nothing at rest";

    // A reason by keyboard, then Continue: the code goes to the sample number.
    ASSERT_TRUE(focusByTab(find(QStringLiteral("deleteReason0"))));
    QTest::keyClick(view.get(), Qt::Key_Space);
    ASSERT_EQ(state->reason(), QStringLiteral("Exam is over"));
    ASSERT_TRUE(focusByTab(find(QStringLiteral("deleteContinue"))));
    QTest::keyClick(view.get(), Qt::Key_Return);
    // The number comes with the service's answer, so seeing it means the send has finished and the
    // request count below is settled.
    ASSERT_TRUE(waitUntil([&] { return textOf("deleteOtpSentTo") == "9876543210"; }));
    EXPECT_EQ(service.requestsTo("/api/users/me/delete/send-otp").size(), 1);
    QQuickItem *boxes = find(QStringLiteral("deleteOtpField"));
    ASSERT_TRUE(boxes);
    // The input is looked up inside the boxes, and its existence is tested before its focus
    // because the condition may run before it has been created.
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("login_otp_input"), boxes) && find("login_otp_input", boxes)->hasActiveFocus(); }));
    grabThemes(QStringLiteral("profile"), QStringLiteral("delete_step2"), {400, 1300});

    // Escape goes back a step, not off the page; Continue again reuses the code.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return state->step() == 1; }));
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("DeleteAccountScreen"));
    ASSERT_TRUE(focusByTab(find(QStringLiteral("deleteContinue"))));
    QTest::keyClick(view.get(), Qt::Key_Return);
    // Both parts are needed: the state can already be at step 2 while the page has not yet built
    // the boxes.
    ASSERT_TRUE(waitUntil([&] { return state->step() == 2 && find("deleteOtpField") != nullptr; }));
    // Still one request: the reason did not change between the two visits, so the code already
    // sent stays in use.
    EXPECT_EQ(service.requestsTo("/api/users/me/delete/send-otp").size(), 1);

    // A refused code: its message, the boxes empty, nothing on the device touched.
    ASSERT_TRUE(waitUntil([&] { return find("login_otp_input", find("deleteOtpField"))->hasActiveFocus(); }));
    typeCode("1357");
    // The digits travel from the input to the state; confirming before canSubmit() turns true
    // could press a button that is not enabled yet.
    ASSERT_TRUE(waitUntil([&] { return state->canSubmit(); }));
    ASSERT_TRUE(focusByTab(find(QStringLiteral("deleteConfirm"))));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return textOf("deleteOtpError") == "Incorrect OTP. Please try again."; }));
    // Besides the emptied boxes, the folder, the pinned file, the chat row and the session are
    // checked one by one, since a clean-up that ran ahead of the service's answer would show in
    // one of them.
    EXPECT_EQ(state->otp(), QString());
    EXPECT_TRUE(QFileInfo::exists(classFolder()));
    EXPECT_EQ(pinnedPdfs().size(), 1);
    EXPECT_EQ(chatRows(), 1);
    EXPECT_TRUE(UserDataHelper::getInstance().isUserLoggedIn());

    // The taken code deletes the account.
    ASSERT_TRUE(waitUntil([&] { return find("login_otp_input", find("deleteOtpField"))->hasActiveFocus(); }));
    typeCode("2468");
    ASSERT_TRUE(waitUntil([&] { return state->canSubmit(); }));
    ASSERT_TRUE(focusByTab(find(QStringLiteral("deleteConfirm"))));
    QTest::keyClick(view.get(), Qt::Key_Return);
    // The checks that follow do not wait, so they also require that the session and the local data
    // are gone by the time this route shows.
    ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute"), 30000));
    // A depth of 1 means no page lies underneath, so a back action cannot return to the deleted
    // account's screens.
    EXPECT_EQ(appRouter().depth(), 1);
    EXPECT_FALSE(UserDataHelper::getInstance().isUserLoggedIn());
    EXPECT_FALSE(QFileInfo::exists(delete_account_road_test::DeleteAccountRoad::classFolder()));
    EXPECT_TRUE(pinnedPdfs().isEmpty());
    EXPECT_FALSE(HlsVideoDownloadManager::instance().hasAnyDownload());
    EXPECT_FALSE(PdfDownloadManager::instance().hasAnyDownload());
    EXPECT_EQ(chatRows(), 0);
    const QList<fake_api::RecordedRequest> verified = service.requestsTo("/api/users/me/delete/verify-otp");
    // One call for the refused code and one for the accepted one; the resend and the step back add
    // none here.
    ASSERT_EQ(verified.size(), 2);
    EXPECT_EQ(verified.last().json().value("otp").toString(), QStringLiteral("2468"));

    // No code reached the log.
    const QString lines = log.join(QLatin1Char('\n'));
    // The search is for plain digits anywhere in the log, so it covers request bodies, answers and
    // messages alike.
    EXPECT_FALSE(lines.contains(QStringLiteral("2468"))) << qPrintable(lines);
    EXPECT_FALSE(lines.contains(QStringLiteral("1357"))) << qPrintable(lines);
}

TEST_F(DeleteAccountRoad, AStudentRefusedAnOtpConfirmsWithThePassword)
{
    // The second sample student cannot get a code: the password it is.
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e02"), QStringLiteral("Ravi"), QStringLiteral("sample-banner-student"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    captureLog();
    // Pushes the page directly, since the way there through the profile is walked in the test
    // above.
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("DeleteAccountScreen"), {}));
    ASSERT_TRUE(arrive(QStringLiteral("DeleteAccountScreen")));
    auto *state = currentPage()->findChild<DeleteAccountState *>();
    ASSERT_TRUE(state);
    ASSERT_TRUE(focusByTab(find(QStringLiteral("deleteContinue"))));
    QTest::keyClick(view.get(), Qt::Key_Return);
    // Continue asks for a code first; the refusal is what turns the page to the password.
    ASSERT_TRUE(waitUntil([&] { return state->otpUnavailable(); }));
    QQuickItem *field = find(QStringLiteral("deletePasswordField"));
    ASSERT_TRUE(field);
    // The field takes the keyboard by itself, so the password can be typed without a Tab.
    ASSERT_TRUE(waitUntil([&] { return field->hasActiveFocus(); }));
    EXPECT_EQ(find(QStringLiteral("deleteGetOtp"), nullptr, 0), nullptr) << "no way back to an OTP";

    // A wrong password: the service's message, the field keeps it.
    for (const char c : QByteArray("wrong-password")) QTest::keyClick(view.get(), c);
    QTest::keyClick(view.get(), Qt::Key_Return);
    // deleting() is also false before the request starts, so the request count is what tells a
    // finished attempt from one that has not begun.
    ASSERT_TRUE(waitUntil([&] { return !state->deleting() && service.requestsTo("/api/users/me").size() == 1; }));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("wrong-password"));
    EXPECT_TRUE(UserDataHelper::getInstance().isUserLoggedIn());

    // The right one, with a blank kept at its end.
    field->forceActiveFocus();
    // The field still holds the wrong password. Selecting it all lets the first new key replace
    // it; without this the new text would be joined to the old.
    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    for (const char c : QByteArray("kite flies ")) QTest::keyClick(view.get(), c);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute"), 30000));
    // The whole body is compared, so this shows two things: the blank at the end survives, and no
    // reason is sent when none was chosen.
    EXPECT_EQ(service.requestsTo("/api/users/me").last().json(), (QJsonObject{{"password", "kite flies "}}));
    const QString lines = log.join(QLatin1Char('\n'));
    // Searched without the blank at the end, so a trimmed copy in the log would be found too.
    EXPECT_FALSE(lines.contains(QStringLiteral("kite flies"))) << qPrintable(lines);
    EXPECT_FALSE(lines.contains(QStringLiteral("wrong-password"))) << qPrintable(lines);
}

TEST_F(DeleteAccountRoad, AConfirmedDeletionSignsOutEvenWhenThePageIsGone)
{
    storeSession(delete_account_road_test::kStudent, QStringLiteral("Asha"), QStringLiteral("local-session-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    fake_api::HeldReplies held;
    service.on("DELETE", "/api/users/me",
               held(fake_api::Reply::json(QJsonObject{{"state", 200}, {"msg", "Your account has been deleted"}}),
                    fake_api::Reply::json(QJsonObject{{"state", 200}})));
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("DeleteAccountScreen"), {}));
    ASSERT_TRUE(arrive(QStringLiteral("DeleteAccountScreen")));
    // A QPointer turns null when its object is destroyed, which is how the test later knows that
    // the page's state is really gone.
    QPointer<DeleteAccountState> state = currentPage()->findChild<DeleteAccountState *>();
    ASSERT_TRUE(state);
    // The state is driven directly here because the subject is what happens to a running deletion,
    // not the way to it.
    state->switchToPassword(true);
    state->goOn();
    state->setPassword(QStringLiteral("kite"));
    state->submit();
    // The service now has the request and holds the answer back, which keeps the deletion running
    // for as long as the checks below need.
    ASSERT_TRUE(waitUntil([&] { return held.calls() == 1; }));
    // While it runs the page cannot be left by its back action...
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("DeleteAccountScreen"));
    EXPECT_TRUE(UserDataHelper::getInstance().isUserLoggedIn()) << "nothing is touched before the service agrees";
    // ...but it may go another way; the service's yes still signs out.
    ASSERT_TRUE(appRouter().replaceAll({MainRouteNew()}));
    // The answer is let go only after the state has been destroyed, so the sign-out that follows
    // cannot depend on the page.
    ASSERT_TRUE(waitUntil([&] { return state.isNull(); }));
    held.open();
    ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute"), 30000));
    EXPECT_FALSE(UserDataHelper::getInstance().isUserLoggedIn());
}

TEST_F(DeleteAccountRoad, TheFourthDigitHandsTheKeyboardToDeleteAccount)
{
    storeSession(delete_account_road_test::kStudent, QStringLiteral("Asha"), QStringLiteral("local-session-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("DeleteAccountScreen"), {}));
    ASSERT_TRUE(arrive(QStringLiteral("DeleteAccountScreen")));
    ASSERT_TRUE(focusByTab(find(QStringLiteral("deleteContinue"))));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *boxes = find(QStringLiteral("deleteOtpField"));
        QQuickItem *input = boxes ? find(QStringLiteral("login_otp_input"), boxes) : nullptr;
        return input && input->hasActiveFocus();
    }));
    typeCode("1357");
    QQuickItem *confirm = find(QStringLiteral("deleteConfirm"));
    // No Tab is pressed between the last digit and this check, so the page itself moved the focus.
    // In Qt Quick Controls visualFocus is true only for focus gained by keyboard reasons, so it
    // also shows that the button is drawn as focused.
    ASSERT_TRUE(waitUntil([&] { return confirm->hasActiveFocus() && confirm->property("visualFocus").toBool(); }));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return textOf("deleteOtpError") == "Incorrect OTP. Please try again."; }));
    // The emptied boxes take the keyboard back for the next try.
    ASSERT_TRUE(waitUntil([&] { return find("login_otp_input", find("deleteOtpField"))->hasActiveFocus(); }));
    // A refused code costs the student nothing: the session stands and another try is possible.
    EXPECT_TRUE(UserDataHelper::getInstance().isUserLoggedIn());
}

TEST_F(DeleteAccountRoad, TheGrievanceRowIsLockedUntilADayAfterAQuestionAndItsSheetLeadsToTheChat)
{
    storeSession(delete_account_road_test::kStudent, QStringLiteral("Asha"), QStringLiteral("local-session-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    auto *shell = currentPage()->findChild<MainShellState *>();
    ASSERT_TRUE(shell);
    shell->showTab(5);
    QQuickItem *row = find(QStringLiteral("profileGrievance"));
    ASSERT_TRUE(row) << "the sample brand names an officer";
    // Either form counts as no value: the item may be absent or hold an empty text.
    QQuickItem *value = find(QStringLiteral("profileRowValue"), row, 0);
    EXPECT_TRUE(!value || value->property("text").toString().isEmpty()) << "not asked yet: no value";

    // By keyboard: the row opens the locked sheet, its button the chat.
    ASSERT_TRUE(focusByTab(row));
    QTest::keyClick(view.get(), Qt::Key_Return);
    QQuickItem *sheet = find(QStringLiteral("grievanceLockedSheet"), view->contentItem());
    ASSERT_TRUE(sheet);
    QQuickItem *detail = find(QStringLiteral("grievanceStepDetail"), find(QStringLiteral("grievanceStepWait"), sheet), 0);
    EXPECT_FALSE(detail) << "the wait has no line before a question";
    grabThemes(QStringLiteral("profile"), QStringLiteral("grievance_locked"), {400});
    QTest::keyClick(view.get(), Qt::Key_Escape);
    // Waits until the sheet has left the window, since its closing need not be finished when the
    // key press returns.
    ASSERT_TRUE(waitUntil([&] { return !find(QStringLiteral("grievanceLockedSheet"), view->contentItem(), 0); }));
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("MainRouteNew"));

    // A question asked now: the row counts a day down and the sheet says so.
    SupportChatRepository::getInstance().recordSupportQuestion();
    // The value is looked up on each poll because it may not exist until the question is recorded.
    // The program's own clock runs here, but the remaining time is rounded up to whole hours: with
    // 23 h 59 min left the row still reads 24h.
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *shown = find(QStringLiteral("profileRowValue"), row, 0);
        return shown && shown->property("text").toString() == QStringLiteral("Opens in 24h");
    }));
    ASSERT_TRUE(focusByTab(row));
    QTest::keyClick(view.get(), Qt::Key_Return);
    // The pointer from the first opening belongs to a sheet that is gone, so the new one is looked
    // up afresh.
    sheet = find(QStringLiteral("grievanceLockedSheet"), view->contentItem());
    ASSERT_TRUE(sheet);
    detail = find(QStringLiteral("grievanceStepDetail"), find(QStringLiteral("grievanceStepWait"), sheet));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->property("text").toString(), QStringLiteral("The grievance officer opens in 24h"));
    QQuickItem *chat = find(QStringLiteral("grievanceChatButton"), sheet);
    ASSERT_TRUE(chat);
    // The chat button takes the keyboard when the sheet opens, so Return alone is enough to follow
    // it.
    ASSERT_TRUE(waitUntil([&] { return chat->hasActiveFocus(); }));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(QStringLiteral("SupportChatRoute")));
    // The repository outlives the test, and a question left in it would unlock or count down the
    // row in a later one.
    SupportChatRepository::getInstance().forgetGrievance();
}

TEST_F(DeleteAccountRoad, AnOpenGrievanceWindowShowsTheOfficerWhoseEmailIsRecordedAndOpened)
{
    RecordingLauncher launcher;
    LinkLauncher::setInstance(&launcher);
    // The destructor also runs when a failed ASSERT leaves the test early. It is declared after
    // the launcher and so runs first, which means LinkLauncher never keeps a pointer to a
    // destroyed one.
    struct Restore {
        ~Restore()
        {
            LinkLauncher::setInstance(nullptr);
            SupportChatRepository::getInstance().setClock(nullptr);
            SupportChatRepository::getInstance().forgetGrievance();
        }
    } restore;
    storeSession(delete_account_road_test::kStudent, QStringLiteral("Asha"), QStringLiteral("local-session-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    // The question was asked a day and an hour ago.
    ManualClock asked(QDateTime::currentDateTimeUtc().addSecs(-25 * 3600));
    SupportChatRepository::getInstance().setClock(&asked);
    SupportChatRepository::getInstance().recordSupportQuestion();
    SupportChatRepository::getInstance().setClock(nullptr);
    currentPage()->findChild<MainShellState *>()->showTab(5);
    QQuickItem *row = find(QStringLiteral("profileGrievance"));
    ASSERT_TRUE(row);
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *shown = find(QStringLiteral("profileRowValue"), row, 0);
        return shown && shown->property("text").toString() == QStringLiteral("Open");
    }));
    ASSERT_TRUE(focusByTab(row));
    QTest::keyClick(view.get(), Qt::Key_Return);
    QQuickItem *sheet = find(QStringLiteral("grievanceOfficerSheet"), view->contentItem());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(find(QStringLiteral("grievanceOfficerName"), sheet)->property("text").toString(), QStringLiteral("R. Sharma"));
    EXPECT_EQ(find(QStringLiteral("grievanceHeading"), sheet)->property("text").toString(), QStringLiteral("Grievance Officer"));
    // This officer comes from the sample service's brand settings, so the missing button follows
    // from the data and not from anything set up in the test.
    EXPECT_FALSE(find(QStringLiteral("grievanceCallButton"), sheet, 0)) << "no phone: no Call";
    grabThemes(QStringLiteral("profile"), QStringLiteral("grievance_officer"), {400});
    QQuickItem *email = find(QStringLiteral("grievanceEmailButton"), sheet);
    ASSERT_TRUE(waitUntil([&] { return email->hasActiveFocus(); }));
    QTest::keyClick(view.get(), Qt::Key_Return);
    // The link is opened after the key press has returned, so the test waits for the launcher to
    // record it.
    ASSERT_TRUE(waitUntil([&] { return !launcher.launched.isEmpty(); }));
    EXPECT_EQ(launcher.launched, QStringList{"mailto:grievance@zolvani.example"});
    // Opening the mail also marks the grievance as contacted, which is state the repository keeps
    // beyond the sheet.
    EXPECT_TRUE(SupportChatRepository::getInstance().grievanceNotifier().value()->contacted);
}
