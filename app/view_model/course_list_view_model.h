#pragma once

#include "utils/logout/sign_out_registry.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The course catalogue's view model. For now it carries the catalogue
// generation (the shell raises it when the student leaves the Courses tab so
// that the catalogue pages come back fresh) and whether the student owns a
// course. The course lists, searches and caches join it with the catalogue
// screens.
class CourseListViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int catalogueGeneration READ catalogueGeneration NOTIFY catalogueGenerationChanged)
    Q_PROPERTY(bool hasPurchasedCourse READ hasPurchasedCourse NOTIFY hasPurchasedCourseChanged)
public:
    static CourseListViewModel &getInstance();
    static CourseListViewModel *create(QQmlEngine *, QJSEngine *);

    int catalogueGeneration() const { return m_generation; }
    // Raises the generation by one and returns the one it replaced.
    Q_INVOKABLE int resetCatalogue();

    bool hasPurchasedCourse() const { return m_hasPurchasedCourse; }
    // Reads the stored "hasPurchasedCourse" flag; a true value sets the flag,
    // which never goes back to false while the same user is signed in.
    Q_INVOKABLE void loadHasPurchasedCourse();

signals:
    void catalogueGenerationChanged();
    void hasPurchasedCourseChanged();

private:
    explicit CourseListViewModel(QObject *parent = nullptr);
    int m_generation = 0;
    bool m_hasPurchasedCourse = false;
    SignOutRegistry::Registration m_signOut;
};
