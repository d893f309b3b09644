#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A word's speaker button. Every button shares the program's one speech
// reader, so starting a word stops any other; the button shows "playing"
// only while its own word is the one being spoken.
class WordPronunciation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString wordId READ wordId WRITE setWordId NOTIFY wordIdChanged)
    Q_PROPERTY(QString text MEMBER m_text NOTIFY textChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
public:
    explicit WordPronunciation(QObject *parent = nullptr);
    // A button that goes (its row scrolled away, its page closed) silences
    // only its own word: another word being spoken plays on.
    ~WordPronunciation() override;

    QString wordId() const { return m_wordId; }
    void setWordId(const QString &id);
    bool playing() const;

    Q_INVOKABLE void toggle();

signals:
    void wordIdChanged();
    void textChanged();
    void playingChanged();

private:
    QString m_wordId;
    QString m_text;
};
