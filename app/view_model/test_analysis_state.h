#pragma once

#include "response/test_result/test_result_records.h"
#include "response/test_series/test_question_models.h"
#include "utils/time/clock.h"

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The state of the analysis screen of one attempt: what is loaded when, the
// answers that are still current (an attempt or zone change makes running
// requests stale), and everything the blocks show, published as one view
// map that the screen binds to. The screen reads it as one property map whose
// blocks tell their own changes: an answer that changes one block rebuilds
// that block's items only (the question tiles are hundreds of them).
//
// Loaded at once: attempt count, test details (the date gate), result, rank
// data, cohort statistics, mentor note and the package's zones. The
// comparison, the toppers, the chapters and the questions load when the
// screen reports their block near the viewport.
class TestAnalysisState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString seriesId MEMBER m_seriesId NOTIFY argumentsChanged)
    Q_PROPERTY(QString packageId MEMBER m_packageId NOTIFY argumentsChanged)
    Q_PROPERTY(QString categoryId MEMBER m_categoryId NOTIFY argumentsChanged)
    Q_PROPERTY(bool isTestGenerator MEMBER m_isTestGenerator NOTIFY argumentsChanged)
    Q_PROPERTY(int pattern MEMBER m_pattern NOTIFY argumentsChanged)
    Q_PROPERTY(QString testTitle MEMBER m_testTitleArgument NOTIFY argumentsChanged)
    Q_PROPERTY(QQmlPropertyMap *view READ viewFields CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(int rankSectionsGeneration READ rankSectionsGeneration NOTIFY changed)
public:
    explicit TestAnalysisState(QObject *parent = nullptr);

    // Tests: the clock of the mentor note's second ask.
    static Clock *&clockOverride();

    const QVariantMap &view() const { return m_view; }
    QQmlPropertyMap *viewFields() { return &m_viewFields; }
    bool loading() const { return m_loading; }
    int rankSectionsGeneration() const { return m_rankGeneration; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void retryResult();
    Q_INVOKABLE void selectAttempt(int attempt);
    // The empty text chooses all zones.
    Q_INVOKABLE void selectZone(const QString &zoneId);
    // The empty text is "Default".
    Q_INVOKABLE void selectReservation(const QString &category);
    Q_INVOKABLE void onCompareNear();
    Q_INVOKABLE void onRankersNear();
    Q_INVOKABLE void onChaptersNear();
    Q_INVOKABLE void ensureQuestions();
    Q_INVOKABLE void selectTopicTab(int tab);
    Q_INVOKABLE void toggleChaptersAll();
    Q_INVOKABLE void expandToppers();
    Q_INVOKABLE void setPredictorScore(double value);
    // The scroll position changed: `remaining` px of content lie below the view.
    Q_INVOKABLE void scrolled(double remaining, double viewportHeight);
    // {title, question, options:[{n, html, right, mine, label}], solution, hasHindi}; empty when unknown.
    // Texts are cleaned for a sheet in a window of that size.
    Q_INVOKABLE QVariantMap questionDetails(const QString &questionId, bool hindi, double windowWidth = 400,
                                            double windowHeight = 800) const;
    Q_INVOKABLE void openSolutions();

    // For tests.
    const std::optional<GetTestUserResultListResponse> &result() const { return m_result; }
    int chosenAttempt() const { return m_chosenAttempt; }

signals:
    void argumentsChanged();
    void changed();
    // Asks the screen to open the full solutions.
    void solutionsRequested(QVariantMap arguments);

private:
    QCoro::Task<> getAttemptCount();
    using DetailsReply = QCoro::Task<std::optional<GetUserTestDetailsResponse>>;
    // `sent`: the details' request when it is on its way already.
    QCoro::Task<> getUserTestDetails(std::optional<DetailsReply> sent = std::nullopt);
    QCoro::Task<> getResult();
    using RankReply = QCoro::Task<std::optional<GetTestUserRankDataResponse>>;
    // The rank of the chosen attempt and zone, asked for now.
    RankReply askRank() const;
    // `sent`: the rank's request when it is on its way already.
    QCoro::Task<> getRankData(std::optional<RankReply> sent = std::nullopt);
    QCoro::Task<> getCohortStats();
    QCoro::Task<> getMentorNote();
    QCoro::Task<> getTopperResult(QString topperId);
    QCoro::Task<> getToppers(bool more);
    QCoro::Task<> getStrengthsWeaknesses();
    QCoro::Task<> getQuestions();
    QCoro::Task<> getPackageZones();
    void maybeLoadCompare();
    void maybeLoadToppers();
    void trackScoreEvent();
    void showLoadError(std::exception_ptr error);
    void showLoadErrorText(const QString &text);
    void rankDataSettled();
    void clearToppers();
    void resetRankSections();
    bool isTopper() const;
    QString subtitle() const;

    // The blocks of the view map. A change publishes the head (state,
    // titles, attempts, zone chip) and only the blocks whose inputs it
    // touched: a block's view is built from all its records (the question
    // tiles alone are one record per question), and a block set again
    // re-evaluates every binding of its part of the page.
    enum Block : unsigned {
        KeyAnalysisBlock = 1u << 0,
        OverviewBlock = 1u << 1,
        TimeSpentBlock = 1u << 2,
        SectionsBlock = 1u << 3,
        CompareBlock = 1u << 4,
        CohortBlock = 1u << 5,
        QuestionDistributionBlock = 1u << 6,
        ChaptersBlock = 1u << 7,
        QuestionWiseBlock = 1u << 8,
        RanksBlock = 1u << 9,
        CommentBlock = 1u << 10,
        MentorBlock = 1u << 11,
        ZonesBlock = 1u << 12,
        HeadOnly = 0,
        AllBlocks = (1u << 13) - 1,
    };
    // A new result (or none) publishes every block, whatever `blocks` says.
    void publish(unsigned blocks);

    QVariantMap keyAnalysisView() const;
    QVariantMap overviewView() const;
    QVariantMap timeSpentView() const;
    QVariantMap sectionsView() const;
    QVariantMap compareView() const;
    QVariantMap cohortView() const;
    QVariantMap questionDistributionView() const;
    QVariantMap chaptersView() const;
    QVariantMap questionWiseView() const;
    QVariantMap ranksView() const;
    QVariantList zonesView() const;
    QHash<QString, int> questionNumbers() const;

    // Arguments
    QString m_seriesId;
    QString m_packageId;
    QString m_categoryId;
    bool m_isTestGenerator = false;
    int m_pattern = 0;
    QString m_testTitleArgument;

    bool m_started = false;
    // The package's zones are asked for once the result and the rank have
    // their places: two requests run at a time, and the zones ahead of the
    // result in the queue would hold the page back a round trip.
    bool m_zonesWanted = false;
    bool m_loading = true;
    std::optional<QString> m_processingMessage;
    std::optional<QString> m_loadError;
    std::optional<QDateTime> m_gateDate;
    QString m_userId;
    std::optional<GetTestUserResultListResponse> m_result;
    std::optional<GetTestUserRankDataResponse> m_rankData;
    std::optional<GetTestUserResultListResponse> m_topperResult;
    QList<TopperData> m_toppers;
    int m_toppersPage = 0;
    bool m_moreToppers = false;
    std::optional<qint64> m_toppersTotal;
    bool m_toppersLoading = false;
    bool m_toppersExpanded = false;
    int m_toppersGeneration = 0;
    QList<DataStrongWeak> m_strong, m_average, m_weak;
    std::optional<CohortStats> m_cohort;
    std::optional<MentorNote> m_mentorNote;
    std::optional<QList<SectionPtr>> m_questionSections;
    QString m_testTitle;
    int m_attemptCount = 0;
    int m_chosenAttempt = 1;
    RankingZones m_zones;
    std::optional<RankingZone> m_chosenZone;
    std::optional<QString> m_reservation;
    bool m_zoneSwitching = false;
    bool m_scoreEventSent = false;
    int m_topicTab = 0; // weak, average, strong
    bool m_chaptersShowAll = false;
    std::optional<double> m_predictorScore;
    // Answers belong to the choice they were asked for, not to its value: going
    // to attempt 2 and back to 1 makes the first ask of attempt 1 stale too.
    // The attempt generation is raised by every attempt choice; the
    // rank-sections generation by every attempt or zone choice.
    int m_attemptGeneration = 0;
    // The attempt generation whose result has been answered.
    int m_resultGeneration = -1;
    int m_rankGeneration = 0;
    // Answers on their way for the blocks above the ones made when near.
    int m_awaitedAbove = 0;
    bool m_rankDataSettled = false, m_compareNear = false, m_compareStarted = false, m_compareSettled = false;
    bool m_rankersNear = false, m_toppersStarted = false, m_toppersSettled = false;
    bool m_chaptersStarted = false, m_strengthsSettled = false, m_questionsRequested = false;
    bool m_gatePassed = false;
    double m_lastRemaining = -1, m_lastViewport = 0;

    // Raised whenever `m_result` is set or cleared: the next publish builds
    // every block again.
    int m_resultVersion = 0;
    int m_publishedResultVersion = -1;
    QVariantMap m_view;
    // `m_view` as the screen binds to it; a block whose value is unchanged
    // is not set again.
    QQmlPropertyMap m_viewFields;
};
