#pragma once

#include "screens/study_planner/planner_page_state.h"

#include <QVariantList>

// The study planner page over its own planner state holder: the builder's
// and the ready view's texts and rows.
class StudyPlannerScreenState : public PlannerPageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString examName READ examName NOTIFY changed)
    Q_PROPERTY(bool examHasMains READ examHasMains NOTIFY changed)
    Q_PROPERTY(QString mainsSubtitle READ mainsSubtitle NOTIFY changed)
    Q_PROPERTY(int days READ days NOTIFY changed)
    Q_PROPERTY(bool canFewer READ canFewer NOTIFY changed)
    Q_PROPERTY(bool canMore READ canMore NOTIFY changed)
    Q_PROPERTY(bool mains READ mains NOTIFY changed)
    Q_PROPERTY(QStringList includedKinds READ includedKinds NOTIFY changed)
    Q_PROPERTY(bool syllabusLoading READ syllabusLoading NOTIFY changed)
    Q_PROPERTY(bool syllabusEmpty READ syllabusEmpty NOTIFY changed)
    Q_PROPERTY(bool hasChapters READ hasChapters NOTIFY changed)
    Q_PROPERTY(QString selectAllLabel READ selectAllLabel NOTIFY changed)
    // Rows of the subject cards: {key, kind: subject|chapter|empty|link, first, last, ...}.
    Q_PROPERTY(QVariantList chapterRows READ chapterRows NOTIFY changed)
    // The exam sheet's rows: {id, name, initials, stage, selected}.
    Q_PROPERTY(QVariantList examRows READ examRows NOTIFY changed)
    Q_PROPERTY(QString footerTitle READ footerTitle NOTIFY changed)
    Q_PROPERTY(QString estimate READ estimate NOTIFY changed)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    Q_PROPERTY(bool creating READ creating NOTIFY changed)
    // The ready view, shown while a created plan is held.
    Q_PROPERTY(bool hasCreatedPlan READ hasCreatedPlan NOTIFY changed)
    Q_PROPERTY(QString readySummary READ readySummary NOTIFY changed)
    Q_PROPERTY(QString readyStarts READ readyStarts NOTIFY changed)
    // {key, label, value, icon, outlined, family}; family "neutral" or a colour family.
    Q_PROPERTY(QVariantList readyStats READ readyStats NOTIFY changed)
    // {key, kind, word, title, meta, icon, outlined, family}.
    Q_PROPERTY(QVariantList readyTasks READ readyTasks NOTIFY changed)

public:
    explicit StudyPlannerScreenState(QObject *parent = nullptr) : PlannerPageState(parent) {}
    ~StudyPlannerScreenState() override;

    Q_INVOKABLE void selectExam(const QString &examId);
    Q_INVOKABLE void setMains(bool on);
    // One step of the days stepper (−1 or +1) from the value it shows.
    Q_INVOKABLE void stepDays(int delta);
    // A press on a stepper button: held for holdMs, the step repeats every
    // repeatMs until released; a tap (clickDays) steps once, unless the press
    // it ends already repeated.
    Q_INVOKABLE void pressDays(int delta);
    Q_INVOKABLE void releaseDays();
    Q_INVOKABLE void clickDays(int delta);
    Q_INVOKABLE void toggleInclude(const QString &kind);
    Q_INVOKABLE void toggleChapter(const QString &chapterId);
    Q_INVOKABLE void toggleExpanded(const QString &subjectId);
    Q_INVOKABLE void toggleRevealed(const QString &subjectId);
    Q_INVOKABLE void toggleSelectAll();
    Q_INVOKABLE void createPlan();
    Q_INVOKABLE void backToBuild();
    Q_INVOKABLE void startDay1();

    static constexpr qint64 holdMs = 500;
    static constexpr qint64 repeatMs = 70;

    QString examName() const { return state().exam ? state().exam->name : QString(); }
    bool examHasMains() const { return state().exam && state().exam->hasMains; }
    QString mainsSubtitle() const;
    int days() const { return state().days; }
    bool canFewer() const { return days() > StudyPlannerCubit::minDays; }
    bool canMore() const { return days() < StudyPlannerCubit::maxDays; }
    bool mains() const { return state().mains; }
    QStringList includedKinds() const;
    bool syllabusLoading() const { return state().syllabusLoading; }
    bool syllabusEmpty() const { return state().syllabus.isEmpty(); }
    bool hasChapters() const { return state().totalChapters() > 0; }
    QString selectAllLabel() const;
    QVariantList chapterRows() const;
    QVariantList examRows() const;
    QString footerTitle() const;
    QString estimate() const { return state().estimate(); }
    bool canCreate() const { return state().canCreate(); }
    bool creating() const { return state().creating; }
    bool hasCreatedPlan() const { return state().createdPlan.has_value(); }
    QString readySummary() const;
    QString readyStarts() const;
    QVariantList readyStats() const;
    QVariantList readyTasks() const;

    // Texts of a plan both planner pages write the same way.
    static QString startsText(const QDateTime &start);
    static QString effortText(qint64 minutesPerDay);
    static QVariantMap taskRow(const PlannerTask &task);

protected:
    void begin(StudyPlannerCubit &cubit) override { cubit.loadBuilder(); }

private:
    QCoro::Task<> runCreate();
    void repeatStep(qint64 afterMs);

    int m_holdDelta = 0;
    bool m_repeated = false;
    quint64 m_repeatTimer = 0;
};
