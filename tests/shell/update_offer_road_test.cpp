// The offer to update in the whole program: a newer version on the service
// opens it over the home; its description is the service's HTML, cleaned,
// its links open through the program's launcher, and the keyboard updates.
#include "support/program_fixture.h"
#include "support/recording_launcher.h"
#include "support/rich_text_keys.h"

#include <QJsonObject>
#include <QTest>

namespace update_offer_road_test {

class UpdateOfferRoad : public program_fixture::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        previous = LinkLauncher::setInstance(&launcher);
    }
    void TearDown() override
    {
        LinkLauncher::setInstance(previous);
        ProgramTest::TearDown();
    }
    // The service offers a newer version with `title` and `description`;
    // the program starts signed in and its offer takes the keys. Returns
    // the offer's button, or null when the offer never came up.
    QQuickItem *offerUpdate(const QString &title, const QString &description)
    {
        service.on("GET", "/api/app-version",
                   fake_api::Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"},
                                                     {"data", QJsonObject{{"version", "999.0.0"},
                                                                          {"title", title},
                                                                          {"description", description}}}}));
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        startProgram();
        if (::testing::Test::HasFatalFailure() || !waitForRoute(QStringLiteral("MainRouteNew"))) return nullptr;
        QQuickItem *button = find(QStringLiteral("updateButton"), view->contentItem(), 20000);
        if (!button || !waitUntil([&] { return button->isVisible() && button->hasActiveFocus(); })) return nullptr;
        return button;
    }

    RecordingLauncher launcher;
    LinkLauncher *previous = nullptr;
};

} // namespace update_offer_road_test

using update_offer_road_test::UpdateOfferRoad;

TEST_F(UpdateOfferRoad, ANewerVersionIsOfferedAndTheKeyboardUpdates)
{
    const QString description = QStringLiteral(
        "<p>See <a href=\"https://zolvani.com/whats-new\">what is new</a>"
        "<img src=\"%1/media/tracker.png\"><script>alert(1)</script></p>").arg(service.baseUrl());
    QQuickItem *button = offerUpdate(QStringLiteral("<b>Big</b> update"), description);
    ASSERT_NE(button, nullptr) << "the offer did not take the keys";
    QQuickItem *title = find(QStringLiteral("updateTitle"), view->contentItem());
    QQuickItem *text = find(QStringLiteral("updateDescription"), view->contentItem());
    ASSERT_TRUE(title && text);
    EXPECT_EQ(title->property("text").toString(), "<b>Big</b> update");
    const QString shown = text->property("text").toString();
    EXPECT_FALSE(shown.contains("<img")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("alert")) << shown.toStdString();
    repaint();
    EXPECT_TRUE(service.requestsTo("/media/tracker.png").isEmpty());

    // The description's link, as a tap on it hands it on.
    QMetaObject::invokeMethod(text, "linkActivated", Q_ARG(QString, QStringLiteral("https://zolvani.com/whats-new")));
    ASSERT_TRUE(waitUntil([&] { return launcher.launched.size() == 1; }));
    EXPECT_EQ(launcher.launched.first(), "https://zolvani.com/whats-new");

    // Enter on the focused button opens the store page.
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return launcher.launched.size() == 2; }, 20000));
    EXPECT_TRUE(launcher.launched.last().contains("store/apps/details")) << launcher.launched.last().toStdString();
}

// The description's links are stops of the keyboard inside the offer:
// Shift+Tab from the button reaches them from the last, Tab walks them in
// order, each ringed where it is drawn; Enter and Space open them through
// the program's launcher. Links the program would not open are words only.
TEST_F(UpdateOfferRoad, TheDescriptionsLinksAreReachedAndOpenedByKeyboard)
{
    const QString description = QStringLiteral(
        "<p>Read <a href=\"https://zolvani.com/whats-new\">what is new</a>, <a href=\"javascript:alert(1)\">run this</a>, "
        "<a href=\"file:///etc/passwd\">this file</a> or write to <a href=\"mailto:help@zolvani.com\">our help desk</a>.</p>");
    QQuickItem *button = offerUpdate(QStringLiteral("Big update"), description);
    ASSERT_NE(button, nullptr) << "the offer did not take the keys";
    QQuickItem *text = find(QStringLiteral("updateDescription"), view->contentItem());
    ASSERT_NE(text, nullptr);
    const QStringList addresses{"https://zolvani.com/whats-new", "mailto:help@zolvani.com"};
    ASSERT_TRUE(waitUntil([&] { return rich_text_keys::addressesOf(text) == addresses; }))
        << rich_text_keys::addressesOf(text).join(' ').toStdString();

    ASSERT_TRUE(rich_text_keys::tabTo(view.get(), text, true, 1)) << "Shift+Tab from the button";
    ASSERT_TRUE(rich_text_keys::onLink(view.get(), text, addresses.last()));
    QTest::keyClick(view.get(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_NO_FATAL_FAILURE(rich_text_keys::walkLinks(view.get(), text, addresses));

    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return launcher.launched.size() == 1; }));
    EXPECT_EQ(launcher.launched.first(), addresses.first());
    QTest::keyClick(view.get(), Qt::Key_Tab);
    QTest::keyClick(view.get(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return launcher.launched.size() == 2; }));
    EXPECT_EQ(launcher.launched.last(), addresses.last());
    QTest::keyClick(view.get(), Qt::Key_Tab);
    EXPECT_TRUE(button->hasActiveFocus()) << "past the last link, Tab goes on to the button";
    for (const QString &asked : launcher.asked + launcher.launched)
        EXPECT_FALSE(asked.startsWith("javascript") || asked.startsWith("file")) << asked.toStdString();
}
