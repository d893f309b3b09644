/*
 * Moves a journey page from state to state: a load or a view option copies the current state,
 * changes the copy and hands it to emitState, where m_state is replaced. A load first publishes
 * what is at hand, then awaits the repository, and starts from m_state again after the wait
 * because the reader may have changed options meanwhile. The list load goes on to the mentor's
 * note, while package and practice journeys share one path, loadOne. The board filter is derived
 * here too, from the cards and the picked id.
 */
#include "screens/test_journey/test_journey_cubit.h"

#include "core/async/owned_task.h"
#include "network/failures.h"
#include "utils/logging/logging_manager.h"
#include "utils/time/clock.h"

namespace {

const QString journeysFailed = QStringLiteral("Couldn't load your journeys.");
const QString journeyFailed = QStringLiteral("Couldn't load your journey.");

bool sameNote(const std::optional<MentorNote> &a, const std::optional<MentorNote> &b)
{
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->name == b->name && a->avatarUrl == b->avatarUrl && a->text == b->text);
}

} // namespace

namespace journey_labels {
QString of(JourneyCompare compare)
{
    return compare == JourneyCompare::topper ? QStringLiteral("Topper") : QStringLiteral("Average");
}
QString of(JourneyGroup group)
{
    switch (group) {
    case JourneyGroup::full: return QStringLiteral("Full length");
    case JourneyGroup::sectional: return QStringLiteral("Sectional");
    case JourneyGroup::chapter: break;
    }
    return QStringLiteral("Chapter");
}
} // namespace journey_labels

// Walks a fixed list instead of the set, since a QSet has no defined order: with both switched on,
// topper comes first however they were toggled.
QList<JourneyCompare> SeriesJourneyView::compareList() const
{
    QList<JourneyCompare> list;
    for (const JourneyCompare each : {JourneyCompare::topper, JourneyCompare::average})
        if (compare.contains(each)) list << each;
    return list;
}

// A card counts only when it has both a board id and a board name. Ids decide what is distinct, so
// cards with (7, A), (9, B), (7, C) give (7, A), (9, B). Empty before a list has loaded.
QList<QPair<QString, QString>> TestJourneyState::boards() const
{
    QList<QPair<QString, QString>> found;
    if (!journeys) return found;
    QSet<QString> seen;
    for (const JourneyCard &card : journeys->cards) {
        if (!card.package.boardId || !card.package.boardName) continue;
        if (seen.contains(*card.package.boardId)) continue;
        seen.insert(*card.package.boardId);
        found.append({*card.package.boardId, *card.package.boardName});
    }
    return found;
}

// The picked id stays in boardFilter even while it does not apply. With fewer than two boards
// there is nothing to choose between, so a leftover pick cannot hide cards.
std::optional<QString> TestJourneyState::activeBoardFilter() const
{
    if (!boardFilter) return std::nullopt;
    const QList<QPair<QString, QString>> all = boards();
    if (all.size() < 2) return std::nullopt;
    for (const auto &board : all)
        if (board.first == *boardFilter) return boardFilter;
    return std::nullopt;
}

QList<JourneyCard> TestJourneyState::filteredCards() const
{
    if (!journeys) return {};
    const std::optional<QString> filter = activeBoardFilter();
    if (!filter) return journeys->cards;
    QList<JourneyCard> cards;
    // An active filter holds an id, so cards without a board id compare unequal and drop out.
    for (const JourneyCard &card : journeys->cards)
        if (card.package.boardId == filter) cards << card;
    return cards;
}

// Written by hand because notes go through sameNote. emitState drops a state that compares equal,
// so a new field must be added here or a change in it alone never reaches the page.
bool TestJourneyState::operator==(const TestJourneyState &other) const
{
    return status == other.status && errorMessage == other.errorMessage && journeys == other.journeys
           && journey == other.journey && view == other.view && sameNote(note, other.note)
           && boardFilter == other.boardFilter && refreshFailures == other.refreshFailures;
}

TestJourneyCubit::TestJourneyCubit(TestJourneyRepository repository, Clock &clock, QObject *parent)
    : QObject(parent), m_repository(repository), m_clock(clock)
{
}

void TestJourneyCubit::emitState(TestJourneyState next)
{
    if (m_closed || next == m_state) return;
    m_state = std::move(next);
    emit stateChanged();
}

