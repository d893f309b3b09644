/*
 * Drives the journey page in its three forms: the list of journeys, one series, and a practice
 * journey. The screen's calls go to a TestJourneyCubit, its stateChanged signal comes back to
 * onState(), and that builds a fresh JourneyScope and emits changed(). The getters then read the
 * cubit's state and the scope and shape them into maps of finished text, numbers and colour names.
 * They cache nothing, and they give empty values while the cubit, the journey or the scope is
 * absent. The cubit is made in componentComplete(), so calls before that do nothing.
 */
#include "screens/test_journey/journey_page_state.h"

#include "core/router/app_router.h"
#include "network/api_manager.h"
#include "screens/test_journey/journey_exam_picker.h"
#include "screens/test_journey/journey_hero_figures.h"
#include "screens/test_journey/journey_palette.h"
#include "utils/time/clock.h"
#include "utils/toast/toast_controller.h"

#include <QColor>
#include <cmath>

namespace {

// Returning a reference to the static pointer lets one function serve for both reading and setting
// it. It is shared by every page state in the process, and null means the system clock.
Clock *&testClock()
{
    static Clock *clock = nullptr;
    return clock;
}

// Anything but exactly 1 takes the plural, so 0 reads "0 attempts".
QString plural(qint64 n, const QString &one, const QString &many) { return n == 1 ? one : many; }

} // namespace

JourneyPageState::JourneyPageState(QObject *parent) : QObject(parent) {}

// The cubit is missing if the component was destroyed before componentComplete() ran, hence the
// check.
JourneyPageState::~JourneyPageState()
{
    dispose();
    if (m_cubit) m_cubit->close();
}

void JourneyPageState::setClockForTest(Clock *clock) { testClock() = clock; }

// QML calls this once the declared properties are set, so reload() sees the page, package and kind
// the screen asked for. A test clock has to be in place before this point for the cubit to get it.
void JourneyPageState::componentComplete()
{
    m_cubit = std::make_unique<TestJourneyCubit>(TestJourneyRepository(ApiManager::getInstance()),
                                                 testClock() ? *testClock() : Clock::system());
    // Connected before reload(), so that a state sent while the load is starting reaches onState()
    // as well.
    connect(m_cubit.get(), &TestJourneyCubit::stateChanged, this, &JourneyPageState::onState);
    placeIn(this);
    reload();
}

// The cubit is closed but kept, so getters that the closing page still reads have a state to read
// from.
void JourneyPageState::onPageClosed()
{
    if (m_cubit) m_cubit->close();
}

void JourneyPageState::reloadAfterPageClosed()
{
    // A test taken from here shows in the journey; the list waits for the
    // student to pull it.
    if (m_page != List) reload();
}

// Repeats the load that fits the kind of page; a call before componentComplete() finds no cubit
// and does nothing.
void JourneyPageState::reload()
{
    if (!m_cubit) return;
    switch (m_page) {
    case List: m_cubit->loadJourneys(); break;
    case Series: m_cubit->loadJourney(m_packageId); break;
    case Practice:
        // A board that was not set, or set to null from QML, goes on as no board at all instead of
        // as an empty id.
        m_cubit->loadPracticeJourney(JourneyScreenKind(m_kind), m_board.isValid() && !m_board.isNull()
                                                                    ? std::optional<QString>(m_board.toString())
                                                                    : std::nullopt);
        break;
    }
}

// Groups the chart by week or month for two of the practice kinds. The other kinds and the series
// page show it attempt by attempt. The scope is built with this answer, and selectionChip() words
// its button by it.
bool JourneyPageState::trendMode() const
{
    const auto kind = JourneyScreenKind(m_kind);
    return m_page == Practice && (kind == JourneyScreenKind::testSeries || kind == JourneyScreenKind::practice);
}

void JourneyPageState::onState()
{
    const TestJourneyState &state = m_cubit->state();
    // The old scope goes before the new one is decided on, so a state without a usable journey
    // leaves none behind. Nothing taken from the scope by pointer or reference may be kept past a
    // state change.
    m_scope.reset();
    // A practice journey has to be ready as well: while it loads or after it fails, a journey
    // still held in the state is not drawn. The other pages go on showing theirs during a refresh.
    if (state.journey && (m_page != Practice || state.status == TestJourneyStatus::ready))
        m_scope = std::make_unique<JourneyScope>(m_cubit.get(), *state.journey, state.view, trendMode(),
                                                 (testClock() ? *testClock() : Clock::system()).now().toLocalTime());
    // The state carries a running count of failures, and this signal also fires for changes such
    // as a new metric. Comparing with the last count shown gives one toast for a new failure and
    // none for the states that follow it.
    if (state.refreshFailures > m_shownFailures) {
        m_shownFailures = state.refreshFailures;
        ToastController::instance().showError(this, m_page == List ? QStringLiteral("Couldn't refresh your journeys.")
                                                                    : QStringLiteral("Couldn't refresh your journey."));
    }
    // Emitted last, once the scope matches the state, because the getters that answer it read
    // both.
    emit changed();
}

// Without a cubit the status reads 0, the same number as the first value of the status type.
int JourneyPageState::status() const { return m_cubit ? int(m_cubit->state().status) : 0; }
QString JourneyPageState::errorMessage() const { return m_cubit ? m_cubit->state().errorMessage : QString(); }

QString JourneyPageState::title() const
{
    if (m_page == List) return QStringLiteral("My test journeys");
    if (m_page == Practice)
        return QStringLiteral("Your ") + journey_kinds::title(JourneyScreenKind(m_kind)) + QStringLiteral(" journey");
    // The exam's name comes with the journey, so a series page is headed "Your journey" until it
    // has loaded, and stays so if the name is blank.
    const QString exam = m_cubit && m_cubit->state().journey ? m_cubit->state().journey->exam.trimmed() : QString();
    return exam.isEmpty() ? QStringLiteral("Your journey") : QStringLiteral("Your ") + exam + QStringLiteral(" journey");
}

