// The kit's decisions: monograms, palette, exam groups, error texts, clock
// texts, picker order and filter, confirm answers, button colours, the limit hint.
#include "network/failures.h"
#include "utils/custom_widgets/zolvani/zv_kit.h"

#include <gtest/gtest.h>

#include <QJSEngine>
#include <QSignalSpy>
#include <limits>

// Tables of inputs and expected results are run through the kit's free functions and the methods
// of `ZvKit`, which need no window. The loops use non-fatal expectations, so one wrong row doesn't
// hide the rows after it, and many print the input to tell which row failed. The last tests cover
// behaviour over time: the limit hint, with its timer and change signal, and calls put off to the
// event loop, which run only when the test processes events.
TEST(ZvInitials, Table)
{
    // The first letters of the first two words count, not of the first and last: "asha kumari
    // devi" gives AK, not AD. Tabs, newlines and runs of spaces all separate words, and a blank
    // name gives an empty text.
    const struct { QString name, initials; } cases[] = {
        {"  asha   kumari  devi ", "AK"},
        {"rahul", "R"},
        {"", ""},
        {"   ", ""},
        {"\tmeena\n singh", "MS"},
        {"élan vital", "ÉV"},
        {"𝒜lpha beta", "𝒜B"}, // a character outside the basic plane stays whole
    };
    for (const auto &c : cases) EXPECT_EQ(zvInitials(c.name), c.initials) << c.name.toStdString();
}

TEST(ZvAvatarColor, Table)
{
    // Seeds that differ by 8 or only in sign share a colour. The largest value leaves 7 when
    // divided by 8, as 15 does, and the smallest leaves 0, as 0 and 8 do. The smallest is listed
    // because its positive counterpart doesn't fit in a qint64.
    const struct { qint64 seed; QColor color; } cases[] = {
        {0, QColor("#8E650F")}, {8, QColor("#8E650F")}, {-8, QColor("#8E650F")},
        {3, QColor("#C2552A")}, {-3, QColor("#C2552A")}, {15, QColor("#5B4636")},
        {std::numeric_limits<qint64>::min(), QColor("#8E650F")},
        {std::numeric_limits<qint64>::max(), QColor("#5B4636")},
    };
    for (const auto &c : cases) EXPECT_EQ(zvAvatarColor(c.seed), c.color) << c.seed;
}

