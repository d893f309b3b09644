// Decisions of the ranked lists, rings, option lists, exam pickers and the
// tests mode: tables of inputs against what the elements show.
#include "repository/zv_tests_mode_repository.h"
#include "utils/custom_widgets/zolvani/zv_exam_picker.h"
#include "utils/custom_widgets/zolvani/zv_leaderboard.h"
#include "utils/custom_widgets/zolvani/zv_question_options.h"
#include "utils/custom_widgets/zolvani/zv_rings.h"
#include "utils/custom_widgets/zolvani/zv_tests_mode.h"
#include "utils/theme/app_fonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainterPath>
#include <functional>
#include <QJsonArray>
#include <QJsonObject>
#include <limits>

using std::nullopt;

TEST(RingStatPercent, RoundsHalvesAwayFromZeroAndClamps)
{
    // Columns are the three arguments of percentOf and the result. A given percent is taken before
    // value and total are looked at: 42.4 stands although 1 of 8 would give 13. It is still held
    // within 0 to 100, so 140 gives 100 and -3 gives 0. NaN needs care of its own, since it
    // compares false with both bounds and would slip through a plain clamp.
    const struct { std::optional<double> percent; std::optional<qint64> value, total; double filled; } cases[] = {
        {nullopt, 1, 8, 13},    // 12.5 rounds up
        {nullopt, 2, 3, 67},    // 66.67
        {nullopt, 1, 3, 33},
        {nullopt, 3, 8, 38},    // 37.5
        {nullopt, 150, 100, 100},
        {nullopt, -5, 10, 0},
        {nullopt, 5, 0, 0},     // no division by zero
        {nullopt, 5, nullopt, 0},
        {nullopt, nullopt, 10, 0},
        {42.4, 1, 8, 42.4},     // a given percent wins, unrounded
        {140, nullopt, nullopt, 100},
        {-3, nullopt, nullopt, 0},
        {std::numeric_limits<double>::quiet_NaN(), nullopt, nullopt, 0},
    };
    // In a failure message -1 stands for an absent number, so the last three rows all print as
    // "-1/-1".
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(RingStat::percentOf(c.percent, c.value, c.total), c.filled)
            << c.value.value_or(-1) << "/" << c.total.value_or(-1);
}

TEST(RingStatTexts, CentreSizeAndCaption)
{
    // The centre shows the value as it is, without the clamp of the ring: 150 stays "150". A given
    // text wins over the value, and with neither there is a "0" and not an empty centre.
    EXPECT_EQ(RingStat::centerTextOf(nullopt, 150), "150");
    EXPECT_EQ(RingStat::centerTextOf(nullopt, nullopt), "0");
    EXPECT_EQ(RingStat::centerTextOf(QString("A+"), 3), "A+");
    // The size steps down between four and five characters, so that longer texts such as "12345"
    // get 11 instead of 13. An empty text keeps the larger size.
    EXPECT_EQ(RingStat::centerFontSize("1234"), 13);
    EXPECT_EQ(RingStat::centerFontSize("12345"), 11);
    EXPECT_EQ(RingStat::centerFontSize(""), 13);

    // A total of 0 is a known total and gets its caption; an absent total without a given caption
    // yields nullopt, which means no caption at all and not an empty one.
    EXPECT_EQ(RingStat::captionOf(nullopt, 0), QString("(out of 0)"));
    EXPECT_EQ(RingStat::captionOf(nullopt, 120), QString("(out of 120)"));
    EXPECT_EQ(RingStat::captionOf(QString("this week"), 120), QString("this week"));
    EXPECT_EQ(RingStat::captionOf(nullopt, nullopt), nullopt);

    // The QML face takes null and undefined for absent numbers.
    ZvRingKit kit;
    // An undefined from QML arrives as an invalid QVariant and a null as one holding nullptr. Both
    // must count as "no percent given", so that value and total decide: 1 of 8 is 12.5 and gives
    // 13.
    EXPECT_DOUBLE_EQ(kit.percentOf(QVariant(), 1, 8), 13);
    EXPECT_DOUBLE_EQ(kit.percentOf(QVariant::fromValue(nullptr), 2, 3), 67);
    // An invalid QVariant reads as undefined in QML, which carries the nullopt of captionOf over
    // to that side.
    EXPECT_FALSE(kit.captionOf(QVariant(), QVariant()).isValid());
}