QString JourneyPageState::subtitle() const
{
    if (!m_cubit) return {};
    const TestJourneyState &state = m_cubit->state();
    if (m_page == List) {
        // The label starts as "All exams" and is replaced when the active filter matches a known
        // board, so a filter whose board is not in the list still gives a readable line.
        QString board = QStringLiteral("All exams");
        if (const std::optional<QString> active = state.activeBoardFilter())
            for (const auto &each : state.boards())
                if (each.first == *active) board = each.second;
        return board + QStringLiteral(" · ZV Tests");
    }
    if (m_page == Practice) return {};
    // The package name handed to the page stands in until the journey brings its own.
    return state.journey ? state.journey->name : m_packageName;
}

// This and emptyJourney() are both false while the page loads or shows an error. Once a journey is
// ready exactly one of them is true, so the screen can choose between chart and invitation without
// reading the status again.
bool JourneyPageState::hasTests() const
{
    return m_cubit && m_cubit->state().status == TestJourneyStatus::ready && m_cubit->state().journey
           && !m_cubit->state().journey->tests.isEmpty();
}

bool JourneyPageState::emptyJourney() const
{
    return m_cubit && m_cubit->state().status == TestJourneyStatus::ready && m_cubit->state().journey
           && m_cubit->state().journey->tests.isEmpty();
}

// Goes through emptyJourney() first, which is what makes the later dereferences of the cubit and
// the journey valid.
QVariantMap JourneyPageState::empty() const
{
    if (!emptyJourney()) return {};
    const bool series = m_page == Series;
    // Just a series has a known number of tests. Practice pages take 0 here, and so does a series
    // without a total, which leaves the footer out instead of writing "0 of 0".
    const int total = series ? m_cubit->state().journey->totalTests() : 0;
    return {{QStringLiteral("title"), series ? QStringLiteral("Your journey starts with Test 1")
                                             : QStringLiteral("Your journey starts with your first test")},
            {QStringLiteral("action"),
             series ? QStringLiteral("Start Test 1") : journey_kinds::startLabel(JourneyScreenKind(m_kind))},
            {QStringLiteral("footer"),
             total > 0 ? QStringLiteral("0 of ") + QString::number(total) + QStringLiteral(" tests done") : QString()}};
}

// The headline average, its comparisons, the hint and the rank mark. One set of tests, base,
// stands behind the average and the comparisons, so that they speak of the same papers.
QVariantMap JourneyPageState::hero() const
{
    if (!m_scope || m_scope->tests().isEmpty()) return {};
    const JourneyScope &scope = *m_scope;
    const JourneyMetric metric = scope.view().metric;
    // With every line hidden there would be nothing to average, so the headline falls back to the
    // scope's whole set of tests.
    const QList<SeriesJourneyTest> base =
        journeyHeadlineBase(scope.visibleTests().isEmpty() ? scope.tests() : scope.visibleTests());
    // Accuracy is a percentage by nature; scores become one when the papers have different maxima,
    // since 40 of 50 and 40 of 100 can't be averaged as marks.
    const bool percent = metric == JourneyMetric::accuracy || journeyMixedMax(base);
    // Without an argument this is the student's own mean, with one the mean of that benchmark. A
    // test that lacks the value is left out instead of counting as 0, and nothing at all comes
    // back if no test has it.
    const auto meanOf = [&](std::optional<JourneyCompare> compare) -> std::optional<double> {
        QList<double> values;
        for (const SeriesJourneyTest &test : base) {
            std::optional<double> value;
            if (percent) value = journeyPct(test, metric, compare);
            else if (compare) value = journeyValueFor(test, metric, *compare);
            else value = journeyValueOf(test, metric);
            if (value) values << *value;
        }
        return values.isEmpty() ? std::nullopt : std::optional<double>(journeyMean(values));
    };
    const auto figure = [percent](double x) {
        return percent ? QString::number(std::llround(x)) + QLatin1Char('%') : QString::number(x, 'f', 1);
    };
    const double a = meanOf(std::nullopt).value_or(0);
    QList<double> maxima;
    for (const SeriesJourneyTest &test : base) maxima << test.max;
    // Used for the unit in marks alone: papers out of 100 give " /100" after the figure.
    const qint64 q = std::llround(journeyMean(maxima));
    QVariantList lines;
    for (const JourneyCompare compare : scope.compareList()) {
        const std::optional<double> m = meanOf(compare);
        // A benchmark that none of these tests carries gets no line, although its chip is on.
        if (!m) continue;
        // The difference is taken before rounding: in marks, 62.4 against 65.0 gives -2.6 and
        // reads "▼ 2.6 behind". A draw gives 0 and counts as ahead. The sign is shown by the arrow
        // and the word, so the figure itself takes the absolute value.
        const double d = a - *m;
        lines << QVariantMap{{QStringLiteral("label"), journey_labels::of(compare) + QStringLiteral(": ")},
                             {QStringLiteral("value"), figure(*m)},
                             {QStringLiteral("delta"), (d >= 0 ? QStringLiteral("▲ ") : QStringLiteral("▼ "))
                                                           + figure(std::abs(d))
                                                           + (d >= 0 ? QStringLiteral(" ahead") : QStringLiteral(" behind"))},
                             {QStringLiteral("ahead"), d >= 0}};
    }
    QString hint;
    // A single test has no line worth exploring, so the hint starts with the second.
    if (scope.tests().size() >= 2) {
        if (scope.trend()) {
            // The length of a bucket is read from its label: those starting with "Wk" are weeks,
            // others months. A change to how the scope labels its weeks has to be made here too,
            // or the hint would say "month". Without buckets it says "week".
            const bool monthly = !scope.buckets().isEmpty() && !scope.buckets().first().label.startsWith(QLatin1String("Wk"));
            hint = QStringLiteral("Each point is your average for that ")
                   + (monthly ? QStringLiteral("month") : QStringLiteral("week")) + QStringLiteral(" · tap one to see it");
        } else {
            hint = QStringLiteral("Tap any point on the graph for that test's details");
        }
    }
    // Figure and unit are kept apart so that the screen can set them in different sizes; 71.6 in
    // percent goes out as "72" and "%".
    QVariantMap hero{{QStringLiteral("caption"), metric == JourneyMetric::score ? QStringLiteral("Avg score")
                                                                                 : QStringLiteral("Avg accuracy")},
                     {QStringLiteral("figure"), percent ? QString::number(std::llround(a)) : QString::number(a, 'f', 1)},
                     {QStringLiteral("unit"), percent ? QStringLiteral("%") : QStringLiteral(" /") + QString::number(q)},
                     {QStringLiteral("compares"), lines},
                     {QStringLiteral("hint"), hint}};
    // At most one of "seal" and "badge" is put in, and neither without a rank. The screen can
    // therefore test for the key alone.
    if (const std::optional<JourneyRankMark> mark = journeyRankMark(scope)) {
        const QString percent = QString::number(mark->percent);
        if (mark->seal) {
            hero.insert(QStringLiteral("seal"),
                        QVariantMap{{QStringLiteral("label"), QStringLiteral("TOP ") + percent + QLatin1Char('%')},
                                    {QStringLiteral("accessibleName"),
                                     QStringLiteral("Top ") + percent + QStringLiteral(" percent, Zolvani verified")},
                                    {QStringLiteral("tooltip"), QStringLiteral("Zolvani verified rank · based on ")
                                                                    + QString::number(mark->tests)
                                                                    + QStringLiteral(" tests")}});
        } else {
            const JourneyBadgeTier tier = journeyBadgeTier(mark->percent);
            hero.insert(QStringLiteral("badge"),
                        QVariantMap{{QStringLiteral("label"), QStringLiteral("Top ") + percent + QLatin1Char('%')},
                                    {QStringLiteral("foreground"), tier.foreground.name()},
                                    {QStringLiteral("border"), tier.border.name()},
                                    {QStringLiteral("fill"), tier.fill.name()},
                                    {QStringLiteral("tooltip"),
                                     QStringLiteral("From how your scores rank among every Zolvani student who took "
                                                    "the same tests")}});
        }
    }
    return hero;
}

