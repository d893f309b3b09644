/*
 * Keeps a list of display cards in step with a paged list of results. Signals from the list all
 * lead to `rebuild()`, which adds cards for new rows and announces everything through the one
 * `changed` signal. The phase is derived from the list and the cards on each read, and scrolling
 * and retrying depend on it. Until the component completes there is no list, and the phase reads
 * "loading".
 */
#include "screens/math_games_workout_ui/result/result_history_state.h"

#include "screens/math_games_workout_ui/result/workout_result_state.h"
#include "utils/responsive/responsive.h"
#include "view_model/math_workout_view_model.h"

ResultHistoryState::ResultHistoryState(QObject *parent) : QObject(parent) {}

// Defined here because the header only declares `ResultHistoryList`, and `unique_ptr` needs the
// whole type to delete it.
ResultHistoryState::~ResultHistoryState() = default;

void ResultHistoryState::setTopic(const QString &topic)
{
    if (m_topic == topic) return;
    m_topic = topic;
    emit changed();
}

void ResultHistoryState::componentComplete()
{
    // The topic is read once, here, so it has to be set before the component completes.
    m_list = std::make_unique<ResultHistoryList>(QStringList{m_topic});
    ResultHistoryList *list = m_list.get();
    for (auto signal : {&PagedListModelBase::countChanged, &PagedListModelBase::loadingChanged,
                        &PagedListModelBase::loadingMoreChanged, &PagedListModelBase::loadMoreFailedChanged,
                        &PagedListModelBase::errorTextChanged})
        connect(list, signal, this, &ResultHistoryState::rebuild);
    list->reload();
}

void ResultHistoryState::rebuild()
{
    const QList<SubmitAnswerModel> &entries = m_list->rows();
    // A first page again: whatever was open belonged to the old entries.
    if (entries.size() < m_cards.size() || m_list->loading()) {
        m_cards.clear();
        m_openIndex = -1;
    }
    // Only the new rows are converted: with 20 cards and 40 rows, indices 20 to 39 are appended
    // and an open card keeps its index.
    for (qsizetype i = m_cards.size(); i < entries.size(); ++i) m_cards.append(workout_result::card(entries.at(i)));
    emit changed();
}

QString ResultHistoryState::phase() const
{
    if (!m_list || m_list->loading()) return QStringLiteral("loading");
    // An error counts only while there are no cards, so a failed further page leaves the loaded
    // ones on screen.
    if (m_cards.isEmpty() && !m_list->errorText().isEmpty()) return QStringLiteral("error");
    return m_cards.isEmpty() ? QStringLiteral("empty") : QStringLiteral("list");
}

QString ResultHistoryState::errorText() const { return m_list ? m_list->errorText() : QString(); }

bool ResultHistoryState::loadingMore() const { return m_list && m_list->loadingMore(); }

bool ResultHistoryState::loadMoreFailed() const { return m_list && m_list->loadMoreFailed(); }

void ResultHistoryState::scrolledTo(qreal offset, qreal maxOffset)
{
    // The first argument is the distance left to the end: offset 300 of 1000 gives 700. The phase
    // test also guarantees that the list exists.
    if (phase() == QLatin1String("list")) m_list->viewEndAt(maxOffset - offset, offset);
}

void ResultHistoryState::retry()
{
    if (!m_list) return;
    if (m_list->loadMoreFailed()) m_list->retryLoadMore();
    else if (phase() == QLatin1String("error")) m_list->reload();
}

void ResultHistoryState::toggleAnswers(int index)
{
    m_openIndex = m_openIndex == index ? -1 : index;
    emit changed();
}

int ResultHistoryState::columns(qreal width)
{
    return DesktopColumns::count(3, width, 520);
}

#include "moc_result_history_state.cpp"
