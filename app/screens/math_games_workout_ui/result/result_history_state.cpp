#include "screens/math_games_workout_ui/result/result_history_state.h"

#include "network/failures.h"
#include "screens/math_games_workout_ui/result/workout_result_state.h"
#include "utils/responsive/responsive.h"
#include "view_model/math_workout_view_model.h"

ResultHistoryState::ResultHistoryState(QObject *parent)
    : QObject(parent), m_viewModel(new MathWorkoutViewModel(this))
{
    connect(m_viewModel, &MathWorkoutViewModel::changed, this, &ResultHistoryState::rebuild);
}

void ResultHistoryState::setTopic(const QString &topic)
{
    if (m_topic == topic) return;
    m_topic = topic;
    emit changed();
}

void ResultHistoryState::componentComplete() { m_viewModel->fetchResultHistory({m_topic}); }

void ResultHistoryState::rebuild()
{
    const QList<SubmitAnswerModel> &entries = m_viewModel->resultHistory();
    // A first page again: whatever was open belonged to the old entries.
    if (entries.size() < m_shownEntries || m_viewModel->historyState() == MathWorkoutViewModel::State::loading) {
        m_cards.clear();
        m_openIndex = -1;
        m_shownEntries = 0;
    }
    for (qsizetype i = m_shownEntries; i < entries.size(); ++i) m_cards.append(workout_result::card(entries.at(i)));
    m_shownEntries = int(entries.size());
    emit changed();
}

QString ResultHistoryState::phase() const
{
    switch (m_viewModel->historyState()) {
    case MathWorkoutViewModel::State::idle:
    case MathWorkoutViewModel::State::loading: return QStringLiteral("loading");
    case MathWorkoutViewModel::State::error: return QStringLiteral("error");
    case MathWorkoutViewModel::State::success: break;
    }
    return m_cards.isEmpty() ? QStringLiteral("empty") : QStringLiteral("list");
}

QString ResultHistoryState::errorText() const
{
    const QString text = m_viewModel->errorMessage().value_or(QString());
    return text.isEmpty() ? QStringLiteral("Error") : text;
}

bool ResultHistoryState::loadingMore() const { return m_viewModel->isLoadingMore(); }

void ResultHistoryState::scrolledTo(qreal offset, qreal maxOffset)
{
    if (phase() != QLatin1String("list") || offset < maxOffset - loadMoreDistance) return;
    m_viewModel->fetchResultHistory({m_topic}, true);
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