// Looks through the tests of the journey itself and not the scope's own list, and one test with a
// topper or an average is enough.
bool JourneyPageState::comparable() const
{
    if (!m_scope) return false;
    const QList<SeriesJourneyTest> &tests = m_scope->journey().tests;
    return std::any_of(tests.begin(), tests.end(),
                       [](const SeriesJourneyTest &test) { return test.topper || test.average; });
}

// Both chips are listed whether or not they are on, in this fixed order; the value is the number
// that toggleCompare() takes back.
QVariantList JourneyPageState::compares() const
{
    QVariantList chips;
    if (!m_scope) return chips;
    for (const JourneyCompare compare : {JourneyCompare::topper, JourneyCompare::average})
        chips << QVariantMap{{QStringLiteral("value"), int(compare)},
                             {QStringLiteral("label"), journey_labels::of(compare)},
                             {QStringLiteral("on"), m_scope->view().compare.contains(compare)}};
    return chips;
}

namespace {

QString rgba(QColor color, double alpha = 1)
{
    // Scales the alpha the colour already has instead of replacing it, so a half transparent
    // colour at 0.5 ends at a quarter.
    color.setAlphaF(float(color.alphaF() * alpha));
    // The form with alpha first, #AARRGGBB, is the one QML reads; the plain name() would lose the
    // transparency.
    return color.name(QColor::HexArgb);
}

// A tag's look in one theme: shown in its line's colour, hidden struck out.
QVariantMap tagLook(const JourneyPalette &palette, const QString &key, bool hidden)
{
    // The tone comes from the line's key, so a tag and its line on the chart share a colour.
    const QColor tone = journeySeriesColor(palette, key);
    if (hidden)
        return {{QStringLiteral("fill"), QStringLiteral("transparent")},
                {QStringLiteral("border"), rgba(palette.grid())},
                {QStringLiteral("ink"), rgba(palette.axis())}};
    return {{QStringLiteral("fill"), rgba(palette.tagBg(tone))},
            {QStringLiteral("border"), rgba(tone, 0.3)},
            {QStringLiteral("ink"), rgba(palette.tagInk(tone))}};
}

// One line of the chart's key with its colour for both themes. An empty list of dashes stands for
// an unbroken line, and alpha thins the colour in both themes alike.
QVariantMap keyEntry(const QString &label, const QList<qreal> &dashes, const QColor &light, const QColor &dark,
                     double alpha = 1)
{
    QVariantList pattern;
    // Copied one by one because QML gets the pattern as a list of variants inside the map.
    for (const qreal length : dashes) pattern << length;
    return {{QStringLiteral("label"), label},
            {QStringLiteral("dashes"), pattern},
            {QStringLiteral("light"), rgba(light, alpha)},
            {QStringLiteral("dark"), rgba(dark, alpha)}};
}

} // namespace

