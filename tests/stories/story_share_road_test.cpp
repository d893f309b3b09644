// A selected student's own story in the whole program against the sample
// world: from the home's stories through the share sheet into the story
// form, filled and sent by keyboard, and the home asking for its stories
// again; a photo before there is a story leading into the form with it; the
// interview call; the success stories page's own way in; and one story at a
// time while a photo uploads.
#include "support/held_replies.h"
#include "support/program_fixture.h"
#include "support/test_env.h"

#include "core/router/app_router.gr.h"
#include "screens/home_screen/nested_tabs/home_tab/home_students_who_made_it.h"
#include "screens/testimonials/create_testimonial_form.h"
#include "network/api_manager.h"
#include "support/finished_replies.h"
#include "utils/logout/logout_utils.h"
#include "utils/photos/app_helper.h"
#include "utils/theme/theme_settings.h"
#include "utils/toast/toast_controller.h"

#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace story_share_road_test {

// The id `signIn` saves for the student; the submit test expects it back as `userId` in the body
// the form sends.
const QString kStudent = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");

// The desktop's file dialog cannot be driven here: it "picks" a drawn file.
class DrawnPicker : public PhotoPicker {
public:
    // What the next pick answers. Left unset it is an empty optional, a pick that brought no file.
    // It stays set after a pick, so one assignment serves several: the photo test assigns once and
    // picks twice.
    std::optional<QString> next;
    QCoro::Task<std::optional<QString>> pickImage(bool, int, QSize) override
    {
        // Copied, not moved out of `next`, so a later pick gets the same file. The arguments are
        // ignored: the file comes back as it was drawn, with no resizing.
        std::optional<QString> picked = next;
        co_return picked;
    }
};

