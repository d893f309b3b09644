#pragma once

#include "network/cancel_token.h"
#include "repository/practice_tests_repository.h"
#include "screens/practice_tests/practice_tests_state.h"
#include "utils/time/clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "repository/zv_tests_mode_repository.h"

// The state holder of one practice tests screen (chapter or sectional tests)
// and of every page that screen opens: the list mode, the lists of the
// student's boards, the tests of chapters and sections fetched four at a
// time in the background with a retry per failed item, the selections and
// the chapter search.
//
// Everything it fetches carries the list mode and the mode generation it was
// asked under; an answer that arrives after the student switched modes is
// dropped rather than written into the new lists. Closing it ends every
// request and background loop it started.
class PracticeTestsCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // 0: chapter tests, 1: sectional tests; set once, before start().
    Q_PROPERTY(int view READ viewIndex WRITE setViewIndex NOTIFY viewChanged)
    Q_PROPERTY(int status READ statusIndex NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(bool askMode READ askMode NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY viewChanged)
    Q_PROPERTY(QString screenKey READ screenKey NOTIFY viewChanged)
    Q_PROPERTY(QVariantList subjects READ subjects NOTIFY changed)
    Q_PROPERTY(QVariantList boards READ boards NOTIFY changed)
    Q_PROPERTY(QString bodyMessage READ bodyMessage NOTIFY changed)
    Q_PROPERTY(QVariantMap subjectPage READ subjectPage NOTIFY changed)
    Q_PROPERTY(QVariantMap packagePage READ packagePage NOTIFY changed)
    Q_PROPERTY(QString query READ query NOTIFY changed)
    // The practice journey can be opened (its screen is installed).
    Q_PROPERTY(bool journeyAvailable READ journeyAvailable CONSTANT)

public:
    static constexpr int searchDelayMs = 350;
    static constexpr int groupSize = 4;

    explicit PracticeTestsCubit(QObject *parent = nullptr);
    PracticeTestsCubit(PracticeTestsView view, ApiManager &api, QObject *parent = nullptr);
    ~PracticeTestsCubit() override;

    PracticeTestsView view() const { return m_view; }
    const PracticeTestsState &state() const { return m_state; }
    // The clock of the search delay (the system's unless set); before the
    // first query.
    void setClock(Clock *clock) { m_clock = clock; }
    bool closed() const { return m_closed; }

    // QML: the first load, once.
    Q_INVOKABLE void start();
    QCoro::Task<std::optional<QString>> load(std::optional<QString> boardId = std::nullopt, bool silent = false);
    Q_INVOKABLE void reload() { load(std::nullopt, false); }
    Q_INVOKABLE void reloadSilently() { load(std::nullopt, true); }
    void pickMode(ZvTestsMode::Value mode);
    // QML: the picker's answer ("old" or "new").
    Q_INVOKABLE void pickModeKey(const QString &key);
    QCoro::Task<std::optional<QString>> selectBoard(QString boardId);
    Q_INVOKABLE void selectSubject(const QString &subjectId);
    void selectChapter(std::optional<QString> chapterId);
    // QML: "" selects all chapters.
    Q_INVOKABLE void pickChapter(const QString &chapterId);
    Q_INVOKABLE void selectPackage(const QString &packageId);
    Q_INVOKABLE void selectSection(const QString &sectionId);
    Q_INVOKABLE void markActive(const QString &chapterId);
    Q_INVOKABLE void retryFailedSections();
    Q_INVOKABLE void retryListedTests();
    Q_INVOKABLE void retrySearch() { search(); }
    Q_INVOKABLE void setQuery(const QString &text);
    void close();

    // Card actions, by the card's index in the list shown.
    Q_INVOKABLE void startChapterTest(int index);
    Q_INVOKABLE void openChapterSolution(int index);
    Q_INVOKABLE void openChapterAnalysis(int index);
    Q_INVOKABLE void startSectionalTest(int index);
    Q_INVOKABLE void openSectionalSolution(int index);
    Q_INVOKABLE void openSectionalAnalysis(int index);
    Q_INVOKABLE void openJourney() const;
    bool journeyAvailable() const;

    static QString messageOf(std::exception_ptr failure);

    // What the screens show.
    int viewIndex() const { return int(m_view); }
    void setViewIndex(int view);
    int statusIndex() const { return int(m_state.status); }
    QString errorMessage() const { return m_state.errorMessage; }
    bool askMode() const { return m_state.askMode; }
    QString title() const;
    QString screenKey() const;
    QString query() const { return m_state.query; }
    QVariantList subjects() const;
    QVariantList boards() const;
    QString bodyMessage() const;
    QVariantMap subjectPage() const;
    // The packages of the board page.
    Q_INVOKABLE QVariantMap boardPage(const QString &boardId, const QString &logo) const;
    QVariantMap packagePage() const;
    // One test card: its texts and which actions it offers.
    static QVariantMap cardView(int number, const QString &title, const PracticeTestRow &row);

    // Tests: the running background group loops.
    int runningGroups() const { return m_runningGroups; }

signals:
    void viewChanged();
    void changed();
    // The student must pick a list mode before anything is listed; told
    // once each time the question arises.
    void askModeRaised();

private:
    void emitState(PracticeTestsState next);
    tests_mode::ZvTestsScreen modeScreen() const;
    QCoro::Task<ChapterTestsPage> fetchAllChapters();
    QCoro::Task<SectionalTestsPage> fetchSectionals(std::optional<QString> boardKey);
    QCoro::Task<SectionalTestsPage> fetchAllSectionals();
    QCoro::Task<SectionalTestsPage> withSectionTests(SectionalTestsPage page);
    QCoro::Task<QList<SectionalTest>> sectionRows(SectionalTestsPage page, QString sectionId);
    QCoro::Task<> loadChapterTests(QString chapterId, bool force = false);
    QCoro::Task<> loadListedTests();
    QCoro::Task<> loadSectionTests(QString sectionId, bool force = false);
    QCoro::Task<> loadAllSections();
    // Loads the tests of `ids` a group at a time, in the background.
    QCoro::Task<> loadInGroups(QStringList ids, std::function<QCoro::Task<>(QString)> load);
    QCoro::Task<> search();
    void cancelSearch();
    void onModes();
    void launch(const PracticeTestRow &row, const QString &testType, const std::optional<QString> &scope);

    PracticeTestsView m_view = PracticeTestsView::chapter;
    CancelToken m_token;
    std::unique_ptr<PracticeTestsRepository> m_repository;
    ZvTestsModeRepository &m_modes;
    PracticeTestsState m_state;
    void stopSearchTimer();
    Clock *m_clock = nullptr;
    Clock::TimerId m_searchTimer = 0; // 0: no search is due
    int m_searchGeneration = 0;
    // Moves on with every switch of the list mode.
    int m_modeGeneration = 0;
    int m_runningGroups = 0;
    bool m_started = false;
    bool m_closed = false;
};
