#pragma once

#include "view_model/course_search_sheet.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// What the test rows of the in-course search open: the test itself (behind
// the course's ranking zone), its solutions or its analysis. Coming back
// from a test searches again, so that attempt states are fresh.
class CourseSearchTestActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CourseSearchSheet *sheet READ sheet WRITE setSheet NOTIFY sheetChanged)
public:
    using QObject::QObject;

    CourseSearchSheet *sheet() const { return m_sheet; }
    void setSheet(CourseSearchSheet *sheet);

    // `action` is a chip's action ("start", "solution", "analysis"); an
    // empty action or an unknown test does nothing.
    Q_INVOKABLE void run(const QString &action, const QString &testId);
    // A tap on the row: starts only a test not yet attempted that is open.
    Q_INVOKABLE void tapRow(const QString &testId);

signals:
    void sheetChanged();

private:
    void startTest(const CourseSearchTest &test);

    QPointer<CourseSearchSheet> m_sheet;
};