// Joins the figures from journeyTypeLegend() with the look of each tag. The key in a tag is what
// toggleSeries() expects back, and the group's number what toggleGroup() expects.
QVariantMap JourneyPageState::typeLegend() const
{
    if (!m_scope || m_scope->tests().isEmpty()) return {};
    // Both themes' colours: the screen picks by its theme.
    const JourneyPalette light(false), dark(true);
    QVariantList rows;
    for (const JourneyLegendRow &row : journeyTypeLegend(*m_scope)) {
        QVariantList tags;
        for (const QString &key : row.keys) {
            // Hidden is looked up per line, while the row's dimmed flag means that the whole group
            // is hidden, so a row can hold hidden tags and still be bright.
            const bool hidden = m_scope->view().hidden.contains(key);
            tags << QVariantMap{{QStringLiteral("key"), key},
                                {QStringLiteral("label"), journeySeriesLabel(key)},
                                {QStringLiteral("hidden"), hidden},
                                {QStringLiteral("light"), tagLook(light, key, hidden)},
                                {QStringLiteral("dark"), tagLook(dark, key, hidden)}};
        }
        rows << QVariantMap{{QStringLiteral("group"), int(row.group)},
                            {QStringLiteral("label"), journey_labels::of(row.group)},
                            {QStringLiteral("figure"), row.figure},
                            {QStringLiteral("unit"), row.unit},
                            {QStringLiteral("dimmed"), row.dimmed},
                            {QStringLiteral("stacked"), row.stacked},
                            {QStringLiteral("tags"), tags}};
    }
    return {{QStringLiteral("hint"), journeyLegendHint(*m_scope)}, {QStringLiteral("rows"), rows}};
}

QVariantList JourneyPageState::chartKey() const
{
    QVariantList entries;
    // With no benchmark on the chart there is just the student's own line, which needs no key.
    if (!m_scope || m_scope->compareList().isEmpty()) return entries;
    const JourneyPalette light(false), dark(true);
    const bool trend = m_scope->trend();
    // The trend chart draws the student in gold. Attempt by attempt the lines take the colours of
    // their series, so the key uses neutral ink to stand for them all.
    entries << keyEntry(QStringLiteral("You"), {}, trend ? light.gold() : light.strongInk(),
                        trend ? dark.gold() : dark.strongInk());
    for (const JourneyCompare compare : m_scope->compareList()) {
        const bool topper = compare == JourneyCompare::topper;
        // Long even dashes mark the topper and short ones the average. Outside trend mode both
        // share one ink at 0.7, so the pattern is all that tells them apart.
        const QList<qreal> dashes = topper ? QList<qreal>{3, 3} : QList<qreal>{1.5, 2.5};
        if (trend)
            entries << keyEntry(journey_labels::of(compare), dashes, topper ? light.topperBlue() : light.averageGrey(),
                                topper ? dark.topperBlue() : dark.averageGrey());
        else
            entries << keyEntry(journey_labels::of(compare), dashes, light.strongInk(), dark.strongInk(), 0.7);
    }
    return entries;
}

int JourneyPageState::metric() const { return m_scope ? int(m_scope->view().metric) : 0; }

QString JourneyPageState::selectionLabel() const
{
    // No selection and no scope both come out as an empty string, which selectionChip() takes to
    // mean that there is no chip.
    return m_scope ? m_scope->selectionLabel().value_or(QString()) : QString();
}

// Splits the label at its first separator and sets the part before it in bold: "Test 4 · 12 Mar"
// becomes a bold "Test 4" followed by " · 12 Mar". A label without a separator is bold throughout.
QVariantMap JourneyPageState::selectionChip() const
{
    const QString label = selectionLabel();
    if (label.isEmpty()) return {};
    const QString separator = QStringLiteral(" · ");
    const qsizetype cut = label.indexOf(separator);
    const QString lead = cut < 0 ? label : label.left(cut);
    // Cut at the separator and not after it, so the dot stays in the text between the two parts.
    const QString rest = cut < 0 ? QString() : label.mid(cut);
    // The names come from the service: escaped, only the bold is markup.
    return {{QStringLiteral("text"),
             QStringLiteral("Showing <b>") + lead.toHtmlEscaped() + QStringLiteral("</b>") + rest.toHtmlEscaped()},
            {QStringLiteral("button"), trendMode() ? QStringLiteral("All weeks ✕") : QStringLiteral("All tests ✕")}};
}

QString JourneyPageState::doubledNote() const
{
    // Without a scope the count is 0 and the note is left out. One paper reads "1 paper is", three
    // read "3 papers are": the plural's ending and the verb are chosen together.
    const int n = m_scope ? m_scope->doubled() : 0;
    if (n < 1) return {};
    return QStringLiteral("ⓘ ") + QString::number(n) + QStringLiteral(" paper") + plural(n, QStringLiteral(" is"), QStringLiteral("s are"))
           + QStringLiteral(" in more than one package — counted once, using your latest attempt.");
}

QString JourneyPageState::examCaption() const
{
    // Without exam groups there is nothing to pick from, so the caption is empty.
    if (!m_scope || m_scope->examGroups().isEmpty()) return {};
    return journeyExamLabel(m_scope->view().examIds, m_scope->examGroups());
}

// The figures above the list of journeys. Empty until the list has loaded, so the screen does not
// show zeros in the meantime.
QVariantMap JourneyPageState::summary() const
{
    if (!m_cubit || !m_cubit->state().journeys) return {};
    const TestJourneys &list = *m_cubit->state().journeys;
    return {{QStringLiteral("headline"), QString::number(list.packages) + QStringLiteral(" series across ")
                                             + QString::number(list.exams) + QLatin1Char(' ')
                                             + plural(list.exams, QStringLiteral("exam"), QStringLiteral("exams"))},
            {QStringLiteral("since"), list.since ? QStringLiteral("Since ") + list.since->toLocalTime().toString(QStringLiteral("d MMM"))
                                                 : QString()},
            {QStringLiteral("testsTaken"), journeyInt(list.testsTaken)},
            {QStringLiteral("attempts"), journeyInt(list.attempts)},
            {QStringLiteral("cleared"), journeyInt(list.cleared)}};
}

QVariantList JourneyPageState::boards() const
{
    QVariantList chips;
    if (!m_cubit) return chips;
    const TestJourneyState &state = m_cubit->state();
    const QList<QPair<QString, QString>> all = state.boards();
    // One board leaves nothing to filter, so no chips are offered, not even "All".
    if (all.size() < 2) return chips;
    const std::optional<QString> active = state.activeBoardFilter();
    // The empty id stands for no filter; pickBoard() turns it back into nullopt.
    chips << QVariantMap{{QStringLiteral("id"), QString()}, {QStringLiteral("label"), QStringLiteral("All")},
                         {QStringLiteral("selected"), !active.has_value()}};
    for (const auto &board : all)
        chips << QVariantMap{{QStringLiteral("id"), board.first}, {QStringLiteral("label"), board.second},
                             {QStringLiteral("selected"), active == board.first}};
    return chips;
}

