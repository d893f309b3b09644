/*
 * Runs the page of tests a student has taken: a paged history grouped by month, a summary of rings
 * and averages, and the ways back into a test. PracticeHistoryModel fetches rows for the state's
 * current filter and search, and PracticeHistoryLines lays those rows out as month headings and
 * lines of cards, following each row change. The state owns both models and sets the filter or
 * query before it asks for a reload, since a fetch reads them as it begins. Counts and totals
 * arrive with the row answers, the summary through a request of its own. Launches set a flag that
 * makes the page refresh on return.
 */
#include "screens/practice_hub/my_practice_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "network/api_manager.h"
#include "screens/practice_hub/attempted_tests_model.h"
#include "screens/test_catalogue/zv_test_launcher.h"
#include "utils/custom_widgets/zolvani/zv_rows.h"
#include "utils/format/date_time_extensions.h"
#include "utils/navigation/test_layout_launch.h"
#include "utils/toast/toast_utils.h"
#include "view_model/test_series_view_model.h"

#include <QPointer>
#include <cmath>

namespace my_practice {
// Hands out a reference to one shared function, so that setClockForTest() can replace it for every
// reader. The time it gives is UTC by default; text for the student is turned into India time
// where it is formatted.
std::function<QDateTime()> &clock()
{
    static std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
    return now;
}
// A missing type compares unequal to any text, so a row without a type is not taken for an AI
// test; isBatch() works the same way.
bool isAi(const std::optional<QString> &type) { return type == QLatin1String("ai-test"); }
// For these two types the id that comes with the test is a batch id, and both launch builders put
// it in batchId instead of packageId.
bool isBatch(const std::optional<QString> &type)
{
    return type == QLatin1String("daily-mock") || type == QLatin1String("practice-batch");
}
QString noValue() { return QStringLiteral("—"); }
} // namespace my_practice

// An empty function brings the system time back. This clock decides what counts as a pending
// result; the search delay runs on m_clock instead.
void MyPracticeState::setClockForTest(std::function<QDateTime()> clock)
{
    my_practice::clock() = clock ? std::move(clock) : [] { return QDateTime::currentDateTimeUtc(); };
}

// --- Rows ------------------------------------------------------------------------------

PracticeHistoryModel::PracticeHistoryModel(MyPracticeState *state) : PagedListModel<HistoryRow>(state), m_state(state) {}

// One answer can hold more rows than a single page shows. Later pages are therefore cut from the
// held answer first, and a new request goes out only when nothing unread is left in it. Page 1
// skips the held answer and asks from offset 0, so a reload or a refresh gets new data.
QCoro::Task<PracticeHistoryModel::Page> PracticeHistoryModel::fetchPage(int pageNumber)
{
    if (pageNumber > 1 && m_held.hasUnread()) {
        // Reads ahead on a copy. The held answer moves its unread mark only in apply, so a page
        // that is dropped can be read again from the same place.
        MyPracticePage more = m_held;
        TestSeriesViewModel::getInstance().readMorePractice(more);
        Page page = pageOf(more);
        page.apply = [this, at = more.unreadFrom] { m_held.unreadFrom = at; };
        co_return page;
    }
    const int start = pageNumber == 1 ? 0 : servedCount();
    // Filter and query are copied before the wait because the student may change either while the
    // request runs. noteAnswer() needs the values that were asked for, not those shown by then.
    const MyPracticeFilter filter = m_state->currentFilter();
    const QString query = m_state->query();
    // The page can be closed during the wait; the guarded pointer turns null then and the counts
    // are not reported.
    const QPointer<MyPracticeState> state(m_state);
    auto pending = TestSeriesViewModel::getInstance().getMyPractice(m_state->m_canceler.cancelToken(), filter, query, start);
    MyPracticePage answer = co_await pending;
    if (state) state->noteAnswer(answer, filter, query);
    Page page = pageOf(answer);
    // These rows are already in the page built above, so the held answer need not carry them too.
    // Clearing must come after pageOf(), which reads them.
    answer.tests.clear();
    // Kept only when its rows are taken: a dropped answer leaves the held rows be.
    page.apply = [this, held = std::move(answer)]() mutable { m_held = std::move(held); };
    co_return page;
}

