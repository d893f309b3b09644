#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

// The video page of ceremonies, toppers' moments and interviews. A desktop
// has no screen orientation to turn: the player's fullscreen control puts
// the window in full screen, where the page shows the player alone, and
// Escape or Back leave full screen before they leave the page.
class FestoraVideoScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool fullscreen READ fullscreen NOTIFY fullscreenChanged)
    // The route's start (milliseconds, or nothing).
    Q_PROPERTY(QVariant startAt READ startAt WRITE setStartAt NOTIFY startAtChanged)
    // What the player takes: milliseconds, below 0 from the beginning.
    Q_PROPERTY(double initialPositionMs READ initialPositionMs NOTIFY startAtChanged)
    // The window the page shows in: it leaves full screen with the page.
    Q_PROPERTY(QWindow *window READ window WRITE setWindow NOTIFY windowChanged)
public:
    using QObject::QObject;
    ~FestoraVideoScreenState() override;

    QWindow *window() const { return m_window; }
    void setWindow(QWindow *window);

    bool fullscreen() const { return m_fullscreen; }
    QVariant startAt() const { return m_startAt; }
    void setStartAt(const QVariant &startAt);
    double initialPositionMs() const;

    // The player's fullscreen action.
    Q_INVOKABLE void toggleFullscreen();
    // Escape, the back button and the mouse's back key.
    Q_INVOKABLE void back();

signals:
    void fullscreenChanged();
    void startAtChanged();
    void windowChanged();

private:
    bool m_fullscreen = false;
    QPointer<QWindow> m_window;
    // How the window was shown before full screen.
    QWindow::Visibility m_before = QWindow::Windowed;
    QVariant m_startAt;
};