// One map for each journey that passes the board filter, in the order of filteredCards().
// openCard() takes a position in this list, so neither may reorder or skip cards without the
// other.
QVariantList JourneyPageState::cards() const
{
    QVariantList rows;
    if (!m_cubit) return rows;
    const TestJourneyState &state = m_cubit->state();
    // The index is looked up among all boards and not among those on show, so a card keeps its
    // number when the filter changes. A card whose board is not in the list gets -1.
    const QList<QPair<QString, QString>> all = state.boards();
    for (const JourneyCard &card : state.filteredCards()) {
        int boardIndex = -1;
        for (qsizetype i = 0; i < all.size(); ++i)
            if (card.package.boardId == all[i].first) {
                boardIndex = int(i);
                break;
            }
        QVariantList scores;
        for (const double score : card.scores) scores << score;
        QString cutoff = QStringLiteral("—");
        // No value gives a dash, which differs from 0, shown as "0 clears". A streak is added from
        // 2 on: 3 cleared with a streak of 2 reads "3 clears · 2 in a row".
        if (card.cleared) {
            cutoff = QString::number(*card.cleared) + plural(*card.cleared, QStringLiteral(" clear"), QStringLiteral(" clears"));
            if (card.streak && *card.streak > 1)
                cutoff += QStringLiteral(" · ") + QString::number(*card.streak) + QStringLiteral(" in a row");
        }
        const QString status = card.status == JourneyStatus::completed     ? QStringLiteral("✓ Completed")
                                : card.status == JourneyStatus::justStarted ? QStringLiteral("Just started")
                                                                            : QStringLiteral("Active");
        // A missing cutoff goes out as an invalid variant, which QML sees as undefined and can
        // tell from a cutoff of 0. Progress is a fraction, 12 of 48 giving 0.25, and a package
        // without tests gives 0 instead of dividing by zero.
        rows << QVariantMap{
            {QStringLiteral("id"), card.package.id},
            {QStringLiteral("name"), card.package.name},
            {QStringLiteral("board"), card.package.boardName.value_or(QString()).toUpper()},
            {QStringLiteral("boardIndex"), boardIndex},
            {QStringLiteral("status"), int(card.status)},
            {QStringLiteral("statusText"), status},
            {QStringLiteral("scores"), scores},
            {QStringLiteral("maxScore"), card.maxScore},
            {QStringLiteral("cutoffLine"), card.cutoff ? QVariant(*card.cutoff) : QVariant()},
            {QStringLiteral("progressText"), QString::number(card.testsDone) + QStringLiteral(" of ")
                                                 + QString::number(card.testsTotal) + QStringLiteral(" tests · ")
                                                 + QString::number(card.attempts)
                                                 + plural(card.attempts, QStringLiteral(" attempt"), QStringLiteral(" attempts"))},
            {QStringLiteral("progress"), card.testsTotal == 0 ? 0.0 : double(card.testsDone) / card.testsTotal},
            {QStringLiteral("best"), journeyNum(card.bestScore)},
            {QStringLiteral("bestUnit"), QStringLiteral("/") + journeyNum(card.maxScore)},
            {QStringLiteral("rank"), card.bestRank ? QStringLiteral("#") + journeyInt(*card.bestRank) : QStringLiteral("—")},
            {QStringLiteral("cutoff"), cutoff}};
    }
    return rows;
}

// An empty map means there is no note to show. A missing picture becomes an empty string, so the
// screen gets text in each field.
QVariantMap JourneyPageState::note() const
{
    if (!m_cubit || !m_cubit->state().note) return {};
    const MentorNote &note = *m_cubit->state().note;
    return {{QStringLiteral("name"), note.name}, {QStringLiteral("avatarUrl"), note.avatarUrl.value_or(QString())},
            {QStringLiteral("text"), note.text}};
}

void JourneyPageState::start()
{
    // If the package's own test list opened this page, going back already leads there, and pushing
    // it again would stack a second copy. The practice pages go back as well.
    if (m_page == Series && !m_openedFromPackage) {
        // The package's test list over the journey; coming back reloads it.
        appRouter().pushPlainPage(QStringLiteral("TestSeriesListScreen"),
                                  {{QStringLiteral("packageId"), m_packageId},
                                   {QStringLiteral("packageName"), m_packageName},
                                   {QStringLiteral("testType"), QStringLiteral("test-series")},
                                   {QStringLiteral("isPyq"), false},
                                   {QStringLiteral("isTempPkg"), false}});
        return;
    }
    // Back to where such tests are started.
    appRouter().maybePop();
}

void JourneyPageState::openCard(int index)
{
    // Builds the cards anew, so the index is taken against the list as it stands now. One that no
    // longer fits, after a reload or a new filter for instance, is ignored.
    const QVariantList all = cards();
    if (index < 0 || index >= all.size()) return;
    const QVariantMap card = all[index].toMap();
    appRouter().pushNamed(QStringLiteral("TestJourneyRoute"), {{QStringLiteral("packageId"), card.value("id")},
                                                               {QStringLiteral("packageName"), card.value("name")}});
}

void JourneyPageState::pickBoard(const QString &boardId)
{
    if (m_cubit) m_cubit->setBoardFilter(boardId.isEmpty() ? std::nullopt : std::optional<QString>(boardId));
}

void JourneyPageState::setMetric(int metric)
{
    // The number comes from QML, so it is compared and not cast: whatever is not accuracy becomes
    // score, and no value outside the type gets through.
    if (m_cubit) m_cubit->setMetric(metric == int(JourneyMetric::accuracy) ? JourneyMetric::accuracy : JourneyMetric::score);
}