// Turns an answer into model rows, each with its key and month worked out once, so that the layout
// only compares stored month names.
PracticeHistoryModel::Page PracticeHistoryModel::pageOf(const MyPracticePage &answer) const
{
    Page page;
    page.rows.reserve(answer.tests.size());
    for (const MyPracticeRow &row : answer.tests) {
        // The attempt time is part of the key because one test can be taken several times: series
        // 42 tried at millisecond 1000 and again at 5000 gives "42@1000" and "42@5000". Without a
        // time the key is "42@".
        QString key = row.seriesId + QLatin1Char('@')
                      + (row.attemptedAt ? QString::number(row.attemptedAt->toMSecsSinceEpoch()) : QString());
        page.rows.append({row, std::move(key), MyPracticeState::monthOf(row)});
    }
    // A page that says "more" but brings nothing ends the paging.
    page.hasMore = answer.hasUnread() || (answer.hasMore && !answer.tests.isEmpty());
    return page;
}

// Tells the student of the failure in a toast and answers true, so the rows already on the page
// stay.
bool PracticeHistoryModel::keepRowsAfterFailedRefresh(std::exception_ptr failure)
{
    ToastUtils::handleErrors(failure, m_state);
    return true;
}

// --- The page --------------------------------------------------------------------------

PracticeHistoryLines::PracticeHistoryLines(const PracticeHistoryModel *rows, QObject *parent)
    : QAbstractListModel(parent), m_rows(rows)
{
}

// The list is flat: a valid parent has no children, as Qt expects of a list model.
int PracticeHistoryLines::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_lines.size()); }

