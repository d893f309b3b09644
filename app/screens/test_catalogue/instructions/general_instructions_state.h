#pragma once

#include "network/api_read_scope.h"
#include "response/test_catalogue/catalogue_records.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The state of both instructions screens (classic and exam-screen layout):
// the two pages, the load of the instructions, the languages, the
// declaration and the start.
class GeneralInstructionsState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Screen arguments, passed on to the test screen unchanged.
    Q_PROPERTY(QString testId MEMBER m_testId NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant batchId MEMBER m_batchId NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant scopeId MEMBER m_scopeId NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant categoryId MEMBER m_categoryId NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant packageId MEMBER m_packageId NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant courseId MEMBER m_courseId NOTIFY argumentsChanged)
    Q_PROPERTY(QString testType MEMBER m_testType NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant analysisDate MEMBER m_analysisDate NOTIFY argumentsChanged)
    Q_PROPERTY(bool isTestGenerator MEMBER m_isTestGenerator NOTIFY argumentsChanged)
    // A RouteCallback<QVariant>, run once the test screen started from here closes.
    Q_PROPERTY(QVariant onReturn MEMBER m_onReturn NOTIFY argumentsChanged)
    // The exam-screen layout (English instructions only, no language switch).
    Q_PROPERTY(bool examScreen MEMBER m_examScreen NOTIFY argumentsChanged)

    Q_PROPERTY(int page READ page NOTIFY changed)           // 0 general, 1 specific
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasRecord READ hasRecord NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString instructionLanguage READ instructionLanguage NOTIFY changed)
    Q_PROPERTY(QString testLanguage READ testLanguage NOTIFY changed)
    Q_PROPERTY(bool accepted READ accepted NOTIFY changed)
    Q_PROPERTY(bool showDeclarationError READ showDeclarationError NOTIFY changed)
    Q_PROPERTY(QString declarationText READ declarationText NOTIFY changed)
    Q_PROPERTY(QString generalHtml READ generalHtml NOTIFY changed)
    Q_PROPERTY(QString specificHtml READ specificHtml NOTIFY changed)
    Q_PROPERTY(QStringList languages READ languages CONSTANT)

public:
    explicit GeneralInstructionsState(QObject *parent = nullptr);

    int page() const { return m_page; }
    bool loading() const { return m_loading; }
    bool hasRecord() const { return m_record.has_value(); }
    bool failed() const { return !m_loading && !m_record && m_error.has_value(); }
    QString errorText() const { return m_error.value_or(QString()); }
    QString instructionLanguage() const { return m_instructionLanguage; }
    QString testLanguage() const { return m_testLanguage; }
    bool accepted() const { return m_accepted; }
    bool showDeclarationError() const { return m_startAttempted && !m_accepted; }
    QString declarationText() const;
    QString generalHtml() const;
    QString specificHtml() const; // getTestInstruction
    QStringList languages() const { return {QStringLiteral("English"), QStringLiteral("Hindi")}; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void next();
    // A back request: on the specific page it returns to the general page
    // and answers false; on the general page it answers true (leave).
    Q_INVOKABLE bool back();
    Q_INVOKABLE void setInstructionLanguage(const QString &language);
    Q_INVOKABLE void setTestLanguage(const QString &language);
    Q_INVOKABLE void toggleAccepted();
    // "Start Test": false while the declaration is not ticked (the message
    // shows); otherwise records the start and opens the test screen in
    // place of this page.
    Q_INVOKABLE bool validation();

    // The declaration texts with the app's name.
    static QString englishDeclaration(const QString &appName);
    static QString hindiDeclaration(const QString &appName);
    // A test instruction as shown: every `style="width:0px` removed.
    static QString cleanTestInstruction(const QString &html);
    // The test screen and its arguments for a start.
    QString testScreenName() const;
    QVariantMap testScreenProperties() const;

signals:
    void argumentsChanged();
    void changed();

private:
    QCoro::Task<> load();
    QCoro::Task<> loadAppName();

    QString m_testId;
    QVariant m_batchId, m_scopeId, m_categoryId, m_packageId, m_courseId, m_analysisDate;
    QString m_testType;
    QVariant m_onReturn;
    bool m_isTestGenerator = false;
    bool m_examScreen = false;

    int m_page = 0;
    bool m_loading = true;
    std::optional<QString> m_error;
    std::optional<GeneralInstructionsData> m_record;
    QString m_instructionLanguage = QStringLiteral("English");
    QString m_testLanguage = QStringLiteral("English");
    bool m_accepted = false;
    bool m_startAttempted = false;
    std::optional<QString> m_appName;
    ApiCanceler m_canceler{QStringLiteral("GeneralInstructionsScreen")};
};
