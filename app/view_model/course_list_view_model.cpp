#include "view_model/course_list_view_model.h"

#include "persistence/shared_preference_manager.h"
#include "utils/logging/logging_manager.h"

#include <QJSEngine>

CourseListViewModel::CourseListViewModel(QObject *parent) : QObject(parent)
{
    // Ownership belongs to the signed-in user: the next one starts without it.
    m_signOut = SignOutRegistry::instance().addCache(QStringLiteral("course ownership"), [this] {
        if (!m_hasPurchasedCourse) return;
        m_hasPurchasedCourse = false;
        emit hasPurchasedCourseChanged();
    });
}

CourseListViewModel &CourseListViewModel::getInstance()
{
    static CourseListViewModel *instance = new CourseListViewModel();
    return *instance;
}

CourseListViewModel *CourseListViewModel::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&getInstance(), QJSEngine::CppOwnership);
    return &getInstance();
}

int CourseListViewModel::resetCatalogue()
{
    const int previous = m_generation++;
    emit catalogueGenerationChanged();
    return previous;
}

void CourseListViewModel::loadHasPurchasedCourse()
{
    try {
        if (!SharedPreferenceManager().getBool(QStringLiteral("hasPurchasedCourse")) || m_hasPurchasedCourse) return;
        m_hasPurchasedCourse = true;
        emit hasPurchasedCourseChanged();
    } catch (...) {
        LoggingManager::logError(QStringLiteral("loadHasPurchasedCourse error"), std::current_exception());
    }
}
