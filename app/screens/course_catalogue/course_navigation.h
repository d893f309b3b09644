#pragma once

#include <QString>
#include <QVariantMap>

// Opening the course page from a catalogue card (a course record's variant
// form): the click is recorded with its list and position, and the page
// opens on its content for a course the student already has (paid, or free
// and joined), else on its overview.
namespace course_navigation {
bool hasCourse(const QVariantMap &course);
void openDetails(const QVariantMap &course, int position, const QString &source);
} // namespace course_navigation
