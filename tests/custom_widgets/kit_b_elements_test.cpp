// The second kit's elements rendered offscreen: taps, keys and what each
// element shows for the edge cases of its rules.
#include "kit_b_qml_support.h"

#include "core/router/app_router.h"
#include "utils/custom_widgets/zolvani/zv_course_cards.h"
#include "utils/custom_widgets/zolvani/zv_kit.h"
#include "utils/custom_widgets/zolvani/zv_week_strip.h"
#include "utils/theme/app_fonts.h"
#include "utils/theme/theme_settings.h"
#include "utils/time/clock.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace kit_b;

namespace {

// Shared ground for the tests here: the router and theme settings are process-wide, so they are
// reset both before and after each test. A test can then change them freely without the next one
// seeing it, and does not depend on what ran earlier.
class KitB : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppFonts::load();
        appRouter().resetForTest();
        ThemeSettings::instance().reset();
        // Set after reset(), so the reset cannot undo it.
        ThemeSettings::instance().setReduceMotion(true);
    }
    void TearDown() override
    {
        ThemeSettings::instance().reset();
        appRouter().resetForTest();
    }
    // Picks an explicit mode, Dark or Light. It needs no undoing in the test, as TearDown resets
    // the settings.
    void setDark(bool dark)
    {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
    }
};

// Wraps `body` in a root Item with the id `root`, so properties declared at the top of a body can
// be reached from handlers as root.taps and from C++ through w.root. `extra` goes in first, ahead
// of the body.
QByteArray page(const QString &body, const QString &extra = {})
{
    // The two-string form of arg() fills both markers in one pass. A percent sequence inside
    // `body`, for instance in an escaped URL, is therefore not mistaken for a marker, as it could
    // be with chained calls.
    return QStringLiteral("import QtQuick\nimport Zolvani\nItem {\n id: root\n %1\n %2\n}\n").arg(extra, body).toUtf8();
}

} // namespace

// --- Week strip ---------------------------------------------------------

namespace {
// JavaScript months count from 0, so firstDate is 20 February and selectedDay is 19 March 2024.
// Noon keeps the dates clear of day changes at midnight. The two logs are replaced through
// concat() rather than changed in place, which makes each entry a real property change. A week is
// logged by its Sunday as month/day: month index 2 and day 10 give "3/10".
const char *const weekStrip = R"qml(
import QtQuick
import Zolvani
Item {
    id: root
    property var picked: []
    property var weeks: []
    ZvWeekStrip {
        id: strip
        objectName: "strip"
        width: 400
        firstDate: new Date(2024, 1, 20, 12)
        selectedDay: new Date(2024, 2, 19, 12)
        // Done on the 20th and 21st, partial on the others.
        statusOf: function(d) { return d.getDate() === 20 || d.getDate() === 21 ? ZvDayStatus.Done : ZvDayStatus.Partial }
        onSelect: day => root.picked = root.picked.concat([day.getDate()])
        onWeekChanged: sunday => root.weeks = root.weeks.concat([sunday.getMonth() + 1 + "/" + sunday.getDate()])
    }
    function selectDay(y, m, d) { strip.selectedDay = new Date(y, m - 1, d, 12) }
}
)qml";

// The day cell of `label` on the page that is shown.
QQuickItem *dayCell(QmlWindow &w, const QString &label)
{
    // Cells of other weeks can exist outside the visible pages, so a matching label is not enough.
    // The centre of the cell must also lie within the view in scene coordinates. A null result
    // means either no such day or a day on a page that is not shown, which lets callers use this
    // as a check of the week on show.
    QQuickItem *view = w.items("zvWeekPages").value(0);
    if (!view) return nullptr;
    const QRectF shown = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
    for (QQuickItem *cell : w.items("zvWeekDay")) {
        if (cell->property("day").toMap().value("label").toString() != label) continue;
        // The centre is tested rather than the whole cell, so a cell that touches or slightly
        // crosses the edge of the view still counts as shown.
        const QPointF c = cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2));
        if (shown.contains(c)) return cell;
    }
    return nullptr;
}

// Gives an invalid colour when the cell has no dot item. An invalid QColor still reports full
// alpha, so a check for alpha 0 passes only if the dot exists and is transparent.
QColor dotOf(QQuickItem *cell)
{
    const QList<QQuickItem *> dots = findItems(cell, "zvWeekDayDot");
    return dots.isEmpty() ? QColor() : dots[0]->property("color").value<QColor>();
}
} // namespace