// A line stores only a range of rows, and its cards are built when asked for. A line with first 3
// and count 2 gives the cards of rows 3 and 4. A line with a label is a month heading and carries
// no cards.
QVariant PracticeHistoryLines::data(const QModelIndex &index, int role) const
{
    if (role != LineRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const Line &line = m_lines.at(index.row());
    if (!line.label.isEmpty()) return QVariantMap{{QStringLiteral("label"), line.label}};
    const QDateTime now = my_practice::clock()();
    QVariantList cards;
    // The second bound matters while the rows have shrunk and follow() has not yet laid the lines
    // out again: a line may then point past the end.
    for (int i = line.first; i < line.first + line.count && i < m_rows->rows().size(); ++i) {
        QVariantMap card = MyPracticeState::card(m_rows->rows().at(i).row, i, now);
        // The view keeps a card by its attempt, so a line given again (the
        // next page, a refresh) updates its cards rather than making them anew.
        card.insert(QStringLiteral("key"), m_rows->rows().at(i).key);
        cards << card;
    }
    return QVariantMap{{QStringLiteral("cards"), cards}};
}

// At least one column is kept. With zero, the "line is full" test in layout() would never be true,
// and a whole month would land on a single line.
void PracticeHistoryLines::setColumns(int columns)
{
    columns = std::max(1, columns);
    if (columns == m_columns) return;
    m_columns = columns;
    follow();
}

// Works out all lines afresh from the rows, without touching the model. With two columns, three
// March rows and one February row give: heading MARCH, cards 0 to 1, card 2, heading FEBRUARY,
// card 3. Rows of one month must be neighbours, for each change of month opens a new heading.
QList<PracticeHistoryLines::Line> PracticeHistoryLines::layout() const
{
    QList<Line> lines;
    QString month;
    const QList<HistoryRow> &rows = m_rows->rows();
    for (int i = 0; i < rows.size(); ++i) {
        const QString &of = rows.at(i).month;
        // The first row opens a month whatever its name is, so lines.last() below has a line to
        // look at.
        if (i == 0 || of != month) {
            month = of;
            // A month adds two lines, the heading and an empty line for cards. Only the second is
            // ever counted up, so a heading keeps count 0.
            lines.append({month.toUpper(), i, 0});
            lines.append({QString(), i, 0});
        } else if (lines.last().count == m_columns) {
            lines.append({QString(), i, 0});
        }
        ++lines.last().count;
    }
    return lines;
}

// Moves the view from the old layout to the new one with the fewest signals instead of a reset,
// which would make the view build everything again. With three columns, four rows of a month make
// a heading, a full line and a line of one. Three more rows leave the first two lines alone, grow
// the third to three cards in place, and insert one new line.
void PracticeHistoryLines::follow()
{
    const QList<Line> next = layout();
    qsizetype same = 0;
    while (same < next.size() && same < m_lines.size() && next.at(same) == m_lines.at(same)) ++same;
    // Lines laid out as before may show rows changed in place (a refresh).
    if (same > 0) emit dataChanged(index(0), index(int(same - 1)));
    // The line the old layout ended with may only have grown: changed in place.
    if (same < next.size() && same < m_lines.size() && same == m_lines.size() - 1
        && next.at(same).first == m_lines.at(same).first && next.at(same).label == m_lines.at(same).label) {
        m_lines[same] = next.at(same);
        emit dataChanged(index(int(same)), index(int(same)));
        ++same;
    }
    // From the first real difference on, the old lines go before the new ones come. Each change to
    // m_lines sits between its begin and end call, as Qt requires for views to keep their count
    // right.
    if (same < m_lines.size()) {
        beginRemoveRows(QModelIndex(), int(same), int(m_lines.size() - 1));
        m_lines.resize(same);
        endRemoveRows();
    }
    // By now m_lines holds exactly the shared lines, so appending puts the new ones at the
    // positions just announced.
    if (same < next.size()) {
        beginInsertRows(QModelIndex(), int(same), int(next.size() - 1));
        m_lines.append(next.mid(same));
        endInsertRows();
    }
}

// Every kind of row change is joined into rowsChanged, and follow() is the first slot connected to
// it here. Slots run in the order they were connected, so those connected later find the lines
// already up to date.
MyPracticeState::MyPracticeState(QObject *parent)
    : QObject(parent), m_rows(new PracticeHistoryModel(this)), m_lines(new PracticeHistoryLines(m_rows, this))
{
    connect(m_rows, &QAbstractItemModel::modelReset, this, &MyPracticeState::rowsChanged);
    connect(m_rows, &QAbstractItemModel::rowsInserted, this, &MyPracticeState::rowsChanged);
    connect(m_rows, &QAbstractItemModel::rowsRemoved, this, &MyPracticeState::rowsChanged);
    connect(m_rows, &QAbstractItemModel::dataChanged, this, &MyPracticeState::rowsChanged);
    connect(this, &MyPracticeState::rowsChanged, m_lines, &PracticeHistoryLines::follow);
    connect(m_rows, &PagedListModelBase::loadingChanged, this, &MyPracticeState::changed);
    connect(m_rows, &PagedListModelBase::pageSettled, this, [this] { emit pageSettled(); });
}

MyPracticeState::~MyPracticeState() { dispose(); }

// Works only before the component is complete; after that pickFilter() is the way, since it also
// loads. Nothing is loaded here because componentComplete() does so with the filter set by then. A
// number outside the list of kinds is ignored.
void MyPracticeState::setInitialFilter(int filter)
{
    if (m_started || filter < 0 || filter >= int(MyPracticeFilters::all.size())) return;
    m_filter = MyPracticeFilter(filter);
    emit changed();
}

// QML calls this once the initial properties are set, so the first request already carries the
// right filter. Setting m_started closes setInitialFilter(). The summary and the rows load side by
// side, neither waiting for the other.
void MyPracticeState::componentComplete()
{
    m_started = true;
    placeIn(this);
    loadSummary();
    m_rows->reload();
}

// The flag set by start() is cleared before the refresh, so one launch leads to one refresh, and
// later returns to the tab cost no request.
void MyPracticeState::onTabShown(bool afterPageClosed)
{
    // Only a test started from here changes what the page shows.
    if (!afterPageClosed || !m_relaunched) return;
    m_relaunched = false;
    refresh();
}

// fetchPage() calls this with the filter and query it had asked for. If the student went from Live
// to Quiz during the wait, the Live answer is turned away here and the Quiz answer brings its own
// totals.
void MyPracticeState::noteAnswer(const MyPracticePage &page, MyPracticeFilter filter, const QString &query)
{
    // An answer for a kind or a search no longer shown says nothing of this one.
    if (filter != m_filter || query != m_query) return;
    m_counts = page.counts;
    m_totals = page.totals;
    emit changed();
}

// The continue card and resumePaused() read the same summary, so after a failure the paused test
// already known stays on offer too.
QCoro::Task<> MyPracticeState::loadSummary()
{
    const auto outcome =
        co_await settle(this, TestSeriesViewModel::getInstance().getPracticeSummary(m_canceler.cancelToken()));
    if (!outcome.succeeded()) co_return; // the rings keep what they had
    m_summary = *outcome.value;
    emit changed();
}

void MyPracticeState::refresh()
{
    loadSummary();
    m_rows->refresh();
}

// Picking the chip already selected does nothing, which spares a request. The change is announced
// before the reload, so the new chip shows as selected while its rows are still on their way.
void MyPracticeState::pickFilter(int filter)
{
    if (filter < 0 || filter >= int(MyPracticeFilters::all.size()) || MyPracticeFilter(filter) == m_filter) return;
    m_filter = MyPracticeFilter(filter);
    emit changed();
    m_rows->reload();
}

// What is typed shows at once, but the request waits until typing has paused for searchDelayMs:
// each new letter cancels the waiting call and sets another.
void MyPracticeState::onSearch(const QString &text)
{
    m_typed = text;
    emit changed();
    stopSearchTimer();
    m_searchTimer = (m_clock ? *m_clock : Clock::system()).callLater(searchDelayMs, this, [this] {
        // Forgets the timer that has just fired, so that stopSearchTimer() does not later cancel a
        // spent one.
        m_searchTimer = 0;
        searchNow();
    });
}

// Compares trimmed text, so adding a space to "ssc" starts no new search. When this is called
// ahead of the delay, the timer still waiting finds the query unchanged and does nothing.
void MyPracticeState::searchNow()
{
    const QString trimmed = m_typed.trimmed();
    if (trimmed == m_query) return;
    m_query = trimmed;
    emit changed();
    m_rows->reload();
}

// Zero stands for no timer. The cancel has to go to the same clock that gave out the timer, hence
// the same choice as in onSearch().
void MyPracticeState::stopSearchTimer()
{
    if (m_searchTimer) (m_clock ? *m_clock : Clock::system()).cancel(m_searchTimer);
    m_searchTimer = 0;
}

// Takes effect at once, without the delay. Text that was typed but never searched for has not
// changed the rows, so no reload is needed then.
void MyPracticeState::clearSearch()
{
    stopSearchTimer();
    m_typed.clear();
    emit changed();
    if (m_query.isEmpty()) return;
    m_query.clear();
    m_rows->reload();
}

// Offers the kinds the student has taken, plus two that stay even at zero: "all", and the selected
// one, so that the choice in force can always be seen. The count is left unset while it is not
// known, which differs from a known 0.
QVariantList MyPracticeState::chips() const
{
    QVariantList list;
    for (const MyPracticeFilter f : MyPracticeFilters::all) {
        const qint64 count = m_counts.value(f, 0);
        if (f != MyPracticeFilter::all && f != m_filter && count < 1) continue;
        list << QVariantMap{{QStringLiteral("filter"), int(f)},
                            {QStringLiteral("key"), MyPracticeFilters::query(f)},
                            {QStringLiteral("label"), MyPracticeFilters::label(f)},
                            {QStringLiteral("count"), m_counts.contains(f) ? QVariant(count) : QVariant()},
                            {QStringLiteral("selected"), f == m_filter}};
    }
    return list;
}

// A search takes precedence over the kind: with both set, the text names the words searched for.
QString MyPracticeState::emptyText() const
{
    if (!m_query.isEmpty()) return QStringLiteral("No tests match “") + m_query + QStringLiteral("”.");
    if (m_filter == MyPracticeFilter::all) return QStringLiteral("Tests you take will show up here.");
    return QStringLiteral("No ") + MyPracticeFilters::label(m_filter) + QStringLiteral(" tests taken yet.");
}

// The month is that of India time, five and a half hours ahead of UTC: a test taken on 31 March at
// 20:00 UTC was taken on 1 April at 01:30 there and belongs to April. Rows without a time share
// the group "Earlier".
QString MyPracticeState::monthOf(const MyPracticeRow &row)
{
    if (!row.attemptedAt) return QStringLiteral("Earlier");
    return DateTimeExtensions::format(DateTimeExtensions::asIst(row.attemptedAt->toUTC()), QStringLiteral("MMMM yyyy"));
}

void MyPracticeState::setColumns(int columns)
{
    if (columns == m_lines->columns()) return;
    m_lines->setColumns(columns);
    emit columnsChanged();
}

// Groups the rows by month as the line model does, but gives whole months at once, with no regard
// to columns. The time is read once, so all cards are judged at the same moment.
QVariantList MyPracticeState::sections() const
{
    QVariantList list;
    const QDateTime now = my_practice::clock()();
    QString label;
    QVariantList cards;
    const auto close = [&] {
        if (!cards.isEmpty()) list << QVariantMap{{QStringLiteral("label"), label.toUpper()}, {QStringLiteral("cards"), cards}};
        cards.clear();
    };
    for (int i = 0; i < m_rows->rows().size(); ++i) {
        const MyPracticeRow &row = m_rows->rows().at(i).row;
        const QString month = monthOf(row);
        if (month != label || cards.isEmpty()) {
            close();
            label = month;
        }
        cards << card(row, i, now);
    }
    // The last month has no following row to close it, so it is closed here.
    close();
    return list;
}

// Builds what one card shows. The index goes along because the card's actions hand it back, and
// rowAt() finds the row by it. A row is in one of three states: result still to come, no score, or
// scored; only the scored one gets score, answer counts and rank.
QVariantMap MyPracticeState::card(const MyPracticeRow &row, int index, const QDateTime &now)
{
    static const QHash<MyPracticeFilter, std::pair<QString, QString>> kinds{
        {MyPracticeFilter::series, {QStringLiteral("Test series"), QStringLiteral("emoji_events")}},
        {MyPracticeFilter::live, {QStringLiteral("Live test"), QStringLiteral("sensors")}},
        {MyPracticeFilter::quiz, {QStringLiteral("Daily quiz"), QStringLiteral("help_outline")}},
        {MyPracticeFilter::ai, {QStringLiteral("AI test"), QStringLiteral("auto_awesome")}},
        {MyPracticeFilter::chapter, {QStringLiteral("Chapter test"), QStringLiteral("menu_book")}},
        {MyPracticeFilter::sectional, {QStringLiteral("Sectional test"), QStringLiteral("grid_view")}},
        {MyPracticeFilter::course, {QStringLiteral("Course test"), QStringLiteral("school")}},
        {MyPracticeFilter::pyq, {QStringLiteral("PYQ"), QStringLiteral("description")}},
    };
    static const QHash<MyPracticeFilter, QString> accents{
        {MyPracticeFilter::live, QStringLiteral("#E5484D")},    {MyPracticeFilter::quiz, QStringLiteral("#C2552A")},
        {MyPracticeFilter::ai, QStringLiteral("#2E6BCB")},      {MyPracticeFilter::chapter, QStringLiteral("#3CC27A")},
        {MyPracticeFilter::sectional, QStringLiteral("#9B6BF2")}, {MyPracticeFilter::course, QStringLiteral("#1B8680")},
        {MyPracticeFilter::pyq, QStringLiteral("#4F9CF5")}};
    // A row of no known kind is shown as a plain "Test" with the default icon and accent. Series
    // tests have no accent of their own and take the same default.
    const MyPracticeFilter kind = row.filter.value_or(MyPracticeFilter::all);
    const auto look = kinds.value(kind, {QStringLiteral("Test"), QStringLiteral("emoji_events")});
    QStringList meta{look.first};
    const QString when = QStringLiteral("d MMM, h:mm a");
    if (row.attemptedAt) meta << DateTimeExtensions::format(DateTimeExtensions::asIst(row.attemptedAt->toUTC()), when);
    if (row.questions.value_or(0) > 0) meta << QString::number(*row.questions) + QStringLiteral(" Qs");
    const bool pending = row.resultPending(now);
    QVariantMap c{{QStringLiteral("index"), index},
                  {QStringLiteral("name"), row.name},
                  {QStringLiteral("kind"), look.first},
                  {QStringLiteral("icon"), look.second},
                  {QStringLiteral("accent"), accents.value(kind, QStringLiteral("#E8A500"))},
                  {QStringLiteral("meta"), meta.join(QStringLiteral(" · "))},
                  {QStringLiteral("tags"), row.context.tags()},
                  {QStringLiteral("pending"), pending},
                  {QStringLiteral("canReattempt"), canReattempt(row)},
                  {QStringLiteral("seriesId"), row.seriesId},
                  {QStringLiteral("attempts"), row.attempts}};
    if (pending) {
        c.insert(QStringLiteral("resultText"),
                 QStringLiteral("Result on ") + DateTimeExtensions::format(DateTimeExtensions::asIst(row.resultAt->toUTC()), when));
    } else if (!row.score) {
        c.insert(QStringLiteral("resultText"), QStringLiteral("Not scored yet"));
    } else {
        c.insert(QStringLiteral("score"), zvScore(*row.score) + (row.marks ? QStringLiteral("/") + zvScore(*row.marks) : QString()));
        c.insert(QStringLiteral("correct"), QString::number(row.correct.value_or(0)));
        c.insert(QStringLiteral("wrong"), QString::number(row.incorrect.value_or(0)));
        c.insert(QStringLiteral("skipped"), QString::number(row.skipped.value_or(0)));
        // A rank of zero or less counts as no rank and adds nothing to the card.
        if (row.rank.value_or(0) > 0) {
            c.insert(QStringLiteral("rank"), QStringLiteral("#") + zvGroup(double(*row.rank)));
            c.insert(QStringLiteral("rankLabel"),
                     row.takers ? QStringLiteral("AIR of ") + zvGroup(double(*row.takers)) : QStringLiteral("AIR"));
        }
    }
    return c;
}

// Clock style for time left: 125 seconds give "2:05", 3725 give "1:02:05". Minutes are padded only
// when hours stand before them.
QString MyPracticeState::clockText(qint64 seconds)
{
    const qint64 h = seconds / 3600, m = (seconds % 3600) / 60, s = seconds % 60;
    if (h == 0) return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
}

// Worded style for time spent, in at most two units: 45 gives "45s", 125 gives "2m 05s", 3725
// gives "1h 02m" with the odd seconds dropped.
QString MyPracticeState::durationText(qint64 seconds)
{
    if (seconds < 60) return QString::number(seconds) + QStringLiteral("s");
    if (seconds >= 3600)
        return QStringLiteral("%1h %2m").arg(seconds / 3600).arg((seconds % 3600) / 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1m %2s").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Works from its arguments alone, and always gives three rings in the same order. A missing value
// shows as a dash over an empty ring, so the page keeps its shape while data loads.
QVariantList MyPracticeState::ringsFor(const std::optional<PracticeSummaryData> &summary, std::optional<qint64> allCount,
                                       const std::optional<MyPracticeTotals> &totals)
{
    const auto ring = [](const QString &title, const QString &colour, double fraction, const QString &centre,
                         const QString &unit, const QString &caption) {
        return QVariantMap{{QStringLiteral("title"), title},   {QStringLiteral("color"), colour},
                           {QStringLiteral("fraction"), fraction}, {QStringLiteral("centre"), centre},
                           {QStringLiteral("unit"), unit},     {QStringLiteral("caption"), caption}};
    };
    const qint64 totalTest = summary ? summary->totalTest.value_or(0) : 0;
    // 30 taken of 120 fill a quarter of the ring. A total below 1 leaves the ring empty, which
    // also avoids a division by zero.
    const double taken = allCount && totalTest >= 1 ? double(*allCount) / double(totalTest) : 0;
    QVariantList list{ring(QStringLiteral("Tests taken"), QStringLiteral("#2E6BCB"), taken,
                           allCount ? zvGroup(double(*allCount)) : my_practice::noValue(), QString(),
                           totalTest >= 1 ? QStringLiteral("of ") + zvGroup(double(totalTest)) : QString())};

    const std::optional<double> accuracy = totals ? totals->accuracy() : std::nullopt;
    const double answered = totals ? double(totals->correct) + double(totals->incorrect) : 0;
    list << ring(QStringLiteral("Accuracy"), QStringLiteral("#1E9E5A"), accuracy.value_or(0),
                 accuracy ? QString::number(std::lround(*accuracy * 100)) + QStringLiteral("%") : my_practice::noValue(),
                 QString(),
                 answered > 0 ? zvGroup(double(totals->correct)) + QStringLiteral(" of ") + zvGroup(answered)
                                     + QStringLiteral(" right")
                               : QString());

    const qint64 rank = summary ? summary->userRankBasedOnPercentile.value_or(0) : 0;
    const qint64 users = summary ? summary->totalUserCount.value_or(0) : 0;
    // A rank is shown only when it fits the number of users. Rank 50 of 200 reads "25%" and fills
    // 1 - 49/200 = 0.755 of the ring; one is taken off the rank so that the first place fills it
    // wholly.
    if (rank >= 1 && users >= rank) {
        const double p = double(rank) / double(users) * 100;
        // Below one percent a decimal is kept: rank 1 of 200 reads "0.5%", where rounding to whole
        // numbers could end in "0%" for the best ranks.
        const QString centre = (p >= 1 ? QString::number(std::lround(p)) : QString::number(p, 'f', 1)) + QStringLiteral("%");
        list << ring(QStringLiteral("Overall rank"), QStringLiteral("#E8A500"), 1 - double(rank - 1) / double(users), centre,
                     QStringLiteral("top"),
                     QStringLiteral("#") + zvGroup(double(rank)) + QStringLiteral(" of ") + zvGroup(double(users)));
    } else {
        list << ring(QStringLiteral("Overall rank"), QStringLiteral("#E8A500"), 0, my_practice::noValue(), QString(), QString());
    }
    return list;
}

QVariantList MyPracticeState::rings() const
{
    // Looks for the entry before reading it, since a count not yet received must show as a dash
    // and not as 0.
    const std::optional<qint64> all =
        m_counts.contains(MyPracticeFilter::all) ? std::optional<qint64>(m_counts.value(MyPracticeFilter::all)) : std::nullopt;
    return ringsFor(m_summary, all, m_totals);
}

// The average spreads the time over answered questions only, leaving skipped ones out: 3600
// seconds over 40 correct and 20 incorrect give "1m 00s". With nothing answered it is a dash, not
// a division by zero.
QVariantList MyPracticeState::answerStrip() const
{
    if (!m_totals) return {};
    // As doubles: two counts near the largest integer would overflow.
    const double answered = double(m_totals->correct) + double(m_totals->incorrect);
    const auto cell = [](const QString &value, const QString &label, const QString &tone) {
        return QVariantMap{{QStringLiteral("value"), value}, {QStringLiteral("label"), label}, {QStringLiteral("tone"), tone}};
    };
    return {cell(zvGroup(double(m_totals->correct)), QStringLiteral("Correct"), QStringLiteral("correct")),
            cell(zvGroup(double(m_totals->incorrect)), QStringLiteral("Incorrect"), QStringLiteral("wrong")),
            cell(zvGroup(double(m_totals->skipped)), QStringLiteral("Skipped"), QString()),
            cell(answered <= 0 ? my_practice::noValue()
                               : durationText(std::llround(double(m_totals->seconds) / answered)),
                 QStringLiteral("Avg / ques"), QString())};
}

// An empty map means there is nothing to continue. Otherwise 12 of 30 questions with 845 seconds
// left read "12 of 30 answered · 14:05 left", with progress 0.4. Without a question count both the
// text and the progress are left out.
QVariantMap MyPracticeState::continueCard() const
{
    if (!m_summary || !m_summary->lastPaused) return {};
    const LastPausedTest &paused = *m_summary->lastPaused;
    QStringList meta;
    if (paused.totalQuestions > 0)
        meta << QStringLiteral("%1 of %2 answered").arg(paused.answered).arg(paused.totalQuestions);
    if (paused.timeLeftSeconds.value_or(0) > 0) meta << clockText(*paused.timeLeftSeconds) + QStringLiteral(" left");
    QVariantMap c{{QStringLiteral("name"), paused.seriesName},
                  {QStringLiteral("package"), paused.packageName.value_or(QString())},
                  {QStringLiteral("meta"), meta.join(QStringLiteral(" · "))}};
    if (paused.totalQuestions > 0)
        c.insert(QStringLiteral("progress"), std::clamp(double(paused.answered) / double(paused.totalQuestions), 0.0, 1.0));
    return c;
}

// --- Decisions and openings ------------------------------------------------------------

bool MyPracticeState::canReattempt(const MyPracticeRow &row)
{
    // Live tests and daily quizzes are refused whatever their attempt limit says.
    if (row.testType == QLatin1String("live-test") || row.testType == QLatin1String("daily-quiz")) return false;
    // A limit of zero or less means no limit. With a limit of 3, two attempts still allow another
    // and three do not.
    return row.maxAttempts <= 0 || row.attempts < row.maxAttempts;
}

// Only these three types pass their package on to the solution and analysis pages. Any other type,
// or none, gives no id at all.
std::optional<QString> MyPracticeState::analysisPackageId(const MyPracticeRow &row)
{
    const QString type = row.testType.value_or(QString());
    if (type == QLatin1String("test-series") || type == QLatin1String("previous-year-paper")
        || type == QLatin1String("free-mock"))
        return row.openId;
    return std::nullopt;
}

// The row has a single openId, and the type decides which field it fills: batchId for batch tests,
// packageId for the rest. A course row fills courseId with it as well. A row without a type is
// launched as a test series.
MyPracticeState::Launch MyPracticeState::reattemptLaunch(const MyPracticeRow &row)
{
    Launch l;
    l.pattern = row.pattern;
    l.testId = row.seriesId;
    const bool ai = my_practice::isAi(row.testType);
    const bool batch = my_practice::isBatch(row.testType);
    if (ai) l.categoryId = QString();
    if (batch) l.batchId = row.openId;
    else l.packageId = row.openId;
    if (row.filter == MyPracticeFilter::course) l.courseId = row.openId;
    l.testType = row.testType.value_or(QStringLiteral("test-series"));
    l.isTestGenerator = ai;
    l.withInfo = true;
    return l;
}

// Differs from a reattempt in several ways: chapter and sectional tests put their id in scopeId, a
// course is told by its type, a missing type stays missing, and the launch is marked as paused and
// carries no info.
MyPracticeState::Launch MyPracticeState::resumeLaunch(const LastPausedTest &paused)
{
    Launch l;
    l.pattern = paused.pattern;
    l.testId = paused.seriesId;
    const std::optional<QString> type = paused.testType;
    const bool ai = my_practice::isAi(type);
    if (ai) l.categoryId = QString();
    const bool scoped = type == QLatin1String("chapter-test") || type == QLatin1String("sectional-test");
    if (my_practice::isBatch(type)) l.batchId = paused.packageId;
    else if (scoped) l.scopeId = paused.packageId;
    else l.packageId = paused.packageId;
    if (type == QLatin1String("course-test")) l.courseId = paused.packageId;
    l.isPause = true;
    l.testType = paused.testType;
    l.isTestGenerator = ai;
    return l;
}

// Both reattempt and resume leave through here. The flag is set before the launch, so the page
// refreshes on return even if the student turned back without finishing the test.
void MyPracticeState::start(const Launch &l)
{
    m_relaunched = true;
    TestLaunch launch;
    launch.context = this;
    launch.pattern = l.pattern;
    launch.testId = l.testId;
    launch.categoryId = l.categoryId;
    launch.packageId = l.packageId;
    launch.batchId = l.batchId;
    launch.courseId = l.courseId;
    launch.scopeId = l.scopeId;
    launch.testType = l.testType;
    launch.isTestGenerator = l.isTestGenerator;
    launch.isPause = l.isPause;
    if (l.withInfo) launch.info = QVariant::fromValue(ZvTestInfo{});
    TestLayoutLaunch::showTestInterfaceSelectionDialog(launch);
}

// The pointer leads into the model's own list and holds only until the rows change, so callers use
// it at once and do not keep it. An index outside the list gives null.
const MyPracticeRow *MyPracticeState::rowAt(int index) const
{
    return index >= 0 && index < m_rows->rows().size() ? &m_rows->rows().at(index).row : nullptr;
}

// Asks canReattempt() again instead of relying on the card, and an index with no row is ignored.
void MyPracticeState::reattempt(int index)
{
    if (const MyPracticeRow *row = rowAt(index); row && canReattempt(*row)) start(reattemptLaunch(*row));
}

void MyPracticeState::resumePaused()
{
    if (m_summary && m_summary->lastPaused) start(resumeLaunch(*m_summary->lastPaused));
}

// AI tests are opened through their own launch, marked as generated and with a fixed category; all
// others go through the shared launcher with the package, if their type has one. Reading solutions
// does not set the refresh flag, as it changes nothing in the history.
void MyPracticeState::openSolution(int index)
{
    const MyPracticeRow *row = rowAt(index);
    if (!row) return;
    if (my_practice::isAi(row->testType)) {
        SolutionLaunch launch;
        launch.context = this;
        launch.pattern = row->pattern;
        launch.testId = row->seriesId;
        launch.categoryId = QStringLiteral("0");
        launch.isTestGenerator = true;
        TestLayoutLaunch::showSolutionInterfaceSelectionDialog(launch);
        return;
    }
    ZvTestLauncher::solution(this, row->pattern, row->seriesId, analysisPackageId(*row));
}

// A missing package is passed as an invalid QVariant, which keeps "no package" apart from a
// package with an empty id.
void MyPracticeState::openAnalysis(int index)
{
    const MyPracticeRow *row = rowAt(index);
    if (!row) return;
    const std::optional<QString> packageId = analysisPackageId(*row);
    attempt_links::openAnalysis(row->seriesId, packageId ? QVariant(*packageId) : QVariant(), my_practice::isAi(row->testType),
                                row->pattern, row->name);
}

void MyPracticeState::openJourney() const
{
    appRouter().push(PracticeJourneyRoute({.kind = JourneyScreenKind::practice}));
}

#include "moc_my_practice_state.cpp"