// GoogleTest builds a new fixture for each test, so `toasts`, `picker.next` and the temporary
// folder start empty each time. A test signs in, finds the plus with `shareButton`, reaches sheets
// and dialogs through `above`, and judges the outcome by the recorded requests, the noted toasts
// and the current route.
class StoryShareRoad : public program_fixture::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The picker is a process-wide instance. The former one is kept so that `TearDown` can put
        // it back before `picker`, a member of this fixture, is destroyed.
        previousPicker = PhotoPicker::setInstance(&picker);
        QImage image(120, 120, QImage::Format_RGB32);
        image.fill(QColor("#2E6BCB"));
        // Qt takes the image format from the `.jpg` suffix. The folder and the file in it are
        // removed when the fixture is destroyed.
        photo = folder.filePath(QStringLiteral("selected.jpg"));
        ASSERT_TRUE(image.save(photo));
    }
    void TearDown() override
    {
        // Cut first, because the lambda writes into this fixture's `toasts` and must not run while
        // the rest is taken down. If `signIn` failed before connecting, `toastWatch` is still the
        // default connection and the call does nothing.
        QObject::disconnect(toastWatch);
        // Must happen before the fixture is destroyed, or the global instance would point at a
        // dead `DrawnPicker`.
        PhotoPicker::setInstance(previousPicker);
        ProgramTest::TearDown();
    }

    // The sample student, with her place and number saved.
    void signIn()
    {
        // The details and the token are saved before the program starts, so it finds a signed-in
        // student and goes to the main page. State 9 and city 41 are what the form later shows as
        // Uttar Pradesh and Lucknow, and the number is the one the interview sheet offers. An
        // ASSERT that fails in a helper returns only from that helper, which is why callers wrap
        // this one in ASSERT_NO_FATAL_FAILURE.
        UserDetailsData user;
        user.userId = kStudent;
        user.firstName = QStringLiteral("Asha");
        user.lastName = QStringLiteral("Verma");
        user.mobile = 9876543210;
        user.stateId = 9;
        user.cityId = 41;
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
        test_env::wait(UserDataHelper::getInstance().saveAuthToken(QStringLiteral("stored-token")));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
        // A snack bar replaces the one before it: each is noted as it comes.
        toastWatch = QObject::connect(&ToastController::instance(), &QAbstractItemModel::rowsInserted, view.get(),
                                      [this](const QModelIndex &, int first, int last) {
                                          // `last` is inclusive. The message is copied at once
                                          // because the row may be gone by the time a test looks.
                                          // Only toasts inserted after `signIn` connected are
                                          // noted.
                                          for (int row = first; row <= last; ++row)
                                              toasts << ToastController::instance().entries().at(row).message;
                                      });
    }
    void keyboardReady()
    {
        // Activation is only a request and completes later, so the wait below must succeed before
        // keys are sent and focus is checked.
        view->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }
    // The home scrolled to its stories, with the share button in sight.
    QQuickItem *shareButton()
    {
        // Returns null at once when the home has no scroll area. Otherwise each pass of the wait
        // scrolls again from fresh measurements, since the page can change height while its
        // sections load.
        QQuickItem *scroll = find(QStringLiteral("homeScroll"));
        if (!scroll) return nullptr;
        QQuickItem *button = nullptr;
        waitUntil([&] {
            QQuickItem *section = find(QStringLiteral("studentsWhoMadeIt"), nullptr, 0);
            if (!section) {
                // While the section cannot be found, go to the end of the page as it now stands: a
                // content height of 3000 in an 800 high view gives 2200. `std::max` keeps a page
                // shorter than the view at 0.
                scroll->setProperty("contentY", std::max(0.0, scroll->property("contentHeight").toDouble() - scroll->height()));
                return false;
            }
            // Measured against the content item, so the result does not depend on how far the page
            // is already scrolled. A section at 1500 sets `contentY` to 1460, leaving 40 pixels
            // above it.
            const double top = section->mapToItem(scroll->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).y();
            scroll->setProperty("contentY", std::max(0.0, top - 40));
            button = find(QStringLiteral("storiesShare"), nullptr, 0);
            // The button's top edge must be inside the window and its bottom edge at least 80
            // pixels above the window's lower edge. In an 860 high window the bottom edge has to
            // lie above 780.
            return button && button->mapToScene(QPointF(0, 0)).y() > 0
                && button->mapToScene(QPointF(0, button->height())).y() < view->height() - 80;
        }, 20000);
        // After 20 seconds without success this is what the last pass looked up, null if it found
        // no button.
        return button;
    }
    // Sheets and dialogs stand above the page, in the window's overlay.
    QQuickItem *above(const QString &name, int timeoutMs = 5000) const { return find(name, view->contentItem(), timeoutMs); }
    // An item that still exists but is no longer visible counts as gone. The `made` lambda in the
    // upload test is stricter and counts hidden items too.
    bool gone(const QString &name) const
    {
        return waitUntil([&] { return !test_env::findVisibleItem(view->contentItem(), name); });
    }
    CreateTestimonialForm *form() const
    {
        // Looks without waiting, so the dialog should already have been seen through `above`.
        QQuickItem *dialog = above(QStringLiteral("createTestimonialFrame"), 0);
        // The form object need not be a child of the frame itself, so the search climbs the
        // QObject parents and looks through the descendants of each. The first hit is the form
        // nearest to the visible dialog.
        for (QObject *p = dialog; p; p = p->parent())
            if (auto *found = p->findChild<CreateTestimonialForm *>()) return found;
        // Reached when no dialog is visible or none of its ancestors holds a form; null if there
        // is none under the window's content either.
        return view->contentItem()->findChild<CreateTestimonialForm *>();
    }
    int homeStoryLoads() const
    {
        // Only requests without a query count as the home's own load; the comparison adds 1 or 0.
        // Three requests of which one carries a query make 2. Tests compare this number before and
        // after an action.
        int loads = 0;
        for (const auto &request : service.requestsTo(QStringLiteral("/api/testimonials")))
            loads += request.query.isEmpty();
        return loads;
    }
    QQuickItem *focused() const { return view->activeFocusItem(); }
    bool focusIn(const QString &name) const
    {
        // The keys may sit in an inner item of a named control, so the parents are searched as
        // well. With nothing focused the loop does not run and the answer is false.
        for (QQuickItem *item = focused(); item; item = item->parentItem())
            if (item->objectName() == name) return true;
        return false;
    }
    // The press and release go to the window, which hands them to whatever holds the focus.
    void key(Qt::Key k) { QTest::keyClick(view.get(), k); }

    // A story (or, `withPhoto`, a photo) sent and held, the student signed
    // out, then the answer let go: it says nothing and leads nowhere, so the
    // next one to sign in never sees the former one's toast nor a story form
    // with her photo.
    void answeredAfterSignOut(bool withPhoto)
    {
        // Holds the answer back until `open()`, which lets the sign-out happen between the request
        // and its reply.
        fake_api::HeldReplies slow;
        const QString path = withPhoto ? QStringLiteral("/api/testimonials/mine/photo") : QStringLiteral("/api/testimonials/submit");
        // These are the answers that would have a visible effect for a student still signed in:
        // the 404 leads the photo into the story form, and the 201 brings a toast with its
        // message.
        const fake_api::Reply answer = withPhoto
            ? fake_api::Reply::json(QJsonObject{{"state", 404}, {"msg", "Share your selection first"}}, 404)
            : fake_api::Reply::json(QJsonObject{{"state", 201}, {"msg", "Story received"}}, 201);
        service.on(QStringLiteral("POST"), path, slow(answer, answer));
        ASSERT_NO_FATAL_FAILURE(signIn());
        QQuickItem *plus = shareButton();
        ASSERT_NE(plus, nullptr);
        if (withPhoto) {
            picker.next = photo;
            ASSERT_TRUE(tapUntil(plus, [&] { return above(QStringLiteral("shareStoryPhoto"), 0) != nullptr; }));
            // One call counted means the request has reached the service and is being held;
            // signing out earlier would leave nothing to answer.
            ASSERT_TRUE(tapUntil(above(QStringLiteral("shareStoryPhoto")), [&] { return slow.calls() == 1; }));
        } else {
            ASSERT_TRUE(tapUntil(plus, [&] { return above(QStringLiteral("shareStorySubmit"), 0) != nullptr; }));
            ASSERT_TRUE(tapUntil(above(QStringLiteral("shareStorySubmit")),
                                 [&] { return above(QStringLiteral("createTestimonialFrame"), 0) != nullptr; }));
            CreateTestimonialForm *story = form();
            ASSERT_NE(story, nullptr);
            // The saved state and city are chosen only once the list of places has come.
            // Submitting before that would find the form incomplete.
            ASSERT_TRUE(waitUntil([&] { return !story->loadingPlaces(); }));
            // Set on the form object directly, as typing is covered by the keyboard test. The name
            // and place come from the profile.
            story->setExam(QStringLiteral("SSC GD"));
            story->setPost(QStringLiteral("Constable"));
            story->setYear(QStringLiteral("2025"));
            story->setExperience(QStringLiteral("Running and mocks."));
            ASSERT_TRUE(tapUntil(above(QStringLiteral("createTestimonialSubmit")), [&] { return slow.calls() == 1; }));
        }
        // In place before the sign-out and before the answer is let go, so the end of the held
        // reply cannot be missed.
        const fake_api::FinishedReplies finished(ApiManager::getInstance().networkAccessManager());
        test_env::wait(LogoutUtils::logoutUser());
        ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute")));
        // Signing out may bring toasts of its own. With two noted so far, `mid(2)` below looks
        // only at those that came after this point.
        const qsizetype shown = toasts.size();
        slow.open();
        // Without waiting for the reply to finish, the checks below would pass merely because the
        // answer had not arrived yet. The extra frame gives the program a chance to act on it.
        ASSERT_TRUE(waitUntil([&] { return finished.count(path) == 1; }));
        ASSERT_TRUE(nextFrame());
        EXPECT_EQ(toasts.mid(shown), QStringList()) << "a toast for the student who left";
        EXPECT_EQ(test_env::findVisibleItem(view->contentItem(), QStringLiteral("createTestimonialFrame")), nullptr);
    }

    DrawnPicker picker;
    PhotoPicker *previousPicker = nullptr;
    QTemporaryDir folder;
    QString photo;
    // Grows through the whole test and is never cleared, so `contains` also matches a toast from
    // an earlier step.
    QStringList toasts;
    // Stays a default, unconnected handle until `signIn` has reached the main page.
    QMetaObject::Connection toastWatch;
};

} // namespace story_share_road_test