TEST_F(KitB, WeekStripPicksTodayNotTomorrowAndPagesByArrowsAndSelection)
{
    // Wednesday 20 March 2024, noon local time.
    ManualClock clock(QDateTime(QDate(2024, 3, 20), QTime(12, 0), Qt::LocalTime).toUTC());
    // The clock is declared before the window and so outlives it. That order matters, because the
    // strip's state is handed a pointer to the clock.
    QmlWindow w(weekStrip, QSize(420, 200));
    ASSERT_TRUE(w.root);
    auto *state = w.find<ZvWeekStripState>("zvWeekStripState");
    ASSERT_TRUE(state);
    // The strip is already built by now and has read some other time. The new clock has to be
    // followed by settle() before the week count and page are read.
    state->setClock(&clock);
    settle();
    // The weeks start on Sundays 18 and 25 February and 3, 10 and 17 March, which makes five.
    // Wednesday 20 March falls in the last, so the page index is 4.
    EXPECT_EQ(state->weekCount(), 5);
    EXPECT_EQ(state->page(), 4);

    QQuickItem *today = dayCell(w, "Wednesday 20 March");
    QQuickItem *tomorrow = dayCell(w, "Thursday 21 March");
    ASSERT_TRUE(today && tomorrow);
    // A day after today is dimmed, while today itself keeps full opacity.
    EXPECT_DOUBLE_EQ(tomorrow->opacity(), 0.38);
    EXPECT_DOUBLE_EQ(today->opacity(), 1.0);
    // statusOf says done for both; a disabled day shows no dot.
    EXPECT_EQ(dotOf(today), QColor("#1E9E5A"));
    EXPECT_EQ(dotOf(tomorrow).alpha(), 0);
    // The 18th is neither the 20th nor the 21st, so statusOf answers Partial and the dot is amber.
    EXPECT_EQ(dotOf(dayCell(w, "Monday 18 March")), QColor("#E8A500"));

    // Tomorrow is clicked first and today second. One check then covers both: the log holds 20
    // alone, so the click on the disabled day was dropped.
    click(w, tomorrow);
    click(w, today);
    EXPECT_EQ(w.root->property("picked").toList(), QVariantList{20});

    // Keyboard: a day takes Tab focus and Enter picks it.
    QQuickItem *monday = dayCell(w, "Monday 18 March");
    monday->forceActiveFocus(Qt::TabFocusReason);
    // The page only logs the pick and leaves selectedDay on the 19th, so the strip stays on the
    // same week for the arrow checks below.
    key(w, Qt::Key_Return);
    EXPECT_EQ(w.root->property("picked").toList(), (QVariantList{20, 18}));

    // The last page: next is disabled, previous goes back a week.
    QQuickItem *previous = w.items("zvWeekPrevious").value(0);
    QQuickItem *next = w.items("zvWeekNext").value(0);
    ASSERT_TRUE(previous && next);
    // Page 4 of pages 0 to 4 holds today, and there is no later week to move to.
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(previous->isEnabled());
    click(w, previous);
    EXPECT_EQ(state->page(), 3);
    // Going from page 4 to page 3 reports the Sunday of the week now shown, 10 March.
    EXPECT_EQ(w.root->property("weeks").toList(), QVariantList{"3/10"});
    // dayCell() finds only cells within the view, so a non-null result proves that the week of 10
    // March is really on show and not just counted.
    EXPECT_TRUE(dayCell(w, "Tuesday 12 March"));

    // The caller selects a day of the first week: the strip jumps there.
    QMetaObject::invokeMethod(w.root, "selectDay", Q_ARG(QVariant, 2024), Q_ARG(QVariant, 2), Q_ARG(QVariant, 22));
    // selectDay takes months from 1 and subtracts one itself, so 2 means February. The 22nd lies
    // in the week of Sunday 18 February, which is page 0.
    settle();
    EXPECT_EQ(state->page(), 0);
    // A jump caused by the caller is reported like one made with the arrows. It adds a single
    // entry for the week reached, with none for the weeks passed over.
    EXPECT_EQ(w.root->property("weeks").toList(), (QVariantList{"3/10", "2/18"}));
    // 19 February shares its week with firstDate, the 20th, but comes before it. It is drawn so
    // that the week is complete, yet it cannot be picked.
    QQuickItem *beforeFirst = dayCell(w, "Monday 19 February");
    ASSERT_TRUE(beforeFirst);
    EXPECT_FALSE(beforeFirst->isEnabled());
    EXPECT_FALSE(previous->isEnabled());
    click(w, beforeFirst);
    // Still the two picks from before, 20 and 18: the click on the day before firstDate added
    // nothing.
    EXPECT_EQ(w.root->property("picked").toList().size(), 2);
}

// --- Package, test and practice rows --------------------------------------

TEST_F(KitB, PackageEmblemCropsBannersAndShowsLogosWhole)
{
    // The four cases are a wide 4:1 picture, a square one, no address at all and an address that
    // fails to load.
    const QString body = QStringLiteral(R"qml(
        Row {
            ZvPackageEmblem { objectName: "banner"; imageUrl: "%1" }
            ZvPackageEmblem { objectName: "square"; imageUrl: "%2" }
            ZvPackageEmblem { objectName: "none" }
            ZvPackageEmblem { objectName: "failing"; imageUrl: "%3" }
        })qml").arg(pictureUrl({400, 100}), pictureUrl({100, 100}), failingUrl());
    QmlWindow w(page(body), QSize(300, 100));
    ASSERT_TRUE(w.root);
    // Searches again on every call and gives null until the picture item exists, so it can be
    // polled by waitFor() while the images load.
    const auto pictureOf = [&](const char *name) -> QQuickItem * {
        const QList<QQuickItem *> found = findItems(w.find<QQuickItem>(name), "zvEmblemPicture");
        return found.value(0);
    };
    ASSERT_TRUE(waitFor([&] { return pictureOf("banner") && pictureOf("square"); }));
    // The wide picture is not contained: it takes the full 44 px and loses what sticks out. The
    // square one is contained, at 44 - 2 * 3 = 38 px, so nothing of it is cut.
    EXPECT_FALSE(pictureOf("banner")->property("contain").toBool());
    EXPECT_DOUBLE_EQ(pictureOf("banner")->width(), 44);
    EXPECT_TRUE(pictureOf("square")->property("contain").toBool());
    EXPECT_DOUBLE_EQ(pictureOf("square")->width(), 38); // 3 px inside the white ring
    // Without an address there is nothing to load, so the logo is there at once. The failing
    // address needs a wait, because its error arrives later.
    EXPECT_EQ(findItems(w.find<QQuickItem>("none"), "zvEmblemLogo").size(), 1);
    ASSERT_TRUE(waitFor([&] { return !findItems(w.find<QQuickItem>("failing"), "zvEmblemLogo").isEmpty(); }));
}

