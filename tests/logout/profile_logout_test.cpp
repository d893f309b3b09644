/*
 * Opens the real profile screen in its own window, presses its log-out button and answers the
 * confirmation by keyboard. The outcome is read from the router and the stored user, so the page,
 * the question and the sign-out are tested as one path. All of these rest on process-wide
 * singletons, which SetUp() resets and fills before a page exists and TearDown() resets after the
 * page is gone.
 */
#include "../design/qml_support.h"
#include "core/objectbox/objectbox_service.h"
#include "core/router/app_router.h"
#include "core/router/app_router.gr.h"
#include "core/router/screen_registry.h"
#include "data/local/local_cache.h"
#include "persistence/user_data_helper.h"
#include "support/test_env.h"
#include "utils/logout/sign_out_registry.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using qml_scene::click;
using qml_scene::settle;

// The profile page of a signed-in student, on the shell, in a window of its
// own; sign-out goes through the program's one sign-out.
class ProfileLogoutPage : public testing::Test {
protected:
    test_env::Sandbox sandbox;
    QTemporaryDir storeRoot;

    void SetUp() override
    {
        // The old instance is dropped before the directory is set, so a store opened later lies in
        // this test's temporary directory.
        ObjectBoxService::resetInstance();
        ObjectBoxService::setDirectoryOverride(storeRoot.filePath(QStringLiteral("objectbox")));
        SignOutRegistry::instance().clear();
        for (const PageInfo *page : route_pages::all())
            ScreenRegistry::instance().registerScreen(page->name, QUrl(QStringLiteral("qrc:/blank.qml")));
        appRouter().resetForTest();
        // The sign-out has to replace this shell, which the final depth of 1 confirms.
        ASSERT_TRUE(appRouter().replaceAll({MainRouteNew()}));
        UserDetailsData user;
        user.userId = QStringLiteral("A");
        user.firstName = QStringLiteral("Asha");
        // Both saves are waited for, so the user is signed in before open() builds the page.
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
        test_env::wait(UserDataHelper::getInstance().saveAuthToken(QStringLiteral("token-of-A")));
    }
    void TearDown() override
    {
        // Destroyed before the singletons it was shown over are reset.
        page.reset();
        SignOutRegistry::instance().clear();
        appRouter().resetForTest();
        ScreenRegistry::instance().clear();
        ObjectBoxService::resetInstance();
        ObjectBoxService::setDirectoryOverride(std::nullopt);
    }

    void open()
    {
        page = std::make_unique<QmlWindow>("import Zolvani\nProfileScreen {}");
        ASSERT_TRUE(page->root);
        // Key presses and active focus need an active window.
        page->window->requestActivate();
        settle();
    }
    // The open confirmation's texts, by what the window shows.
    QQuickItem *shown(const char *name) const
    {
        // Items sharing a name are skipped while hidden; null means none is shown, and sheetOpen()
        // relies on that.
        for (QQuickItem *item : page->items(QString::fromLatin1(name)))
            if (item->isVisible()) return item;
        return nullptr;
    }
    bool sheetOpen() const { return shown("zvConfirmTitle") != nullptr; }
    void key(Qt::Key k)
    {
        QTest::keyClick(page->window.get(), k);
        settle();
    }
    bool signedIn() const { return UserDataHelper::getInstance().isUserLoggedIn(); }

    std::unique_ptr<QmlWindow> page;
};

TEST_F(ProfileLogoutPage, TheButtonAsksAndOnlyAConfirmationSignsOut)
{
    open();
    QQuickItem *button = page->find<QQuickItem>(QStringLiteral("profileLogoutButton"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->height(), 50);

    click(*page, button);
    ASSERT_TRUE(sheetOpen());
    EXPECT_EQ(shown("zvConfirmTitle")->property("text").toString(), QStringLiteral("Log out of Zolvani?"));
    EXPECT_FALSE(shown("zvConfirmMessage")) << "no downloads: no message";
    EXPECT_EQ(shown("zvConfirmPrimary")->property("label").toString(), QStringLiteral("Log out"));
    EXPECT_TRUE(shown("zvConfirmPrimary")->property("danger").toBool());
    EXPECT_EQ(shown("zvConfirmSoft")->property("label").toString(), QStringLiteral("Cancel"));

    // Escape dismisses: nothing happens.
    key(Qt::Key_Escape);
    EXPECT_FALSE(sheetOpen());
    EXPECT_TRUE(signedIn());
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("MainRouteNew"));

    // Cancel, reached by Tab with its focus shown, does nothing either.
    click(*page, button);
    ASSERT_TRUE(sheetOpen());
    QQuickItem *cancel = shown("zvConfirmSoft");
    // At most four presses, so a Cancel button that Tab can't reach fails the assertion below and
    // doesn't hang the test.
    for (int i = 0; i < 4 && !cancel->hasActiveFocus(); ++i) key(Qt::Key_Tab);
    ASSERT_TRUE(cancel->hasActiveFocus());
    EXPECT_TRUE(cancel->property("visualFocus").toBool());
    key(Qt::Key_Return);
    EXPECT_FALSE(sheetOpen());
    EXPECT_TRUE(signedIn());

    // Enter confirms: signed out, on the phone-number screen.
    click(*page, button);
    ASSERT_TRUE(sheetOpen());
    // No Tab comes first here: Return on a newly opened question confirms, while above, with the
    // focus on Cancel, it dismissed.
    key(Qt::Key_Return);
    // The sign-out finishes some time after the key press, so the test waits for the route before
    // it checks the user.
    ASSERT_TRUE(QTest::qWaitFor([&] { return appRouter().currentRouteName() == QLatin1String("PhoneNumberRoute"); }));
    EXPECT_FALSE(signedIn());
    EXPECT_EQ(appRouter().depth(), 1);
}

TEST_F(ProfileLogoutPage, KeptDownloadsAreNamedInTheQuestion)
{
    // A local of the test body, so it is gone before TearDown() resets the service it was built
    // on. One video entry is enough to bring up the message.
    LocalCache cache(*test_env::wait(ObjectBoxService::init()));
    HlsDownloadMetaEntity video;
    video.contentId = QStringLiteral("class-1");
    cache.putHlsDownloadMeta(video);
    open();
    click(*page, page->find<QQuickItem>(QStringLiteral("profileLogoutButton")));
    ASSERT_TRUE(shown("zvConfirmMessage"));
    EXPECT_EQ(shown("zvConfirmMessage")->property("text").toString(),
              QStringLiteral("Your downloads will stay on this device, but they will be deleted if a different "
                             "account logs in."));
}

} // namespace
