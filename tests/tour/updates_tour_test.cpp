// The tour's exam updates and rank calculator, each by its link: the exam
// news, the notice board and back, an article with its comments, and back
// to the shell; then the rank calculator's exam, a response-sheet link typed
// in, the sample link looked at, the category and language chosen, and the
// score, marking and rank it calculates.
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, TheExamNewsAnArticleAndTheRankCalculatorsScoreAndRank)
{
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(openByLink(QStringLiteral("http://127.0.0.1/blog")));
    ASSERT_TRUE(waitFor(QStringLiteral("exam-news"), [&] { return shows(named("examUpdateCard0")) && shows(named("examChip_all")); }));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("notice-board"), named("updatesPillNotice"), named("noticeCard0")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("exam-news-again"), named("updatesPillExam"), named("examUpdateCard0")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("article"), named("examUpdateCard0"), named("examUpdateDetailsTitle")));
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("comments"), QPointF(240, 400), named("blogCommentsHeader")));
    ASSERT_TRUE(backToShell(QStringLiteral("exam-news-back")));

    // The rank calculator, by its link from the shell.
    ASSERT_TRUE(openByLink(QStringLiteral("http://127.0.0.1/rank-calculator")));
    ASSERT_TRUE(waitFor(QStringLiteral("exams"), [&] { return shows(named("rankExamRow0")); }));
    grab(QStringLiteral("exams"));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("form"), named("rankExamRow0"), named("rankLanguage")));
    ASSERT_TRUE(tapUntil(QStringLiteral("link-field"), named("rankLinkField"), [&] { return true; }));
    ASSERT_TRUE(type(QStringLiteral("https://ssc.digialm.com/per/g27/pub/2207/sheet.html")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("sample-link"), named("rankSeeSample"), lettered("What the link looks like")));
    ASSERT_TRUE(tapUntil(QStringLiteral("sample-closed"), named("rankSampleGotIt"),
                         [&] { return !shows(lettered("What the link looks like")); }));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("category"), named("rankCategoryOBC"), lettered("OBC")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("languages"), named("rankLanguage"), named("zvOptionRow")));
    ASSERT_TRUE(tapUntil(QStringLiteral("language"), lettered("English"), [&] { return !shows(named("zvOptionRow")); }));
    grab(QStringLiteral("filled"));
    ASSERT_TRUE(tapUntil(QStringLiteral("result"), named("rankCalculate"), [&] {
        return requestsTo("POST", "/api/exam-score/exams/ssc-cgl-2025/evaluate") > 0 && shows(named("rankScore"))
            && shows(lettered("1,284 / 18,650"));
    }));
    EXPECT_TRUE(shows(lettered("141.5 / 200")));
    EXPECT_TRUE(shows(lettered("+2 correct · −0.5 wrong")));
    EXPECT_TRUE(shows(lettered("iON Digital Zone, Pune"))) << "the candidate's details head the result";
}

} // namespace tour_test
