#include "screens/profile/schedule_sheet_state.h"

#include "core/async/owned_task.h"
#include "utils/toast/toast_utils.h"
#include "view_model/profile_view_model.h"

#include <QCoro/QCoroTask>
#include <QLocale>

ScheduleSheetState::ScheduleSheetState(QObject *parent) : QObject(parent) {}

QVariantMap ScheduleSheetState::rowOf(const TimetableData &c, const QDateTime &now)
{
    QString state;
    QString label;
    switch (TodayClassCounts::kindOf(c, now)) {
    case TodayClassCounts::Kind::live: state = QStringLiteral("live"); label = QStringLiteral("Live now"); break;
    case TodayClassCounts::Kind::scheduled: state = QStringLiteral("scheduled"); label = QStringLiteral("Upcoming"); break;
    case TodayClassCounts::Kind::ended: state = QStringLiteral("ended"); label = QStringLiteral("Ended"); break;
    case TodayClassCounts::Kind::uncounted: break;
    }
    QString time;
    QDateTime start = QDateTime::fromString(c.startDate.value_or(QString()).trimmed(), Qt::ISODateWithMs);
    if (!start.isValid()) start = QDateTime::fromString(c.startDate.value_or(QString()).trimmed(), Qt::ISODate);
    if (start.isValid()) time = QLocale(QLocale::English).toString(start.toLocalTime().time(), QStringLiteral("h:mm AP"));
    return {{QStringLiteral("id"), c.classId.value_or(QString())},
            {QStringLiteral("title"), c.title.value_or(QString())},
            {QStringLiteral("courseTitle"), c.courseTitle.value_or(QString())},
            {QStringLiteral("teacherName"), c.teacherName.value_or(QString())},
            {QStringLiteral("time"), time},
            {QStringLiteral("state"), state},
            {QStringLiteral("stateLabel"), label}};
}

void ScheduleSheetState::load()
{
    m_loading = true;
    m_error.clear();
    emit changed();
    auto run = [](ScheduleSheetState *self, quint64 generation) -> QCoro::Task<> {
        const auto loaded = co_await settle(self, ProfileViewModel::getInstance().getTodayClasses());
        if (loaded.ownerGone || generation != self->m_generation) co_return;
        self->m_loading = false;
        if (loaded.failure) {
            self->m_error = ToastUtils::errorMessageFor(loaded.failure).value_or(QStringLiteral("Something went wrong"));
        } else {
            QVariantList rows;
            const QDateTime now = QDateTime::currentDateTime();
            for (const TimetableData &c : *loaded.value) rows.append(rowOf(c, now));
            self->m_classes = rows;
        }
        emit self->changed();
    };
    run(this, ++m_generation);
}
