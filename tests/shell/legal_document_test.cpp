/*
 * Checks legal documents at two levels: first the plain data that LegalDocument turns into for QML
 * and the dial link built from a phone number, then the page itself, drawn in a real navigation
 * host. The page tests share a fixture that fills the screen registry, resets the router and
 * pushes a blank opener page, so a document lies one level above it. Helpers then open a document,
 * wait until the stack is at rest and look up items by object name inside the current page only.
 * The registry, router and theme are shared by the process, so each test has to leave them empty
 * or reset.
 */
#include "support/test_paths.h"
#include "support/grabs.h"
#include "../design/qml_support.h"
#include "core/constants/settings.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "main/app_entry.h"
#include "persistence/user_data_helper.h"
#include "screens/legal/legal_document.h"
#include "support/coro_wait.h"
#include "support/test_env.h"
#include "utils/theme/theme_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// The sample is built to reach the edge cases: an eyebrow but no page title, a first section
// without a heading, and a last list item long enough to wrap. Tests that want the hero add a page
// title to their copy.
LegalDocument shippingPolicy()
{
    LegalDocument doc;
    doc.title = QStringLiteral("Shipping Policy");
    doc.eyebrow = QStringLiteral("POLICIES");
    doc.updatedNote = QStringLiteral("Last updated: January 1, 2025");
    doc.sections = {
        LegalSection{std::nullopt, {LegalParagraph{QStringLiteral("All our courses are delivered online.")}}},
        LegalSection{QStringLiteral("Delivery"),
                     {LegalParagraph{QStringLiteral("Access starts as soon as the payment is confirmed.")},
                      LegalNumberedList{{QStringLiteral("Sign in with the number you paid with."),
                                         QStringLiteral("Open My Courses."),
                                         QStringLiteral("Write to support when a course is missing after an hour; "
                                                        "we answer within one working day.")}}}},
    };
    return doc;
}

// The page title decides the layout. Without it the document's title moves up into the header and
// the eyebrow is held back; with it the header shows the page title and the hero shows eyebrow and
// title.
TEST(LegalDocumentView, HeroOnlyWithAPageTitle)
{
    LegalDocument doc = shippingPolicy();
    QVariantMap view = doc.toView();
    EXPECT_EQ(view.value("headerTitle").toString(), QStringLiteral("Shipping Policy"));
    EXPECT_FALSE(view.value("showHero").toBool());
    EXPECT_TRUE(view.value("eyebrow").toString().isEmpty()) << "no eyebrow without the hero";

    doc.pageTitle = QStringLiteral("Shipping");
    view = doc.toView();
    EXPECT_EQ(view.value("headerTitle").toString(), QStringLiteral("Shipping"));
    EXPECT_TRUE(view.value("showHero").toBool());
    EXPECT_EQ(view.value("eyebrow").toString(), QStringLiteral("POLICIES"));
    EXPECT_EQ(view.value("title").toString(), QStringLiteral("Shipping Policy"));
}

TEST(LegalDocumentView, SectionsAndNumberedLists)
{
    const QVariantList sections = shippingPolicy().toView().value("sections").toList();
    ASSERT_EQ(sections.size(), 2);
    EXPECT_FALSE(sections[0].toMap().value("hasHeading").toBool());
    EXPECT_EQ(sections[1].toMap().value("heading").toString(), QStringLiteral("Delivery"));
    const QVariantList blocks = sections[1].toMap().value("blocks").toList();
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[0].toMap().value("kind").toString(), QStringLiteral("paragraph"));
    // The list items hold only their text; the numbers come from toView, which counts from one and
    // adds a dot.
    const QVariantList rows = blocks[1].toMap().value("rows").toList();
    QStringList numbers;
    for (const QVariant &row : rows) numbers.append(row.toMap().value("number").toString());
    EXPECT_EQ(numbers, (QStringList{"1.", "2.", "3."}));
}

