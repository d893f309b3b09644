#pragma once

#include "screens/downloaded_videos/cubit/download_rows_model.h"
#include "screens/downloaded_videos/cubit/downloads_state.h"
#include "core/router/tabs_router.h"
#include "screens/main_screen_new/main_shell.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The downloads hub's one state holder: the latest snapshot of the
// repository and the student's view choices, replaced whole on each change.
// The pages read the derived lists as view rows; the row actions go to the
// repository.
class DownloadsCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the downloads hub")
    Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged)
    Q_PROPERTY(int tab READ tabIndex NOTIFY stateChanged)
    Q_PROPERTY(QString query READ query NOTIFY stateChanged)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY stateChanged)
    Q_PROPERTY(QString sortLabel READ sortLabel NOTIFY stateChanged)
    Q_PROPERTY(bool groupOpen READ groupOpen NOTIFY stateChanged)
    Q_PROPERTY(QString openCourseTitle READ openCourseTitle NOTIFY stateChanged)
    // One more at each change of state: a binding that reads page() names
    // it to be read again.
    Q_PROPERTY(int version READ version NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap storage READ storage NOTIFY stateChanged)
    // The revision page: chips [{index, label, count, selected}], chip,
    // summary, examLabel, examActive, message.
    Q_PROPERTY(QVariantMap revision READ revision NOTIFY stateChanged)
    // The revision page's lines: section headers {key, section, header,
    // label, count, expanded} each followed by its rows {key, section, row}
    // while it is open; under an exam filter, only the rows, with no section.
    Q_PROPERTY(DownloadRowsModel *revisionLines READ revisionLines CONSTANT)
public:
    explicit DownloadsCubit(std::unique_ptr<DownloadsRepository> repository, QObject *parent = nullptr);
    ~DownloadsCubit() override;

    // Opens a repository; fails when the local store cannot be opened.
    static QCoro::Task<std::unique_ptr<DownloadsCubit>> create();

    const DownloadsState &state() const { return m_state; }
    DownloadsRepository &repository() const { return *m_repository; }

    void start();
    void close();

    Q_INVOKABLE void selectTab(int tab);
    Q_INVOKABLE void setQuery(const QString &text);
    Q_INVOKABLE void openGroup(const QString &course);
    Q_INVOKABLE bool closeGroup();
    Q_INVOKABLE void cycleSort();
    void selectRevisionChip(RevisionChip chip);
    void setExamFilter(const std::optional<QString> &categoryId);
    void toggleSection(const QString &key);
    Q_INVOKABLE void setQuestionCount(int count);

    QCoro::Task<std::optional<QString>> retry(DownloadEntry entry);
    void pause(const DownloadEntry &entry);
    void resume(const DownloadEntry &entry);
    void cancelPdf(const DownloadEntry &entry);
    void untag(const DownloadEntry &entry);
    QCoro::Task<> deleteAll(QList<DownloadEntry> entries);

    // ---- for the pages: rows by download key --------------------------------
    // Retries; a PDF's text for the student goes to a toast.
    Q_INVOKABLE void retryKey(const QString &key);
    Q_INVOKABLE void pauseKey(const QString &key);
    Q_INVOKABLE void resumeKey(const QString &key);
    Q_INVOKABLE void cancelKey(const QString &key);
    Q_INVOKABLE void untagKey(const QString &key);
    // Opens a ready entry, or recovers a missing or failed PDF.
    Q_INVOKABLE void openKey(const QString &key);
    // The menu of a row: its header and [{value, label, icon, destructive}].
    Q_INVOKABLE QVariantMap menuFor(const QString &key) const;
    // The delete question for these entries (a group's when `courseTitle`
    // is given): {title, message}; empty for no entry.
    Q_INVOKABLE QVariantMap deleteQuestion(const QStringList &keys, const QString &courseTitle = {}) const;
    Q_INVOKABLE void deleteKeys(const QStringList &keys);
    // Every key of the open course group, not only those the query shows.
    Q_INVOKABLE QStringList openCourseKeys() const;
    // The lines of a page, in tab order (videos, PDFs, e-books): the course
    // groups, or the downloads of the open group or of the e-books.
    Q_INVOKABLE DownloadRowsModel *pageRows(int page) const;
    // What a page of the hub shows beside its lines, by its place in tab
    // order (videos, PDFs, e-books): {pdfs, open, summary, message}; the
    // current one as the state says, the others as a switch to them would
    // leave them (no query, no open group). Worked out for that page alone,
    // when first read in a state.
    Q_INVOKABLE QVariantMap page(int index) const;

    // ---- for the revision page -----------------------------------------------
    Q_INVOKABLE void selectChip(int chip) { selectRevisionChip(RevisionChip(qBound(0, chip, 3))); }
    // The empty id: all exams.
    Q_INVOKABLE void chooseExam(const QString &categoryId);
    Q_INVOKABLE void toggleSectionKey(const QString &key) { toggleSection(key); }
    // The exam chooser as the state stands now: title, subtitle and rows
    // [{id, label, trailing, selected, enabled, group}], "All exams" first.
    Q_INVOKABLE QVariantMap examChooser() const;

    bool loaded() const { return m_state.loaded; }
    int tabIndex() const { return int(m_state.tab); }
    QString query() const { return m_state.query; }
    QString searchHint() const;
    QString sortLabel() const { return downloadsSortLabel(m_state.sort); }
    bool groupOpen() const { return m_openCourse.has_value(); }
    QString openCourseTitle() const { return m_openCourse ? m_openCourse->course : QString(); }
    int version() const { return m_version; }
    QVariantMap storage() const;
    QVariantMap revision() const;
    DownloadRowsModel *revisionLines() const { return m_revisionLines; }

