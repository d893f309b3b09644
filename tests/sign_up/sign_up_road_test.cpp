// Sign-up of a new number in the whole program (the composition root, the
// root screen and the shell) against the loopback sample service: details,
// the state and district picked from their sheets, the code, the exam
// picker, and the shell whose tests tab asks with the new user's id.
#include "support/program_fixture.h"

#include "screens/onboarding/sign_up_flow.h"
#include "utils/toast/toast_controller.h"

#include <QTest>


namespace sign_up_road_test {

const QString newUserId = QStringLiteral("64f1c2a9e3b7d81f2a6c9e02");

class SignUpRoad : public program_fixture::ProgramTest {
protected:
    QQuickItem *anywhere(const QString &name, int timeoutMs = 8000) const
    {
        return find(name, view->contentItem(), timeoutMs);
    }
    SignUpFlow *flow() const
    {
        QQuickItem *page = currentPage();
        return page ? page->findChild<SignUpFlow *>() : nullptr;
    }
    // A sign-up field takes the keys in its inner input.
    void typeInto(const QString &name, const QString &text)
    {
        QQuickItem *field = find(name);
        ASSERT_NE(field, nullptr) << name.toStdString();
        QQuickItem *input = field->property("input").value<QQuickItem *>();
        type(input ? input : field, text);
    }
    // Taps `item` and waits for `done`. A tap an offscreen window loses (the
    // button below the fold, a field's suggestions in the way) is made by
    // the button's own signal.
    bool tapUntil(QQuickItem *item, const std::function<bool()> &done)
    {
        if (!item) return false;
        click(item);
        if (waitUntil(done, 2000)) return true;
        QMetaObject::invokeMethod(item, item->metaObject()->indexOfSignal("activated()") >= 0 ? "activated" : "clicked");
        return waitUntil(done);
    }
    // The rows the open picker sheet shows.
    QStringList pickerRows() const
    {
        QStringList labels;
        QQuickItem *list = test_env::findVisibleItem(view->contentItem(), QStringLiteral("loginPickerList"));
        if (!list || list->height() < 40) return labels;
        // The rows are items of the list's content, not its object children.
        QList<QQuickItem *> pending{list};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeLast();
            if (!item->isVisible()) continue;
            pending << item->childItems();
            if (item->objectName() == QLatin1String("loginPickerRow") && item->height() > 0)
                labels << item->property("label").toString();
        }
        labels.sort();
        return labels;
    }
    // Picks `label` in the open picker sheet after typing `query` into its search.
    void pick(const QString &query, const QString &label)
    {
        QQuickItem *search = anywhere(QStringLiteral("loginPickerQuery"));
        ASSERT_NE(search, nullptr);
        type(search, query);
        ASSERT_TRUE(waitUntil([&] { return pickerRows() == QStringList{label}; })) << pickerRows().join(", ").toStdString();
        QQuickItem *row = test_env::findVisibleItem(view->contentItem(), QStringLiteral("loginPickerRow"));
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(tapUntil(row, [&] { return !test_env::findVisibleItem(view->contentItem(), QStringLiteral("loginSearchPicker")); }));
    }
};

// By keyboard alone: the details step's back arrow and the number above the
// fields are Tab stops that show their focus, and Enter on the number goes
// back to change it.
TEST_F(SignUpRoad, TheDetailsStepShowsWhereTheKeyboardIs)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute"))) << appRouter().currentRouteName().toStdString();
    QQuickItem *entry = find(QStringLiteral("entry_input_field"));
    ASSERT_NE(entry, nullptr);
    type(entry, QStringLiteral("9811122244"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(QStringLiteral("EnterUserDetailsRoute"))) << appRouter().currentRouteName().toStdString();
    ASSERT_TRUE(arrive(QStringLiteral("EnterUserDetailsRoute")));
    for (const char *name : {"login_back_button", "sign_up_credential"}) {
        SCOPED_TRACE(name);
        QQuickItem *stop = find(QString::fromLatin1(name));
        ASSERT_NE(stop, nullptr);
        const auto partsShown = [&] {
            int n = 0;
            for (QQuickItem *part : stop->childItems()) n += part->isVisible();
            return n;
        };
        const int unfocused = partsShown();
        for (int i = 0; i < 10 && view->activeFocusItem() != stop; ++i) QTest::keyClick(view.get(), Qt::Key_Tab);
        ASSERT_EQ(view->activeFocusItem(), stop) << "Tab never reached it";
        EXPECT_GT(partsShown(), unfocused) << "its focus is not shown";
    }
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute"))) << "Enter on the number did not go back to change it";
}

