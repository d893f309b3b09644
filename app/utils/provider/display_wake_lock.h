#pragma once

#include <QObject>
#include <QString>

// Keeps the display from sleeping while a test runs or a video plays, through the desktop's
// screen-saver service (org.freedesktop.ScreenSaver). Where no such service
// answers, nothing happens: a test never fails for want of it.
class DisplayWakeLock : public QObject {
    Q_OBJECT
public:
    explicit DisplayWakeLock(QObject *parent = nullptr) : QObject(parent) {}
    ~DisplayWakeLock() override { release(); }

    void acquire(const QString &reason);
    void release();
    bool held() const { return m_wanted; }

private:
    bool m_wanted = false;
    quint32 m_cookie = 0;
};
