#pragma once

#include "view_model/test_ranking_screen_state.h"

#include <QVariantList>

// The running state of a test in the exam-screen layout. It shares loading,
// the clock, pause and resume, bookmarks and the submission with the classic
// layout and differs where the real exam screens do: three question
// languages (with the section "2" rule), the answer-state precedence and the
// palette counts, the action bar's marking rules, re-tapping an option to
// clear it, and the zoom of the question text.
class NewTestRankingStartTestScreenState : public StartTestScreenTestRankingState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double zoom READ zoom NOTIFY zoomChanged)
    Q_PROPERTY(int totalAnswered READ totalAnswered NOTIFY changed)
    Q_PROPERTY(QString watermarkText READ watermarkText NOTIFY changed)

public:
    explicit NewTestRankingStartTestScreenState(QObject *parent = nullptr);

    static constexpr double kMinZoom = 1.0;
    static constexpr double kMaxZoom = 2.5;
    static constexpr double kZoomStep = 0.25;

    // The five states in this layout's order: answered and marked first,
    // then answered, marked, visited, and never visited last.
    static QuestionState answerState(const AllQuestionMongo &question);
    static QString tileColor(QuestionState state);
    static QString tileTextColor(QuestionState state);
    // "Last 1 hour 5 minutes": spans of text, each {text, number}.
    Q_INVOKABLE static QVariantList remainingPhrase(int seconds);
    // "01 : 01 : 01", or "00 : 59" under an hour.
    Q_INVOKABLE static QString clockText(int seconds);
    // A mobile number with its last three characters hidden.
    static QString maskedMobile(const QString &mobile);

    double zoom() const { return m_zoom; }
    int totalAnswered() const { return m_totalAnswered; }
    QString watermarkText() const { return maskedMobile(m_userMobile); }

    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    // The question's `question_selection` code.
    QString answerCode(int questionIndex) const;
    Q_INVOKABLE QString paletteTileColor(int questionIndex) const;
    Q_INVOKABLE QString paletteTileTextColor(int questionIndex) const;
    Q_INVOKABLE bool isMarked(int questionIndex) const;
    // The section's name as the service sent it (the palette's heading).
    Q_INVOKABLE QString storedSectionName(int sectionIndex) const;
    // The in-test instructions: the text handed over, else a plain line.
    Q_INVOKABLE QString testInstructionHtml() const;

    void changeLanguage(const QString &language) override;

signals:
    void zoomChanged();

protected:
    ActionRules actionRules() const override
    {
        return {.retapClearsAnswer = true, .saveNextClearsMark = false, .previousClearsMark = true, .markToggles = true};
    }
    void initLanguageList() override;
    int clockSecondsFor(const GetTestSeriesSectionListMongo &section) const override;
    QString languageMode() const override { return m_selectedLanguage; }
    QString pickText(const QString &english, const QString &hindi) const override;
    void onSectionEntered() override;
    void calculateAnsweredType() override;
    TestPattern memoPattern() const override { return TestPattern::newPattern; }
    QString solutionScreen() const override { return QStringLiteral("NewTestSolutionScreen"); }
    void applyResumeLanguage(const std::optional<QString> &language) override;
    // Ctrl+plus (or Ctrl+=) and Ctrl+minus zoom the question text.
    bool onLayoutKey(int key, Qt::KeyboardModifiers modifiers) override;
    int resumeQuestionWithoutMemo(int sectionIndex, int rowsQuestion) const override;

private:
    void readMobile();

    double m_zoom = kMinZoom;
    int m_totalAnswered = 0;
    QString m_userMobile;
};
