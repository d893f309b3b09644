#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The running test's remaining seconds, shared by both exam screens and their
// clocks. One instance for the program.
class TimerProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY changed)
public:
    static TimerProvider &instance();
    static TimerProvider *create(QQmlEngine *, QJSEngine *);

    int remainingSeconds() const { return m_remainingSeconds; }
    // Stores the seconds and notifies.
    void timerTick(int seconds);
    // Back to 0 without notifying (a screen that goes away).
    void timerClear() { m_remainingSeconds = 0; }

signals:
    void changed();

private:
    explicit TimerProvider(QObject *parent = nullptr) : QObject(parent) {}
    int m_remainingSeconds = 0;
};