using story_share_road_test::StoryShareRoad;

TEST_F(StoryShareRoad, FromTheHomesStoriesASelectionSentByKeyboardAndTheStoriesAskedAgain)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(keyboardReady());
    QQuickItem *plus = shareButton();
    ASSERT_NE(plus, nullptr);
    // The first load has to be on record before loads are compared, or a late first one could pass
    // for a reload.
    ASSERT_TRUE(waitUntil([&] { return homeStoryLoads() >= 1; }));

    // Escape closes the sheet and nothing follows.
    ASSERT_TRUE(tapUntil(plus, [&] { return above(QStringLiteral("shareStorySheet"), 0) != nullptr; }));
    key(Qt::Key_Escape);
    ASSERT_TRUE(gone(QStringLiteral("shareStorySheet")));
    EXPECT_EQ(above(QStringLiteral("createTestimonialFrame"), 0), nullptr);

    ASSERT_TRUE(tapUntil(plus, [&] { return above(QStringLiteral("shareStorySubmit"), 0) != nullptr; }));
    grabThemes(QStringLiteral("stories"), QStringLiteral("share-sheet"), {400, 1300});
    // The sheet's rows by keyboard: Tab reaches "Submit my selection", Enter chooses it.
    for (int tabs = 0; tabs < 6 && !focusIn(QStringLiteral("shareStorySubmit")); ++tabs) key(Qt::Key_Tab);
    // The loop gives up after six Tabs, so a sheet whose row cannot be reached fails here instead
    // of hanging.
    ASSERT_TRUE(focusIn(QStringLiteral("shareStorySubmit")));
    key(Qt::Key_Return);
    ASSERT_NE(above(QStringLiteral("createTestimonialFrame")), nullptr);
    ASSERT_TRUE(gone(QStringLiteral("shareStorySheet")));

    // Filled from the profile; the saved place chosen once the list came.
    CreateTestimonialForm *story = form();
    ASSERT_NE(story, nullptr);
    // Name, state and city are read only after the places have loaded, because the saved ids turn
    // into names through that list.
    ASSERT_TRUE(waitUntil([&] { return !story->loadingPlaces(); }));
    EXPECT_EQ(story->name(), "Asha Verma");
    EXPECT_EQ(story->stateName(), "Uttar Pradesh");
    EXPECT_EQ(story->cityName(), "Lucknow");
    ASSERT_TRUE(waitUntil([&] { return focusIn(QStringLiteral("createTestimonialName")); })) << "the name field takes the keyboard";

    // Incomplete: the one message, nothing sent.
    ASSERT_TRUE(tapUntil(above(QStringLiteral("createTestimonialSubmit")), [&] { return toasts.contains("Please fill all fields"); }));
    // Exam, post, year and experience are still empty here, so the form must stop the story before
    // any request is made.
    EXPECT_TRUE(service.requestsTo(QStringLiteral("/api/testimonials/submit")).isEmpty());

    // Return moves on from field to field; Tab past the place fields.
    above(QStringLiteral("createTestimonialName"))->forceActiveFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    ASSERT_TRUE(focusIn(QStringLiteral("createTestimonialExam")));
    test_env::typeText(view.get(), QStringLiteral("SSC CGL"));
    key(Qt::Key_Return);
    ASSERT_TRUE(focusIn(QStringLiteral("createTestimonialPost")));
    test_env::typeText(view.get(), QStringLiteral("Tax Assistant"));
    key(Qt::Key_Return);
    ASSERT_TRUE(focusIn(QStringLiteral("createTestimonialState")));
    key(Qt::Key_Tab);
    ASSERT_TRUE(focusIn(QStringLiteral("createTestimonialCity")));
    key(Qt::Key_Tab);
    ASSERT_TRUE(focusIn(QStringLiteral("createTestimonialRank")));
    test_env::typeText(view.get(), QStringLiteral("AIR 214 in the final merit list"));
    key(Qt::Key_Return);
    ASSERT_TRUE(focusIn(QStringLiteral("createTestimonialYear")));
    test_env::typeText(view.get(), QStringLiteral("2025"));
    key(Qt::Key_Return);
    ASSERT_TRUE(focusIn(QStringLiteral("createTestimonialExperience")));
    test_env::typeText(view.get(), QStringLiteral("Daily mocks and the weekly live tests."));
    // The typed text has 31 characters; the last 7, "it list", are dropped. The request body below
    // must carry the same shortened rank.
    EXPECT_EQ(story->rank(), "AIR 214 in the final mer") << "24 characters at most";
    grabThemes(QStringLiteral("stories"), QStringLiteral("create-testimonial"), {400, 1300});
    key(Qt::Key_Tab);
    ASSERT_TRUE(focusIn(QStringLiteral("createTestimonialCancel")));
    key(Qt::Key_Tab);
    ASSERT_TRUE(focusIn(QStringLiteral("createTestimonialSubmit")));
    EXPECT_TRUE(focused()->property("visualFocus").toBool()) << "its ring shows";
    // Taken right before sending, so that whatever the home loaded while the form was being filled
    // is not counted as the reload.
    const int loadsBefore = homeStoryLoads();
    key(Qt::Key_Return);

    ASSERT_TRUE(gone(QStringLiteral("createTestimonialFrame")));
    EXPECT_TRUE(toasts.contains("Thanks! Your story is with our team for a quick check."));
    const QList<fake_api::RecordedRequest> sent = service.requestsTo(QStringLiteral("/api/testimonials/submit"));
    // Exactly one: neither the incomplete attempt nor a repeated key sent another story.
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject body = sent.at(0).json();
    EXPECT_EQ(body.value("userId"), story_share_road_test::kStudent);
    EXPECT_EQ(body.value("exam"), "SSC CGL");
    EXPECT_EQ(body.value("post_selected_for"), "Tax Assistant");
    // The state travels as its id and the city as its name, so "Lucknow" is expected here and not
    // 41.
    EXPECT_EQ(body.value("stateId"), 9);
    EXPECT_EQ(body.value("city"), "Lucknow");
    EXPECT_EQ(body.value("rank"), "AIR 214 in the final mer");
    EXPECT_TRUE(waitUntil([&] { return homeStoryLoads() == loadsBefore + 1; })) << "the home asks for its stories again";

    // The form closed by Escape sends nothing and reloads nothing.
    ASSERT_TRUE(tapUntil(shareButton(), [&] { return above(QStringLiteral("shareStorySubmit"), 0) != nullptr; }));
    ASSERT_TRUE(tapUntil(above(QStringLiteral("shareStorySubmit")), [&] { return above(QStringLiteral("createTestimonialFrame"), 0) != nullptr; }));
    // `form()` can still be null just after the dialog shows, so it is tested before it is used.
    // Escape is pressed only once the form has finished loading its places.
    ASSERT_TRUE(waitUntil([&] { return form() && !form()->loadingPlaces(); }));
    key(Qt::Key_Escape);
    ASSERT_TRUE(gone(QStringLiteral("createTestimonialFrame")));
    // Both totals are the ones from the first story: still one submit, still one reload.
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/testimonials/submit")).size(), 1);
    EXPECT_EQ(homeStoryLoads(), loadsBefore + 1);
}

