#pragma once

#include <QDBusConnection>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A session bus of the test's own: a dbus-daemon with a configuration that
// activates no services, listening in a temporary folder. The machine's bus
// is never used.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;

    bool isRunning() const { return !m_address.isEmpty(); }
    QString address() const { return m_address; }
    // A client connection of its own, closed with the bus.
    QDBusConnection connect();

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};

// The sample notification server (tests/support/sample_notification_server.py)
// on a private bus, with the capabilities it is started with. What it was
// asked is read from its reports; taps and closings are commands.
class SampleNotificationServer {
public:
    SampleNotificationServer(const PrivateSessionBus &bus, const QStringList &capabilities);
    ~SampleNotificationServer();
    SampleNotificationServer(const SampleNotificationServer &) = delete;
    SampleNotificationServer &operator=(const SampleNotificationServer &) = delete;

    bool isReady() const { return m_ready; }
    // Every Notify it received, oldest first.
    QList<QJsonObject> notifies() const { return reportsOf(QStringLiteral("notify")); }
    bool waitForNotifies(int count);
    int capabilityQuestions() const { return int(reportsOf(QStringLiteral("capabilities")).size()); }

    // The server emits ActionInvoked / NotificationClosed; true once it has.
    bool invoke(uint id, const QString &action);
    bool close(uint id, uint reason = 2);
    bool setCapabilities(const QStringList &capabilities);

private:
    QList<QJsonObject> reportsOf(const QString &type) const;
    bool command(QJsonObject command);
    void readReports();

    QProcess m_process;
    QByteArray m_buffer;
    QList<QJsonObject> m_reports;
    bool m_ready = false;
    int m_nextRef = 1;
};
