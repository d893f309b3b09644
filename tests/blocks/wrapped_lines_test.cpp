#include "core/models/wrapped_lines.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace wrapped_lines_test {

// Pieces go on a line while they fit, spacing between them; one too wide
// for any line stands alone.
TEST(WrappedLines, PiecesWrapAsAFlowWrapsThem)
{
    struct Case {
        const char *name;
        QList<qreal> widths;
        qreal width;
        QList<int> lines;
        QList<qreal> xs;
    };
    const QList<Case> cases{
        {"all on one line", {30, 30, 30}, 110, {0, 0, 0}, {0, 40, 80}},
        {"exactly full", {50, 50}, 110, {0, 0}, {0, 60}},
        {"the spacing does not fit", {50, 55}, 110, {0, 1}, {0, 0}},
        {"too wide stands alone", {200, 20, 300}, 100, {0, 1, 2}, {0, 0, 0}},
        {"nothing", {}, 100, {}, {}},
    };
    for (const Case &c : cases) {
        const QList<WrappedLines::Placed> placed = WrappedLines::place(c.widths, 10, c.width);
        ASSERT_EQ(placed.size(), c.lines.size()) << c.name;
        for (qsizetype i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed.at(i).line, c.lines.at(i)) << c.name << " piece " << i;
            EXPECT_DOUBLE_EQ(placed.at(i).x, c.xs.at(i)) << c.name << " piece " << i;
        }
    }
}

TEST(WrappedLines, LinesFollowThePiecesAndTheStepsGoToTheNearestAcross)
{
    WrappedLines lines;
    QFont font;
    font.setPixelSize(13);
    lines.setFont(font);
    lines.setSpacing(8);
    lines.setPadding(28);
    QVariantList chips;
    for (int i = 0; i < 40; ++i) chips << QVariantMap{{"key", QString::number(i)}, {"label", QStringLiteral("Chip %1").arg(i)}};
    lines.setWidth(300);
    lines.setItems(chips);
    const QVariantList shown = lines.lines();
    ASSERT_GT(shown.size(), 4);
    int next = 0;
    for (const QVariant &line : shown) {
        const QVariantMap map = line.toMap();
        EXPECT_EQ(map.value("first").toInt(), next) << "the lines hold every piece once, in order";
        next += int(map.value("items").toList().size());
    }
    EXPECT_EQ(next, 40);
    // Down from the first piece goes to the second line's first; up from
    // there comes back; past the first or last line it stays.
    const int secondLine = shown.at(1).toMap().value("first").toInt();
    EXPECT_EQ(lines.lineOf(secondLine), 1);
    EXPECT_EQ(lines.stepLine(0, 1), secondLine);
    EXPECT_EQ(lines.stepLine(secondLine, -1), 0);
    EXPECT_EQ(lines.stepLine(0, -1), 0);
    EXPECT_EQ(lines.stepLine(39, 1), 39);
    EXPECT_EQ(lines.lineOf(40), -1);

    // A piece that changes but keeps its text keeps the lines' shape; a
    // narrower width gives more lines.
    QSignalSpy changed(&lines, &WrappedLines::linesChanged);
    QVariantMap picked = chips.at(3).toMap();
    picked.insert("selected", true);
    chips.replace(3, picked);
    lines.setItems(chips);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(lines.lines().size(), shown.size());
    lines.setWidth(150);
    EXPECT_GT(lines.lines().size(), shown.size());
}

} // namespace wrapped_lines_test