// Opened by keyboard from the home's plus and closed by Escape, the sheet
// gives the keys back to the plus, its ring showing.
TEST_F(StoryShareRoad, TheSheetClosedByEscapeGivesTheKeysBackToThePlus)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(keyboardReady());
    QQuickItem *plus = shareButton();
    ASSERT_NE(plus, nullptr);
    // `shareButton` has just scrolled the page, so it is left to settle before the focus is
    // placed.
    ASSERT_TRUE(atRest());
    // The reason matters: Qt Quick controls set `visualFocus` only when the focus came by
    // keyboard. With a mouse reason the plus would have the keys but no ring.
    plus->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitUntil([&] { return focused() == plus && plus->property("visualFocus").toBool(); }));
    key(Qt::Key_Return);
    ASSERT_NE(above(QStringLiteral("shareStorySheet")), nullptr) << "Enter did not open the sheet";
    key(Qt::Key_Escape);
    ASSERT_TRUE(gone(QStringLiteral("shareStorySheet")));
    // Waited for, since the focus may return only after the sheet has finished closing.
    EXPECT_TRUE(waitUntil([&] { return focused() == plus; }))
        << "the keys went to " << (focused() ? focused()->objectName().toStdString() : "nothing");
    EXPECT_TRUE(plus->property("visualFocus").toBool()) << "the plus's ring does not show";
}

