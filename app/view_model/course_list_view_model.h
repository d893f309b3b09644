#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The course catalogue's view model. For now it carries only the catalogue
// generation: the shell raises it when the student leaves the Courses tab so
// that the catalogue pages come back fresh. The course lists, searches and
// caches join it with the catalogue screens.
class CourseListViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int catalogueGeneration READ catalogueGeneration NOTIFY catalogueGenerationChanged)
public:
    static CourseListViewModel &getInstance();
    static CourseListViewModel *create(QQmlEngine *, QJSEngine *);

    int catalogueGeneration() const { return m_generation; }
    // Raises the generation by one and returns the one it replaced.
    Q_INVOKABLE int resetCatalogue();

signals:
    void catalogueGenerationChanged();

private:
    explicit CourseListViewModel(QObject *parent = nullptr) : QObject(parent) {}
    int m_generation = 0;
};