void JourneyPageState::toggleCompare(int compare)
{
    // Read like the metric above, with the topper for whatever is not the average.
    if (m_cubit) m_cubit->toggleCompare(compare == int(JourneyCompare::average) ? JourneyCompare::average : JourneyCompare::topper);
}

void JourneyPageState::toggleSeries(const QString &key)
{
    if (m_cubit) m_cubit->toggleSeries(key);
}

void JourneyPageState::toggleGroup(int group)
{
    // Checked before the cast below, since QML may send any number. The test relies on full being
    // the first and chapter the last of the groups; a group added outside that range would be
    // refused here.
    if (!m_cubit || !m_scope || group < int(JourneyGroup::full) || group > int(JourneyGroup::chapter)) return;
    // The keys of the whole group go over in one call, so the cubit can switch its lines together
    // and the page is not rebuilt for each.
    m_cubit->toggleGroup(m_scope->keysOf(JourneyGroup(group)));
}

void JourneyPageState::clearSelection() { selectTest(std::nullopt); }

void JourneyPageState::selectTest(std::optional<int> index)
{
    // The index is passed on as it is, and nullopt clears the selection.
    if (m_cubit) m_cubit->selectTest(index);
}

// Here nullopt means all exams, which is what the picker sends when every one is ticked.
void JourneyPageState::setExams(std::optional<QSet<QString>> examIds)
{
    if (m_cubit) m_cubit->setExams(std::move(examIds));
}

bool JourneyPageState::examPickerAsDialog(double windowWidth) const { return JourneyExamPickerState::asDialog(windowWidth); }

namespace {

// Rounds half away from zero, so 72.5 reads "73%".
QString percentText(double value) { return QString::number(std::llround(value)) + QLatin1Char('%'); }

// Rows for the strength bars. The values go out unrounded for the length of the bars, with the
// rounded text beside them.
QVariantList linesOf(const QList<JourneyStrengthLine> &lines)
{
    QVariantList rows;
    for (const JourneyStrengthLine &line : lines) {
        QVariantList others;
        for (const auto &other : line.others)
            others << QVariantMap{{QStringLiteral("label"), journey_labels::of(other.first)},
                                  {QStringLiteral("value"), other.second},
                                  {QStringLiteral("text"), percentText(other.second)}};
        QVariantMap row{{QStringLiteral("label"), line.label},
                        {QStringLiteral("value"), line.value},
                        {QStringLiteral("text"), percentText(line.value)},
                        {QStringLiteral("weak"), line.weak},
                        {QStringLiteral("compared"), line.compared},
                        {QStringLiteral("others"), others}};
        // The false says that a higher value is the better one here. Without a difference to show,
        // both pill keys are left out, so the screen tests for the key and not for an empty text.
        if (const std::optional<JourneyDifference> pill = journeyDifference(line.value, line.others, false, percentText)) {
            row.insert(QStringLiteral("pill"), pill->text);
            row.insert(QStringLiteral("pillGood"), pill->good);
        }
        rows << row;
    }
    return rows;
}

} // namespace

QVariantMap JourneyPageState::sectionCard() const
{
    // A paper with one section has nothing to set side by side, so the card appears from two on.
    if (!m_scope || m_scope->sectionStrength().size() < 2) return {};
    const QList<JourneyStrength> &sections = m_scope->sectionStrength();
    QList<JourneyCompare> shown;
    QStringList key;
    // A benchmark that is on but absent from every section is dropped here, so the key does not
    // name a bar that no row shows.
    for (const JourneyCompare compare : m_scope->compareList())
        if (std::any_of(sections.begin(), sections.end(), [compare](const JourneyStrength &row) {
                return (compare == JourneyCompare::topper ? row.topper : row.average).has_value();
            })) {
            shown << compare;
            key << journey_labels::of(compare);
        }
    const JourneyStrengthMetric metric = m_scope->view().sectionMetric;
    return {{QStringLiteral("metric"), int(metric)},
            {QStringLiteral("compareKey"), key},
            {QStringLiteral("rows"), linesOf(journeyStrengthRows(sections, metric, shown))}};
}

// The topics of one subject, the weakest first, with a tab for each subject that has topics.
QVariantMap JourneyPageState::topicCard() const
{
    if (!m_scope) return {};
    QStringList subjects;
    for (const auto &entry : m_scope->topicStrength())
        if (!entry.second.isEmpty()) subjects << entry.first;
    // Needed before first() below, which must not be called on an empty list.
    if (subjects.isEmpty()) return {};
    const SeriesJourneyView &view = m_scope->view();
    // The picked subject may have no topics in the present selection of tests; the first one that
    // has some is shown then, and the pick itself is left as it was.
    const QString current = view.topicSubject && subjects.contains(*view.topicSubject) ? *view.topicSubject : subjects.first();
    QList<JourneyStrength> topics;
    for (const auto &entry : m_scope->topicStrength())
        if (entry.first == current) topics = entry.second;
    const JourneyStrengthMetric metric = view.topicMetric;
    // Sorting uses the same figure that the rows show, so switching the metric can change the
    // order and which five topics are on view. Equal values keep the order they came in, because
    // the sort is stable.
    const auto valueOf = [metric](const JourneyStrength &row) {
        return metric == JourneyStrengthMetric::marks ? row.you.marks : row.you.accuracy;
    };
    // Weakest first.
    std::stable_sort(topics.begin(), topics.end(),
                     [&valueOf](const JourneyStrength &a, const JourneyStrength &b) { return valueOf(a) < valueOf(b); });
    // Counted before the list is cut, as the line below it names the full number: 8 topics show 5
    // and "Show all 8 topics".
    const qsizetype total = topics.size();
    // The cut has to follow the sort, otherwise it would keep the first five topics and not the
    // weakest five.
    if (!view.topicShowAll && topics.size() > 5) topics = topics.mid(0, 5);
    QVariantList tabs;
    for (const QString &subject : subjects)
        tabs << QVariantMap{{QStringLiteral("name"), subject}, {QStringLiteral("current"), subject == current}};
    QString showAll;
    // With five topics or fewer nothing is held back, so the line stays empty in both modes.
    if (total > 5)
        showAll = view.topicShowAll ? QStringLiteral("Show less")
                                    : QStringLiteral("Show all ") + QString::number(total) + QStringLiteral(" topics");
    // No benchmarks are passed for topics, so these rows carry the student's own figure. The last
    // argument goes with the metric: 70 for marks, 75 for accuracy.
    return {{QStringLiteral("metric"), int(metric)},
            {QStringLiteral("subjects"), tabs},
            {QStringLiteral("rows"), linesOf(journeyStrengthRows(topics, metric, {},
                                                                 metric == JourneyStrengthMetric::marks ? 70.0 : 75.0))},
            {QStringLiteral("showAllLine"), showAll}};
}