TEST_F(StoryShareRoad, APhotoBeforeAnyStoryOpensTheFormWithItAndTheStoryGoesWithThePhoto)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    // Set before the sheet opens, because tapping the photo row asks the picker straight away.
    picker.next = photo;
    QQuickItem *plus = shareButton();
    ASSERT_NE(plus, nullptr);
    ASSERT_TRUE(waitUntil([&] { return homeStoryLoads() >= 1; }));
    // The base for both checks below: one more load after the story goes in, and no further one
    // after the second photo.
    const int loadsBefore = homeStoryLoads();
    ASSERT_TRUE(tapUntil(plus, [&] { return above(QStringLiteral("shareStoryPhoto"), 0) != nullptr; }));
    // The student has no story yet, so the service turns the photo down and the flow opens the
    // form instead, keeping the picked file.
    ASSERT_TRUE(tapUntil(above(QStringLiteral("shareStoryPhoto")), [&] { return above(QStringLiteral("createTestimonialFrame"), 0) != nullptr; }));
    EXPECT_TRUE(toasts.contains("Share your selection first, then add your photo."));
    EXPECT_NE(above(QStringLiteral("createTestimonialPickedPhoto")), nullptr) << "the picked photo shows at once";
    CreateTestimonialForm *story = form();
    ASSERT_NE(story, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !story->loadingPlaces(); }));
    story->setExam(QStringLiteral("RRB NTPC"));
    story->setPost(QStringLiteral("Goods Guard"));
    story->setYear(QStringLiteral("2024"));
    story->setExperience(QStringLiteral("Previous papers, twice over."));
    ASSERT_TRUE(tapUntil(above(QStringLiteral("createTestimonialSubmit")), [&] { return !above(QStringLiteral("createTestimonialFrame"), 0); }));
    const QList<fake_api::RecordedRequest> sent = service.requestsTo(QStringLiteral("/api/testimonials/submit"));
    ASSERT_EQ(sent.size(), 1);
    // With a photo the story is sent as form parts, not as JSON, so its fields are read from
    // `formFields` where the keyboard test reads `json()`.
    EXPECT_TRUE(sent.at(0).formParts.contains(QStringLiteral("photo"))) << "sent as a form with the photo";
    EXPECT_EQ(sent.at(0).formFields.value(QStringLiteral("exam")), "RRB NTPC");
    EXPECT_TRUE(waitUntil([&] { return homeStoryLoads() == loadsBefore + 1; })) << "a story went in: the stories load again";

    // With a story there, a photo is simply taken: nothing to reload.
    ASSERT_TRUE(tapUntil(shareButton(), [&] { return above(QStringLiteral("shareStoryPhoto"), 0) != nullptr; }));
    ASSERT_TRUE(tapUntil(above(QStringLiteral("shareStoryPhoto")), [&] { return toasts.contains("Photo added to your story"); }));
    // Two requests: the first was refused because there was no story, the second was accepted
    // after the story had been sent. `picker.next` is still set, so the second tap picks the same
    // file.
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/testimonials/mine/photo")).size(), 2);
    EXPECT_EQ(above(QStringLiteral("createTestimonialFrame"), 0), nullptr);
    EXPECT_EQ(homeStoryLoads(), loadsBefore + 1);
}

