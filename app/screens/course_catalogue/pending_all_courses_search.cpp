/*
 * Passes one search text from tab to tab through a single shared holder: set() overwrites what is
 * pending, take() empties it, and sign-out drops it.
 */
#include "screens/course_catalogue/pending_all_courses_search.h"

PendingAllCoursesSearch &PendingAllCoursesSearch::instance()
{
    static PendingAllCoursesSearch *holder = new PendingAllCoursesSearch();
    return *holder;
}

PendingAllCoursesSearch::PendingAllCoursesSearch()
    // A query typed by one student is not searched for the next.
    : m_signOut(SignOutRegistry::instance().addCache(QStringLiteral("course search hand-over"), [this] {
        if (!m_value) return;
        m_value.reset();
        emit changed();
    }))
{
}

void PendingAllCoursesSearch::set(const QString &query)
{
    m_value = query;
    emit changed();
}

std::optional<QString> PendingAllCoursesSearch::take()
{
    // The holder is emptied before changed() is emitted, so a listener that calls take() again
    // gets none.
    std::optional<QString> taken = std::exchange(m_value, std::nullopt);
    if (taken) emit changed();
    return taken;
}

#include "moc_pending_all_courses_search.cpp"