QCoro::Task<> TestJourneyCubit::loadJourneys()
{
    const std::optional<TestJourneys> cached = TestJourneyRepository::lastJourneys();
    TestJourneyState start = m_state;
    start.status = cached ? TestJourneyStatus::ready : TestJourneyStatus::loading;
    start.journeys = cached;
    start.errorMessage.clear();
    emitState(std::move(start));

    const auto outcome = co_await settle(this, m_repository.getJourneys());
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("TestJourneyCubit.loadJourneys failed"), outcome.failure);
        TestJourneyState next = m_state;
        if (cached) {
            // Counting makes a second failure in a row differ from the first, 1 then 2; a flag
            // would leave the states equal and the second would not be emitted.
            ++next.refreshFailures;
        } else {
            next.status = TestJourneyStatus::error;
            next.errorMessage = journeysFailed;
        }
        emitState(std::move(next));
        co_return;
    }
    TestJourneyState next = m_state;
    next.status = TestJourneyStatus::ready;
    next.errorMessage.clear();
    next.journeys = *outcome.value;
    // Has to follow the assignment of the new list, against which activeBoardFilter checks the id.
    // A pick whose board is gone, or is now the single one, is forgotten.
    if (next.boardFilter && !next.activeBoardFilter()) next.boardFilter.reset();
    emitState(std::move(next));
    // An empty list asks for no note. The list is already published, so a slow or failed note does
    // not hold it back.
    if (!outcome.value->cards.isEmpty()) co_await loadNote();
}

QCoro::Task<> TestJourneyCubit::loadNote()
{
    const auto outcome = co_await settle(this, m_repository.getJourneysNote());
    if (outcome.ownerGone) co_return;
    TestJourneyState next = m_state;
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("TestJourneyCubit: mentor note failed"), outcome.failure);
        next.note.reset();
        emitState(std::move(next));
        co_return;
    }
    next.note = outcome.value->note;
    emitState(std::move(next));
    // A pending answer gets one more request after noteRetryMs, 6000 ms. retryNote does not look
    // at pending, so there is no polling beyond that.
    if (outcome.value->pending)
        m_clock.callLater(noteRetryMs, this, [this] {
            if (!m_closed) retryNote();
        });
}

QCoro::Task<> TestJourneyCubit::retryNote()
{
    const auto outcome = co_await settle(this, m_repository.getJourneysNote());
    if (outcome.ownerGone) co_return;
    TestJourneyState next = m_state;
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("TestJourneyCubit: mentor note retry failed"), outcome.failure);
        next.note.reset();
    } else {
        next.note = outcome.value->note;
    }
    emitState(std::move(next));
}

QCoro::Task<> TestJourneyCubit::loadJourney(QString packageId)
{
    return loadOne(QStringLiteral("loadJourney(") + packageId + QLatin1Char(')'),
                   TestJourneyRepository::cachedJourney(packageId),
                   [this, packageId] { return m_repository.getSeriesJourney(packageId); });
}

QCoro::Task<> TestJourneyCubit::loadPracticeJourney(JourneyScreenKind kind, std::optional<QString> board)
{
    return loadOne(QStringLiteral("loadPracticeJourney(") + journey_kinds::screen(kind) + QStringLiteral(", ")
                       + board.value_or(QStringLiteral("null")) + QLatin1Char(')'),
                   TestJourneyRepository::cachedPracticeJourney(kind, board),
                   [this, kind, board] { return m_repository.getPracticeJourney(kind, board); });
}

QCoro::Task<> TestJourneyCubit::loadOne(QString label, std::optional<SeriesJourney> cached, JourneyFetch fetch)
{
    // A journey on show wins over the cached one, so a reload does not swap the data before the
    // answer is in. The failure branch uses the same value: with something shown the status stays
    // ready, otherwise the page turns to error.
    const std::optional<SeriesJourney> shown = m_state.journey ? m_state.journey : cached;
    TestJourneyState start = m_state;
    start.status = shown ? TestJourneyStatus::ready : TestJourneyStatus::loading;
    start.journey = shown;
    start.errorMessage.clear();
    emitState(std::move(start));

    const auto outcome = co_await settle(this, fetch());
    if (outcome.ownerGone) co_return;
    TestJourneyState next = m_state;
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("TestJourneyCubit.") + label + QStringLiteral(" failed"),
                                 outcome.failure);
        if (shown) {
            ++next.refreshFailures;
        } else {
            next.status = TestJourneyStatus::error;
            next.errorMessage = messageOf(outcome.failure);
        }
        emitState(std::move(next));
        co_return;
    }
    // A selection may point at another attempt of a changed journey.
    if (next.journey && *next.journey != *outcome.value) next.view.selected.reset();
    next.status = TestJourneyStatus::ready;
    next.errorMessage.clear();
    // Stored only after the comparison above, which needs the old journey. An equal journey keeps
    // the selection.
    next.journey = *outcome.value;
    emitState(std::move(next));
}