TEST_F(StoryShareRoad, AnInterviewCallToTheSavedNumberAndChangingItInTheProfile)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    QQuickItem *plus = shareButton();
    ASSERT_NE(plus, nullptr);
    ASSERT_TRUE(tapUntil(plus, [&] { return above(QStringLiteral("shareStoryInterview"), 0) != nullptr; }));
    ASSERT_TRUE(tapUntil(above(QStringLiteral("shareStoryInterview")), [&] { return above(QStringLiteral("interviewSheet"), 0) != nullptr; }));
    // The saved 9876543210 is shown with the country code and in two groups of five digits.
    EXPECT_EQ(above(QStringLiteral("interviewNumber"))->property("text").toString(), "+91 98765 43210");
    grabThemes(QStringLiteral("stories"), QStringLiteral("interview-sheet"), {400, 1300});
    ASSERT_TRUE(tapUntil(above(QStringLiteral("interviewMainButton")), [&] { return above(QStringLiteral("interviewDone"), 0) != nullptr; }));
    EXPECT_EQ(above(QStringLiteral("interviewDone"))->property("text").toString(), "Thanks! Our team will call you soon.");
    EXPECT_EQ(above(QStringLiteral("interviewReachable"))->property("text").toString(), "Keep +91 98765 43210 reachable.");
    // Counted after the thanks are shown, when the request must already have been made. One tap to
    // confirm makes one request.
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/testimonials/interview-requests")).size(), 1);
    ASSERT_TRUE(tapUntil(above(QStringLiteral("interviewDoneButton")), [&] { return !above(QStringLiteral("interviewSheet"), 0); }));

    // A second round, since the first sheet was closed by its done button. This time the number is
    // to be changed, which leaves the sheet for the profile.
    ASSERT_TRUE(tapUntil(shareButton(), [&] { return above(QStringLiteral("shareStoryInterview"), 0) != nullptr; }));
    ASSERT_TRUE(tapUntil(above(QStringLiteral("shareStoryInterview")), [&] { return above(QStringLiteral("interviewChange"), 0) != nullptr; }));
    ASSERT_TRUE(tapUntil(above(QStringLiteral("interviewChange")), [] { return appRouter().currentRouteName() == "EditProfileRoute"; }));
    // The sheet stands in the window's overlay and not in the page, so a change of route alone
    // would not prove that it closed.
    EXPECT_TRUE(gone(QStringLiteral("interviewSheet")));
}