signals:
    void stateChanged();

private:
    void emitState(DownloadsState next);
    // The pages' figures and lines for the new state, each worked out when
    // a view first reads it.
    void describePages();
    std::optional<DownloadEntry> entryFor(const QString &key) const;
    QList<DownloadEntry> entriesFor(const QStringList &keys) const;

    std::unique_ptr<DownloadsRepository> m_repository;
    DownloadsState m_state;
    bool m_started = false;
    bool m_closed = false;
    // Read by many bindings on every change: found once per state.
    std::optional<DownloadGroup> m_openCourse;
    class PageOnDemand;
    std::shared_ptr<PageOnDemand> m_pageViews[3];
    std::shared_ptr<PageOnDemand> m_revisionView;
    int m_version = 0;
    QList<DownloadRowsModel *> m_pageRows;
    DownloadRowsModel *m_revisionLines = nullptr;
};

// The downloads hub's holder: makes the state holder when the page opens,
// closes it with the page, and while the hub is a tab of the main shell
// lends its closeGroup to the shell's back step.
class DownloadsHub : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DownloadsCubit *cubit READ cubit NOTIFY cubitChanged)
    // Set by the shell when the hub is its Downloads tab.
    Q_PROPERTY(MainShellState *shellState READ shellState WRITE setShellState NOTIFY placeChanged)
    // The page's route key when it was pushed on its own.
    Q_PROPERTY(QVariant routeKey READ routeKey WRITE setRouteKey NOTIFY placeChanged)
    Q_PROPERTY(bool inShell READ inShell NOTIFY placeChanged)
    // The router of the four tabs, when the page has one.
    Q_PROPERTY(TabsRouter *tabsRouter READ tabsRouter NOTIFY placeChanged)
    // Why the downloads could not be opened; empty while they open or once
    // they have.
    Q_PROPERTY(QString failure READ failure NOTIFY failureChanged)
public:
    explicit DownloadsHub(QObject *parent = nullptr);
    ~DownloadsHub() override;

    DownloadsCubit *cubit() const { return m_cubit.get(); }
    MainShellState *shellState() const { return m_shell; }
    void setShellState(MainShellState *shell);
    QVariant routeKey() const { return m_routeKey; }
    void setRouteKey(const QVariant &key);
    bool inShell() const { return m_shell != nullptr; }
    TabsRouter *tabsRouter() const;
    const QString &failure() const { return m_failure; }

    // Opens the downloads; after a failure, tries again.
    Q_INVOKABLE void start();

signals:
    void cubitChanged();
    void placeChanged();
    void failureChanged();

private:
    void registerBackStep();

    std::unique_ptr<DownloadsCubit> m_cubit;
    QPointer<MainShellState> m_shell;
    QVariant m_routeKey;
    bool m_starting = false;
    QString m_failure;
    std::optional<quint64> m_backTicket;
};
