/*
 * Loads a user's streak payload and calendar months and reshapes them into rows that QML can draw.
 * Both loads follow one path: take a number, show Loading, wait, drop the answer if the object is
 * gone or a newer load of that kind has begun, then store the result and set the final state. The
 * row builders keep nothing of their own; they work from the stored payloads on each read and
 * return empty lists until there is data. Since nearly every property notifies through changed,
 * new data must be stored before setState sends it.
 */
#include "view_model/streak_view_model.h"

#include "core/async/owned_task.h"
#include "network/api_manager.h"
#include "persistence/user_data_helper.h"
#include "utils/app_info/app_facts.h"
#include "utils/logging/logging_manager.h"

#include <QJsonArray>
#include <QPointer>
#include <algorithm>

namespace {

QString signedInUserId()
{
    const QString id = MyDevice::userId().value_or(QString());
    // A missing id and an empty one are logged alike.
    if (id.isEmpty()) LoggingManager::logFatal(QStringLiteral("StreakViewModel: no signed-in user id for the streak"));
    return id;
}

} // namespace

StreakViewModel::StreakViewModel(QObject *parent) : StreakViewModel(QDate::currentDate(), parent) {}

// Month and year come from one QDate, so they cannot fall on two sides of midnight at a year's
// end.
StreakViewModel::StreakViewModel(QDate today, QObject *parent)
    : QObject(parent), m_repository(ApiManager::getInstance()), m_month(today.month()), m_year(today.year())
{
}

void StreakViewModel::setState(State state)
{
    m_state = state;
    // Sent even when the state is the same as before, because it also announces the payload, month
    // and year.
    emit changed();
}

QCoro::Task<> StreakViewModel::getStreakData()
{
    // The number taken here marks this load as the newest. Calendar loads count separately, so a
    // month step does not discard a streak answer on its way.
    const int load = ++m_streakLoads;
    setState(State::Loading);
    auto outcome = co_await settle(this, m_repository.streakData(signedInUserId()));
    // ownerGone must be tested first: m_streakLoads is a member and may not be read once the
    // object is gone.
    if (outcome.ownerGone || load != m_streakLoads) co_return;
    // A failed load leaves the earlier payload in place, so hasData can be true while the state is
    // Error.
    if (outcome.value) m_data = std::move(*outcome.value);
    // Moving the payload out does not empty the optional itself, so testing outcome.value here
    // still tells success from failure.
    setState(outcome.value ? State::Success : State::Error);
}

QCoro::Task<> StreakViewModel::getStreakCalendarData(int month, int year)
{
    const int load = ++m_calendarLoads;
    setState(State::Loading);
    auto outcome = co_await settle(this, m_repository.streakCalendarData(signedInUserId(), month, year));
    if (outcome.ownerGone || load != m_calendarLoads) co_return;
    // After a failure the title and cells stay on the last month that loaded, while month and year
    // may already have moved on.
    if (outcome.value) m_calendarData = std::move(*outcome.value);
    setState(outcome.value ? State::Success : State::Error);
}

void StreakViewModel::nextMonth()
{
    // December 2025 steps to January 2026.
    if (m_month == 12) {
        m_month = 1;
        ++m_year;
    } else {
        ++m_month;
    }
    // QCoro tasks start running at once, so the changed signal of the Loading state goes out
    // within this call and also tells QML of the new month and year. They must therefore be set
    // before it.
    getStreakCalendarData(m_month, m_year);
}

void StreakViewModel::previousMonth()
{
    if (m_month == 1) {
        m_month = 12;
        --m_year;
    } else {
        --m_month;
    }
    getStreakCalendarData(m_month, m_year);
}

void StreakViewModel::readAppName()
{
    // The pointer is a parameter and not a capture: parameters are copied into the coroutine,
    // while captures would die with this temporary lambda at the first wait. The QPointer turns
    // null if the view model is destroyed meanwhile.
    [](QPointer<StreakViewModel> self) -> QCoro::Task<> {
        const QString name = co_await AppFactsUtils::getAppName();
        if (!self || self->m_appName == name) co_return;
        self->m_appName = name;
        emit self->appNameChanged();
    }(this);
}

QVariantMap StreakViewModel::dataMap() const
{
    return m_data ? m_data->toJson().toVariantMap() : QVariantMap();
}

QString StreakViewModel::calendarTitle() const
{
    if (!m_calendarData) return {};
    return m_calendarData->calendar.month + QLatin1Char(' ') + QString::number(m_calendarData->calendar.year);
}

QVariantList StreakViewModel::missionRows() const
{
    QVariantList rows;
    if (!m_data || !m_data->todayMission) return rows;
    const QList<StreakMission> &missions = m_data->todayMission->missions;
    for (qsizetype i = 0; i < missions.size(); ++i) {
        const StreakMission &m = missions.at(i);
        // The index in front keeps keys unique even when two missions share an id, as in "0:a" and
        // "1:a". The divider is false for the last row only.
        rows.append(QVariantMap{{"key", QString::number(i) + QLatin1Char(':') + m.id},
                                {"title", m.title},
                                {"subtitle", m.subtitle},
                                {"completed", m.completed},
                                {"tag", m.optional ? m.optionalLabel.value_or(QStringLiteral("OPT")) : QString()},
                                {"icon", missionIcon(m.icon)},
                                {"color", missionColor(m.color)},
                                {"divider", i + 1 < missions.size()}});
    }
    return rows;
}

