#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The three tooltips that show a first-time visitor of a channel's full
// screen what its header and list do: the channel pill, the search pill,
// then the posts. Once per device: starting it records that it was seen.
class ChannelWalkthrough : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // -1 while nothing shows; else the step shown (0 to 2).
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    Q_PROPERTY(QString title READ title NOTIFY stepChanged)
    Q_PROPERTY(QString text READ text NOTIFY stepChanged)
    // The anchor the card stands beside: "channel", "search" or "posts".
    Q_PROPERTY(QString anchor READ anchor NOTIFY stepChanged)
    Q_PROPERTY(bool lastStep READ lastStep NOTIFY stepChanged)
public:
    static QString seenKey() { return QStringLiteral("hasSeenVantroWalkthrough"); }
    static constexpr int stepCount = 3;

    explicit ChannelWalkthrough(QObject *parent = nullptr) : QObject(parent) {}

    int step() const { return m_step; }
    QString title() const;
    QString text() const;
    QString anchor() const;
    bool lastStep() const { return m_step == stepCount - 1; }

    // Called when the page knows its channel: the first call of the page
    // starts the tour unless this device has seen it; later calls do nothing.
    Q_INVOKABLE void maybeStart();
    Q_INVOKABLE void next();
    Q_INVOKABLE void skip();

signals:
    void stepChanged();

private:
    void show(int step);

    bool m_started = false;
    int m_step = -1;
};