TEST_F(StoryShareRoad, TheSuccessStoriesPageSharesAStoryAtEveryWidth)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_TRUE(appRouter().push(TestimonialsRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("TestimonialsRoute")));
    // The page names its share button differently in the narrow and the wide layout, so each width
    // is paired with the button expected there.
    for (const auto &[width, button] : {std::pair{480, "testimonialsShare"}, std::pair{1300, "testimonialsShareWide"}}) {
        view->resize(width, 860);
        // Looked up anew after each resize, because the layout that held the former button may no
        // longer be showing.
        QQuickItem *share = find(QString::fromLatin1(button));
        ASSERT_NE(share, nullptr) << width;
        ASSERT_TRUE(tapUntil(share, [&] { return above(QStringLiteral("shareStorySheet"), 0) != nullptr; })) << width;
        ASSERT_TRUE(tapUntil(above(QStringLiteral("shareStorySubmit")), [&] { return above(QStringLiteral("createTestimonialFrame"), 0) != nullptr; }));
        // The form has to be gone before the next width is tried, or it would cover the other
        // button.
        ASSERT_TRUE(tapUntil(above(QStringLiteral("createTestimonialClose")), [&] { return !above(QStringLiteral("createTestimonialFrame"), 0); }));
    }
    EXPECT_EQ(appRouter().currentRouteName(), "TestimonialsRoute");
}

TEST_F(StoryShareRoad, AFormClosedWhileItsStoryIsOnTheWayAnswersFalseAndStillSaysWhatHappened)
{
    fake_api::HeldReplies slow;
    // Registered before sign-in so that it is in place before the form can send. The first answer
    // carries a message of its own, which is the toast expected at the end.
    service.on(QStringLiteral("POST"), QStringLiteral("/api/testimonials/submit"),
               slow(fake_api::Reply::json(QJsonObject{{"state", 201}, {"msg", "Story received"}}, 201),
                    fake_api::Reply::json(QJsonObject{{"state", 201}}, 201)));
    ASSERT_NO_FATAL_FAILURE(signIn());
    QQuickItem *plus = shareButton();
    ASSERT_NE(plus, nullptr);
    ASSERT_TRUE(waitUntil([&] { return homeStoryLoads() >= 1; }));
    const int loadsBefore = homeStoryLoads();
    ASSERT_TRUE(tapUntil(plus, [&] { return above(QStringLiteral("shareStorySubmit"), 0) != nullptr; }));
    ASSERT_TRUE(tapUntil(above(QStringLiteral("shareStorySubmit")), [&] { return above(QStringLiteral("createTestimonialFrame"), 0) != nullptr; }));
    CreateTestimonialForm *story = form();
    ASSERT_NE(story, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !story->loadingPlaces(); }));
    story->setExam(QStringLiteral("SSC GD"));
    story->setPost(QStringLiteral("Constable"));
    story->setYear(QStringLiteral("2025"));
    story->setExperience(QStringLiteral("Running and mocks."));
    // Tapped until the service holds the request, not until the form closes: with the answer held
    // back the form stays open.
    ASSERT_TRUE(tapUntil(above(QStringLiteral("createTestimonialSubmit")), [&] { return slow.calls() == 1; }));
    EXPECT_FALSE(above(QStringLiteral("createTestimonialCancel"))->isEnabled()) << "locked while sending";
    // Close still works while Cancel is locked, and that is how the form ends before its answer.
    ASSERT_TRUE(tapUntil(above(QStringLiteral("createTestimonialClose")), [&] { return !above(QStringLiteral("createTestimonialFrame"), 0); }));
    // Let go only after the form has closed, so the toast below comes from a request that outlived
    // its form.
    slow.open();
    EXPECT_TRUE(waitUntil([&] { return toasts.contains("Story received"); }));
    // The story did arrive, yet the home reloads only when the flow answers true, so the count
    // stays at `loadsBefore`.
    EXPECT_EQ(homeStoryLoads(), loadsBefore) << "closed by hand: the flow answered false";
}

