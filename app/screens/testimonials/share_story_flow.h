#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What follows a choice in the share-your-story sheet, for one opening of
// it: the story dialog, the photo upload (which leads to the dialog when
// the student has no story yet) or the interview sheet. It ends with
// `finished`, true only when a story was submitted, so the caller knows
// whether to reload, and then `ended`. Nothing follows once `context` (the
// screen that opened the sheet) is gone, not even `finished`: the caller's
// answer would go to a screen that no longer exists.
class ShareStoryFlow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *context READ context WRITE setContext NOTIFY contextChanged)
    // False when another flow was still under way as this one was made (a
    // photo still uploading): one story at a time, so a second tap cannot
    // send the photo twice or stack a second story form over the first.
    Q_PROPERTY(bool alone READ alone CONSTANT)
public:
    explicit ShareStoryFlow(QObject *parent = nullptr);
    ~ShareStoryFlow() override;

    bool alone() const { return m_alone; }

    QObject *context() const { return m_context; }
    void setContext(QObject *context);

    // The share sheet's choice: "submit", "photo", "interview", anything
    // else when it was dismissed.
    Q_INVOKABLE void choose(const QVariant &action);
    // The story dialog closed, with true when it submitted the story.
    Q_INVOKABLE void dialogClosed(bool submitted);
    // The interview sheet closed; `editProfile` when it asked for the
    // profile editor on its way out.
    Q_INVOKABLE void interviewClosed(bool editProfile);

    bool isFinished() const { return m_finished; }

signals:
    void contextChanged();
    // "" without a photo.
    void openDialog(const QString &initialPhoto);
    void openInterview();
    void finished(bool submitted);
    // The flow is over, whether or not its screen heard of it: its owner
    // takes it away.
    void ended();

private:
    QCoro::Task<> addPhoto();
    void finish(bool submitted);

    QPointer<QObject> m_context;
    bool m_busy = false;
    bool m_finished = false;
    bool m_alone = true;
    // Flows made and not finished.
    static int s_underWay;
};

// The interview sheet: the number the team will call, the request (one at
// a time) and its answer. Failures stay in the sheet as `error`.
class InterviewRequest : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The signed-in student's number as the team will dial it, or "".
    Q_PROPERTY(QString mobileLabel READ mobileLabel CONSTANT)
    // "Keep <number> reachable." under the thanks, or "" without a number.
    Q_PROPERTY(QString reachableText READ reachableText CONSTANT)
    Q_PROPERTY(bool requesting READ requesting NOTIFY changed)
    // The service's thanks once it took the request, else "".
    Q_PROPERTY(QString doneMessage READ doneMessage NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
public:
    explicit InterviewRequest(QObject *parent = nullptr);

    // A number of ten digits as "+91 98765 43210"; any other length as
    // written; none below 1.
    static std::optional<QString> mobileLabelFor(qint64 mobile);

    QString mobileLabel() const { return m_mobileLabel; }
    QString reachableText() const;
    bool requesting() const { return m_requesting; }
    QString doneMessage() const { return m_doneMessage.value_or(QString()); }
    QString error() const { return m_error.value_or(QString()); }

    Q_INVOKABLE void request();

signals:
    void changed();

private:
    QCoro::Task<> send();

    QString m_mobileLabel;
    bool m_requesting = false;
    std::optional<QString> m_doneMessage;
    std::optional<QString> m_error;
};
