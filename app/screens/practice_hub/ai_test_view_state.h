#pragma once

#include "core/router/tab_on_screen.h"
#include "response/practice/practice_records.h"
#include "network/api_read_scope.h"
#include "screens/practice_hub/attempted_tests_model.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QQmlParserStatus>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// The AI test page: the generator (exam, type, subject, chapters, count and
// time, then the test) on its first tab and the student's AI test attempts
// on its second. Every decision of the page is taken here; the screen lays
// out what the properties say and scrolls to the step `scrollToStep` names.
class AiTestViewState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int tab READ tab NOTIFY changed)
    // The exam step.
    Q_PROPERTY(bool categoriesLoading READ categoriesLoading NOTIFY changed)
    Q_PROPERTY(QString categoriesError READ categoriesError NOTIFY changed)
    Q_PROPERTY(bool noExams READ noExams NOTIFY changed)
    Q_PROPERTY(bool showExamPicker READ showExamPicker NOTIFY changed)
    Q_PROPERTY(QVariantList pickerItems READ pickerItems NOTIFY changed)
    Q_PROPERTY(QString groupFilter READ groupFilter NOTIFY changed)
    Q_PROPERTY(QVariantList examGroups READ examGroups NOTIFY changed)
    Q_PROPERTY(QString pickedExamName READ pickedExamName NOTIFY changed)
    // The type step.
    Q_PROPERTY(bool typeStepShown READ typeStepShown NOTIFY changed)
    Q_PROPERTY(int pickedType READ pickedType NOTIFY changed)
    Q_PROPERTY(QString pickedTypeLabel READ pickedTypeLabel NOTIFY changed)
    Q_PROPERTY(bool typeFolded READ typeFolded NOTIFY changed)
    // The subject and chapter steps.
    Q_PROPERTY(bool subjectStepShown READ subjectStepShown NOTIFY changed)
    Q_PROPERTY(bool subjectFolded READ subjectFolded NOTIFY changed)
    Q_PROPERTY(QString pickedSectionName READ pickedSectionName NOTIFY changed)
    Q_PROPERTY(QVariantMap sectionsState READ sectionsState NOTIFY changed)
    Q_PROPERTY(QVariantList subjectButtons READ subjectButtons NOTIFY changed)
    Q_PROPERTY(bool chapterStepShown READ chapterStepShown NOTIFY changed)
    Q_PROPERTY(QVariantList chapterButtons READ chapterButtons NOTIFY changed)
    Q_PROPERTY(int pickedChapterCount READ pickedChapterCount NOTIFY changed)
    // The ready step.
    Q_PROPERTY(bool readyShown READ readyShown NOTIFY changed)
    Q_PROPERTY(int readyNumber READ readyNumber NOTIFY changed)
    Q_PROPERTY(QString readyTitle READ readyTitle NOTIFY changed)
    Q_PROPERTY(bool countsShown READ countsShown NOTIFY changed)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY changed)
    Q_PROPERTY(int minutes READ minutes NOTIFY changed)
    Q_PROPERTY(QList<int> minuteOptions READ minuteOptions NOTIFY changed)
    Q_PROPERTY(bool generateShown READ generateShown NOTIFY changed)
    Q_PROPERTY(bool generating READ generating NOTIFY changed)
    Q_PROPERTY(QString generateLabel READ generateLabel NOTIFY changed)
    // The attempts tab.
    Q_PROPERTY(QAbstractItemModel *attempts READ attempts CONSTANT)

