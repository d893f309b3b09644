#pragma once

#include "view_model/attempt_pdf_view_model.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What one PDF button does: it attaches its test while it lives, shows the
// test's shared state, and on a tap opens the finished PDF, asks again for
// a pending one, or lets the student pick the groups of a new one.
class AttemptPdfButtonState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString testId READ testId WRITE setTestId NOTIFY testIdChanged)
    Q_PROPERTY(int attempt MEMBER m_attempt NOTIFY argumentsChanged)           // 0: not given
    Q_PROPERTY(int attemptCount MEMBER m_attemptCount NOTIFY argumentsChanged) // 0: not given
    Q_PROPERTY(QString languageCode MEMBER m_language NOTIFY argumentsChanged)
    Q_PROPERTY(QString title MEMBER m_title NOTIFY argumentsChanged)
    Q_PROPERTY(AttemptPdfNotifier *pdf READ pdf NOTIFY testIdChanged)
public:
    explicit AttemptPdfButtonState(QObject *parent = nullptr);
    ~AttemptPdfButtonState() override;

    QString testId() const { return m_testId; }
    void setTestId(const QString &testId);
    AttemptPdfNotifier *pdf() const;

    Q_INVOKABLE void tap();
    // The picker's answer: wire keys of the picked groups; an empty list sends nothing.
    Q_INVOKABLE void picked(const QStringList &groups, bool regenerate);
    Q_INVOKABLE void regenerate();
    Q_INVOKABLE void openFile();
    // Answers through queueMessageArrived, only when there is a message.
    Q_INVOKABLE void loadQueueMessage();

    // The "Your PDF" sheet's texts of the current job.
    Q_INVOKABLE QVariantMap readySheet() const;
    static QString yourPdfSubtitle(const UserPdfResult &job);
    static QString yourPdfContents(const UserPdfResult &job);
    // The reader's title of a file name: no ".pdf" ending, blanks for "-".
    static QString readerTitle(const std::optional<QString> &fileName, const QString &fallback);
    static QString pdfId(const QString &testId, const UserPdfResult &job);

signals:
    void testIdChanged();
    void argumentsChanged();
    void showReadyRequested();
    // Preselected wire keys in canonical order.
    void pickerRequested(const QStringList &preselected, bool regenerate);
    // Opens the reader (through the router's PDF page, or the system opener).
    void openRequested(const QVariantMap &properties);
    void queueMessageArrived(const QString &message);

private:
    QCoro::Task<> runTap();
    QCoro::Task<> runQueueMessage();
    QCoro::Task<> runRequest(std::optional<QList<PdfQuestionGroup>> include, bool regenerate, bool onlyLanguage);
    void onReply(const UserPdfResult &job);
    void onError(std::exception_ptr error);
    void askForNew(bool regenerate);
    QString lang() const;

    QString m_testId;
    QString m_attachedTo;
    bool m_attached = false;
    int m_attempt = 0;
    int m_attemptCount = 0;
    QString m_language;
    QString m_title;
};
