// What the sign-in screens see of the view model from QML.
#include "onboarding/onboarding_fixture.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

using namespace onboarding_test;
using fake_api::Reply;

namespace {

class QmlTest : public OnboardingTest {
protected:
    void TearDown() override
    {
        // The engine goes before the view model it holds as a singleton.
        engine.reset();
        OnboardingTest::TearDown();
    }

    // Builds an object from QML text, with the import path set first so that the module can be
    // found. The caller owns the result and must let go of it before the engine is destroyed.
    std::unique_ptr<QObject> load(const QByteArray &source)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(engine.get());
        component.setData(source, QUrl(QStringLiteral("qrc:/onboarding_test.qml")));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << component.errorString().toStdString();
        return object;
    }
    // Held by pointer so that TearDown can destroy it ahead of the base class's teardown.
    std::unique_ptr<QQmlEngine> engine = std::make_unique<QQmlEngine>();
};

} // namespace

TEST_F(QmlTest, TheSingletonIsTheViewModelAndFollowsItsState)
{
    knowAccounts();
    // check() stores the request id, and the handler accepts just the result with that id. The
    // result therefore has to arrive after requestUserCheck has returned.
    const std::unique_ptr<QObject> screen = load(R"(
        import QtQml
        import Zolvani
        QtObject {
            property int countdown: OnboardingViewModel.resendCountdown
            property bool signingUp: OnboardingViewModel.comingFrom === OnboardingViewModel.Register
            property var mobile: OnboardingViewModel.mobile
            property string shown: ""
            property int pending: 0
            function check(number) { pending = OnboardingViewModel.requestUserCheck(number, false) }
            property Connections results: Connections {
                target: OnboardingViewModel
                function onRequestFinished(requestId, result) {
                    if (requestId === pending) shown = result ? "exists" : "new"
                }
            }
        })");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->property("countdown").toInt(), 60);
    EXPECT_FALSE(screen->property("signingUp").toBool());

    // Connected before the call, so the result cannot slip past unseen.
    QSignalSpy finished(&vm(), &OnboardingViewModel::requestFinished);
    QMetaObject::invokeMethod(screen.get(), "check", Q_ARG(QVariant, QVariant(QStringLiteral("9123456780"))));
    ASSERT_TRUE(finished.wait(2000));
    // knowAccounts() knows 9876543210 alone, so this number is reported as new and the screen
    // switches to signing up.
    EXPECT_EQ(screen->property("shown").toString(), "new");
    EXPECT_TRUE(screen->property("signingUp").toBool());
    EXPECT_EQ(screen->property("mobile").toLongLong(), 9123456780);

    run(vm().sendVerificationCode());
    // Five one-second ticks run inside this call and take the countdown from 60 to 55, without
    // real waiting.
    manualClock->advanceSeconds(5);
    EXPECT_EQ(screen->property("countdown").toInt(), 55);
    // Compares addresses: the engine must hand out the very instance that C++ uses, not one of its
    // own.
    EXPECT_EQ(&vm(), engine->singletonInstance<OnboardingViewModel *>(
                         qmlTypeId("Zolvani", 1, 0, "OnboardingViewModel")));
}