// Rethrows to pick the text by exception type. Null, another type, an empty message and one that
// starts with "<" after trimming fall through to the fixed text: " <html>" gives journeyFailed,
// "Not found" is returned as it is.
QString TestJourneyCubit::messageOf(std::exception_ptr error)
{
    try {
        if (error) std::rethrow_exception(error);
    } catch (const ApiStatusException &status) {
        const QString &message = status.message();
        // An HTML error page is no message for a student.
        if (!message.isEmpty() && !message.trimmed().startsWith(QLatin1Char('<'))) return message;
    } catch (...) {
    }
    return journeyFailed;
}

// Edits a copy, not m_state, because emitState compares the two: an edit that changes nothing is
// silent.
void TestJourneyCubit::editView(const std::function<void(SeriesJourneyView &)> &edit)
{
    SeriesJourneyView view = m_state.view;
    edit(view);
    TestJourneyState next = m_state;
    next.view = std::move(view);
    emitState(std::move(next));
}

void TestJourneyCubit::setExams(std::optional<QSet<QString>> examIds)
{
    editView([&examIds](SeriesJourneyView &view) {
        // The captured argument can be moved from since editView calls the edit just once. The
        // selection is an index into the tests of the picked exams, so after this change it could
        // point at another attempt.
        view.examIds = std::move(examIds);
        view.hidden.clear();
        view.selected.reset();
    });
}

void TestJourneyCubit::selectTest(std::optional<int> index)
{
    editView([index](SeriesJourneyView &view) { view.selected = index; });
}

void TestJourneyCubit::toggleCompare(JourneyCompare compare)
{
    editView([compare](SeriesJourneyView &view) {
        if (!view.compare.remove(compare)) view.compare.insert(compare);
    });
}

void TestJourneyCubit::setMetric(JourneyMetric metric)
{
    editView([metric](SeriesJourneyView &view) { view.metric = metric; });
}

void TestJourneyCubit::toggleGroup(const QStringList &keys)
{
    editView([&keys](SeriesJourneyView &view) {
        // Decided before the loop, which changes the set it looks at. With keys a and b and only b
        // hidden, both end up shown; the next call hides both.
        const bool noneHidden = std::none_of(keys.begin(), keys.end(),
                                             [&view](const QString &key) { return view.hidden.contains(key); });
        for (const QString &key : keys) {
            if (noneHidden) view.hidden.insert(key);
            else view.hidden.remove(key);
        }
        view.selected.reset();
    });
}

void TestJourneyCubit::toggleSeries(const QString &key)
{
    editView([&key](SeriesJourneyView &view) {
        if (!view.hidden.remove(key)) view.hidden.insert(key);
        view.selected.reset();
    });
}

void TestJourneyCubit::setSectionMetric(JourneyStrengthMetric metric)
{
    editView([metric](SeriesJourneyView &view) { view.sectionMetric = metric; });
}

void TestJourneyCubit::setTopicMetric(JourneyStrengthMetric metric)
{
    editView([metric](SeriesJourneyView &view) { view.topicMetric = metric; });
}

void TestJourneyCubit::setTopicSubject(const QString &subject)
{
    editView([&subject](SeriesJourneyView &view) {
        view.topicSubject = subject;
        view.topicShowAll = false;
    });
}

void TestJourneyCubit::toggleTopicShowAll()
{
    editView([](SeriesJourneyView &view) { view.topicShowAll = !view.topicShowAll; });
}

void TestJourneyCubit::setBoardFilter(std::optional<QString> boardId)
{
    if (boardId == m_state.boardFilter) return;
    TestJourneyState next = m_state;
    // Stored without a check against the boards; activeBoardFilter ignores an id that is not among
    // them, and the next successful list load drops it.
    next.boardFilter = std::move(boardId);
    emitState(std::move(next));
}

#include "moc_test_journey_cubit.cpp"
