// The tour's notifications and updates: the exam news by its link, the
// notice board and back, an article with its comments, and back to the shell.
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, TheExamNewsAndAnArticle)
{
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(openByLink(QStringLiteral("http://127.0.0.1/blog")));
    ASSERT_TRUE(waitFor(QStringLiteral("exam-news"), [&] { return shows(named("examUpdateCard0")) && shows(named("examChip_all")); }));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("notice-board"), named("updatesPillNotice"), named("noticeCard0")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("exam-news-again"), named("updatesPillExam"), named("examUpdateCard0")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("article"), named("examUpdateCard0"), named("examUpdateDetailsTitle")));
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("comments"), QPointF(240, 400), named("blogCommentsHeader")));
    ASSERT_TRUE(backToShell(QStringLiteral("exam-news-back")));
}

} // namespace tour_test