QVariantList StreakViewModel::rewardRows() const
{
    QVariantList rows;
    if (!m_data || !m_data->rewardLadder) return rows;
    const QList<StreakReward> &rewards = m_data->rewardLadder->rewards;
    for (qsizetype i = 0; i < rewards.size(); ++i) {
        const StreakReward &r = rewards.at(i);
        rows.append(QVariantMap{{"key", QString::number(i)},
                                {"month", r.month},
                                {"title", r.title},
                                {"subtitle", r.subtitle},
                                {"completed", r.completed},
                                {"highlighted", r.highlighted.value_or(false)}});
    }
    return rows;
}

QVariantList StreakViewModel::monthBars() const
{
    QVariantList bars;
    if (!m_data || !m_data->monthlyStreak) return bars;
    const QList<StreakMonth> &months = m_data->monthlyStreak->months;
    for (qsizetype i = 0; i < months.size(); ++i) {
        const StreakMonth &m = months.at(i);
        // The fill is held between 0 and 1, but belowFull looks at the raw figure: 150 gives a
        // full bar and false, and -5 gives an empty bar and true.
        bars.append(QVariantMap{{"key", QString::number(i)},
                                {"label", m.month},
                                {"fill", std::clamp(double(m.progressPercentage), 0.0, 100.0) / 100.0},
                                {"belowFull", m.progressPercentage < 100}});
    }
    return bars;
}

QVariantList StreakViewModel::calendarCells() const
{
    QVariantList cells;
    if (!m_calendarData) return cells;
    const QList<StreakDay> &days = m_calendarData->calendar.days;
    // The blanks are taken from the first entry alone, so the days must arrive in date order for
    // the weekday columns to be right.
    const int blanks = days.isEmpty() ? 0 : leadingBlanks(days.first().date);
    for (int i = 0; i < blanks; ++i)
        cells.append(QVariantMap{{"key", QStringLiteral("blank%1").arg(i)}, {"day", 0}, {"state", "blank"}});
    // The "day" and "blank" prefixes keep the two runs of keys from clashing, since both count
    // from 0.
    for (qsizetype i = 0; i < days.size(); ++i)
        cells.append(QVariantMap{{"key", QStringLiteral("day%1").arg(i)},
                                 {"day", days.at(i).day},
                                 {"state", dayState(days.at(i).status)}});
    return cells;
}

QVariantList StreakViewModel::legendRows() const
{
    QVariantList rows;
    if (!m_calendarData) return rows;
    const QList<StreakLegend> &legend = m_calendarData->calendar.legend;
    for (qsizetype i = 0; i < legend.size(); ++i) {
        const QString &color = legend.at(i).color;
        // Only these two colours pass through; any other name is drawn as "faint".
        const QString swatch = color == QLatin1String("orange") || color == QLatin1String("orange-outline")
            ? color : QStringLiteral("faint");
        rows.append(QVariantMap{{"key", QString::number(i)}, {"label", legend.at(i).label}, {"swatch", swatch}});
    }
    return rows;
}

double StreakViewModel::tierFill() const
{
    if (!m_data || !m_data->tier) return 0;
    // Divided before it is clamped: 45 gives 0.45 and 130 gives 1.
    return std::clamp(double(m_data->tier->progressPercentage) / 100.0, 0.0, 1.0);
}

QString StreakViewModel::missionIcon(const QString &key)
{
    static const QHash<QString, QString> icons{
        {"list-checks", "checklist"},   {"file-question", "help_outline"}, {"newspaper", "newspaper"},
        {"book-open", "menu_book"},     {"youtube", "play_circle"},        {"monitor-play", "ondemand_video"},
        {"book-marked", "bookmark"},    {"type", "text_fields"},           {"pencil-line", "edit"},
        {"sparkles", "auto_awesome"},   {"radio", "radio"},                {"download", "download"},
        {"wallet-cards", "account_balance_wallet"}};
    // An unknown key gets a plain circle, so a new kind of mission still has an icon.
    return icons.value(key, QStringLiteral("circle"));
}

QString StreakViewModel::missionColor(const QString &key)
{
    static const QHash<QString, QString> colors{{"blue", "#2196F3"},  {"purple", "#9C27B0"}, {"green", "#4CAF50"},
                                                {"red", "#F44336"},   {"orange", "#FF9800"}, {"cyan", "#00BCD4"}};
    return colors.value(key, QStringLiteral("#9E9E9E"));
}

QString StreakViewModel::dayState(const QString &status)
{
    if (status == QLatin1String("streak")) return QStringLiteral("done");
    if (status == QLatin1String("today")) return QStringLiteral("today");
    // Every other status lands here, so a past day without a streak also reads as "future".
    return QStringLiteral("future");
}

int StreakViewModel::leadingBlanks(const QString &firstDate)
{
    const QDate date = QDate::fromString(firstDate, Qt::ISODate);
    // Qt counts Monday as 1 and Sunday as 7, so the remainder by 7 turns Sunday into 0 and leaves
    // the rest. 2025-03-01 is a Saturday and gives 6 blanks. A date that cannot be read gives
    // none.
    return date.isValid() ? date.dayOfWeek() % 7 : 0;
}

#include "moc_streak_view_model.cpp"
