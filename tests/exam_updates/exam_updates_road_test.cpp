// The exam news in the whole program against the sample world: the home's
// exam-news banner opens the updates, a category chip filters them, an
// article shows its body and hands its links to the desktop in the forms it
// accepts, and a comment and a reply are posted by keyboard.
#include "support/home_banners.h"
#include "support/markup_probe.h"
#include "support/program_fixture.h"
#include "support/recording_launcher.h"

#include "core/router/app_router.gr.h"
#include "screens/home_screen/nested_tabs/home_tab/home_banner_carousel.h"
#include "screens/home_screen/updates/blog_comments_state.h"
#include "screens/home_screen/updates/exam_related_section_state.h"
#include "utils/html/html_inline_objects.h"
#include "utils/html/html_text_block.h"
#include "view_model/exam_updates_view_model.h"

#include <QTest>

namespace exam_updates_road_test {

class ExamUpdatesRoad : public program_fixture::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ExamUpdatesViewModel::resetInstance();
        previous = LinkLauncher::setInstance(&launcher);
    }
    void TearDown() override
    {
        LinkLauncher::setInstance(previous);
        ProgramTest::TearDown();
        ExamUpdatesViewModel::resetInstance();
    }
    // The article's pictures have come (or failed) and a frame has laid the
    // page out around them: what stands below them, the comments, is where
    // it stays. A picture is fetched as the article shows, and its height
    // moves everything under it.
    bool picturesPlaced()
    {
        QQuickItem *html = find(QStringLiteral("examUpdateHtml"));
        if (!html) return false;
        const std::function<bool(QQuickItem *)> loading = [&](QQuickItem *item) {
            if (auto *text = qobject_cast<HtmlTextBlock *>(item))
                for (const auto &object : text->objects())
                    if (auto *picture = qobject_cast<HtmlImageObject *>(object.get());
                        picture && picture->state() == HtmlImageObject::State::loading)
                        return true;
            for (QQuickItem *child : item->childItems())
                if (loading(child)) return true;
            return false;
        };
        return waitUntil([&] { return !loading(html); }) && nextFrame();
    }
    // Scrolls the article until `item` is in view.
    void scrollTo(QQuickItem *item)
    {
        QQuickItem *scroll = find(QStringLiteral("examUpdateScroll"));
        ASSERT_TRUE(scroll && item);
        ASSERT_TRUE(picturesPlaced());
        test_env::scrollContentTo(scroll, test_env::contentTopOf(scroll, item) - 120);
        repaint();
    }
    QString text(const char *name) const
    {
        QQuickItem *item = find(QString::fromLatin1(name));
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    RecordingLauncher launcher;
    LinkLauncher *previous = nullptr;
};

} // namespace exam_updates_road_test

using exam_updates_road_test::ExamUpdatesRoad;

