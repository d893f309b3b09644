#include "view_model/profile_view_model.h"

#include "persistence/user_data_helper.h"
#include "repository/profile_repository.h"
#include "utils/logging/logging_manager.h"

#include <QDate>
#include <QPointer>

ProfileViewModel &ProfileViewModel::getInstance()
{
    static ProfileViewModel *instance = new ProfileViewModel(ProfileRepository::getInstance());
    return *instance;
}

ProfileViewModel::ProfileViewModel(ProfileRepository &repository)
    : m_repository(repository)
    , m_signOut(SignOutRegistry::instance().addCache(QStringLiteral("profile data"), [this] { clear(); }))
{
}

void ProfileViewModel::clear()
{
    ++m_generation;
    m_dashboardFetchedAt.reset();
    if (m_dashboard) {
        m_dashboard.reset();
        emit dashboardChanged();
    }
    if (!m_todayClassCounts) return;
    m_todayClassCounts.reset();
    emit todayClassCountsChanged();
}

QCoro::Task<> ProfileViewModel::refreshDashboard(bool force)
{
    const QDateTime now = m_clock->now();
    if (!force && m_dashboardFetchedAt && m_dashboardFetchedAt->msecsTo(now) < 60 * 1000) co_return;
    // Stamped before the read: a second call within the minute waits for nothing.
    m_dashboardFetchedAt = now;
    const quint64 generation = m_generation;
    try {
        auto pending = m_repository.getProfileDashboard();
        ProfileDashboard dashboard = co_await pending;
        if (generation != m_generation) co_return;
        m_dashboard = std::move(dashboard);
        emit dashboardChanged();
    } catch (...) {
        if (generation == m_generation) m_dashboardFetchedAt.reset();
        LoggingManager::logError(QStringLiteral("ProfileViewModel.refreshDashboard failed"), std::current_exception());
    }
}

QCoro::Task<QList<TimetableData>> ProfileViewModel::getTodayClasses()
{
    const QString userId = MyDevice::userId().value_or(QString());
    if (userId.isEmpty()) co_return QList<TimetableData>();
    auto pending = m_repository.getTodayClasses(userId, QDate::currentDate());
    co_return co_await pending;
}

QCoro::Task<> ProfileViewModel::refreshTodayClasses()
{
    const QString userId = MyDevice::userId().value_or(QString());
    if (userId.isEmpty()) co_return;
    const quint64 generation = m_generation;
    try {
        auto pending = m_repository.getTodayClasses(userId, QDate::currentDate());
        const QList<TimetableData> classes = co_await pending;
        if (generation != m_generation) co_return;
        const TodayClassCounts counts = TodayClassCounts::from(classes, QDateTime::currentDateTime());
        if (m_todayClassCounts == counts) co_return;
        m_todayClassCounts = counts;
        emit todayClassCountsChanged();
    } catch (...) {
        LoggingManager::logError(QStringLiteral("ProfileViewModel.refreshTodayClasses failed"), std::current_exception());
    }
}
