#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The channel's printed forms for its QML elements (all worked out in
// message_format): the views ask, they never compute a label themselves.
class ChannelFormatQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ChannelFormat)
    QML_SINGLETON
    // Raised whenever a file size arrives, so size lines read again.
    Q_PROPERTY(int sizesRevision READ sizesRevision NOTIFY sizesChanged)
public:
    explicit ChannelFormatQml(QObject *parent = nullptr);
    int sizesRevision() const { return m_sizesRevision; }
    // "2 KB - " once the file's size is known (asked once per address), else "".
    Q_INVOKABLE QString fileSizePrefix(const QString &address);
    // `reactions`: the message's reaction maps ({emoji, count, isMe}) before the tap.
    Q_INVOKABLE bool shouldCelebrate(const QString &emoji, const QVariantList &reactions) const;
    Q_INVOKABLE QString pinnedBarTitle(int count, int index) const;
    Q_INVOKABLE QString pinnedSheetHeader(int count) const;
    // {segmented, segmentHeight, thumbHeight, thumbTop}.
    Q_INVOKABLE QVariantMap pinIndicator(int count, int index) const;
    Q_INVOKABLE QString playbackTime(qint64 ms) const;
    // The context menu's preview top for a pressed bubble (see ContextMenuPlacement).
    Q_INVOKABLE double menuPreviewTop(double pressedTop, double pressedHeight, double windowHeight, double safeTop,
                                      double safeBottom, bool ownMessage) const;
    Q_INVOKABLE QStringList quickReactions() const;

signals:
    void sizesChanged();

private:
    int m_sizesRevision = 0;
};