TEST_F(StoryShareRoad, ATapWhileAPhotoIsStillUploadingStartsNoSecondStory)
{
    fake_api::HeldReplies slow;
    service.on(QStringLiteral("POST"), QStringLiteral("/api/testimonials/mine/photo"),
               slow(fake_api::Reply::json(QJsonObject{{"state", 404}, {"msg", "Share your selection first"}}, 404),
                    fake_api::Reply::json(QJsonObject{{"state", 404}, {"msg", "Share your selection first"}}, 404)));
    ASSERT_NO_FATAL_FAILURE(signIn());
    picker.next = photo;
    QQuickItem *plus = shareButton();
    ASSERT_NE(plus, nullptr);
    ASSERT_TRUE(tapUntil(plus, [&] { return above(QStringLiteral("shareStoryPhoto"), 0) != nullptr; }));
    ASSERT_TRUE(tapUntil(above(QStringLiteral("shareStoryPhoto")), [&] { return slow.calls() == 1; }));
    // The upload is held, so from here the flow is still running with nothing visible to show for
    // it.
    ASSERT_TRUE(gone(QStringLiteral("shareStorySheet")));

    // The photo is on its way, with nothing over the page: the plus again.
    const auto made = [&](const QString &name) {
        // Counts items by name whether visible or not, so a second sheet that was created but not
        // yet shown is caught too. `above` would miss it.
        int count = 0;
        for (const QQuickItem *item : view->contentItem()->findChildren<QQuickItem *>())
            count += item->objectName() == name;
        return count;
    };
    plus = shareButton();
    ASSERT_NE(plus, nullptr);
    // A single click and not `tapUntil`, because nothing is expected to follow and there is no
    // result to wait for.
    click(plus);
    EXPECT_EQ(made(QStringLiteral("shareStorySheet")), 0) << "no second share sheet while the first story is under way";

    // The service has no story for the photo: one form, with it.
    slow.open();
    // The longer wait leaves room for the released answer to come back and the form to be built.
    ASSERT_NE(above(QStringLiteral("createTestimonialFrame"), 20000), nullptr);
    EXPECT_EQ(made(QStringLiteral("createTestimonialFrame")), 1);
    // The click during the upload sent no photo of its own.
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/testimonials/mine/photo")).size(), 1);
    key(Qt::Key_Escape);
    ASSERT_TRUE(gone(QStringLiteral("createTestimonialFrame")));

    // Once it has ended, the plus opens the sheet again.
    ASSERT_TRUE(tapUntil(shareButton(), [&] { return above(QStringLiteral("shareStorySheet"), 0) != nullptr; }));
    key(Qt::Key_Escape);
    ASSERT_TRUE(gone(QStringLiteral("shareStorySheet")));
}

TEST_F(StoryShareRoad, AStoryAnsweredAfterSignOutShowsNothing)
{
    // False takes the story path: the form is filled and its submit is held across the sign-out.
    answeredAfterSignOut(false);
}

TEST_F(StoryShareRoad, APhotoAnsweredAfterSignOutOpensNoFormAndShowsNothing)
{
    // True takes the photo path, where the held 404 would otherwise open the story form.
    answeredAfterSignOut(true);
}
