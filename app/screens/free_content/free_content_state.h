#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The free-content hub: its tool rows and the column count of its list.
class FreeContentState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList rows READ rows CONSTANT)
public:
    using QObject::QObject;

    // [{label, hue, route, arguments, trailing, available}] in the page's order.
    QVariantList rows() const;
    // One column below 720 px; beyond, one per 430 px, two to four.
    Q_INVOKABLE static int columnsFor(qreal width);
    // The stand-alone Courses page on its Free tab.
    Q_INVOKABLE void openFreeCourses();
    // A row's page; nothing while that page is not part of the program yet.
    Q_INVOKABLE bool openRow(int index);
};
