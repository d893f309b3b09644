#pragma once

#include <QObject>
#include <QUrl>
#include <QList>

// Links given on the command line or forwarded by a second start, held until
// the router is ready to open them. Only web links are accepted.
class PendingLinks : public QObject {
    Q_OBJECT
public:
    static PendingLinks &instance();

    // Returns whether the text was a link worth keeping.
    bool offer(const QString &text);
    QList<QUrl> take();
    bool isEmpty() const { return m_links.isEmpty(); }

signals:
    void linkArrived();

private:
    QList<QUrl> m_links;
};