TEST(RadarRipple, RipplesAndAvatarPlaces)
{
    // Still at 0: radii 0, R/3, 2R/3 fading 0.6, 0.4, 0.2.
    const auto still = RadarRipple::ripplesAt(0, 90);
    // Stops the test on a wrong count, since the lines below index the list.
    ASSERT_EQ(still.size(), 3);
    // Ripple i sits at the share i/3 of its way. The radius is that share of R and the opacity 0.6
    // times the rest: for i = 1 that is 90 / 3 = 30 and 0.6 * 2/3 = 0.4. The thirds are not exact
    // in binary, hence the tolerance on the later opacities.
    EXPECT_DOUBLE_EQ(still[0].radius, 0);
    EXPECT_DOUBLE_EQ(still[1].radius, 30);
    EXPECT_DOUBLE_EQ(still[2].radius, 60);
    EXPECT_DOUBLE_EQ(still[0].opacity, 0.6);
    EXPECT_NEAR(still[1].opacity, 0.4, 1e-12);
    EXPECT_NEAR(still[2].opacity, 0.2, 1e-12);
    // Past the outer ring a ripple starts again at the centre.
    const auto later = RadarRipple::ripplesAt(0.5, 90);
    EXPECT_NEAR(later[0].radius, 45, 1e-9);
    EXPECT_NEAR(later[2].radius, 15, 1e-9); // 2/3 + 1/2 wraps to 1/6

    // The avatar's centre lies on the middle guide ring (0.65 of the half size).
    const struct { double angle; double dx, dy; } cases[] = {{0, 1, 0}, {90, 0, 1}, {225, -0.7071, -0.7071}};
    for (const auto &c : cases) {
        // The function returns the corner of the avatar, not its centre, so half its size, 18, is
        // added back before comparing. With a size of 200 the centre is at 100 and the ring at
        // 0.65 * 100 = 65. An angle of 90 gives (100, 165), which is below the centre as y grows
        // downwards: angles run clockwise.
        const QPointF topLeft = RadarRipple::ringAvatarTopLeft(200, c.angle, 18);
        EXPECT_NEAR(topLeft.x() + 18, 100 + 65 * c.dx, 0.01) << c.angle;
        EXPECT_NEAR(topLeft.y() + 18, 100 + 65 * c.dy, 0.01) << c.angle;
    }
}

