#include "screens/study_planner/planner_page_state.h"

#include "utils/logging/logging_manager.h"

#include <QPointer>

PlannerPageState::~PlannerPageState()
{
    if (m_cubit) m_cubit->close();
}

void PlannerPageState::componentComplete() { open(); }

QCoro::Task<> PlannerPageState::open()
{
    const QPointer<PlannerPageState> guard(this);
    std::unique_ptr<StudyPlannerCubit> made;
    try {
        made = co_await StudyPlannerCubit::create();
    } catch (...) {
        if (!guard) co_return;
        LoggingManager::logError(QStringLiteral("The study planner could not open the local store"), std::current_exception());
        m_storeFailed = true;
        emit changed();
        co_return;
    }
    if (guard) adopt(std::move(made));
}

void PlannerPageState::adopt(std::unique_ptr<StudyPlannerCubit> cubit)
{
    m_cubit = std::move(cubit);
    connect(m_cubit.get(), &StudyPlannerCubit::stateChanged, this, &PlannerPageState::changed);
    emit changed();
    begin(*m_cubit);
}

QString PlannerPageState::status() const
{
    static const char *const names[] = {"initial", "loading", "ready", "error"};
    return QString::fromLatin1(names[int(state().status)]);
}