TEST_F(ExamUpdatesRoad, FromTheHomesBannerToAnArticlesComments)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    // The exam-news banner, brought to the front and opened as Enter does.
    QQuickItem *banners = find(QStringLiteral("homeBanners"), nullptr, 10000);
    ASSERT_NE(banners, nullptr);
    auto *carousel = banners->property("carousel").value<HomeBannerCarouselState *>();
    ASSERT_TRUE(carousel && waitUntil([&] { return carousel->count() == 4; }));
    ASSERT_TRUE(home_banners::bringToFront(carousel, QStringLiteral("Exam news")));
    carousel->openCurrent();
    ASSERT_TRUE(arrive(QStringLiteral("UpdatesRoute")));
    EXPECT_EQ(find(QStringLiteral("updatesHeader"))->property("title").toString(), "Updates");
    ASSERT_NE(find(QStringLiteral("examUpdateCard0"), nullptr, 10000), nullptr);
    EXPECT_EQ(test_env::shownAsMarkup(currentPage(), {"SSC CGL 2026 notification is out"}), QStringList());
    grabThemes(QStringLiteral("exam_updates"), QStringLiteral("list"), {400, 800, 1300});

    // A chip brings that category alone (the row scrolled to it first).
    QMetaObject::invokeMethod(find(QStringLiteral("examChips")), "positionViewAtIndex", Q_ARG(int, 4), Q_ARG(int, 4));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("examChip_result")), [] {
        return ExamUpdatesViewModel::getInstance().selectedSlug() == "result"
            && ExamUpdatesViewModel::getInstance().state() == ExamUpdatesState::success;
    }));
    for (const ExamUpdate &update : ExamUpdatesViewModel::getInstance().updates()) EXPECT_EQ(update.type, "result");
    EXPECT_EQ(service.requestsTo("/api/blogs").last().query.queryItemValue("blog_type"), "bt-result");
    QMetaObject::invokeMethod(find(QStringLiteral("examChips")), "positionViewAtIndex", Q_ARG(int, 0), Q_ARG(int, 4));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("examChip_all")), [] {
        const auto &model = ExamUpdatesViewModel::getInstance();
        return model.selectedSlug() == "all" && model.state() == ExamUpdatesState::success
            && model.updates().value(0).id == "blog-01";
    }));

    // The article, and its links as the desktop receives them.
    ASSERT_TRUE(tapUntil(find(QStringLiteral("examUpdateCard0")),
                         [] { return appRouter().currentRouteName() == "ExamUpdateDetailsRoute"; }));
    ASSERT_TRUE(arrive(QStringLiteral("ExamUpdateDetailsRoute")));
    EXPECT_EQ(text("examUpdateDetailsBadge"), "NOTIFICATION");
    QQuickItem *html = find(QStringLiteral("examUpdateHtml"), nullptr, 10000);
    ASSERT_NE(html, nullptr);
    for (const char *href : {"chrome-extension://efaidnbmnnnibpcajpcglclefindmkaj/https://ssc.gov.in/files/cgl-2026.pdf",
                             "ssc.gov.in/apply", "javascript:alert(1)"})
        QMetaObject::invokeMethod(html, "linkActivated", Q_ARG(QString, QString::fromLatin1(href)));
    EXPECT_EQ(launcher.launched, (QStringList{"https://ssc.gov.in/files/cgl-2026.pdf", "https://ssc.gov.in/apply"}));

    // A comment and a reply, typed and sent with Enter.
    ASSERT_TRUE(waitUntil([&] { return text("blogCommentsHeader") == "4 Comments"; })) << text("blogCommentsHeader").toStdString();
    QQuickItem *field = find(QStringLiteral("blogCommentField"));
    ASSERT_NE(field, nullptr);
    type(field, QStringLiteral("Is the fee the same for everyone?"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return text("blogCommentsHeader") == "5 Comments"; }));
    EXPECT_EQ(field->property("text").toString(), "") << "the composer clears once posted";
    EXPECT_EQ(service.requestsTo("/api/blog-comments").last().json().value("comment").toString(), "Is the fee the same for everyone?");

    QQuickItem *thread = find(QStringLiteral("blogComment_c-1"));
    ASSERT_NE(thread, nullptr);
    ASSERT_NO_FATAL_FAILURE(scrollTo(thread));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("blogCommentReply"), thread), [&] {
        return text("blogReplyingTo") != "<none>";
    }));
    type(field, QStringLiteral("Thank you"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return text("blogCommentsHeader") == "6 Comments"; }));
    EXPECT_EQ(service.requestsTo("/api/blog-comments").last().json().value("parent_id").toString(), "c-1");
    auto *comments = currentPage()->findChild<BlogCommentsState *>();
    ASSERT_NE(comments, nullptr);
    EXPECT_EQ(comments->comments().value(1).replies.last().comment, "Thank you") << "a reply goes last under its parent";
    EXPECT_EQ(test_env::shownAsMarkup(currentPage(), {"Rohan Mehta", "Sana Khan", "Is the fee the same for everyone?", "Thank you"}),
              QStringList()) << "what students write is shown as written";
    grabThemes(QStringLiteral("exam_updates"), QStringLiteral("article"), {400, 800, 1300});
}