TEST(ZvLeaderboardHelpers, PodiumOrderInitialsNamesAndSuffixes)
{
    // The result lists entry indexes from left to right: the runner-up, the winner in the middle,
    // then the third. With one entry the winner stands alone, and from the fourth entry on nothing
    // is added.
    EXPECT_EQ(ZvLeaderboard::podiumOrder(0), QList<int>{});
    EXPECT_EQ(ZvLeaderboard::podiumOrder(1), QList<int>{0});
    EXPECT_EQ(ZvLeaderboard::podiumOrder(2), (QList<int>{1, 0}));
    EXPECT_EQ(ZvLeaderboard::podiumOrder(3), (QList<int>{1, 0, 2}));
    EXPECT_EQ(ZvLeaderboard::podiumOrder(9), (QList<int>{1, 0, 2}));
    // Weights are asked for by place, counted from 0. The winner's 12 against 11 is the ratio of
    // card widths on the podium.
    EXPECT_EQ(ZvLeaderboard::podiumWeight(0), 12);
    EXPECT_EQ(ZvLeaderboard::podiumWeight(2), 11);
    EXPECT_EQ(ZvLeaderboard::medalColor(1), QColor("#A9AFBB"));

    // Initials are the upper-cased first letters of the first two words. The "(You)" mark is left
    // out wherever it stands, and a name without a letter, such as "- -", gives "?". The script
    // letter takes two UTF-16 units, so it has to be read as a whole code point; one QChar would
    // be half a character.
    const struct { QString name, initials; } names[] = {
        {"", "?"}, {"   ", "?"}, {"asha kumari devi", "AK"}, {" rahul ", "R"}, {"𝒜lpha beta", "𝒜B"},
        {"Asha (You)", "A"}, {"(You) Asha Rao", "AR"}, {"- -", "?"},
    };
    for (const auto &c : names) EXPECT_EQ(ZvLeaderboard::initials(c.name), c.initials) << c.name.toStdString();

    // Both parts are trimmed before they are joined, so a blank part counts as absent and leaves
    // no stray space. "You" comes in when nothing is left of either.
    EXPECT_EQ(ZvLeaderboard::myNameOf(nullopt, nullopt), "You");
    EXPECT_EQ(ZvLeaderboard::myNameOf(QString("  "), QString("")), "You");
    EXPECT_EQ(ZvLeaderboard::myNameOf(QString(" Asha "), nullopt), "Asha");
    EXPECT_EQ(ZvLeaderboard::myNameOf(nullopt, QString("Devi")), "Devi");
    EXPECT_EQ(ZvLeaderboard::myNameOf(QString("Asha"), QString(" Devi ")), "Asha Devi");

    // The slash suffix joins the score directly, as in "42/50", while a word is set off by a
    // space, as in "42 pts". An empty suffix must not leave that space behind.
    EXPECT_EQ(ZvLeaderboard::scoreSuffixText("/50"), "/50");
    EXPECT_EQ(ZvLeaderboard::scoreSuffixText("pts"), " pts");
    EXPECT_EQ(ZvLeaderboard::scoreSuffixText(""), "");

    const QColor ink("#16140F");
    // The ink colours the lead alone, and the separator appears when both lead and hint are there.
    // QColor::name() writes lower-case digits, which is why #16140F comes back as #16140f.
    EXPECT_EQ(ZvLeaderboard::meHintHtml(nullopt, "", ink), "");
    EXPECT_EQ(ZvLeaderboard::meHintHtml(nullopt, "Attempt a test to get ranked", ink), "Attempt a test to get ranked");
    EXPECT_EQ(ZvLeaderboard::meHintHtml(QString("This week"), "", ink), "<b><font color=\"#16140f\">This week</font></b>");
    // The result is markup, so both texts must be escaped before they go in. Otherwise the "<b>"
    // in the lead would be read as a tag and vanish from the shown text.
    EXPECT_EQ(ZvLeaderboard::meHintHtml(QString("A<b>"), "x & y", ink),
              "<b><font color=\"#16140f\">A&lt;b&gt;</font></b> \u00B7 x &amp; y");
}

TEST(ZvRankNumeral, WidthStyleAndFill)
{
    // Has to come first: without the family loaded, the widths below would be measured in some
    // fallback font and prove nothing about the numeral.
    ASSERT_TRUE(AppFonts::load().contains("Anton"));
    EXPECT_GT(ZvRankNumeral::widthOf(10), ZvRankNumeral::widthOf(1));
    EXPECT_GT(ZvRankNumeral::widthOf(1), 0);
    const TextStyleSpec style = ZvRankNumeral::styleFor(50);
    EXPECT_EQ(style.family, "Anton");
    EXPECT_DOUBLE_EQ(style.letterSpacing, 0.5);
    EXPECT_DOUBLE_EQ(style.lineHeight, 1.0);

    // A nearly clear look is raised to 22 % so the digits stay readable.
    const auto clear = ZvRankNumeral::lookFor(LiquidGlassQuality::unrestricted(), false, 0.0);
    // The tolerance leaves room for an alpha stored in steps of 1/255: 0.22 becomes 56/255, about
    // 0.2196.
    EXPECT_NEAR(clear.fill.alphaF(), 0.22, 0.005);
    // A solid quality blends the tint over its page colour: opaque.
    const auto solid = ZvRankNumeral::lookFor(LiquidGlassQuality::minimal(), true, 1.0);
    EXPECT_EQ(solid.fill.alpha(), 255);
}