void JourneyPageState::setSectionMetric(int metric)
{
    // 1 picks accuracy and any other number marks, so an unknown value from QML can't become an
    // invalid metric.
    if (m_cubit) m_cubit->setSectionMetric(metric == 1 ? JourneyStrengthMetric::accuracy : JourneyStrengthMetric::marks);
}

void JourneyPageState::setTopicMetric(int metric)
{
    if (m_cubit) m_cubit->setTopicMetric(metric == 1 ? JourneyStrengthMetric::accuracy : JourneyStrengthMetric::marks);
}

void JourneyPageState::setTopicSubject(const QString &subject)
{
    if (m_cubit) m_cubit->setTopicSubject(subject);
}

void JourneyPageState::toggleTopicShowAll()
{
    if (m_cubit) m_cubit->toggleTopicShowAll();
}

namespace {

// The kinds of the counting colours; the screen picks each by its theme.
struct Counting {
    // Names and not colour values: the same string goes into a ring segment and its row, which
    // keeps the two in one colour in either theme.
    QString correct = QStringLiteral("correct"), wrong = QStringLiteral("wrong"), skipped = QStringLiteral("skipped");
};

// A row beside the ring. The first row of both cards passes false for rule and the later ones
// true.
QVariantMap donutRow(const QString &colour, const QString &label, const QString &detail, const QString &value, bool rule)
{
    return {{QStringLiteral("color"), colour}, {QStringLiteral("label"), label}, {QStringLiteral("detail"), detail},
            {QStringLiteral("value"), value}, {QStringLiteral("rule"), rule}};
}

// The bars of "you vs" the benchmarks kept, with the pill against one.
QVariantMap compareBlock(const QString &title, const QString &label, double you,
                         const QList<QPair<JourneyCompare, double>> &others, double max,
                         const std::function<QString(double)> &format, bool lowerIsBetter)
{
    // The bars are shares of max in percent, while the text keeps the real figure: 45 seconds on a
    // scale of 90 gives a bar of 50 and the text "45s". A scale of 0 gives empty bars instead of a
    // division by zero.
    QVariantList rows{QVariantMap{{QStringLiteral("label"), QStringLiteral("You")},
                                  {QStringLiteral("value"), max > 0 ? you / max * 100 : 0.0},
                                  {QStringLiteral("text"), format(you)}, {QStringLiteral("you"), true}}};
    QStringList names;
    for (const auto &other : others) {
        names << journey_labels::of(other.first).toLower();
        rows << QVariantMap{{QStringLiteral("label"), journey_labels::of(other.first)},
                            {QStringLiteral("value"), max > 0 ? other.second / max * 100 : 0.0},
                            {QStringLiteral("text"), format(other.second)}, {QStringLiteral("you"), false}};
    }
    // The title passed in ends with "you vs ", and the names are added in lower case, joined by "
    // & " when there are two.
    QVariantMap block{{QStringLiteral("title"), title + names.join(QStringLiteral(" & "))},
                      {QStringLiteral("label"), label},
                      {QStringLiteral("rows"), rows}};
    // lowerIsBetter goes through to the difference, which decides by it whether the pill counts as
    // good. The same format words the bars and the pill.
    if (const std::optional<JourneyDifference> pill = journeyDifference(you, others, lowerIsBetter, format)) {
        block.insert(QStringLiteral("pill"), pill->text);
        block.insert(QStringLiteral("pillGood"), pill->good);
    }
    return block;
}

QString secondsText(double value) { return QString::number(std::llround(value)) + QLatin1Char('s'); }

} // namespace

