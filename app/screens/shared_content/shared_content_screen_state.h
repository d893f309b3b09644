#pragma once

#include "core/router/tab_on_screen.h"
#include "view_model/shared_content_view_model.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class Clock;

// The page of everything a channel shared: its header (avatar letter,
// title, subscribers), the five tabs, each loading from the start, and the
// mute button with its toasts. The mute state lives only in this page.
class SharedContentScreenState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY inputsChanged)
    Q_PROPERTY(QString channelName READ channelName WRITE setChannelName NOTIFY inputsChanged)
    Q_PROPERTY(qint64 subscriberCount READ subscriberCount WRITE setSubscriberCount NOTIFY inputsChanged)
    Q_PROPERTY(bool isMuted READ isMuted WRITE setIsMuted NOTIFY muteChanged)
    Q_PROPERTY(QDateTime mutedUntil READ mutedUntil WRITE setMutedUntil NOTIFY muteChanged)
    Q_PROPERTY(bool muteBusy READ muteBusy NOTIFY muteChanged)
    Q_PROPERTY(QString title READ title NOTIFY inputsChanged)
    Q_PROPERTY(QString avatarLetter READ avatarLetter NOTIFY inputsChanged)
    Q_PROPERTY(QString subscriberLabel READ subscriberLabel NOTIFY inputsChanged)
    Q_PROPERTY(QList<QObject *> tabs READ tabs CONSTANT)
    Q_PROPERTY(QStringList muteChoices READ muteChoices CONSTANT)
    // What the voice tab gives the one audio player as a clip's id.
    Q_PROPERTY(QString voicePrefix READ voicePrefix NOTIFY inputsChanged)

public:
    explicit SharedContentScreenState(QObject *parent = nullptr);

    QString channelId() const { return m_channelId; }
    void setChannelId(const QString &id);
    QString channelName() const { return m_channelName; }
    void setChannelName(const QString &name);
    qint64 subscriberCount() const { return m_subscriberCount; }
    void setSubscriberCount(qint64 count);
    bool isMuted() const { return m_isMuted; }
    void setIsMuted(bool muted);
    QDateTime mutedUntil() const { return m_mutedUntil; }
    void setMutedUntil(const QDateTime &until);
    bool muteBusy() const { return m_muteBusy; }

    QString title() const;
    QString avatarLetter() const;
    QString subscriberLabel() const;
    QList<QObject *> tabs() const { return m_tabs; }
    SharedContentViewModel *tab(int index) const;
    static QStringList muteChoices();

    // Mutes for the duration at `index` of muteChoices.
    Q_INVOKABLE void mute(int index);
    Q_INVOKABLE void unmute();
    // A PDF opens in the program's reader, another file in the program the
    // system has for it; a file without an address says it is gone.
    Q_INVOKABLE void openFile(const QString &address, bool isPdf);
    // A link opens outside; "Could not open this link" when nothing takes it.
    Q_INVOKABLE void openLink(const QString &address);
    // Back to the channel beneath, else the channel page afresh.
    Q_INVOKABLE void openChannel();
    QString voicePrefix() const { return QStringLiteral("shared:") + m_channelId + QLatin1Char(':'); }

    void setClock(Clock &clock) { m_clock = &clock; }

    void classBegin() override {}
    void componentComplete() override;
    // Stops a voice message only when this page started it.
    void onPageClosed() override;

signals:
    void inputsChanged();
    void muteChanged();

private:
    QCoro::Task<> runMute(ChannelMuteDuration duration);
    QCoro::Task<> runUnmute();
    QCoro::Task<> runOpenOutside(QString address, QString failureText);
    void setBusy(bool busy);

    QString m_channelId;
    QString m_channelName;
    qint64 m_subscriberCount = 0;
    bool m_isMuted = false;
    QDateTime m_mutedUntil;
    bool m_muteBusy = false;
    QList<QObject *> m_tabs;
    Clock *m_clock;
};