TEST(ZvOptionKey, Table)
{
    // Indexes 0 to 25 have a letter; outside that range the key is the index plus one as a number,
    // so 26 gives "27" and -5 gives "-4". The largest int shows that the sum must be made in a
    // wider type, as adding one to it in int would overflow.
    const struct { int index; QString key; } cases[] = {
        {0, "A"}, {1, "B"}, {25, "Z"}, {26, "27"}, {-1, "0"}, {-5, "-4"},
        {std::numeric_limits<int>::max(), "2147483648"},
    };
    for (const auto &c : cases) EXPECT_EQ(zvOptionKey(c.index), c.key) << c.index;
}

TEST(ZvOptionStates, FeedbackTable)
{
    using S = ZvOptionState;
    using F = ZvOptionFeedback;
    // Absent pick or absent right answer. A number could not stand for it in the rows below, since
    // 0 is already the first option.
    const std::optional<int> none;
    // States of options 0..3 for a list of four.
    const struct { F feedback; std::optional<int> selected, correct; std::array<S, 4> states; bool tappable; } cases[] = {
        {F::review, none, 2, {S::idle, S::idle, S::correct, S::idle}, false},
        {F::review, 2, 2, {S::idle, S::idle, S::correct, S::idle}, false},
        {F::review, 1, 2, {S::idle, S::wrong, S::correct, S::idle}, false},
        {F::review, 1, none, {S::idle, S::selected, S::idle, S::idle}, false},
        {F::instant, none, 2, {S::idle, S::idle, S::idle, S::idle}, true},
        {F::instant, 0, 2, {S::wrong, S::idle, S::correct, S::idle}, false},
        {F::instant, 2, 2, {S::idle, S::idle, S::correct, S::idle}, false},
        {F::never, 0, 2, {S::selected, S::idle, S::idle, S::idle}, true},
        {F::never, none, 2, {S::idle, S::idle, S::idle, S::idle}, true},
    };
    for (const auto &c : cases) {
        // The state of an option depends on the pick, the right answer and the feedback kind
        // together. For pick 0 and answer 2, instant gives wrong at 0 and correct at 2, while
        // never shows the same pick as merely selected.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(ZvQuestionOptionList::stateOf(i, c.selected, c.correct, c.feedback), c.states[i])
                << int(c.feedback) << " option " << i;
        // The first two arguments say whether picks are taken and whether the list is locked. With
        // instant feedback the first pick ends the tapping, as the answer is then on show; with
        // never the pick can still be changed; review takes none at all.
        EXPECT_EQ(ZvQuestionOptionList::tappable(true, false, c.feedback, c.selected), c.tappable) << int(c.feedback);
        // Locked, or nobody taking picks: never tappable.
        EXPECT_FALSE(ZvQuestionOptionList::tappable(true, true, c.feedback, c.selected));
        EXPECT_FALSE(ZvQuestionOptionList::tappable(false, false, c.feedback, c.selected));
    }

    // The texts come from the caller, and the state decides which of them is used. A plain
    // selected option gets none, since a tag there would hint at a verdict.
    EXPECT_EQ(ZvQuestionOptionList::tagOf(S::correct, "Correct", "Your answer"), QString("Correct"));
    EXPECT_EQ(ZvQuestionOptionList::tagOf(S::wrong, "Correct", "Your answer"), QString("Your answer"));
    EXPECT_EQ(ZvQuestionOptionList::tagOf(S::selected, "Correct", "Your answer"), nullopt);

    // The spoken name has to carry what is otherwise told by colour, so a state other than idle
    // adds its words after the letter.
    EXPECT_EQ(ZvQuestionOption::accessibleName("A", S::idle), "Option A");
    EXPECT_EQ(ZvQuestionOption::accessibleName("B", S::selected), "Option B, selected");
    EXPECT_EQ(ZvQuestionOption::accessibleName("C", S::correct), "Option C, correct answer");
    EXPECT_EQ(ZvQuestionOption::accessibleName("D", S::wrong), "Option D, your answer, wrong");

    // The QML face: unknown feedback takes no taps and reveals nothing.
    ZvQuestionOptionKit kit;
    // Option 1 is picked and 2 is right in both this call and the one with "sometimes"; the
    // unknown word must turn "wrong" into plain "selected", or it would give the answer away.
    EXPECT_EQ(kit.stateOf(1, 1, 2, "instant"), "wrong");
    EXPECT_EQ(kit.stateOf(1, QVariant(), 1, "review"), "correct");
    EXPECT_EQ(kit.stateOf(1, 1, 2, "sometimes"), "selected");
    EXPECT_FALSE(kit.tappable(true, false, "sometimes", QVariant()));
}

