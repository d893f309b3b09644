#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The home tab's frame: which section shows and which section-bar tile is
// highlighted. Tiles: 0 home, 1 new courses, 2 tests, 3 books; -1 none.
class HomeFrameState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int section READ section NOTIFY sectionChanged)
    Q_PROPERTY(int highlightedTile READ highlightedTile NOTIFY sectionChanged)
    Q_PROPERTY(QList<int> visitedSections READ visitedSections NOTIFY sectionChanged)
public:
    enum Tile { home = 0, newCourses = 1, tests = 2, books = 3 };
    Q_ENUM(Tile)
    static constexpr int sectionCount = 5;

    using QObject::QObject;
    int section() const { return m_section; }
    int highlightedTile() const { return tileFor(m_section); }
    QList<int> visitedSections() const { return m_visited; }

    static int tileFor(int section);
    Q_INVOKABLE static QString routeFor(int section);
    Q_INVOKABLE static QUrl componentFor(int section);

    Q_INVOKABLE void showSection(int section);
    // A tile other than the highlighted one was tapped.
    Q_INVOKABLE void selectTile(int tile);
    Q_INVOKABLE void resetToHome() { showSection(0); }

signals:
    void sectionChanged();
    // "New Courses" moves the shell to its courses tab, new-courses list.
    void newCoursesRequested();

private:
    int m_section = 0;
    QList<int> m_visited{0};
};