// Digits are kept from the whole text, and a plus at the start survives. In the third case
// 1204567890 and the 12 after "ext=" run together to 120456789012, while the semicolon and the
// letters go. Text without a digit gives an empty link rather than a bare "tel:".
TEST(LegalCompany, DialLinkKeepsOnlyTheNumber)
{
    struct Case {
        const char *number, *link;
    } cases[] = {
        {"+91 120 456 7890", "tel:+911204567890"},
        {"0120-456-7890", "tel:01204567890"},
        {"120 4567890;ext=12@evil", "tel:120456789012"},
        {"call us", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(legal_company::dialLink(QString::fromLatin1(c.number)).toString(), QString::fromLatin1(c.link))
            << c.number;
    EXPECT_FALSE(legal_company::dialLink(Settings::supportPhoneNumber()).isEmpty()) << "the configured number dials";
}

// The real router and navigation host; the legal page opened over a blank
// first page.
class LegalScreen : public testing::Test {
protected:
    void SetUp() override
    {
        ScreenRegistry::instance().clear();
        app_entry::registerShellScreens();
        // Comes after registerShellScreens, since the tests want this route to open the local stub
        // page.
        ScreenRegistry::instance().registerScreen(
            QStringLiteral("SupportChatRoute"),
            QUrl::fromLocalFile(test_paths::source("/tests/shell/qml/SupportChatStub.qml")));
        appRouter().resetForTest();
        window = std::make_unique<QmlWindow>("import Zolvani\nNavigationHost { objectName: \"host\" }", QSize(420, 900));
        ASSERT_TRUE(window->root);
        // Borrowed from the window, which owns it: the pointer is no longer valid once TearDown
        // has reset the window.
        host = qobject_cast<QQuickItem *>(window->root);
        // The page a legal document is opened from.
        ScreenRegistry::instance().registerScreen(
            QStringLiteral("OpenerPage"),
            QUrl::fromLocalFile(test_paths::source("/tests/shell/qml/SupportChatStub.qml")));
        // Brings the depth to 1, the level that leaving a document must return to.
        ASSERT_TRUE(appRouter().pushPlainPage(QStringLiteral("OpenerPage"), {}));
        settle();
    }
    // The window goes first, so its pages are destroyed while the router and the registry still
    // hold what they were opened from.
    void TearDown() override
    {
        window.reset();
        appRouter().resetForTest();
        ScreenRegistry::instance().clear();
        ThemeSettings::instance().reset();
    }
    // Until the stack has no transition running (one starts on the frame
    // after the push).
    void settle()
    {
        // Without this frame the host could still report that it is not busy, and the wait below
        // would end before the transition began.
        test_env::awaitFrames(1);
        (void)QTest::qWaitFor([&] { return !host->property("busy").toBool(); }, 2000);
        // processEvents alone leaves deferred deletes pending, so a popped page could live on
        // after this call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    QQuickItem *current() const { return host->property("currentPage").value<QQuickItem *>(); }
    int depth() const { return host->property("depth").toInt(); }
    // Gives null when the current page has no such item. Tests that use the result directly
    // therefore also fail, by crashing, if an object name changes in the QML.
    QQuickItem *find(const char *name) const
    {
        const auto found = findItems(current(), QString::fromLatin1(name));
        return found.isEmpty() ? nullptr : found.first();
    }
    QList<QQuickItem *> all(const char *name) const { return findItems(current(), QString::fromLatin1(name)); }
    QQuickItem *openDocument(const LegalDocument &doc)
    {
        // With a second argument, open says at once whether the page was pushed; with the document
        // alone it is awaited until the page closes.
        EXPECT_TRUE(LegalDocumentScreen::open(doc, {}));
        settle();
        return current();
    }
    void signIn()
    {
        UserDetailsData user;
        user.userId = QStringLiteral("u1");
        user.name = QStringLiteral("Asha");
        test_env::wait(UserDataHelper::getInstance().saveUserData(user));
    }
    // Clicks where the item lies in the scene, so the item must be scrolled into the window first
    // or the click lands on something else.
    void tap(QQuickItem *item)
    {
        ASSERT_TRUE(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window->window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        settle();
    }
    void shot(const QString &name)
    {
        EXPECT_TRUE(test_grabs::save(window->window->grabWindow(), QStringLiteral("legal"), name));
    }
    // The lowest visible item of the page's column.
    QString lastShown() const
    {
        const auto columns = findItems(current(), QStringLiteral("legalColumn"));
        // The position decides, not the order of the children; on an equal y the later child wins.
        // Hidden children and those of no height are passed over, so a footer that is switched off
        // does not count.
        QQuickItem *last = nullptr;
        for (QQuickItem *child : columns.first()->childItems())
            if (child->isVisible() && child->height() > 0 && (!last || child->y() >= last->y())) last = child;
        return last ? last->objectName() : QString();
    }

    test_env::Sandbox sandbox;
    std::unique_ptr<QmlWindow> window;
    QQuickItem *host = nullptr;
};

} // namespace

TEST_F(LegalScreen, WithoutPageTitleTheHeaderShowsTheTitleAndNoHero)
{
    QQuickItem *page = openDocument(shippingPolicy());
    ASSERT_EQ(page->objectName(), QStringLiteral("legalDocumentScreen"));
    EXPECT_EQ(find("zvHeaderTitle")->property("text").toString(), QStringLiteral("Shipping Policy"));
    EXPECT_FALSE(find("legalHero")->isVisible()) << "no eyebrow and no hero heading, though an eyebrow is set";
    EXPECT_TRUE(find("legalUpdatedNote")->isVisible());
    EXPECT_EQ(find("legalCompanyName")->property("text").toString(), QStringLiteral("TORVIK PVT LTD"));
    EXPECT_GE(find("legalCallRow")->height(), 36);
    EXPECT_EQ(find("legalCallNumber")->property("text").toString(), Settings::supportPhoneNumber());
}

TEST_F(LegalScreen, HeroWithPageTitle)
{
    LegalDocument doc = shippingPolicy();
    doc.pageTitle = QStringLiteral("Shipping");
    openDocument(doc);
    EXPECT_EQ(find("zvHeaderTitle")->property("text").toString(), QStringLiteral("Shipping"));
    EXPECT_TRUE(find("legalHero")->isVisible());
    EXPECT_TRUE(find("legalEyebrow")->isVisible());
    EXPECT_EQ(find("legalHeroTitle")->property("text").toString(), QStringLiteral("Shipping Policy"));
}

TEST_F(LegalScreen, SectionGapsAndNumberedList)
{
    openDocument(shippingPolicy());
    // There is one gap for each section, so the index of a gap is the index of its section.
    const auto gaps = all("legalSectionGap");
    ASSERT_EQ(gaps.size(), 2);
    EXPECT_EQ(gaps[0]->height(), 4) << "a section without a heading starts with 4 px";
    EXPECT_EQ(gaps[1]->height(), 18);
    // The heading item is there even for a section without a heading; it is only hidden, which
    // keeps the indexes in step.
    EXPECT_FALSE(all("legalHeading")[0]->isVisible());
    const auto numbers = all("legalNumber");
    ASSERT_EQ(numbers.size(), 3);
    QStringList texts;
    for (QQuickItem *number : numbers) {
        texts.append(number->property("text").toString());
        EXPECT_EQ(number->width(), 24);
        EXPECT_EQ(number->property("font").value<QFont>().weight(), QFont::Bold);
    }
    EXPECT_EQ(texts, (QStringList{"1.", "2.", "3."}));
    const auto items = all("legalItem");
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[2]->y(), numbers[2]->y()) << "rows align at their top";
    EXPECT_GT(items[2]->height(), numbers[2]->height()) << "a long item wraps beside its number";
}

TEST_F(LegalScreen, SignedOutEndsWithTheCompanyCard)
{
    for (bool dark : {false, true}) {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        LegalDocument doc = shippingPolicy();
        doc.pageTitle = QStringLiteral("Shipping");
        openDocument(doc);
        EXPECT_EQ(lastShown(), QStringLiteral("legalCompanyCard"));
        shot(dark ? QStringLiteral("legal_signed_out_dark") : QStringLiteral("legal_signed_out_light"));
        // Popped in each round so that the next theme's document opens over the opener page again,
        // not over this one.
        appRouter().pop();
        settle();
    }
}

TEST_F(LegalScreen, SignedInChatFooterOpensSupportChat)
{
    signIn();
    for (bool dark : {false, true}) {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        openDocument(shippingPolicy());
        EXPECT_EQ(lastShown(), QStringLiteral("docChatFooter"));
        shot(dark ? QStringLiteral("legal_signed_in_dark") : QStringLiteral("legal_signed_in_light"));
        appRouter().pop();
        settle();
    }
    // Opened once more because the loop popped its pages.
    openDocument(shippingPolicy());
    auto *scroll = find("legalScroll");
    // Scrolls to the end, where the footer is. qMax covers a page shorter than its view: a content
    // height of 700 in a view of 900 would give -200, and becomes 0.
    scroll->setProperty("contentY", qMax(0.0, scroll->property("contentHeight").toDouble() - scroll->height()));
    settle();
    const int before = depth();
    tap(find("docChatButton"));
    EXPECT_EQ(depth(), before + 1);
    EXPECT_EQ(appRouter().currentRouteName(), QStringLiteral("SupportChatRoute"));
}

TEST_F(LegalScreen, OpenCompletesWithThePageResult)
{
    bool finished = false;
    QVariant result;
    // Named, so that the captures outlive the suspended coroutine.
    auto body = [&]() -> QCoro::Task<> {
        result = co_await LegalDocumentScreen::open(shippingPolicy());
        finished = true;
    };
    // A QCoro task starts at once, so the page is already pushed when this call returns and the
    // body is suspended at its co_await.
    auto task = body();
    settle();
    EXPECT_EQ(current()->objectName(), QStringLiteral("legalDocumentScreen"));
    EXPECT_FALSE(finished);
    tap(find("zvBackButton"));
    // tap settles the stack before it returns, so the coroutine must have resumed by now.
    EXPECT_TRUE(finished);
    EXPECT_EQ(depth(), 1);
    EXPECT_FALSE(result.isValid()) << "the back button leaves without a result";
}
