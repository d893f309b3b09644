/*
 * Posts the student's id to the two streak endpoints, turns each answer's envelope into its data
 * or a failure, and keeps the one process-wide counter that learning actions move.
 */
#include "repository/streak_repository.h"

#include "network/api_manager.h"
#include "network/failures.h"

namespace {

template <class Envelope>
auto unwrap(const QJsonObject &answer)
{
    Envelope envelope = Envelope::fromJson(answer);
    if (envelope.state != 200) throw ApiStatusException(int(envelope.state), envelope.msg);
    // The envelope is a local, so its data is moved out and returned by value.
    return std::move(envelope.data);
}

QJsonObject body(const QString &userId) { return {{QStringLiteral("userId"), userId}}; }

} // namespace

void StreakActivity::bump()
{
    // Raised before the signal, so a directly connected slot already reads the new value.
    ++m_value;
    emit valueChanged();
}

StreakRepository::StreakRepository(ApiManager &api) : m_api(&api) {}

QCoro::Task<StreakData> StreakRepository::streakData(QString userId)
{
    const QJsonObject answer = co_await m_api->makePostCall(QStringLiteral("streak"), body(userId));
    co_return unwrap<StreakResponseModel>(answer);
}

QCoro::Task<StreakCalendarData> StreakRepository::streakCalendarData(QString userId, int month, int year)
{
    const QJsonObject answer = co_await m_api->makePostCall(calendarPath(month, year), body(userId));
    co_return unwrap<StreakCalendarResponse>(answer);
}

QString StreakRepository::calendarPath(int month, int year)
{
    return QStringLiteral("streak/calendar?month=%1&year=%2").arg(month).arg(year);
}

StreakActivity &StreakRepository::activity()
{
    // Made on first use; the same object comes back afterwards, so connections to it stay good.
    static StreakActivity counter;
    return counter;
}

void StreakRepository::markActivity() { activity().bump(); }

#include "moc_streak_repository.cpp"
