// What the current-affairs screens fit into the room they get: the story
// bar's quiz button, the exam grid's columns and label size, and the exam
// monograms.
#include "screens/current_affairs/ca_layout.h"

#include <gtest/gtest.h>

namespace ca_layout_test {

TEST(CaLayout, QuizButtonByItsWidth)
{
    const QList<QPair<double, CaQuizBarContent>> cases{
        {200, CaQuizBarContent::iconAndLabel}, {128, CaQuizBarContent::iconAndLabel}, {127.9, CaQuizBarContent::word},
        {100, CaQuizBarContent::word},         {60, CaQuizBarContent::word},          {59.9, CaQuizBarContent::icon},
        {50, CaQuizBarContent::icon},          {0, CaQuizBarContent::icon},
    };
    for (const auto &[width, content] : cases) EXPECT_EQ(caQuizBarContent(width), content) << width;
}

TEST(CaLayout, ExamGridColumnsAndInnerWidth)
{
    const QList<QPair<double, int>> cases{{0, 3}, {300, 3}, {436, 3}, {584, 4}, {587, 4}, {1176, 8}, {4000, 8}};
    for (const auto &[width, columns] : cases) EXPECT_EQ(caExamColumns(width), columns) << width;
    EXPECT_NEAR(caExamTileInnerWidth(584), (584 - 3 * 8) / 4.0 - 11.2, 1e-9);
}

TEST(CaLayout, ExamLabelSizeShrinksOnlyForAWordThatDoesNotFit)
{
    EXPECT_EQ(caExamLabelSize({"All", "SSC CGL", "RRB NTPC"}, 120, 1), 12);
    EXPECT_EQ(caExamLabelSize({}, 120, 1), 12);
    // Words are never broken, so one long word sets the size of every tile.
    EXPECT_EQ(caExamLabelSize({"All", "Superintendentships"}, 60, 1), 11);
    // Labels that fit at normal text size no longer fit at a large one.
    EXPECT_EQ(caExamLabelSize({"Railways"}, 120, 1), 12);
    EXPECT_EQ(caExamLabelSize({"Railways"}, 120, 4), 11);
}

TEST(CaLayout, ExamMonograms)
{
    const QList<QPair<QString, QString>> cases{
        {"", "?"}, {"   ", "?"}, {"ssc", "SS"}, {"A", "A"}, {"ssc cgl tier", "SC"}, {"  rrb   ntpc ", "RN"}, {"भारत", "भा"},
    };
    for (const auto &[name, initials] : cases) EXPECT_EQ(caExamInitials(name), initials) << name.toStdString();
}

} // namespace ca_layout_test