public:
    enum AiType { noType = -1, full = 0, sectional = 1, chapter = 2 };
    Q_ENUM(AiType)
    static inline const QString testType = QStringLiteral("ai-test");

    explicit AiTestViewState(QObject *parent = nullptr);
    ~AiTestViewState() override;

    int tab() const { return m_tab; }
    bool categoriesLoading() const { return m_categoriesLoading; }
    QString categoriesError() const { return m_categoriesError.value_or(QString()); }
    bool noExams() const { return !m_categoriesLoading && !m_categoriesError && m_categories.isEmpty(); }
    bool showExamPicker() const { return m_tab == 0 && groupOrder().size() >= 2; }
    QVariantList pickerItems() const;
    QString groupFilter() const { return m_groupFilter.value_or(QString()); }
    QVariantList examGroups() const;
    QString pickedExamName() const { return m_exam ? m_exam->categoryName : QString(); }
    bool typeStepShown() const { return m_exam.has_value(); }
    int pickedType() const { return m_type; }
    QString pickedTypeLabel() const { return typeLabel(m_type); }
    // "Full Test", "Sectional" or "Chapter" for a kind; empty for none.
    static QString typeLabel(int type);
    bool typeFolded() const { return m_typeFolded; }
    bool subjectStepShown() const { return m_exam && (m_type == sectional || m_type == chapter); }
    bool subjectFolded() const { return m_subjectFolded; }
    QString pickedSectionName() const;
    // {kind: "" | "loading" | "error" | "note", text}
    QVariantMap sectionsState() const;
    QVariantList subjectButtons() const;
    bool chapterStepShown() const { return m_exam && m_type == chapter && m_section.has_value(); }
    QVariantList chapterButtons() const;
    int pickedChapterCount() const;
    bool ready() const;
    bool readyShown() const;
    int readyNumber() const;
    QString readyTitle() const;
    bool countsShown() const { return m_type == chapter; }
    int questionCount() const { return m_questionCount; }
    int minutes() const { return m_minutes; }
    QList<int> minuteOptions() const { return {m_questionCount / 2, m_questionCount, m_questionCount * 2}; }
    bool generateShown() const;
    bool generating() const { return m_generating; }
    QString generateLabel() const;
    AttemptedTestsModel *attempts() const { return m_attempts; }
    // The selections the generate request carries.
    QJsonArray selections() const;

    void classBegin() override {}
    void componentComplete() override;
    void onTabShown(bool afterPageClosed) override;

    Q_INVOKABLE void setTab(int tab);
    // The "My Journey" pill: the journey of the AI tests.
    Q_INVOKABLE void openJourney();
    Q_INVOKABLE void selectGroup(const QString &mainCategoryId); // "" for all
    Q_INVOKABLE void toggleGroup(const QString &mainCategoryId);
    Q_INVOKABLE void selectExam(const QString &categoryId);
    Q_INVOKABLE void selectType(int type);
    Q_INVOKABLE void toggleTypeFold();
    Q_INVOKABLE void toggleSubjectFold();
    Q_INVOKABLE void selectSubject(const QString &sectionId);
    Q_INVOKABLE void toggleChapter(const QString &chapterId);
    Q_INVOKABLE void setQuestionCount(int count);
    Q_INVOKABLE void setMinutes(int minutes);
    Q_INVOKABLE void generate();
    Q_INVOKABLE void retryCategories() { loadCategories(false); }
    Q_INVOKABLE void retrySections();
    Q_INVOKABLE void retryAttempts();
    // The pull on the attempts: the list stays until the new one arrives.
    Q_INVOKABLE void refreshAttempts();
    Q_INVOKABLE void resume(int row);
    Q_INVOKABLE void reattempt(int row);
    Q_INVOKABLE void openSolution(int row);
    Q_INVOKABLE void openAnalysis(int row);

    // What the attempts tab shows of one attempt.
    static QVariantMap attemptCard(const AttemptedTestData &attempt, int row);
    // Two decimals, then trailing zeros (and a bare point) cut.
    static QString marksLabel(double value);
    // Score over total marks, 0 to 1; none without both or a positive total.
    static std::optional<double> scoreRatio(const AttemptedTestData &attempt);
    // "good", "fair" or "poor" by the ratio.
    static QString scoreBand(double ratio);

    QCoro::Task<> loadCategories(bool refresh);
    QCoro::Task<> loadSections(AiTestCategory exam);
    QCoro::Task<> generateTask();

signals:
    void changed();
    // The screen scrolls the step ("type", "subject", "chapter", "ready") into view.
    void scrollToStep(const QString &step, bool afterFold, double alignment);

private:
    QStringList groupOrder() const;
    QString groupName(const QString &id) const;
    QString logoFor(const QString &id, const QString &name) const;
    QCoro::Task<> loadExamLogos();
    void clearExam();
    void onExamDisabled(const QString &message);
    // A refusal that says the exam's AI tests are off is answered here: true then.
    bool examTurnedOff(std::exception_ptr failure);
    void loadAttemptsIfShown();
    void startTest(const std::optional<QString> &packageId, TestPattern pattern, const QString &seriesId, bool resume);
    QList<AiTestSection> chapterSections() const;
    bool hasChapters() const;
    std::optional<AiTestSection> sectionById(const QString &id) const;

    ApiCanceler m_canceler{QStringLiteral("AiTestView")};
    int m_tab = 0;
    QList<AiTestCategory> m_categories;
    bool m_categoriesLoading = true;
    std::optional<QString> m_categoriesError;
    std::optional<QString> m_groupFilter;
    std::optional<AiTestCategory> m_exam;
    QSet<QString> m_foldedGroups;
    bool m_typeFolded = false;
    bool m_subjectFolded = false;
    QHash<QString, QString> m_logos;
    int m_type = noType;
    std::optional<AiTestSectionsResponse> m_sections;
    bool m_sectionsLoading = false;
    std::optional<QString> m_sectionsError;
    std::optional<QString> m_section;
    QHash<QString, QStringList> m_chapters; // section id -> chapter ids in pick order
    int m_questionCount = 20;
    int m_minutes = 20;
    bool m_generating = false;
    AttemptedTestsModel *m_attempts;
    bool m_attemptsStale = true;
};
