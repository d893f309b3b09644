#include "view_model/course_list_view_model.h"

#include <QJSEngine>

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