// Sums the answers of the card's tests and shows them as a ring with accuracy in the middle. The
// sums come first and the ratio after, so a long paper weighs more than a short one.
QVariantMap JourneyPageState::questionCard() const
{
    if (!m_scope || m_scope->cardTests().isEmpty()) return {};
    const QList<SeriesJourneyTest> &tests = m_scope->cardTests();
    qint64 correct = 0, wrong = 0, skipped = 0;
    for (const SeriesJourneyTest &test : tests) {
        correct += test.correct;
        wrong += test.wrong;
        skipped += test.skipped;
    }
    const qint64 attempted = correct + wrong;
    // Skipped questions count in the shares but not in the accuracy: 60 correct, 20 wrong and 20
    // skipped give 75% accuracy, with correct at 60% of the total.
    const double accuracy = attempted == 0 ? 0 : double(correct) / attempted * 100;
    // With no questions at all the divisor becomes 1, so the shares read 0% instead of failing.
    const double total = attempted + skipped == 0 ? 1 : double(attempted + skipped);
    QList<QPair<JourneyCompare, double>> others;
    QStringList key;
    // A benchmark joins the bars and the key together, and just when these tests have a mean for
    // it.
    for (const JourneyCompare compare : m_scope->compareList())
        if (const std::optional<double> mean = journeyBenchMean(tests, compare, [](const JourneyBenchmark &b) {
                return std::optional<double>(b.accuracy);
            })) {
            others.append({compare, *mean});
            key << journey_labels::of(compare);
        }
    const Counting colours;
    // Each share is rounded by itself, so the three need not add up to 100: one question of each
    // kind gives 33% three times.
    const auto share = [total](qint64 n) { return QString::number(std::llround(n / total * 100)) + QStringLiteral("% of total"); };
    QVariantMap card{
        {QStringLiteral("trailing"), journeyInt(attempted)},
        {QStringLiteral("trailingUnit"), QStringLiteral(" attempted")},
        {QStringLiteral("compareKey"), key},
        {QStringLiteral("centre"), percentText(accuracy)},
        {QStringLiteral("caption"), QStringLiteral("accuracy")},
        {QStringLiteral("segments"), QVariantList{QVariantMap{{"value", double(correct)}, {"color", colours.correct}},
                                                  QVariantMap{{"value", double(wrong)}, {"color", colours.wrong}},
                                                  QVariantMap{{"value", double(skipped)}, {"color", colours.skipped}}}},
        {QStringLiteral("rows"),
         QVariantList{donutRow(colours.correct, QStringLiteral("Correct"), share(correct), journeyInt(correct), false),
                      donutRow(colours.wrong, QStringLiteral("Wrong"),
                               wrong == 0 ? QStringLiteral("none — great work") : share(wrong), journeyInt(wrong), true),
                      donutRow(colours.skipped, QStringLiteral("Skipped"), share(skipped), journeyInt(skipped), true)}}};
    // Accuracy is a percentage already, so on a scale of 100 the bars have the length of the
    // figures. Without benchmarks the block is left out altogether.
    if (!others.isEmpty())
        card.insert(QStringLiteral("compare"), compareBlock(QStringLiteral("Accuracy · you vs "), QStringLiteral("Accuracy"),
                                                            accuracy, others, 100, percentText, false));
    return card;
}

// The same layout as questionCard(), with seconds in place of answers. The segments are sized by
// the time spent, and the counts serve to work out time per question.
QVariantMap JourneyPageState::timeCard() const
{
    if (!m_scope || m_scope->cardTests().isEmpty()) return {};
    const QList<SeriesJourneyTest> &tests = m_scope->cardTests();
    double onCorrect = 0, onWrong = 0, onSkipped = 0;
    qint64 correct = 0, wrong = 0, skipped = 0;
    for (const SeriesJourneyTest &test : tests) {
        onCorrect += test.timeCorrectSec;
        onWrong += test.timeWrongSec;
        onSkipped += test.timeSkippedSec;
        correct += test.correct;
        wrong += test.wrong;
        skipped += test.skipped;
    }
    const double all = onCorrect + onWrong + onSkipped;
    // Skipped questions count along with the time spent on them: 600, 300 and 60 seconds over 10,
    // 5 and 5 questions make 960 / 20, or 48 seconds each. No questions at all divides by 1.
    const double perQuestion = all / (correct + wrong + skipped == 0 ? 1 : double(correct + wrong + skipped));
    QList<QPair<JourneyCompare, double>> others;
    QStringList key;
    // The scale starts at 70 or the student's own pace, whichever is greater, and the loop below
    // stretches it to the slowest benchmark. No bar can then pass 100: with 48 for the student and
    // a mean of 84 the scale is 84, and the student's bar about 57.
    double scale = std::max(70.0, perQuestion);
    for (const JourneyCompare compare : m_scope->compareList())
        if (const std::optional<double> mean =
                journeyBenchMean(tests, compare, [](const JourneyBenchmark &b) { return b.secPerQ; })) {
            others.append({compare, *mean});
            key << journey_labels::of(compare);
            scale = std::max(scale, *mean);
        }
    const Counting colours;
    // A kind with no questions has no average, so it shows a dash, which also avoids dividing by
    // zero.
    const auto detail = [](double seconds, qint64 n) {
        return n == 0 ? QStringLiteral("—") : QString::number(std::llround(seconds / n)) + QStringLiteral("s / question");
    };
    QVariantMap card{
        {QStringLiteral("trailing"), QString()},
        {QStringLiteral("trailingUnit"), journeyTime(all) + QStringLiteral(" total")},
        {QStringLiteral("compareKey"), key},
        {QStringLiteral("centre"), secondsText(perQuestion)},
        {QStringLiteral("caption"), QStringLiteral("per question")},
        {QStringLiteral("segments"), QVariantList{QVariantMap{{"value", onCorrect}, {"color", colours.correct}},
                                                  QVariantMap{{"value", onWrong}, {"color", colours.wrong}},
                                                  QVariantMap{{"value", onSkipped}, {"color", colours.skipped}}}},
        {QStringLiteral("rows"),
         QVariantList{donutRow(colours.correct, QStringLiteral("Correct"), detail(onCorrect, correct), journeyTime(onCorrect), false),
                      donutRow(colours.wrong, QStringLiteral("Wrong"), detail(onWrong, wrong), journeyTime(onWrong), true),
                      donutRow(colours.skipped, QStringLiteral("Skipped"), detail(onSkipped, skipped), journeyTime(onSkipped), true)}}};
    // The true marks fewer seconds as the better result, the opposite of the accuracy card.
    if (!others.isEmpty())
        card.insert(QStringLiteral("compare"),
                    compareBlock(QStringLiteral("Seconds per question · you vs "), QStringLiteral("Overall"), perQuestion,
                                 others, scale, secondsText, true));
    // compareBlock() ends the title with the names of the benchmarks, so the remark can only be
    // added afterwards. value() hands back a copy, which is why the changed block has to be
    // inserted again.
    if (card.contains(QStringLiteral("compare"))) {
        QVariantMap block = card.value(QStringLiteral("compare")).toMap();
        block.insert(QStringLiteral("title"), block.value(QStringLiteral("title")).toString() + QStringLiteral(" (lower is faster)"));
        card.insert(QStringLiteral("compare"), block);
    }
    return card;
}

#include "moc_journey_page_state.cpp"
