#pragma once

#include <QObject>

// The application's lifecycle as the screens need it. "paused" means the main
// window was minimised or hidden, "detached" that the program is quitting;
// losing focus to another window is only "inactive". The root application
// publishes every change here; screens with their own rules (a running test
// saves itself when paused) listen.
class AppLifecycle : public QObject {
    Q_OBJECT
public:
    enum class State { resumed, inactive, hidden, paused, detached };
    Q_ENUM(State)

    static AppLifecycle &instance();
    State state() const { return m_state; }
    void publish(State state);
    static QString name(State state);

signals:
    void stateChanged(AppLifecycle::State state);

private:
    State m_state = State::resumed;
};
