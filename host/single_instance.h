#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

// One running program per user: the first start listens on a local socket; a
// later start hands its arguments to the first and exits.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The socket name for the current user.
    static QString defaultName();

    explicit SingleInstance(QString name = defaultName(), QObject *parent = nullptr);

    // True when this process is the first; otherwise `arguments` were handed
    // to the first (or it could not be reached and this one takes over).
    bool claim(const QStringList &arguments);

signals:
    void argumentsReceived(const QStringList &arguments);

private:
    bool forward(const QStringList &arguments);
    bool listen();

    QString m_name;
    QLocalServer m_server;
};