TEST(ZvOptionColors, ByStateAndTheme)
{
    // The two inks are passed to ZvOptionColors::of and come back as border, badge and tag of a
    // selected option. The badge text therefore has to flip with the theme: white on the dark ink,
    // #16140F on the pale one.
    const QColor light("#16140F"), dark("#F5F3EE");
    const struct { ZvOptionState state; bool dark; std::optional<QColor> background; QColor border, badge, badgeText, tag; } cases[] = {
        {ZvOptionState::idle, false, nullopt, QColor("#ECEAE4"), QColor("#F4F3F0"), QColor("#6B665C"), QColor("#8A857B")},
        {ZvOptionState::idle, true, nullopt, QColor(255, 255, 255, 31), QColor(255, 255, 255, 20), QColor("#B4B2A9"), QColor("#B4B2A9")},
        {ZvOptionState::selected, false, nullopt, light, light, QColor("white"), light},
        {ZvOptionState::selected, true, nullopt, dark, dark, QColor("#16140F"), dark},
        {ZvOptionState::correct, false, QColor("#F0FAF4"), QColor("#1E9E5A"), QColor("#1E9E5A"), QColor("white"), QColor("#1E7A47")},
        {ZvOptionState::correct, true, QColor("#13281C"), QColor("#1E9E5A"), QColor("#1E9E5A"), QColor("white"), QColor("#4FD08A")},
        {ZvOptionState::wrong, false, QColor("#FEF3F3"), QColor("#E5484D"), QColor("#E5484D"), QColor("white"), QColor("#C2272D")},
        {ZvOptionState::wrong, true, QColor("#2C1617"), QColor("#E5484D"), QColor("#E5484D"), QColor("white"), QColor("#FF8A8E")},
    };
    for (const auto &c : cases) {
        // The dark flag picks the ink too, so the pair always matches, as in a real theme.
        const auto colors = ZvOptionColors::of(c.state, c.dark ? dark : light, c.dark);
        const QString at = zvOptionStateName(c.state) + (c.dark ? " dark" : " light");
        EXPECT_EQ(colors.background, c.background) << at.toStdString();
        // Compared through rgba(), which has eight bits a channel. QColor's own == also looks at
        // the finer stored alpha, where 31/255 and the same share computed from a fraction may
        // differ.
        EXPECT_EQ(colors.border.rgba(), c.border.rgba()) << at.toStdString();
        EXPECT_EQ(colors.badge.rgba(), c.badge.rgba()) << at.toStdString();
        EXPECT_EQ(colors.badgeText, c.badgeText) << at.toStdString();
        EXPECT_EQ(colors.tagText, c.tag) << at.toStdString();
    }
}

TEST(ZvExamGroupGrid, ColumnsByWidthAndRows)
{
    // Two columns are the least, also for a width of zero, a negative one or NaN, which must be
    // caught before any conversion to int. With gaps of 12 the row 534 leaves three cells of 170,
    // and 1048 leaves five of 200.
    const struct { double width; int columns; } cases[] = {
        {300, 2}, {0, 2}, {-10, 2}, {364, 2}, {534, 3}, {719, 4}, {720, 4}, {1048, 5}, {1260, 6}, {2000, 8},
        {std::numeric_limits<double>::quiet_NaN(), 2},
    };
    for (const auto &c : cases) EXPECT_EQ(ZvExamGroupGrid::columnsFor(c.width), c.columns) << c.width;
    // Rows are rounded up: 5 cards in 3 columns need 2 rows, 6 fill the same 2 exactly, and none
    // need 0.
    EXPECT_EQ(ZvExamGroupGrid::rowsFor(5, 3), 2);
    EXPECT_EQ(ZvExamGroupGrid::rowsFor(6, 3), 2);
    EXPECT_EQ(ZvExamGroupGrid::rowsFor(0, 3), 0);
    EXPECT_EQ(ZvExamGroupGrid::rowsFor(1, 8), 1);
}

