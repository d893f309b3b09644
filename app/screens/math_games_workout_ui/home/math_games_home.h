#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The way into the speed-maths home and back to it.
namespace math_games_home {
// Opens the home over the current page.
bool route();
// Pops pages until the home is on top, or only the first page is left
// (without a home in the stack it stops there).
void popTo();
} // namespace math_games_home

class MathGamesHome : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit MathGamesHome(QObject *parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE bool route() const { return math_games_home::route(); }
    Q_INVOKABLE void popTo() const { math_games_home::popTo(); }
    Q_INVOKABLE void openPerformance() const;
    Q_INVOKABLE void openSettings() const;
};
