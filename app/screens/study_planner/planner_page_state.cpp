/*
 * Creates the planner cubit asynchronously once QML has completed the page, then adopts it and
 * forwards its state changes as changed. If creation fails, no cubit is held and state() keeps
 * giving the initial state.
 */
#include "screens/study_planner/planner_page_state.h"
#include "core/async/owned_task.h"

#include "utils/logging/logging_manager.h"

#include <QPointer>

PlannerPageState::~PlannerPageState()
{
    if (m_cubit) m_cubit->close();
}

void PlannerPageState::componentComplete() { open(); }

QCoro::Task<> PlannerPageState::open()
{
    auto outcome = co_await settle(this, StudyPlannerCubit::create());
    // The page may be destroyed during the wait, so no member is touched before this check.
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("The study planner could not open the local store"), outcome.failure);
        m_storeFailed = true;
        emit changed();
        co_return;
    }
    adopt(std::move(*outcome.value));
}

void PlannerPageState::adopt(std::unique_ptr<StudyPlannerCubit> cubit)
{
    m_cubit = std::move(cubit);
    // Connected before begin(), so changes made there reach the page.
    connect(m_cubit.get(), &StudyPlannerCubit::stateChanged, this, &PlannerPageState::changed);
    emit changed();
    begin(*m_cubit);
}

QString PlannerPageState::status() const
{
    // Indexed by the status enum's value, so the order must match it.
    static const char *const names[] = {"initial", "loading", "ready", "error"};
    return QString::fromLatin1(names[int(state().status)]);
}

#include "moc_planner_page_state.cpp"