TEST(ZvExamPickerHelpers, SelectionAndMarks)
{
    EXPECT_TRUE(ZvExamPicker::isSelected(nullopt, nullopt));     // "All" without a selection
    EXPECT_FALSE(ZvExamPicker::isSelected(nullopt, QString("ssc")));
    // Keys are compared as they stand, case included, and an absent key equals only another absent
    // one.
    EXPECT_TRUE(ZvExamPicker::isSelected(QString("ssc"), QString("ssc")));
    EXPECT_FALSE(ZvExamPicker::isSelected(QString("ssc"), QString("SSC")));
    EXPECT_FALSE(ZvExamPicker::isSelected(QString("ssc"), nullopt));

    // The mark is the first character after trimming, in upper case, and again a whole code point:
    // the script letter must not be cut to its first UTF-16 unit.
    EXPECT_EQ(ZvExamPicker::markOf("  ssc cgl"), "S");
    EXPECT_EQ(ZvExamPicker::markOf("   "), "?");
    EXPECT_EQ(ZvExamPicker::markOf(""), "?");
    EXPECT_EQ(ZvExamPicker::markOf("𝒜 exam"), "𝒜");

    ZvExamPickerKit kit;
    // Undefined on one side and null on the other are both "absent", so they match each other and
    // the "All" entry stands selected.
    EXPECT_TRUE(kit.isSelected(QVariant(), QVariant::fromValue(nullptr)));
    EXPECT_FALSE(kit.isSelected(QVariant(), "x"));
}

TEST(ZvTestsMode, FromKeyIsExact)
{
    using M = ZvTestsMode;
    // The enum says fresh because new is a reserved word in C++; the stored key is still "new",
    // and "fresh" is not accepted as one. Values that are not text are refused, including an array
    // that holds a valid key.
    const struct { QJsonValue key; std::optional<M::Value> mode; } cases[] = {
        {"old", M::old}, {"new", M::fresh}, {"fresh", nullopt}, {"Old", nullopt}, {"NEW", nullopt},
        {" new", nullopt}, {"", nullopt}, {QJsonValue(), nullopt}, {QJsonValue(1), nullopt},
        {QJsonValue(true), nullopt}, {QJsonArray{"old"}, nullopt},
    };
    // toString() gives an empty text for values of another type, so those rows share an empty
    // message on failure.
    for (const auto &c : cases) EXPECT_EQ(M::fromKey(c.key), c.mode) << c.key.toString().toStdString();
    EXPECT_EQ(M::keyOf(M::fresh), "new");
    EXPECT_EQ(M::labelOf(M::fresh), "New");
    EXPECT_EQ(M::labelOf(M::old), "Old");
}

TEST(ZvTestsScreenMode, ReadingOneEntry)
{
    using M = ZvTestsMode;
    // The mode is read only where canSwitch is the JSON true. Otherwise the stored "old" is
    // ignored and the new tests are shown. With canSwitch set, an unreadable mode stays nullopt
    // and does not fall back to new, so that the user can still be asked.
    const struct { QJsonObject json; ZvTestsScreenMode mode; } cases[] = {
        {{{"canSwitch", true}, {"mode", "old"}}, {true, M::old}},
        {{{"canSwitch", true}, {"mode", "new"}}, {true, M::fresh}},
        {{{"canSwitch", true}}, {true, nullopt}},                  // not chosen yet: ask
        {{{"canSwitch", true}, {"mode", "OLD"}}, {true, nullopt}},
        {{{"canSwitch", "true"}, {"mode", "old"}}, {false, M::fresh}}, // text is not the JSON true
        {{{"canSwitch", 1}, {"mode", "old"}}, {false, M::fresh}},
        {{{"canSwitch", false}, {"mode", "old"}}, {false, M::fresh}},
        {{}, {false, M::fresh}},
    };
    for (const auto &c : cases) EXPECT_EQ(ZvTestsScreenMode::fromJson(c.json), c.mode);

    EXPECT_EQ(tests_mode::keyOf(tests_mode::ZvTestsScreen::pyq), "pyq");
    EXPECT_EQ(tests_mode::titleOf(tests_mode::ZvTestsScreen::pyq), "Previous Year Papers");
    // screenOf is the way back from keyOf and as strict about case: "Chapter" is no screen.
    EXPECT_EQ(tests_mode::screenOf("chapter"), tests_mode::ZvTestsScreen::chapter);
    EXPECT_EQ(tests_mode::screenOf("Chapter"), nullopt);
}

