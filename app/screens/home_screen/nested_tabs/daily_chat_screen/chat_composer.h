#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class ChatCubit;

// The composer of a chat that is not a channel: one typing signal per
// change of the text, trimmed sends, and the attachments (pictures from the
// camera or the gallery, documents, audio). Polls belong to channels, which
// have no composer. What goes wrong is said in the screen's snack bar.
class ChatComposer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *cubit READ cubitObject WRITE setCubitObject NOTIFY cubitChanged)
    Q_PROPERTY(bool hasText READ hasText NOTIFY hasTextChanged)

public:
    static constexpr int imageQuality = 85;
    using QObject::QObject;

    QObject *cubitObject() const;
    void setCubitObject(QObject *cubit);
    bool hasText() const { return m_hasText; }

    // Every change of the field's text.
    Q_INVOKABLE void textEdited(const QString &text);
    // True when the text was sent and the field is to be cleared.
    Q_INVOKABLE bool send(const QString &text);
    Q_INVOKABLE void pickImage(bool fromCamera);
    // A file chosen in the file dialog, sent as a document or as audio.
    Q_INVOKABLE void sendFile(const QUrl &file, bool audio);
    Q_INVOKABLE void choosePoll();

signals:
    void cubitChanged();
    void hasTextChanged();
    // Also shown in the snack bar.
    void snack(const QString &text);

private:
    QCoro::Task<> runPickImage(bool fromCamera);
    QCoro::Task<> runSendFile(QString path, bool audio);
    void say(const QString &text);

    QPointer<ChatCubit> m_cubit;
    bool m_hasText = false;
};