// Values outside 0 to 1 are held to that range, and values that are no number count as empty. An
// empty bar hides its fill instead of drawing it with no width.
TEST_F(KitB, ProgressBarFillIsClamped)
{
    QmlWindow w(page(R"qml(
        Column {
            ZvProgressBar { objectName: "over"; width: 200; height: 6; value: 1.7 }
            ZvProgressBar { objectName: "under"; width: 200; value: -0.2 }
            ZvProgressBar { objectName: "nan"; width: 200; value: NaN }
            ZvProgressBar { objectName: "text"; width: 200; value: "half" }
            ZvProgressBar { objectName: "half"; width: 200; height: 10; value: 0.5; color: "#1E9E5A"; trackColor: "#000000" }
        })qml"), QSize(300, 100));
    ASSERT_TRUE(w.root);
    const auto fill = [&](const char *name) { return findItems(w.find<QQuickItem>(name), "zvProgressFill").value(0); };
    // 1.7 is held to 1, so the fill is as wide as the 200 px bar and does not run past it.
    EXPECT_DOUBLE_EQ(fill("over")->width(), 200);
    EXPECT_FALSE(fill("under")->isVisible());
    EXPECT_FALSE(fill("nan")->isVisible());
    EXPECT_FALSE(fill("text")->isVisible());
    // 0.5 of 200 px gives 100 px.
    EXPECT_DOUBLE_EQ(fill("half")->width(), 100);
    EXPECT_EQ(fill("half")->property("color").value<QColor>(), QColor("#1E9E5A"));
    EXPECT_DOUBLE_EQ(fill("half")->height(), 10);
    // The radius is half the height, 10 / 2 = 5, which gives the track round ends.
    EXPECT_EQ(findItems(w.find<QQuickItem>("half"), "zvProgressTrack")[0]->property("radius").toDouble(), 5);
}

// Dark mode is set before the window is built, since the icon colours at the end are those of the
// dark theme.
TEST_F(KitB, PackageRowAndPracticeRowReportTapsByMouseAndKeyboard)
{
    setDark(true);
    QmlWindow w(page(R"qml(
        property int rowTaps: 0
        property int practiceTaps: 0
        Column {
            width: 380
            ZvPackageRow { objectName: "row"; width: 380; title: "SSC CGL Tier 1"; actionLabel: "View tests"
                subtitleSpans: [{text: "42 tests", bold: true}, {text: " · 3 free"}]
                onTap: root.rowTaps++ }
            PracticeRow { objectName: "practice"; width: 380; glyph: "assignment"; title: "Sectional test"; meta: "12 Mar"
                accent: "#4338CA"; actionLabel: "ANALYSE"; onTap: root.practiceTaps++ }
            PracticeRow { objectName: "other"; width: 380; glyph: "bolt"; accent: "#1B8680"; actionLabel: "ANALYSE" }
        })qml"), QSize(400, 300));
    ASSERT_TRUE(w.root);
    // The pill lies inside the row, and a click on it counts as a tap on the row. With the click
    // on the row itself that makes exactly two: one click never counts twice.
    click(w, w.items("zvInkPill").value(0));
    click(w, w.find<QQuickItem>("row"));
    EXPECT_EQ(w.root->property("rowTaps").toInt(), 2);
    // The spans are joined into one rich text: a bold span is wrapped in b tags and the other is
    // added as it is.
    EXPECT_EQ(findItems(w.find<QQuickItem>("row"), "zvPackageSubtitle")[0]->property("text").toString(),
              "<b>42 tests</b> · 3 free");

    QQuickItem *practice = w.find<QQuickItem>("practice");
    practice->forceActiveFocus(Qt::TabFocusReason);
    // Key_Enter is the key of the number pad, a different code from Key_Return, so handlers have
    // to accept both.
    key(w, Qt::Key_Enter);
    EXPECT_EQ(w.root->property("practiceTaps").toInt(), 1);
    // Tab from the package row reaches the practice row.
    w.find<QQuickItem>("row")->forceActiveFocus(Qt::TabFocusReason);
    // Focus goes straight from one row to the next. The pill within the package row is therefore
    // not a tab stop of its own.
    key(w, Qt::Key_Tab);
    EXPECT_EQ(w.window->activeFocusItem(), practice);

    // In dark mode the accent #4338CA is replaced by a lighter blue, while #1B8680 is drawn
    // unchanged.
    EXPECT_EQ(findItems(practice, "zvPracticeIcon")[0]->property("color").value<QColor>(), QColor("#60A5FA"));
    EXPECT_EQ(findItems(w.find<QQuickItem>("other"), "zvPracticeIcon")[0]->property("color").value<QColor>(), QColor("#1B8680"));
}

// --- Course cards -----------------------------------------------------------

TEST_F(KitB, CourseGridCardTagsButtonKeysAndCompactForm)
{
    // The banner hints are static and shared across tests. They are cleared first so that the
    // lookups below see only what these cards stored.
    CourseBannerHint::clearForTest();
    const QString body = QStringLiteral(R"qml(
        property int taps: 0
        property int actions: 0
        Column {
            CourseGridCard { objectName: "live"; width: 300
                item: ({id: "c1", title: "SSC CGL Foundation", banner: "%1", isLive: true, isCombo: true, isFree: false, owned: false})
                onTap: root.taps++; onAction: root.actions++ }
            CourseGridCard { objectName: "free"; width: 300; fitTitle: true
                item: ({id: "c2", title: "Free maths", banner: "", isFree: true, isLive: true, isCombo: true, owned: false, needsEnroll: true}) }
            CourseGridCard { objectName: "owned"; width: 300; fitTitle: true
                item: ({id: "c3", title: "Reasoning", banner: "%2", isOld: true, isNew: true, owned: true}) }
        })qml").arg(pictureUrl({320, 180}), failingUrl());
    QmlWindow w(page(body), QSize(320, 1200));
    ASSERT_TRUE(w.root);
    QQuickItem *live = w.find<QQuickItem>("live");
    // A 16:9 banner on a 300 px card is 168.75 px high, and the part below it takes a fixed 196
    // px, so the card is 364.75 px high.
    EXPECT_DOUBLE_EQ(live->height(), 300 * 9.0 / 16 + 196);
    // Showing a card with a banner records its address under the course id. An empty banner, as
    // for c2, records nothing, so the lookup gives nullopt rather than an empty string.
    EXPECT_EQ(CourseBannerHint::bannerFor("c1"), pictureUrl({320, 180}));
    EXPECT_EQ(CourseBannerHint::bannerFor("c2"), std::nullopt);

    // Each child of the tag row is a loader and the tag is the loader's own child, hence the two
    // nested loops. A loader with nothing loaded adds no text.
    const auto tagTexts = [](QQuickItem *card) {
        QStringList out;
        QQuickItem *row = findItems(card, "zvCourseTags").value(0);
        for (QQuickItem *loader : row->childItems())
            for (QQuickItem *tag : loader->childItems()) out << tag->property("text").toString();
        return out;
    };
    // Live and combo share one tag. Free takes the place of both, although the second course sets
    // all three flags. Old and new do not exclude each other and give two tags, the old one first.
    EXPECT_EQ(tagTexts(live), QStringList{"LIVE \u00B7 COMBO"});
    EXPECT_EQ(tagTexts(w.find<QQuickItem>("free")), QStringList{"FREE"});
    EXPECT_EQ(tagTexts(w.find<QQuickItem>("owned")), (QStringList{"OLD BATCH \u00B7 VOD", "NEW"}));

    const auto label = [](QQuickItem *card) { return findItems(card, "zvCourseActionLabel")[0]->property("text").toString(); };
    // The button says "Open" whether or not the course is owned. Of the three courses only the one
    // with needsEnroll, which is also free, asks to enroll.
    EXPECT_EQ(label(live), "Open");
    EXPECT_EQ(label(w.find<QQuickItem>("free")), "Enroll free");
    EXPECT_EQ(label(w.find<QQuickItem>("owned")), "Open");
    EXPECT_FALSE(findItems(w.find<QQuickItem>("free"), "zvCourseEnrolled")[0]->isVisible());
    EXPECT_TRUE(findItems(w.find<QQuickItem>("owned"), "zvCourseEnrolled")[0]->isVisible());
    // The compact card has no state slot: title, 12 px and the button.
    QQuickItem *freeCard = w.find<QQuickItem>("free");
    // The title's height depends on the font and on how the text wraps, so it is read from the
    // item. The fixed parts with the 168.75 px banner come to 286.75 px, and the title is added to
    // that.
    const double titleHeight = findItems(freeCard, "zvCourseTitle")[0]->height();
    EXPECT_DOUBLE_EQ(freeCard->height(), 300 * 9.0 / 16 + 14 + 24 + 8 + titleHeight + 12 + 46 + 14);

    // A banner that fails shows the logo panel; the banner keeps its height.
    ASSERT_TRUE(waitFor([&] { return !findItems(w.find<QQuickItem>("owned"), "zvBannerFallback").isEmpty(); }));
    // The panel is 1 px lower than the 168.75 px banner area, so 167.75 px. The small tolerance
    // allows for rounding.
    EXPECT_NEAR(findItems(w.find<QQuickItem>("owned"), "zvBannerFallback")[0]->height(), 300 * 9.0 / 16 - 1, 0.01);
    // An empty address goes to the logo panel directly, with no failed load to wait for.
    EXPECT_FALSE(findItems(freeCard, "zvBannerFallback").isEmpty());

    // Keyboard: the card takes focus and Enter opens it; Tab moves to its button.
    findItems(live, "zvCourseCard")[0]->forceActiveFocus(Qt::TabFocusReason);
    key(w, Qt::Key_Return);
    EXPECT_EQ(w.root->property("taps").toInt(), 1);
    key(w, Qt::Key_Tab);
    EXPECT_EQ(w.window->activeFocusItem()->objectName(), "zvCourseAction");
    key(w, Qt::Key_Return);
    EXPECT_EQ(w.root->property("actions").toInt(), 1);
    // Enter on the button raises the action alone. The key does not travel on to the card around
    // it, so the card's count stays at 1.
    EXPECT_EQ(w.root->property("taps").toInt(), 1);
    CourseBannerHint::clearForTest();
}

// The three courses cover the ends of the progress range and its first step: 150 and -5 lie
// outside 0 to 100, and 1 is the lowest whole percentage that counts as started. They also differ
// in the validity data they carry.
TEST_F(KitB, EnrolledCourseCardValidityProgressAndOptionsMenu)
{
    QmlWindow w(page(R"qml(
        property int shares: 0
        property int feedbacks: 0
        property int certificates: 0
        property int taps: 0
        Column {
            EnrolledCourseCard { objectName: "done"; width: 360
                course: ({id: "e1", title: "Polity", daysLeft: 30, progressPercentage: 150, myRating: null, canClaimCertificate: true})
                onShare: root.shares++; onFeedback: root.feedbacks++; onCertificate: root.certificates++; onTap: root.taps++ }
            EnrolledCourseCard { objectName: "fresh"; width: 360
                course: ({id: "e2", title: "History", isExpired: true, progressPercentage: -5})
                onShare: root.shares++; onFeedback: root.feedbacks++ }
            EnrolledCourseCard { objectName: "started"; width: 360
                course: ({id: "e3", title: "Maths", progressPercentage: 1}) }
        })qml"), QSize(380, 1400));
    ASSERT_TRUE(w.root);
    QQuickItem *done = w.find<QQuickItem>("done");
    const auto text = [](QQuickItem *card, const char *name) { return findItems(card, name)[0]->property("text").toString(); };

    // Thirty days left already shows the alert form. The plain form and the alert are never
    // visible together in these cases.
    EXPECT_TRUE(findItems(done, "zvValidityAlert")[0]->isVisible());
    EXPECT_FALSE(findItems(done, "zvValidityPlain")[0]->isVisible());
    EXPECT_EQ(text(done, "zvEnrolledProgressText"), "Completed");
    EXPECT_TRUE(findItems(done, "zvEnrolledProgressText")[0]->property("font").value<QFont>().italic());
    // 150 percent is held to 100, so the fill is exactly as wide as its track. The text changes
    // from a number to "Completed".
    EXPECT_DOUBLE_EQ(findItems(done, "zvEnrolledProgressFill")[0]->width(), findItems(done, "zvEnrolledProgressTrack")[0]->width());
    EXPECT_EQ(text(done, "zvEnrolledMainLabel"), "Revise");
    EXPECT_FALSE(findItems(done, "zvEnrolledPlay")[0]->isVisible());
    EXPECT_TRUE(findItems(done, "zvCertificateButton")[0]->isVisible());

    QQuickItem *fresh = w.find<QQuickItem>("fresh");
    // -5 is held to 0. The text still shows "0%", but the fill is hidden.
    EXPECT_EQ(text(fresh, "zvEnrolledProgressText"), "0%");
    EXPECT_FALSE(findItems(fresh, "zvEnrolledProgressFill")[0]->isVisible());
    // The main button follows the progress: "Start now" at 0, "Resume" from 1 percent, and
    // "Revise" once completed. The play symbol is shown for the fresh course and dropped for the
    // completed one.
    EXPECT_EQ(text(fresh, "zvEnrolledMainLabel"), "Start now");
    EXPECT_TRUE(findItems(fresh, "zvEnrolledPlay")[0]->isVisible());
    EXPECT_FALSE(findItems(fresh, "zvCertificateButton")[0]->isVisible());
    EXPECT_EQ(text(w.find<QQuickItem>("started"), "zvEnrolledMainLabel"), "Resume");
    EXPECT_EQ(text(w.find<QQuickItem>("started"), "zvEnrolledProgressText"), "1%");
    // Neither flag nor day count: no validity element.
    EXPECT_FALSE(findItems(w.find<QQuickItem>("started"), "zvValidityAlert")[0]->isVisible());
    EXPECT_FALSE(findItems(w.find<QQuickItem>("started"), "zvValidityPlain")[0]->isVisible());

    // The options menu: a choice runs once; an expired course without a rating offers only sharing.
    click(w, findItems(done, "zvCourseOptions")[0]);
    QList<QQuickItem *> entries = w.items("zvOptionsMenuItem");
    // This course is not expired and carries myRating as null, and it gets both entries. The
    // second course is expired and has no myRating at all, and its menu is one entry shorter.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->property("modelData").toMap()["title"], "Give feedback");
    EXPECT_EQ(entries[0]->property("modelData").toMap()["subtitle"], "Rate this course and tell the teacher");
    EXPECT_EQ(entries[1]->property("modelData").toMap()["title"], "Share course");
    click(w, entries[1]);
    EXPECT_EQ(w.root->property("shares").toInt(), 1);
    EXPECT_EQ(w.root->property("feedbacks").toInt(), 0);
    // Choosing an entry also closes the menu and removes its items. The pointers in `entries` must
    // not be used after this, so the list is fetched again for the next menu.
    EXPECT_TRUE(w.items("zvOptionsMenuItem").isEmpty());

    // Keyboard reaches the options key, Enter opens the menu.
    findItems(fresh, "zvCourseOptions")[0]->forceActiveFocus(Qt::TabFocusReason);
    key(w, Qt::Key_Return);
    entries = w.items("zvOptionsMenuItem");
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0]->property("modelData").toMap()["title"], "Share course");
    click(w, entries[0]);
    // Both cards raise the same counter, so this is one share from each menu.
    EXPECT_EQ(w.root->property("shares").toInt(), 2);

    click(w, findItems(done, "zvCertificateButton")[0]);
    // The main button counts as a tap on the course, while the certificate button has its own
    // signal. A total of one tap shows that the certificate click did not also open the course.
    click(w, findItems(done, "zvEnrolledMain")[0]);
    EXPECT_EQ(w.root->property("certificates").toInt(), 1);
    EXPECT_EQ(w.root->property("taps").toInt(), 1);
}

// Missing or blank data has a fallback for each part: an empty name gives way to the title, a
// thumbnail of spaces counts as none, and an absent count reads as zero.
TEST_F(KitB, CourseFolderCardEmblemAndCount)
{
    const QString body = QStringLiteral(R"qml(
        property int taps: 0
        Column {
            CourseFolderCard { objectName: "one"; width: 360; folder: ({name: "", title: "SSC 2025", thumbnail: "   ", coursesCount: 1}); onTap: root.taps++ }
            CourseFolderCard { objectName: "none"; width: 360; folder: ({name: "Railway"}) }
            CourseFolderCard { objectName: "failing"; width: 360; folder: ({name: "Banking", thumbnail: "%1", coursesCount: 4}) }
        })qml").arg(failingUrl());
    QmlWindow w(page(body), QSize(380, 400));
    ASSERT_TRUE(w.root);
    QQuickItem *one = w.find<QQuickItem>("one");
    EXPECT_EQ(findItems(one, "zvFolderName")[0]->property("text").toString(), "SSC 2025");
    // The word follows the number: "Batch" for 1 and "Batches" for 0.
    EXPECT_EQ(findItems(one, "zvFolderCount")[0]->property("text").toString(), "1 Batch");
    EXPECT_TRUE(findItems(one, "zvFolderPlainIcon")[0]->isVisible());
    EXPECT_FALSE(findItems(one, "zvFolderBadge")[0]->isVisible());
    EXPECT_EQ(findItems(w.find<QQuickItem>("none"), "zvFolderCount")[0]->property("text").toString(), "0 Batches");
    QQuickItem *failing = w.find<QQuickItem>("failing");
    // An address that is not blank selects the badge right away, before the outcome of the load is
    // known. The failure then swaps what the badge shows, which is why only the next check waits.
    EXPECT_TRUE(findItems(failing, "zvFolderBadge")[0]->isVisible());
    ASSERT_TRUE(waitFor([&] { return !findItems(failing, "zvFolderThumbFailed").isEmpty(); }));
    one->forceActiveFocus(Qt::TabFocusReason);
    key(w, Qt::Key_Return);
    click(w, one);
    // One tap from the Enter key and one from the click.
    EXPECT_EQ(w.root->property("taps").toInt(), 2);
}

// --- Mentor card and thumbnails -------------------------------------------------

TEST_F(KitB, MentorCardInitialsTintAndLayouts)
{
    QmlWindow w(page(R"qml(
        Column {
            ZvMentorCard { objectName: "plain"; width: 360; name: "Asha Rao"; quote: "Keep going" }
            ZvMentorCard { objectName: "warm"; width: 360; name: "Ravi Das"; quote: "Revise polity"; highlighted: true }
            ZvMentorCard { objectName: "side"; width: 360; name: "Meena K"; quote: "Good"; highlighted: true; sideLayout: true }
        })qml"), QSize(380, 600));
    ASSERT_TRUE(w.root);
    auto *plain = w.find<QQuickItem>("plain");
    auto *warm = w.find<QQuickItem>("warm");
    auto *side = w.find<QQuickItem>("side");
    // findItems() gives a list, and the assertion stops the test before tiles[0] would read from
    // an empty one.
    const QList<QQuickItem *> tiles = findItems(plain, "zvMentorInitials");
    ASSERT_FALSE(tiles.isEmpty());
    EXPECT_TRUE(tiles[0]->isVisible());
    // The colour depends only on the name's length: both names have eight characters.
    EXPECT_EQ(tiles[0]->property("color").value<QColor>(), zvAvatarColor(8));
    EXPECT_EQ(findItems(warm, "zvMentorInitials")[0]->property("color").value<QColor>(), zvAvatarColor(8));
    // The card adds the curly quotation marks itself, so callers pass the bare text.
    EXPECT_EQ(findItems(plain, "zvMentorQuote")[0]->property("text").toString(), "\u201CKeep going\u201D");

    // `border` is a grouped property, that is an object of its own, so its width is read in two
    // steps.
    const auto borderWidth = [](QQuickItem *item) { return item->property("border").value<QObject *>()->property("width").toDouble(); };
    EXPECT_DOUBLE_EQ(borderWidth(plain), 1);
    // In the stacked layout a highlighted card trades its border for a warm background. The side
    // layout keeps the border and the white background even when highlighted.
    EXPECT_DOUBLE_EQ(borderWidth(warm), 0);
    EXPECT_EQ(warm->property("color").value<QColor>(), QColor("#FFF2EE"));
    EXPECT_DOUBLE_EQ(borderWidth(side), 1);
    EXPECT_EQ(side->property("color").value<QColor>(), QColor("#FFFFFF"));
}

// The artwork is chosen in steps: a video thumbnail replaces the drawn artwork altogether, a
// portrait that fails gives way to initials, and a blank name leaves only the person symbol.
TEST_F(KitB, InterviewThumbArtworkChoices)
{
    const QString body = QStringLiteral(R"qml(
        Column {
            ZvInterviewThumb { objectName: "video"; width: 370; name: "Asha Rao"; result: "AIR 12"; thumbnailUrl: "%1"; badge: "▶ 12:40" }
            ZvInterviewThumb { objectName: "initials"; width: 370; name: "Asha Rao"; result: "AIR 12"; post: "  "; examLine: "" }
            ZvInterviewThumb { objectName: "nobody"; width: 370; name: "   "; result: "AIR 3"; post: "Inspector"; examLine: "SSC CGL 2024" }
            ZvInterviewThumb { objectName: "failing"; width: 370; name: "Ravi Das"; result: "AIR 7"; portraitUrl: "%2" }
        })qml").arg(pictureUrl({320, 180}), failingUrl());
    QmlWindow w(page(body), QSize(380, 900));
    ASSERT_TRUE(w.root);
    QQuickItem *video = w.find<QQuickItem>("video");
    EXPECT_TRUE(findItems(video, "zvInterviewArtwork").isEmpty());
    EXPECT_FALSE(findItems(video, "zvInterviewVideoThumb").isEmpty());
    EXPECT_TRUE(findItems(video, "zvInterviewBadge")[0]->isVisible());
    // The height comes from the width at a ratio of 1.85: 370 / 1.85 = 200 px.
    EXPECT_NEAR(video->height(), 370 / 1.85, 0.01);

    QQuickItem *initials = w.find<QQuickItem>("initials");
    EXPECT_FALSE(findItems(initials, "zvInterviewInitials").isEmpty());
    // A post made only of spaces is hidden just like the empty exam line, so neither leaves a
    // blank line in the artwork.
    EXPECT_FALSE(findItems(initials, "zvInterviewPost")[0]->isVisible());
    EXPECT_FALSE(findItems(initials, "zvInterviewExam")[0]->isVisible());
    EXPECT_TRUE(findItems(initials, "zvInterviewFull")[0]->isVisible());
    EXPECT_FALSE(findItems(initials, "zvInterviewBadge")[0]->isVisible());

    QQuickItem *nobody = w.find<QQuickItem>("nobody");
    // A name of three spaces has no letters to take initials from, so the person symbol stands in.
    // The post is shown in capitals, whatever case it was given in.
    EXPECT_TRUE(findItems(nobody, "zvInterviewPerson")[0]->isVisible());
    EXPECT_TRUE(findItems(nobody, "zvInterviewPost")[0]->isVisible());
    EXPECT_EQ(findItems(nobody, "zvInterviewPost")[0]->property("text").toString(), "INSPECTOR");
    EXPECT_TRUE(findItems(nobody, "zvInterviewExam")[0]->isVisible());

    // The portrait's load error arrives later, so the initials have to be waited for here, unlike
    // in the case without a portrait.
    ASSERT_TRUE(waitFor([&] { return !findItems(w.find<QQuickItem>("failing"), "zvInterviewInitials").isEmpty(); }));
}

// An image address that is blank, missing or failing leads to the generated banner. The play key
// depends on hasPlay and the caption on whether its text is set.
TEST_F(KitB, FestoraThumbGeneratedBannerCaptionAndPlay)
{
    const QString body = QStringLiteral(R"qml(
        property int plays: 0
        Column {
            ZvFestoraThumb { objectName: "blank"; width: 320; year: 2024; city: "Patna"; imageUrl: "   "; caption: "Highlights" }
            ZvFestoraThumb { objectName: "play"; width: 640; year: 2025; city: "Jaipur"; hasPlay: true; onPlay: root.plays++ }
            ZvFestoraThumb { objectName: "failing"; width: 320; year: 2023; city: "Lucknow"; imageUrl: "%1" }
        })qml").arg(failingUrl());
    QmlWindow w(page(body), QSize(660, 800));
    ASSERT_TRUE(w.root);
    QQuickItem *blank = w.find<QQuickItem>("blank");
    EXPECT_FALSE(findItems(blank, "zvFestoraGenerated").isEmpty());
    EXPECT_TRUE(findItems(blank, "zvFestoraCaption")[0]->isVisible());
    EXPECT_FALSE(findItems(blank, "zvFestoraPlay")[0]->isVisible());
    // The spoken label keeps the city as written and includes the caption. The visible pill shows
    // the city in capitals and leaves the caption out.
    EXPECT_EQ(blank->property("accessibleLabel").toString(), "Selection Festora 2024, Patna, Highlights");
    EXPECT_EQ(findItems(blank, "zvFestoraPill")[0]->property("text").toString(), "2024 \u00B7 PATNA");
    // 16:9 again: 320 * 9 / 16 = 180 px.
    EXPECT_DOUBLE_EQ(blank->height(), 180);

    QQuickItem *play = w.find<QQuickItem>("play");
    // The trailing underscore keeps the variable from hiding the key() helper, which is called a
    // few lines below.
    QQuickItem *key_ = findItems(play, "zvFestoraPlay")[0];
    EXPECT_TRUE(key_->isVisible());
    EXPECT_FALSE(findItems(play, "zvFestoraCaption")[0]->isVisible());
    click(w, key_);
    key_->forceActiveFocus(Qt::TabFocusReason);
    key(w, Qt::Key_Return);
    // One play from the click and one from the Enter key.
    EXPECT_EQ(w.root->property("plays").toInt(), 2);

    ASSERT_TRUE(waitFor([&] { return !findItems(w.find<QQuickItem>("failing"), "zvFestoraGenerated").isEmpty(); }));
}

// --- Account parts and download progress -------------------------------------------

TEST_F(KitB, AccountDangerButtonStates)
{
    QmlWindow w(page(R"qml(
        property int taps: 0
        Column {
            AccountDangerButton { objectName: "idle"; width: 300; label: "Delete account"; onTap: root.taps++ }
            AccountDangerButton { objectName: "ready"; width: 300; label: "Delete account"; hasTap: true; onTap: root.taps++ }
            AccountDangerButton { objectName: "busy"; width: 300; label: "Delete account"; hasTap: true; busy: true; onTap: root.taps++ }
            AccountDangerButton { objectName: "busyNoTap"; width: 300; label: "Delete account"; busy: true }
        })qml"), QSize(320, 260));
    ASSERT_TRUE(w.root);
    // tapsAfterClick is a running total, because all four buttons raise the same counter. The
    // order of the rows matters: only "ready" adds to it, and the busy buttons after it must leave
    // it at 1.
    const struct { const char *name; double opacity; bool spinner; int tapsAfterClick; } cases[] = {
        {"idle", 0.35, false, 0}, {"ready", 1.0, false, 1}, {"busy", 1.0, true, 1}, {"busyNoTap", 1.0, true, 1},
    };
    for (const auto &c : cases) {
        QQuickItem *button = w.find<QQuickItem>(c.name);
        // Having no tap dims the button, but being busy overrides that: "busyNoTap" is drawn at
        // full opacity. The name appended to each check tells which row failed.
        EXPECT_DOUBLE_EQ(button->opacity(), c.opacity) << c.name;
        EXPECT_EQ(findItems(button, "zvDangerSpinner")[0]->isVisible(), c.spinner) << c.name;
        // The spinner takes the place of the label, so exactly one of the two is visible.
        EXPECT_EQ(findItems(button, "zvDangerLabel")[0]->isVisible(), !c.spinner) << c.name;
        click(w, button);
        EXPECT_EQ(w.root->property("taps").toInt(), c.tapsAfterClick) << c.name;
    }
    QQuickItem *ready = w.find<QQuickItem>("ready");
    ready->forceActiveFocus(Qt::TabFocusReason);
    key(w, Qt::Key_Return);
    // The Enter key acts on the ready button as the click did, taking the total from 1 to 2.
    EXPECT_EQ(w.root->property("taps").toInt(), 2);
}

TEST_F(KitB, AccountSectionTitlePageAndEmptyState)
{
    QmlWindow w(page(R"qml(
        property int actions: 0
        property int backs: 0
        Column {
            width: 360
            AccountSectionTitle { objectName: "both"; width: 360; title: "Certificates"; actionLabel: "View all"; hasAction: true; onAction: root.actions++ }
            AccountSectionTitle { objectName: "labelOnly"; width: 360; title: "Certificates"; actionLabel: "View all" }
            AccountSectionTitle { objectName: "actionOnly"; width: 360; title: "Certificates"; hasAction: true }
            AccountPage { objectName: "handled"; width: 360; height: 200; title: "Delete account"; handlesBack: true; onBack: root.backs++
                body: Component { AccountEmptyState { message: "Nothing here yet" } } }
            AccountPage { objectName: "plain"; width: 360; height: 120; title: "Legal"; onBack: root.backs++ }
        })qml"), QSize(380, 700));
    ASSERT_TRUE(w.root);
    // The link needs both a label and hasAction. Either one alone leaves it hidden.
    EXPECT_TRUE(findItems(w.find<QQuickItem>("both"), "zvAccountSectionLink")[0]->isVisible());
    EXPECT_FALSE(findItems(w.find<QQuickItem>("labelOnly"), "zvAccountSectionLink")[0]->isVisible());
    EXPECT_FALSE(findItems(w.find<QQuickItem>("actionOnly"), "zvAccountSectionLink")[0]->isVisible());
    QQuickItem *link = findItems(w.find<QQuickItem>("both"), "zvAccountSectionLink")[0];
    // The area that takes the tap has a minimum size of 44 by 32 px, however short the label is.
    EXPECT_GE(link->width(), 44);
    EXPECT_GE(link->height(), 32);
    click(w, link);
    link->forceActiveFocus(Qt::TabFocusReason);
    key(w, Qt::Key_Return);
    EXPECT_EQ(w.root->property("actions").toInt(), 2);

    click(w, findItems(w.find<QQuickItem>("handled"), "zvBackButton")[0]);
    // handlesBack is what sends the back button to the page's own signal. The second page connects
    // onBack too but leaves handlesBack unset, so its click below must not raise this count.
    EXPECT_EQ(w.root->property("backs").toInt(), 1);
    EXPECT_EQ(findItems(w.find<QQuickItem>("handled"), "zvAccountEmptyMessage")[0]->property("text").toString(), "Nothing here yet");
    // Without a handler the back button asks the router, which has nothing to close here.
    click(w, findItems(w.find<QQuickItem>("plain"), "zvBackButton")[0]);
    EXPECT_EQ(w.root->property("backs").toInt(), 1);
    // The router was reset in SetUp and no route was opened since, so there is nothing for the
    // back button to close.
    EXPECT_FALSE(appRouter().canPop());
}

// With a total the view shows a percentage and a filled bar. Without one it shows a symbol and a
// moving runner instead, as no share can be worked out.
TEST_F(KitB, DownloadProgressViewKnownAndUnknownTotals)
{
    QmlWindow w(page(R"qml(
        Column {
            DownloadProgressView { objectName: "half"; width: 300; height: 260; received: 524288; total: 1048576; label: "Downloading PDF" }
            DownloadProgressView { objectName: "over"; width: 300; height: 260; received: 4096; total: 1024; label: "Downloading PDF" }
            DownloadProgressView { objectName: "unknown"; width: 300; height: 260; received: 0; label: "Downloading PDF" }
        })qml"), QSize(320, 800));
    ASSERT_TRUE(w.root);
    const auto text = [&](const char *view, const char *name) { return findItems(w.find<QQuickItem>(view), name)[0]->property("text").toString(); };
    EXPECT_EQ(text("half", "zvDownloadPercent"), "50%");
    EXPECT_EQ(text("half", "zvDownloadBytes"), "512 KB of 1.0 MB");
    // The bar is 220 px wide, so half of the total fills 110 px.
    EXPECT_DOUBLE_EQ(findItems(w.find<QQuickItem>("half"), "zvDownloadBarFill")[0]->width(), 110);
    // 4096 of 1024 bytes would be 400 percent. The percentage and the bar are held at 100 and 220
    // px, but the byte text keeps the real figures.
    EXPECT_EQ(text("over", "zvDownloadPercent"), "100%");
    EXPECT_EQ(text("over", "zvDownloadBytes"), "4 KB of 1 KB");
    EXPECT_DOUBLE_EQ(findItems(w.find<QQuickItem>("over"), "zvDownloadBarFill")[0]->width(), 220);
    QQuickItem *unknown = w.find<QQuickItem>("unknown");
    EXPECT_EQ(text("unknown", "zvDownloadBytes"), "0 KB downloaded");
    EXPECT_FALSE(findItems(unknown, "zvDownloadPercent")[0]->isVisible());
    EXPECT_TRUE(findItems(unknown, "zvDownloadSymbol")[0]->isVisible());
    EXPECT_TRUE(findItems(unknown, "zvDownloadBarRunner")[0]->isVisible());
    EXPECT_FALSE(findItems(unknown, "zvDownloadBarFill")[0]->isVisible());
}

// --- Held keys ------------------------------------------------------------
// A key held down on a button, card, pill, day, field or start button is one
// press: its repeats (which arrive as release and press pairs) send nothing
// more, and the next fresh press acts again.

namespace {

// The key pressed, held through `repeats` repeats as the desktop sends
// them, and let go.
void holdKey(QQuickWindow *window, Qt::Key key, int repeats)
{
    // Return and Enter both carry a carriage return as their text, and Space carries a blank.
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    // sendEvent() delivers the event before it returns, so the event can live on the stack and the
    // order of the calls is the order of arrival.
    const auto send = [&](QEvent::Type type, bool repeat) {
        QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
        QCoreApplication::sendEvent(window, &event);
    };
    send(QEvent::KeyPress, false);
    // Each repeat is a release followed by a press, both flagged as repeats. Four repeats
    // therefore make ten events in all, of which only the first press and the last release are
    // unflagged.
    for (int i = 0; i < repeats; ++i) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
}

// The shown, enabled item of that name; the selected one where the items
// are days.
QQuickItem *target(QmlWindow &w, const QString &name)
{
    // The first usable item is only kept as a second choice, since a selected one further on still
    // wins. Items without a `selected` property read as false, so for them the first match is
    // returned. Null means that nothing shown and enabled has that name.
    QQuickItem *found = nullptr;
    for (QQuickItem *item : w.items(name)) {
        if (!item->isVisible() || !item->isEnabled()) continue;
        if (item->property("selected").toBool()) return item;
        if (!found) found = item;
    }
    return found;
}

} // namespace

// Each element runs in a window of its own with the counter at 0. The key is first held through
// repeats and then pressed afresh, so the test catches both a repeat that acts and a press that
// stays blocked afterwards.
TEST_F(KitB, AHeldKeyActsOnceAndAFreshPressActsAgain)
{
    // `element` is the QML under test, which raises root.taps when it acts. `focus` names the item
    // that takes the key, which for the week strip lies inside the element. The strips use dates
    // relative to now, as no clock is set here. The arrow case starts 42 days back, which leaves
    // six earlier weeks: five steps from repeats that acted would all be counted and not be cut
    // short at the first page.
    const struct Case {
        const char *what;
        const char *element;
        const char *focus;
        Qt::Key key;
    } cases[] = {
        {"exam group card", R"(ZvExamGroupCard { objectName: "it"; width: 200; slug: "ssc"; name: "SSC"; onTap: root.taps++ })",
         "it", Qt::Key_Return},
        {"outlined pill", R"(ZvOutlinedPill { objectName: "it"; label: "Share"; glyph: "share"; onTap: root.taps++ })", "it",
         Qt::Key_Enter},
        {"outlined pill by Space", R"(ZvOutlinedPill { objectName: "it"; label: "Share"; glyph: "share"; onTap: root.taps++ })",
         "it", Qt::Key_Space},
        {"week strip day",
         R"(ZvWeekStrip { width: 400; firstDate: new Date(Date.now() - 21 * 86400000); selectedDay: new Date(); onSelect: root.taps++ })",
         "zvWeekDay", Qt::Key_Return},
        {"week strip arrow",
         R"(ZvWeekStrip { width: 400; firstDate: new Date(Date.now() - 42 * 86400000); selectedDay: new Date(); onWeekChanged: root.taps++ })",
         "zvWeekPrevious", Qt::Key_Return},
        {"result processing retry", R"(ResultProcessingView { anchors.fill: parent; onRetry: root.taps++ })",
         "resultProcessingRetry", Qt::Key_Return},
        {"dialog text button", R"(DialogTextButton { objectName: "it"; text: "OK"; onClicked: root.taps++ })", "it",
         Qt::Key_Space},
        {"start button", R"(ChallengeStartButton { objectName: "it"; onTapped: root.taps++ })", "it", Qt::Key_Space},
        {"text field", R"(TextInput { objectName: "it"; width: 200; height: 40; TapKeys.enabled: true; onAccepted: root.taps++ })",
         "it", Qt::Key_Return},
    };
    for (const Case &c : cases) {
        // Adds the name of the case to any failure in this round of the loop.
        SCOPED_TRACE(c.what);
        const QByteArray qml = QByteArray("import QtQuick\nimport Zolvani\nItem {\n id: root\n property int taps: 0\n ")
                               + c.element + "\n}\n";
        QmlWindow w(qml, QSize(420, 400));
        ASSERT_TRUE(w.root);
        settle();
        QQuickItem *item = target(w, QString::fromLatin1(c.focus));
        // A failed assertion leaves the whole test, so the cases after it do not run either.
        ASSERT_TRUE(item);
        item->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(item->hasActiveFocus());

        holdKey(w.window.get(), c.key, 4);
        settle();
        // One press and four repeats: an element that acts on repeats would count up to 5 here.
        EXPECT_EQ(w.root->property("taps").toInt(), 1) << "the repeats of a held key act again";

        // A later press is a press of its own.
        target(w, QString::fromLatin1(c.focus))->forceActiveFocus(Qt::TabFocusReason);
        // No repeats this time, just a press and a release. The target is looked up again before
        // it, since the first press may have changed which items are shown or enabled.
        holdKey(w.window.get(), c.key, 0);
        settle();
        // One from the held key and one from the fresh press.
        EXPECT_EQ(w.root->property("taps").toInt(), 2);
    }
}
