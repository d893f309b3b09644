#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The state of a voice message's player row. It holds no playback of its
// own: every row follows the one ChatAudioPlayer and shows progress, pause
// and loading marks only while the loaded clip is its own, so a second row
// starting sends the first back to 0:00 / 0:00.
class AudioMessagePlayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString audioId READ audioId WRITE setAudioId NOTIFY inputsChanged)
    Q_PROPERTY(QString audioPath READ audioPath WRITE setAudioPath NOTIFY inputsChanged)
    Q_PROPERTY(bool current READ isCurrent NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(qint64 progressMs READ progressMs NOTIFY changed)
    Q_PROPERTY(qint64 totalMs READ totalMs NOTIFY changed)
    // Only once the clip's length is known.
    Q_PROPERTY(bool canSeek READ canSeek NOTIFY changed)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
public:
    static inline const QString noSourceText = QStringLiteral("This audio is no longer available");
    static inline const QString failedText = QStringLiteral("Could not play this audio");

    explicit AudioMessagePlayer(QObject *parent = nullptr);

    QString audioId() const { return m_audioId; }
    void setAudioId(const QString &id);
    QString audioPath() const { return m_audioPath; }
    void setAudioPath(const QString &path);

    bool isCurrent() const;
    bool busy() const;
    bool playing() const;
    qint64 progressMs() const;
    qint64 totalMs() const;
    bool canSeek() const { return isCurrent() && totalMs() > 0; }
    QString elapsedText() const;
    QString totalText() const;

    // Plays, pauses or resumes this clip; a toast says why it cannot.
    Q_INVOKABLE void toggle();
    Q_INVOKABLE void seek(qint64 positionMs);

signals:
    void inputsChanged();
    void changed();

private:
    QString m_audioId;
    QString m_audioPath;
};
