// The rules behind the workout screens' small elements: where TeX starts and
// ends in a question, how big a formula is drawn, the difficulty meter, the
// score hero and the palette's tones.
#include "screens/math_games_workout_ui/common_widgets/workout_colors.h"
#include "screens/math_games_workout_ui/common_widgets/workout_kit.h"

#include <gtest/gtest.h>

using workout_kit::MathPiece;

namespace {
MathPiece plain(const char *text) { return {false, QString::fromUtf8(text)}; }
MathPiece formula(const char *text) { return {true, QString::fromUtf8(text)}; }
} // namespace

TEST(WorkoutMathText, FormulasAreCutOutOfTheText)
{
    const struct {
        QString text;
        QList<MathPiece> pieces; // empty: one plain, auto-sized text
    } cases[] = {
        {"What is $$\\frac{1}{2}$$ of 10?", {plain("What is "), formula("\\frac{1}{2}"), plain(" of 10?")}},
        // Delimiters around blanks vanish with them.
        {"a $$ $$ b", {plain("a "), plain(" b")}},
        {"2^3 + 4", {}},                              // a marker without delimiters
        {"12 + 7", {}},                               // no marker at all
        {"$5 and $6", {}},                            // a single dollar is money
        {"\\(\\sqrt{16}\n+ 2\\) = ?", {formula("\\sqrt{16}\n+ 2"), plain(" = ?")}},
        {"\\[x^2\\]", {formula("x^2")}},
        {"$$a$$$$b$$", {formula("a"), formula("b")}},
        {"\\frac{1}{2} alone", {}},                   // TeX, but nothing marks where it starts
    };
    for (const auto &c : cases)
        EXPECT_EQ(workout_kit::mathPieces(c.text), c.pieces) << c.text.toStdString();

    // Words keep their blanks, so the line reads the same when it wraps.
    const QList<MathPiece> words = workout_kit::mathWords("What is  $$x$$ of 10?");
    const QList<MathPiece> expected = {plain("What "), plain("is  "), formula("x"), plain(" "), plain("of "), plain("10?")};
    EXPECT_EQ(words, expected);
}

TEST(WorkoutMathText, AFormulaTakesTheSizeItsRootTagAsks)
{
    const struct {
        QString svg;
        double fontSize;
        std::optional<double> width;
        std::optional<double> height;
    } cases[] = {
        {R"(<svg width="3.5ex" height="2ex" viewBox="0 0 10 10"><g/></svg>)", 24, 42, 24},
        {R"(<svg width="2em" height="1em">)", 24, 48, 24},
        {R"(<svg viewBox="0 0 10 10"><rect width="3ex" height="4ex"/></svg>)", 24, {}, {}},
        // Inside the tag only: a later element never sizes the picture.
        {R"(<svg height="1ex"><rect width="9ex"/></svg>)", 20, {}, 10},
        {R"(<svg width="1.2.3ex" width="2ex">)", 10, 10, {}},
        {R"(<svg width="10px" height="4ex">)", 10, {}, 20},
    };
    for (const auto &c : cases) {
        const workout_kit::FormulaSize size = workout_kit::formulaSize(c.svg, c.fontSize);
        EXPECT_EQ(size.width, c.width) << c.svg.toStdString();
        EXPECT_EQ(size.height, c.height) << c.svg.toStdString();
    }
}

TEST(WorkoutKitRules, TheDifficultyMeter)
{
    const QStringList seven = {"Very Easy", "Easy", "Easy-Mod", "Mod", "Mod-Difficult", "Difficult", "Extremely Difficult"};
    const struct {
        QStringList levels;
        QString selected;
        int index;
    } cases[] = {
        {seven, "Mod", 3},
        {seven, "Extremely Difficult", 6},
        {seven, "Legendary", 0}, // not a level: the first
        {{"Only"}, "Only", 0},
        {{}, "Easy", 0},
    };
    for (const auto &c : cases) EXPECT_EQ(workout_kit::meterIndex(c.levels, c.selected), c.index) << c.selected.toStdString();

    EXPECT_DOUBLE_EQ(workout_kit::meterBarOpacity(3, 3), 1.0);
    EXPECT_DOUBLE_EQ(workout_kit::meterBarOpacity(0, 0), 1.0);
    EXPECT_DOUBLE_EQ(workout_kit::meterBarOpacity(0, 6), 0.45 + 0.55 / 7);
    EXPECT_LT(workout_kit::meterBarOpacity(1, 3), workout_kit::meterBarOpacity(2, 3));
}

TEST(WorkoutKitRules, TheScoreHero)
{
    EXPECT_EQ(workout_kit::heroAccuracy("80"), "80%");
    EXPECT_EQ(workout_kit::heroAccuracy("80%"), "80%");
    EXPECT_EQ(workout_kit::heroAccuracy(""), "%");
    EXPECT_EQ(workout_kit::heroFacts({"10 questions", "  ", "", "Easy", "01:05"}),
              QString::fromUtf8("10 questions  \u00B7  Easy  \u00B7  01:05"));
    EXPECT_EQ(workout_kit::heroFacts({" ", ""}), "");
    EXPECT_EQ(workout_kit::heroFacts({}), "");
}

TEST(WorkoutPalette, TonesAndVerdictsFollowTheTheme)
{
    const ThemeContext light = ThemeContext::light();
    const ThemeContext dark = ThemeContext::darkTheme();
    const QColor tint = AppColors::tintGreen(light);
    const QColor accent = AppColors::accentGreen(dark);

    const workout_colors::WorkoutTone lightTone = workout_colors::workoutTone(light, tint, accent);
    EXPECT_EQ(lightTone.fill, tint);
    EXPECT_EQ(lightTone.accent, accent);

    // Dark: the accent over a dark, faintly green fill whatever the tint.
    const workout_colors::WorkoutTone darkTone = workout_colors::workoutTone(dark, QColor(Qt::white), accent);
    EXPECT_EQ(darkTone.accent, accent);
    const QColor surface = AppColors::surface(dark);
    EXPECT_LT(darkTone.fill.lightnessF(), 0.3);
    EXPECT_NEAR(darkTone.fill.greenF(), accent.greenF() * 0.18 + surface.greenF() * 0.82, 0.01);
    EXPECT_NEAR(darkTone.fill.redF(), accent.redF() * 0.18 + surface.redF() * 0.82, 0.01);

    const struct {
        ThemeContext theme;
        bool correct;
        bool skipped;
        QColor colour;
    } verdicts[] = {
        {light, true, false, QColor(0x1E, 0x9E, 0x5A)},
        {dark, true, false, QColor(0x4F, 0xD0, 0x8A)},
        {light, false, false, QColor(0xE5, 0x48, 0x4D)},
        {dark, false, false, QColor(0xFF, 0x7A, 0x7E)},
        {light, true, true, AppColors::textSecondary(light)},
        {dark, false, true, AppColors::textSecondary(dark)},
    };
    for (const auto &v : verdicts) EXPECT_EQ(workout_colors::answer(v.theme, v.correct, v.skipped), v.colour);
}
