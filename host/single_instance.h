#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

// One running program per user: the first start listens on a local socket; a
// later start hands its arguments to the first and exits.
//
// The socket lives in the user's private runtime folder (XDG_RUNTIME_DIR),
// so no other user can plant a listener where it is looked for; a peer that
// still turns out to run as another user is never sent anything and never
// accepted. Starts are serialised by a lock file beside the socket, so two
// simultaneous starts end with one listener, and a socket is only removed
// when nothing listens on it (a crashed start), never taken from a live one.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The user's private runtime folder: owned by the user, closed to
    // everyone else. Empty when there is none.
    static QString privateRuntimeFolder();
    // The socket path for the current user; empty without a private folder.
    static QString defaultName();

    explicit SingleInstance(QString name = defaultName(), QObject *parent = nullptr);

    // True when this process is to run: it is the first (and now listens),
    // or the single-instance check cannot be made safely (no private folder,
    // a listener of another user, a live instance that does not answer), in
    // which case it runs without listening. False when `arguments` were
    // handed to the running instance.
    bool claim(const QStringList &arguments);
    bool isListening() const { return m_server.isListening(); }

signals:
    void argumentsReceived(const QStringList &arguments);

private:
    enum class Forward { delivered, nobodyListens, refused };
    Forward forward(const QStringList &arguments);
    bool listen();

    QString m_name;
    QLocalServer m_server;
};