TEST_F(SignUpRoad, ANewNumberSignsUpAndTheShellAsksWithItsId)
{
    // As scripts/run sets it: the sample service's geocoder.
    test_env::ScopedEnv geocoder("ZOLVANI_GEOCODER_URL", (service.baseUrl() + QStringLiteral("/geo")).toUtf8());
    Settings::reload();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // A number the sample has no file for: any new number signs up.
    ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute"))) << appRouter().currentRouteName().toStdString();
    QQuickItem *entry = find(QStringLiteral("entry_input_field"));
    ASSERT_NE(entry, nullptr);
    type(entry, QStringLiteral("9811122233"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitForRoute(QStringLiteral("EnterUserDetailsRoute"))) << appRouter().currentRouteName().toStdString();

    ASSERT_NO_FATAL_FAILURE(typeInto(QStringLiteral("sign_up_name"), QStringLiteral("New Learner")));
    ASSERT_NO_FATAL_FAILURE(typeInto(QStringLiteral("sign_up_email"), QStringLiteral("new.learner@example.com")));
    ASSERT_NO_FATAL_FAILURE(typeInto(QStringLiteral("sign_up_password"), QStringLiteral("secret12")));
    QQuickItem *details = find(QStringLiteral("sign_up_details_continue"));
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(waitUntil([&] { return details->isEnabled(); }));
    ASSERT_TRUE(tapUntil(details, [&] { return flow() && flow()->step() == 2 && flow()->states().size() > 1; }));

    // The device's place is offered; the student picks it by hand.
    QQuickItem *byHand = anywhere(QStringLiteral("loginChoiceSecondary"));
    ASSERT_NE(byHand, nullptr);
    ASSERT_TRUE(tapUntil(byHand, [&] { return !anywhere(QStringLiteral("loginChoiceSheet"), 0); }));
    // This desktop's position service, whatever it has: the detection ends
    // with the place found (the sample's geocoder names it), or with a
    // message the student sees.
    QQuickItem *status = find(QStringLiteral("sign_up_detect_status"));
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(tapUntil(status, [&] { return flow()->detecting() || anywhere(QStringLiteral("snackBar"), 0); }));
    ASSERT_TRUE(waitUntil([&] { return !flow()->detecting(); }, 20000));
    if (!flow()->detectedAutomatically())
        EXPECT_NE(anywhere(QStringLiteral("snackBar"), 2000), nullptr) << "the detection ended without a word";

    // The state sheet lists the service's states and its search narrows them.
    view->resize(1280, 800);
    QQuickItem *statePicker = find(QStringLiteral("sign_up_state_picker"));
    ASSERT_NE(statePicker, nullptr);
    ASSERT_TRUE(tapUntil(statePicker, [&] { return anywhere(QStringLiteral("loginSearchPicker"), 0) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return pickerRows().size() == 3; })) << pickerRows().join(", ").toStdString();
    EXPECT_EQ(pickerRows(), (QStringList{"Bihar", "Odisha", "Uttar Pradesh"}));
    QQuickItem *title = anywhere(QStringLiteral("loginPickerTitle"));
    ASSERT_NE(title, nullptr);
    QQuickItem *sheet = anywhere(QStringLiteral("zvSheetFrame"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_LT(title->mapToScene(QPointF(0, 0)).y() - sheet->mapToScene(QPointF(0, 0)).y(), 80) << "the title heads the sheet";
    grabThemes(QStringLiteral("sign_up"), QStringLiteral("road_1_state_sheet"));
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("bih"), QStringLiteral("Bihar")));
    // The district sheet follows by itself.
    ASSERT_TRUE(waitUntil([&] { return pickerRows() == QStringList{"Patna"}; }, 20000)) << pickerRows().join(", ").toStdString();
    // By keyboard: typing narrows, Down past the last match stays on it,
    // Enter takes the marked row.
    {
        QQuickItem *search = anywhere(QStringLiteral("loginPickerQuery"));
        ASSERT_NE(search, nullptr);
        EXPECT_TRUE(waitUntil([&] { return search->hasActiveFocus(); }, 20000)) << "the sheet opened without the keyboard in its search";
        type(search, QStringLiteral("pat"));
        ASSERT_TRUE(waitUntil([&] { return pickerRows() == QStringList{"Patna"}; }));
        QTest::keyClick(view.get(), Qt::Key_Down);
        QTest::keyClick(view.get(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(view->contentItem(), QStringLiteral("loginSearchPicker")); }))
            << "Enter did not take the marked row";
    }
    ASSERT_TRUE(flow()->hasCity());

    ASSERT_TRUE(tapUntil(find(QStringLiteral("sign_up_location_continue")), [&] { return flow()->step() == 3; }));
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/users/sendOtp/9811122233")).size(), 1);
    QQuickItem *code = find(QStringLiteral("login_otp_input"));
    ASSERT_NE(code, nullptr);
    type(code, QStringLiteral("1234"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("ExamPickerRoute"), 15000)) << appRouter().currentRouteName().toStdString();
    const QJsonObject registration = service.requestsTo(QStringLiteral("/api/users/register")).value(0).json();
    EXPECT_EQ(registration.value("state_id").toInteger(), 5);
    EXPECT_EQ(registration.value("city_id").toInteger(), 21);

    QQuickItem *group = find(QStringLiteral("exam_group_ssc-exams"), nullptr, 10000);
    ASSERT_NE(group, nullptr);
    QQuickItem *chip = find(QStringLiteral("exam_chip_64f1c2a9e3b7d81f2a6c9a01"), nullptr, 3000);
    if (!chip) {
        ASSERT_TRUE(tapUntil(group, [&] { return find(QStringLiteral("exam_chip_64f1c2a9e3b7d81f2a6c9a01"), nullptr, 0); }));
        chip = find(QStringLiteral("exam_chip_64f1c2a9e3b7d81f2a6c9a01"));
    }
    QQuickItem *examContinue = find(QStringLiteral("exam_picker_continue"));
    ASSERT_NE(examContinue, nullptr);
    ASSERT_TRUE(tapUntil(chip, [&] { return examContinue->isEnabled(); }));
    ASSERT_TRUE(tapUntil(examContinue, [&] { return !service.requestsTo(QStringLiteral("/api/users/update-user")).isEmpty(); }));
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew"), 15000)) << appRouter().currentRouteName().toStdString();
    ASSERT_EQ(service.requestsTo(QStringLiteral("/api/users/update-user")).size(), 1);

    // The session ends signed in with the new user's id, and the tests tab asks with it.
    ASSERT_TRUE(UserDataHelper::getInstance().user().has_value());
    EXPECT_EQ(UserDataHelper::getInstance().user()->userId, newUserId);
    ASSERT_NO_FATAL_FAILURE(openSection(2));
    const QString packages = QStringLiteral("/api/packages/user/test-series");
    ASSERT_TRUE(waitUntil([&] { return !service.requestsTo(packages).isEmpty(); }));
    for (const fake_api::RecordedRequest &request : service.requestsTo(packages))
        EXPECT_EQ(request.query.queryItemValue(QStringLiteral("user_id")), newUserId);
}

} // namespace sign_up_road_test
