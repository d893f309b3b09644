#pragma once

#include "response/notices/notice_records.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The notice board: the shared list of notices as cards, with a like that
// waits for the service's answer and sharing that puts a notice's text (and
// its picture) where the desktop shares.
class NoticeBoardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "loading", "error", "empty" or "list".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // {key, id, author, role, createdAt, pinned, tags [{text, fg, bg}], title, body, image, avatar,
    //  initial, isPoll, likes, liked, liking, sharing}
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
public:
    explicit NoticeBoardState(QObject *parent = nullptr);

    QString phase() const;
    QString errorText() const;
    QVariantList rows() const;
    // The notice as the card shows it (its own like state included).
    Notice shown(const Notice &notice) const;

    // The board was opened: the signed-in student's notices load.
    Q_INVOKABLE void start();
    Q_INVOKABLE void retry() { start(); }
    Q_INVOKABLE void like(const QString &noticeId);
    Q_INVOKABLE void share(const QString &noticeId);

    static QString _appLink(const QString &storeUrl);

signals:
    void changed();

private:
    const Notice *find(const QString &id) const;
    QVariantList buildRows() const;

    QHash<QString, Notice> m_local;
    QSet<QString> m_liking;
    QSet<QString> m_sharing;
    // Made once per change, not at each read: the board reads it per card.
    mutable QVariantList m_rows;
    mutable bool m_rowsStale = true;
};