TEST(ZvTestsModeInHeader, FromSixHundred)
{
    // The limit itself belongs to the header. The width must stay fractional up to the comparison,
    // as 599.9 rounded to 600 would land on the wrong side.
    EXPECT_TRUE(zvTestsModeInHeader(600));
    EXPECT_TRUE(zvTestsModeInHeader(1200));
    EXPECT_FALSE(zvTestsModeInHeader(599.9));
    EXPECT_FALSE(zvTestsModeInHeader(0));
}

// Blurred shapes are kept and handed out again for the same numbers; any
// number that differs gives a picture of its own.
TEST(ZvBlurredShape, SameNumbersSamePictureAnyChangeAnotherOne)
{
    // Builds a new path on each call, so two equal pictures below can come only from equal
    // outlines, not from one shared path object.
    const auto rounded = [](qreal radius) {
        QPainterPath path;
        path.addRoundedRect(QRectF(0, 0, 120, 60), radius, radius);
        return path;
    };
    const QColor red(255, 0, 0);
    const QImage first = zvBlurredShape(rounded(8), QSizeF(120, 60), 14, 1.0, 4, red);
    ASSERT_FALSE(first.isNull());
    // QImage compares size and pixels here, not buffers.
    EXPECT_EQ(zvBlurredShape(rounded(8), QSizeF(120, 60), 14, 1.0, 4, red), first);

    // Middle of the shape: solid; its corner: soft, and softer with a larger radius.
    const QPoint middle(14 + 60, 14 + 30), corner(14 + 1, 14 + 1);
    // The middle is 30 away from the nearest edge, far beyond a blur of 4, so the colour must
    // arrive there unchanged.
    EXPECT_EQ(first.pixelColor(middle), red);
    struct Row {
        const char *change;
        QImage picture;
        // Says how the change has to show in the picture, which is stricter than being unequal to
        // the first one.
        std::function<bool(const QImage &)> differs;
    };
    // Each row alters one argument of the first call. The shape starts at 14, 14 in the picture,
    // so the corner point lies one pixel inside its box, where a radius of 30 cuts away more than
    // 8. The point 6, 44 lies 8 to the left of the shape at half its height: only the blur reaches
    // it, and a blur of 1 reaches it less than one of 4.
    const Row rows[] = {
        {"colour", zvBlurredShape(rounded(8), QSizeF(120, 60), 14, 1.0, 4, QColor(0, 0, 255)),
         [&](const QImage &p) { return p.pixelColor(middle) == QColor(0, 0, 255); }},
        {"shape", zvBlurredShape(rounded(30), QSizeF(120, 60), 14, 1.0, 4, red),
         [&](const QImage &p) { return p.pixelColor(corner).alpha() < first.pixelColor(corner).alpha(); }},
        {"blur", zvBlurredShape(rounded(8), QSizeF(120, 60), 14, 1.0, 1, red),
         [&](const QImage &p) { return p.pixelColor(QPoint(6, 44)).alpha() < first.pixelColor(QPoint(6, 44)).alpha(); }},
        {"pixel ratio", zvBlurredShape(rounded(8), QSizeF(120, 60), 14, 2.0, 4, red),
         [&](const QImage &p) { return p.size() == first.size() * 2; }},
    };
    for (const Row &row : rows) {
        // pixelColor() on a null image would say nothing useful, so the row's check runs only on a
        // real picture.
        ASSERT_FALSE(row.picture.isNull()) << row.change;
        EXPECT_TRUE(row.differs(row.picture)) << row.change;
    }
    // The first picture is still what the first numbers make.
    EXPECT_EQ(zvBlurredShape(rounded(8), QSizeF(120, 60), 14, 1.0, 4, red), first);
}