TEST(ZvExamGroupOf, Table)
{
    using G = std::optional<ZvExamGroup>;
    const std::optional<QString> none;
    // A known slug wins over the name: "ssc-exams" with the name "Railway" is ssc. Slugs are
    // matched by exact case, and an unknown one falls through to the name. There only whole words
    // count, so "sscgl" and "Statewise" match nothing, and a name with both SSC and Railway is
    // ssc.
    const struct { std::optional<QString> slug, name; G group; } cases[] = {
        {"ssc-exams", "Railway", ZvExamGroup::ssc},
        {"railway-exams", none, ZvExamGroup::railway},
        {"state-level-exams", none, ZvExamGroup::state},
        {"skills", none, ZvExamGroup::skills},
        {"SSC-EXAMS", none, std::nullopt},
        {"SSC-EXAMS", "SSC CGL", ZvExamGroup::ssc},
        {none, "sscgl", std::nullopt},
        {none, "Railway NTPC", ZvExamGroup::railway},
        {none, "RRB Group D", ZvExamGroup::railway},
        {none, "State PSC", ZvExamGroup::state},
        {none, "Statewise", std::nullopt},
        {none, "Soft Skills", ZvExamGroup::skills},
        {none, "SSC and Railway", ZvExamGroup::ssc},
        {none, "ssc_cgl", std::nullopt}, // the underscore is a word character
        {none, "(SSC)", ZvExamGroup::ssc},
        {"banking", none, std::nullopt},
        {none, none, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(zvExamGroupOf(c.slug, c.name), c.group) << c.slug.value_or("-").toStdString() << " / "
                                                           << c.name.value_or("-").toStdString();
    EXPECT_EQ(zvExamGroupText(ZvExamGroup::railway), "ZvExamGroup.railway");
    // The slug "x" is unknown, so colour and icon come from the name; with neither slug nor name
    // the icon is the school.
    EXPECT_EQ(zvMainCategoryGlyph(QString("x"), QString("State PSC")).color, QColor("#1E66F5"));
    EXPECT_EQ(zvMainCategoryGlyph(QString("x"), QString("State PSC")).icon, "account_balance");
    EXPECT_EQ(zvMainCategoryGlyph(none, none).icon, "school");
}

TEST(ZvLoadErrorMessage, Table)
{
    const QString generic = "Something went wrong try again later";
    const QString offline = "Check internet connection";
    // A failure's own text is shown unless it is empty. Of the transport errors, only a failed
    // connection or a connection timeout gives the offline text; a receive timeout gives the
    // generic one, as does a null pointer.
    const struct { std::exception_ptr error; QString text; } cases[] = {
        {std::make_exception_ptr(TextFailure("Test not found")), "Test not found"},
        {std::make_exception_ptr(TextFailure("")), generic},
        {std::make_exception_ptr(TransportError(TransportErrorKind::connectionTimeout, "t")), offline},
        {std::make_exception_ptr(TransportError(TransportErrorKind::connectionError, "t")), offline},
        {std::make_exception_ptr(TransportError(TransportErrorKind::receiveTimeout, "t")), generic},
        {std::make_exception_ptr(TransportError(TransportErrorKind::badResponse, "t")), generic},
        {std::make_exception_ptr(std::runtime_error("boom")), generic},
        {nullptr, generic},
    };
    for (const auto &c : cases) EXPECT_EQ(ZvLoadError::messageFor(c.error), c.text);

    EXPECT_EQ(ZvLoadError::messageFor(QVariant(QString("No data"))), "No data");
    EXPECT_EQ(ZvLoadError::messageFor(QVariant(QString())), generic);
    EXPECT_EQ(ZvLoadError::messageFor(QVariant()), generic);
    // A number is not shown as text, though a QVariant holding 42 would convert to "42".
    EXPECT_EQ(ZvLoadError::messageFor(QVariant(42)), generic);
}

TEST(ZvTimerPillFormat, Table)
{
    // Hours appear from 3600 seconds on, and minutes are padded only behind hours: 43387 = 12 ×
    // 3600 + 3 × 60 + 7 gives 12:03:07. Fractions are cut, not rounded, so 1.9 shows 0:01, and
    // negative or NaN input shows zero.
    const struct { double seconds; QString text; } cases[] = {
        {0, "0:00"}, {9, "0:09"}, {65, "1:05"}, {425, "7:05"}, {3599, "59:59"}, {3600, "1:00:00"},
        {36061, "10:01:01"}, {43387, "12:03:07"}, {-5, "0:00"}, {1.9, "0:01"},
        {std::numeric_limits<double>::quiet_NaN(), "0:00"},
    };
    for (const auto &c : cases) EXPECT_EQ(ZvTimerPill::format(c.seconds), c.text) << c.seconds;
}

namespace {
QStringList labelsOf(const QList<ZvPickerRow> &rows)
{
    QStringList out;
    // The asterisk marks a selected row, so a single list comparison checks order and selection
    // together.
    for (const auto &r : rows) out << r.label + (r.selected ? "*" : "");
    return out;
}
} // namespace

TEST(ZvPickerRows, OrderAndFilter)
{
    const QStringList items{"Delhi", "Mumbai", "Pune", "Mumbai", "Navi Mumbai"};
    // The query is trimmed and matched without regard to case anywhere in the label, so "umb"
    // finds "Navi Mumbai". A blank query filters nothing, and a selected item that doesn't match
    // is dropped like any other.
    const struct { std::optional<QString> selected; QString query; QStringList rows; } cases[] = {
        {std::nullopt, "", {"Delhi", "Mumbai", "Pune", "Mumbai", "Navi Mumbai"}},
        {QString("Pune"), "", {"Pune*", "Delhi", "Mumbai", "Mumbai", "Navi Mumbai"}},
        // Matched by label: both "Mumbai" entries come first and carry the check.
        {QString("Mumbai"), "", {"Mumbai*", "Mumbai*", "Delhi", "Pune", "Navi Mumbai"}},
        {QString("Mumbai"), "  MUM ", {"Mumbai*", "Mumbai*", "Navi Mumbai"}},
        {QString("Pune"), "   ", {"Pune*", "Delhi", "Mumbai", "Mumbai", "Navi Mumbai"}},
        {QString("Pune"), "umb", {"Mumbai", "Mumbai", "Navi Mumbai"}},
        {QString("Pune"), "xyz", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(labelsOf(zvPickerRows(items, c.selected, c.query)), c.rows) << c.query.toStdString();
    // Rows keep the caller's index, so the tap returns the caller's item.
    EXPECT_EQ(zvPickerRows(items, QString("Pune"), "").first().index, 2);
}

TEST(ZvPickerRows, SearchThresholdAndEmptyText)
{
    ZvKit kit;
    EXPECT_FALSE(kit.pickerShowsSearch(11, zvPickerSearchFrom));
    // The threshold is inclusive: 12 items show the search field, 11 don't.
    EXPECT_TRUE(kit.pickerShowsSearch(12, zvPickerSearchFrom));
    EXPECT_TRUE(kit.pickerShowsSearch(5, 5));
    EXPECT_EQ(kit.pickerNoMatches("  Goa  "), "No matches for \"Goa\"");
}

TEST(ZvOptionRows, AllRowAndSelection)
{
    ZvKit kit;
    const QVariantList options{QVariantMap{{"value", 1}, {"label", "Hindi"}},
                               QVariantMap{{"value", 2}, {"label", "English"}}};
    auto selectedOf = [](const QVariantList &rows) {
        QList<bool> out;
        for (const auto &r : rows) out << r.toMap().value("selected").toBool();
        return out;
    };
    // The extra row stands first and is selected while no value is chosen.
    EXPECT_EQ(selectedOf(kit.optionRows(options, QVariant(), "All")), (QList<bool>{true, false, false}));
    EXPECT_EQ(selectedOf(kit.optionRows(options, 2, "All")), (QList<bool>{false, false, true}));
    // Without a label for it the extra row is left out, so two options give two rows.
    EXPECT_EQ(selectedOf(kit.optionRows(options, 1, QVariant())), (QList<bool>{true, false}));
}

TEST(ZvConfirm, LayoutAndResults)
{
    // The soft button confirms only when neither flag is set. A destructive question moves
    // confirming to the primary button, in the danger colour, whether or not `primary` is set.
    const struct { bool primary, destructive, softConfirms, primaryConfirms, danger; } layouts[] = {
        {false, false, true, false, false},
        {true, false, false, true, false},
        {false, true, false, true, true},
        {true, true, false, true, true},
    };
    for (const auto &l : layouts) {
        const ZvConfirmLayout got = zvConfirmLayout(l.primary, l.destructive);
        EXPECT_EQ(got.softConfirms, l.softConfirms);
        EXPECT_EQ(got.primaryConfirms, l.primaryConfirms);
        EXPECT_EQ(got.primaryDanger, l.danger);
    }
    // Only a real boolean true confirms. The number 1 and the text "true" would both pass
    // QVariant's toBool(), so a plain conversion would turn them into a yes.
    const struct { QVariant result; bool answer; } results[] = {
        {QVariant(true), true}, {QVariant(false), false}, {QVariant(), false}, // scrim, drag, plain pop
        {QVariant::fromValue(nullptr), false}, {QVariant(1), false}, {QVariant(QString("true")), false},
    };
    for (const auto &r : results) EXPECT_EQ(zvConfirmResult(r.result), r.answer) << r.result.toString().toStdString();
}

TEST(ZvPrimaryButtonColors, Table)
{
    const QColor ink("#16140F"), paper("#F5F3EE"), white("#FFFFFF"), brand("#FFD400"), danger("#E5484D");
    // Danger wins over brand, and both keep the same colours in light and dark; only the plain
    // button swaps ink and paper.
    const struct { bool dark, brand, danger; QColor bg, fg; } cases[] = {
        {false, false, false, ink, white}, {true, false, false, paper, ink},
        {false, true, false, brand, ink}, {true, true, false, brand, ink},
        {false, true, true, danger, white}, {true, false, true, danger, white},
    };
    for (const auto &c : cases) {
        const ZvButtonColors got = zvPrimaryButtonColors(c.dark, c.brand, c.danger, false);
        EXPECT_EQ(got.background, c.bg);
        EXPECT_EQ(got.foreground, c.fg);
    }
    // Loading: 82 % of the colour over the container (white), foreground at 70 %.
    const ZvButtonColors loading = zvPrimaryButtonColors(false, false, false, true);
    // For red, 0.82 × 22 + 0.18 × 255 = 63.9, so 64. The result is opaque because the blend is
    // already worked into the colour.
    EXPECT_EQ(loading.background, QColor(64, 62, 58));
    EXPECT_EQ(loading.background.alpha(), 255);
    // The tolerance leaves room for rounding, as 0.70 × 255 = 178.5 is no whole step of an 8-bit
    // alpha.
    EXPECT_NEAR(loading.foreground.alphaF(), 0.70, 0.01);
}

TEST(ZvKitTexts, LabelsAndCounters)
{
    ZvKit kit;
    // A count of zero is left out of the label.
    EXPECT_EQ(kit.iconButtonLabel("Filters", 0), "Filters");
    EXPECT_EQ(kit.iconButtonLabel("Filters", 12), "Filters, 12 active");
    EXPECT_EQ(kit.quickTileLabel("Mock tests", "120 tests", "Free"), "Mock tests, 120 tests, free");
    EXPECT_EQ(kit.quickTileLabel("Mock tests", "120 tests", ""), "Mock tests, 120 tests");
    EXPECT_EQ(kit.sectionActionText("See all"), "See all \u203A");
    EXPECT_EQ(kit.shortcutCounter(0, 3), "0/3");
    EXPECT_EQ(kit.shortcutLimitText(3), "You can pick up to 3. Remove one to add another.");
    EXPECT_DOUBLE_EQ(kit.quickTileHeight(1.0), 109.0);
    // The wide subtitle needs a text and the second flag off.
    EXPECT_TRUE(kit.headerWideSubtitle(true, false, "Sub"));
    EXPECT_FALSE(kit.headerWideSubtitle(true, true, "Sub"));
    EXPECT_FALSE(kit.headerWideSubtitle(true, false, ""));
}

TEST(ZvShortcutLimitHint, RefuseAcceptAndExpiry)
{
    ZvShortcutLimitHint hint;
    QSignalSpy spy(&hint, &ZvShortcutLimitHint::visibleChanged);
    EXPECT_FALSE(hint.visible());
    hint.accept(); // hidden: nothing happens
    EXPECT_EQ(spy.count(), 0);

    hint.refuse();
    EXPECT_TRUE(hint.visible());
    EXPECT_TRUE(hint.timerForTest().isActive());
    EXPECT_EQ(hint.timerForTest().interval(), 2200);
    hint.refuse(); // restarts the window
    EXPECT_TRUE(hint.timerForTest().isActive());
    // The second refusal signals again although the hint was already visible, so a listener hears
    // of each one.
    EXPECT_EQ(spy.count(), 2);

    // The timer's end hides it.
    QMetaObject::invokeMethod(&hint.timerForTest(), "timeout", Qt::DirectConnection);
    EXPECT_FALSE(hint.visible());
    EXPECT_EQ(spy.count(), 3);

    hint.refuse();
    hint.accept();
    EXPECT_FALSE(hint.visible());
    // Accepting stops the timer as well, so no later timeout reaches a hint that is already
    // hidden.
    EXPECT_FALSE(hint.timerForTest().isActive());
}

TEST(ZvShortcutLimitHint, DestroyedWhileShownSendsNothing)
{
    int notices = 0;
    {
        ZvShortcutLimitHint hint;
        // The counter lives outside the inner block, so a signal sent during destruction would
        // still be counted; the one notice expected is that of refuse().
        QObject::connect(&hint, &ZvShortcutLimitHint::visibleChanged, [&] { ++notices; });
        hint.refuse();
    }
    EXPECT_EQ(notices, 1);
}

// A screen asks for its data and then builds its body in the loop's next
// turn: after the calls posted before it (the network's start of a request),
// never at once, and never for an owner that is gone by then.
TEST(ZvKitNextTurn, AfterWhatWasPostedBeforeAndNotForAnOwnerGone)
{
    QJSEngine engine;
    engine.evaluate(QStringLiteral("var calls = 0; function count() { calls++ }"));
    const QJSValue count = engine.globalObject().property(QStringLiteral("count"));
    // The script's own counter is read back, so the test sees real calls of the function.
    const auto calls = [&] { return engine.globalObject().property(QStringLiteral("calls")).toInt(); };
    ZvKit kit;

    QObject owner;
    int callsWhenThePostedCallRan = -1;
    // Posted to the same owner before nextTurn(). Qt delivers an object's posted calls in order,
    // so this one must still read 0.
    QMetaObject::invokeMethod(&owner, [&] { callsWhenThePostedCallRan = calls(); }, Qt::QueuedConnection);
    kit.nextTurn(&owner, count);
    EXPECT_EQ(calls(), 0) << "called at once";
    QCoreApplication::processEvents();
    EXPECT_EQ(callsWhenThePostedCallRan, 0) << "called before what was posted first";
    EXPECT_EQ(calls(), 1);

    auto *gone = new QObject;
    kit.nextTurn(gone, count);
    // The owner goes while its call is still waiting, before the loop runs; the count must stay at
    // 1.
    delete gone;
    QCoreApplication::processEvents();
    EXPECT_EQ(calls(), 1) << "called for an owner that was gone";

    // A null owner, or a value that isn't a function, leads to no call and no crash.
    kit.nextTurn(nullptr, count);
    kit.nextTurn(&owner, QJSValue(42));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls(), 1);
}
