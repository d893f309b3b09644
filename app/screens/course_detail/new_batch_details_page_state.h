#pragma once

#include "core/router/tab_on_screen.h"
#include "core/router/route_args.h"
#include "repository/certificate_repository.h"
#include "screens/course_detail/course_pdf_opener.h"
#include "response/course_catalogue/catalogue_records.h"
#include "response/course_content/class_records.h"
#include "view_model/course_class_rows.h"
#include "view_model/course_detail_view_model.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QImage>
#include <QJsonValue>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// The course page over the shared course view model: it starts the loads,
// follows the view model's streams for its own course only, keeps the tab
// set, the header and sticky-bar figures, the content tab (topics with
// section chips, or the folder tree) and the open topic or folder sheet, and
// opens classes in the class player. Several course pages may be stacked;
// the one opened last owns the view model, and an older one reloads its
// course (and its open folder) when it becomes the top page again.
class NewBatchDetailsPageState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString courseId READ courseId WRITE setCourseId NOTIFY inputsChanged)
    Q_PROPERTY(QString courseName READ courseName WRITE setCourseName NOTIFY inputsChanged)
    Q_PROPERTY(QVariant initialTabIndex READ initialTabIndex WRITE setInitialTabIndex NOTIFY inputsChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY courseChanged)
    Q_PROPERTY(QVariantMap course READ course NOTIFY courseChanged)
    Q_PROPERTY(QString bannerUrl READ bannerUrl NOTIFY courseChanged)
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY tabsChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY tabsChanged)
    Q_PROPERTY(int currentTabId READ currentTabId NOTIFY tabsChanged)
    Q_PROPERTY(bool stickyShown READ stickyShown NOTIFY stickyChanged)
    Q_PROPERTY(QVariantMap progress READ progress NOTIFY stickyChanged)
    Q_PROPERTY(bool enrolling READ enrolling NOTIFY stickyChanged)
    Q_PROPERTY(QVariantMap certificateCard READ certificateCard NOTIFY stickyChanged)
    Q_PROPERTY(QColor backTone READ backTone NOTIFY tonesChanged)
    Q_PROPERTY(QColor shareTone READ shareTone NOTIFY tonesChanged)
    Q_PROPERTY(QString busyText READ busyText NOTIFY busyChanged)
    Q_PROPERTY(QString busyClassId READ busyClassId NOTIFY busyChanged)
    Q_PROPERTY(QVariantMap classTests READ classTests NOTIFY classTestsChanged)
    Q_PROPERTY(QVariantMap classPdfs READ classPdfs NOTIFY classPdfsChanged)
    Q_PROPERTY(CoursePdfOpener *pdfOpener READ pdfOpener CONSTANT)
    Q_PROPERTY(QString pendingFolder READ pendingFolder NOTIFY contentChanged)
    Q_PROPERTY(QVariantMap suggestedClass READ suggestedClass NOTIFY todayChanged)
    Q_PROPERTY(bool folderView READ folderView NOTIFY contentChanged)
    Q_PROPERTY(QString contentStatus READ contentStatus NOTIFY contentChanged)
    Q_PROPERTY(QString contentError READ contentError NOTIFY contentChanged)
    Q_PROPERTY(QVariantList sectionChips READ sectionChips NOTIFY sectionChipsChanged)
    Q_PROPERTY(QVariantList topics READ topics NOTIFY topicsChanged)
    Q_PROPERTY(QVariantMap folder READ folder NOTIFY folderChanged)
    Q_PROPERTY(QString scheduleSubtitle READ scheduleSubtitle NOTIFY contentChanged)
    Q_PROPERTY(QString sheetKind READ sheetKind NOTIFY sheetChanged)
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY sheetChanged)
    Q_PROPERTY(QString sheetSubtitle READ sheetSubtitle NOTIFY sheetChanged)
    Q_PROPERTY(QString sheetStatus READ sheetStatus NOTIFY sheetChanged)
    Q_PROPERTY(QString sheetError READ sheetError NOTIFY sheetChanged)
    Q_PROPERTY(QString sheetQuery READ sheetQuery WRITE setSheetQuery NOTIFY sheetChanged)
    Q_PROPERTY(QVariantList sheetRows READ sheetRows NOTIFY sheetChanged)
    Q_PROPERTY(bool sheetBackShown READ sheetBackShown NOTIFY sheetChanged)
    Q_PROPERTY(bool sheetHasBothTabs READ sheetHasBothTabs NOTIFY sheetChanged)
    Q_PROPERTY(bool sheetShowsPdfs READ sheetShowsPdfs NOTIFY sheetChanged)
    Q_PROPERTY(int sheetClassCount READ sheetClassCount NOTIFY sheetChanged)
    Q_PROPERTY(int sheetPdfCount READ sheetPdfCount NOTIFY sheetChanged)
    Q_PROPERTY(bool sheetRefreshing READ sheetRefreshing NOTIFY sheetChanged)
    Q_PROPERTY(QString sheetEmptyText READ sheetEmptyText NOTIFY sheetChanged)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY courseChanged)
    Q_PROPERTY(QVariantMap overview READ overview NOTIFY courseChanged)
    Q_PROPERTY(QVariantList timeTable READ timeTable NOTIFY courseChanged)
    Q_PROPERTY(QString timeTableEmptyText READ timeTableEmptyText NOTIFY courseChanged)
    Q_PROPERTY(QVariantList doubtGroups READ doubtGroups NOTIFY courseChanged)
    Q_PROPERTY(QVariantList subCourses READ subCourses NOTIFY courseChanged)
    Q_PROPERTY(QVariantList testSections READ testSections NOTIFY testsChanged)
    Q_PROPERTY(QString testStatus READ testStatus NOTIFY testsChanged)
    Q_PROPERTY(QString testError READ testError NOTIFY testsChanged)
    Q_PROPERTY(QVariantList testTopics READ testTopics NOTIFY testsChanged)
public:
    enum TabId { overviewTab = 0, contentTab = 1, testsTab = 3, coursesTab = 4, groupsTab = 5 };
    Q_ENUM(TabId)

    explicit NewBatchDetailsPageState(QObject *parent = nullptr);
    ~NewBatchDetailsPageState() override;

    QString courseId() const { return m_courseId; }
    void setCourseId(const QString &id);
    QString courseName() const { return m_courseName; }
    void setCourseName(const QString &name);
    QVariant initialTabIndex() const { return m_initialTabIndex ? QVariant(*m_initialTabIndex) : QVariant(); }
    void setInitialTabIndex(const QVariant &index);

    bool loaded() const { return m_course.has_value(); }
    QVariantMap course() const;
    QString bannerUrl() const;
    QVariantList tabs() const;
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);
    int currentTabId() const;
    QList<int> tabIds() const { return m_tabIds; }
    bool enrolled() const;
    bool stickyShown() const;
    QVariantMap progress() const;
    bool enrolling() const { return m_enrolling; }
    QVariantMap suggestedClass() const;
    bool folderView() const;
    QString contentStatus() const { return m_contentStatus; }
    QString contentError() const { return m_contentError; }
    QVariantList sectionChips() const;
    QVariantList topics() const;
    QVariantMap folder() const;
    QString scheduleSubtitle() const;
    // Reloads the class counts of the "Class Schedule" card.
    Q_INVOKABLE void loadClassCounts();
    QString sheetKind() const { return m_sheetKind; }
    QString sheetTitle() const;
    QString sheetStatus() const;
    QString sheetSubtitle() const;
    QString sheetError() const;
    QString sheetQuery() const { return m_sheetQuery; }
    void setSheetQuery(const QString &query);
    QVariantList sheetRows() const;
    // A sub-topic page is open inside the topic sheet.
    bool sheetBackShown() const { return !m_sheetSubTopic.isEmpty(); }
    bool sheetHasBothTabs() const;
    bool sheetShowsPdfs() const;
    int sheetClassCount() const;
    int sheetPdfCount() const;
    bool sheetRefreshing() const;
    // What the sheet says when it has no row to show.
    QString sheetEmptyText() const;
    // The topic sheet's second page: the classes of one sub-topic. The
    // topic page's query is put aside while it is open.
    Q_INVOKABLE void openSubTopic(const QString &key);
    Q_INVOKABLE void closeSubTopic();
    // The sheet's Classes/PDFs switch.
    Q_INVOKABLE void pickPdfs(bool pdfs);

    // Starts the loads (the page calls it once its inputs are set).
    Q_INVOKABLE void start();
    Q_INVOKABLE void selectTabId(int tabId);
    Q_INVOKABLE void selectSection(int index);
    Q_INVOKABLE void openTopic(const QString &topicId);
    Q_INVOKABLE void retryTopic();
    Q_INVOKABLE void openFolderSheet(const QString &name);
    Q_INVOKABLE void closeSheet();
    // Opens a folder row: one level down when it holds folders (pushing the
    // list's scroll offset), else in the folder sheet. Ignored while another
    // folder row is being fetched.
    Q_INVOKABLE void enterFolder(const QString &name, qreal offset = 0);
    // One level up; answers the scroll offset saved when that level was
    // entered, or -1 when none was saved.
    Q_INVOKABLE qreal leaveFolder();
    QString pendingFolder() const { return m_pendingFolder; }
    int savedOffsetCount() const { return int(m_folderOffsets.size()); }
    Q_INVOKABLE void reloadContent();
    Q_INVOKABLE void watchClass(const QString &classId);
    // A class picked in the recent-classes or the in-course search sheet.
    Q_INVOKABLE void watchSheetClass(QObject *sheet, const QString &classId);
    Q_INVOKABLE void refreshClass(const QString &classId);
    Q_INVOKABLE void toggleComplete(const QString &classId);
    Q_INVOKABLE void enroll();
    // The certificate card: {shown, issued}.
    QVariantMap certificateCard() const;
    std::optional<CourseCertificate> certificate() const { return m_certificate; }
    // The certificate viewer for an issued certificate, else the claim
    // screen; the card is refreshed when the student comes back.
    Q_INVOKABLE void openCertificate();
    // The certificate route the card opens; none without a card.
    std::optional<PageRouteInfo> certificateRoute() const;
    // The certificate screen a course's certificate opens: the issued one, else
    // the claim; none when there is nothing to claim or view.
    static std::optional<PageRouteInfo> certificateRouteFor(const QString &courseId, const QString &courseTitle,
                                                           const std::optional<CourseCertificate> &certificate);
    QCoro::Task<> refreshCertificate();

    // The tones of the back and share buttons over the banner: dark over a
    // bright picture, white otherwise.
    QColor backTone() const { return m_backTone; }
    QColor shareTone() const { return m_shareTone; }
    struct ButtonTones {
        QColor back;
        QColor share;
    };
    // The picture is drawn to cover `box`, centred; the buttons are the
    // 36-pixel squares `inset` from either side at `top`.
    static std::optional<ButtonTones> buttonTones(const QImage &image, QSizeF box, qreal top, qreal inset);
    // Samples the banner picture (a CachedNetworkImage) once per picture and
    // layout.
    Q_INVOKABLE void sampleBanner(QObject *picture, qreal boxWidth, qreal boxHeight, qreal top, qreal inset);

    // While a class is marked complete or not: the blocking dialog's text
    // and the class whose menu waits.
    QString busyText() const { return m_marking.text; }
    QString busyClassId() const { return m_marking.classId; }

    // The class tests sheet: {open, title, rows}.
    QVariantMap classTests() const;
    // `fromSheet`: the class was listed in a topic or folder sheet, whose
    // lists are refreshed when the test screen closes.
    Q_INVOKABLE void openClassTests(const QString &classId, bool fromSheet);
    Q_INVOKABLE void closeClassTests();
    Q_INVOKABLE void startClassTest(const QString &testId);
    Q_INVOKABLE void openClassTestSolution(const QString &testId);
    Q_INVOKABLE void openClassTestAnalysis(const QString &testId);
    static QVariantMap classTestRow(const ClassTest &test);

    // The class PDFs sheet: {open, title, rows}. It shows the PDFs the
    // class had when it opened.
    QVariantMap classPdfs() const;
    // From a class row of the page or of a topic or folder sheet.
    Q_INVOKABLE void openClassPdfs(const QString &classId);
    // From a class of the recent-classes or the in-course search sheet: its
    // PDFs sheet, or the viewer on the class's own address when it has no
    // class PDFs.
    Q_INVOKABLE void openSheetClassPdfs(QObject *sheet, const QString &classId);
    Q_INVOKABLE void closeClassPdfs();
    // One PDF of the class PDFs sheet; the sheet stays open under the viewer.
    Q_INVOKABLE void openClassPdf(QObject *sheet, const QString &pdfId);
    // A PDF of the course content (Content tab, topic and folder sheets).
    Q_INVOKABLE void openCoursePdf(QObject *context, const QString &pdfId);
    // A PDF found by the in-course search, by its row in the PDFs tab.
    Q_INVOKABLE void openSearchPdf(QObject *sheet, int row);
    CoursePdfOpener *pdfOpener() { return &m_pdfOpener; }
    // What a PDF row found by the search opens: an address to show as it is,
    // else an id to mint one for; neither opens nothing.
    struct SearchPdf {
        QString id;
        QString title;
        bool downloadable = false;
        QString directUrl;
    };
    static SearchPdf searchPdf(const QJsonValue &entry);
    Q_INVOKABLE void share();
    // Asks the service for the course record again (a stale intro address).
    Q_INVOKABLE void refreshCourse();

    // The course record did not arrive (a failure, or a record of another
    // course): the page shows the error view instead of spinning.
    bool loadFailed() const { return m_loadFailed; }
    Q_INVOKABLE void retryLoad();
    // Overview tab: demo video, descriptions, teachers and questions.
    QVariantMap overview() const;
    // Time-table rows in showing order, and the text shown without any.
    QVariantList timeTable() const;
    QString timeTableEmptyText() const;
    QVariantList doubtGroups() const;
    QVariantList subCourses() const;
    // Opens a doubt group link outside the program; a link that is refused
    // or fails gives a toast.
    Q_INVOKABLE bool openGroup(const QString &link);
    Q_INVOKABLE void openSubCourse(const QString &courseId, const QString &title);
    Q_INVOKABLE void openSupportChat();
    // Completes a teacher card of the Overview tab with the catalogue's
    // record of that teacher: `teacherLoaded` answers with the merged card
    // (the course's own data when the lookup fails).
    Q_INVOKABLE void loadTeacher(const QVariantMap &faculty);
    static QVariantMap mergedTeacher(const QVariantMap &faculty, const std::optional<CatalogueTeacher> &record);

    // Tests tab: section names (empty when no row is worth showing), the
    // state of the topic list ("loading", "error", "empty", "ready"), and
    // the topics with their test rows.
    QVariantList testSections() const;
    QString testStatus() const;
    QString testError() const;
    QVariantList testTopics() const;
    Q_INVOKABLE void selectTestSection(int index);
    // Starts (or resumes) a test of the course through the zone check.
    Q_INVOKABLE void startTest(const QString &seriesId);
    Q_INVOKABLE void openTestSolution(const QString &seriesId);
    Q_INVOKABLE void openTestAnalysis(const QString &seriesId);
    std::optional<SeriesItem> findSeries(const QString &seriesId) const;
    static QVariantMap testRow(const SeriesItem &series, const QDateTime &now);

    // Plays the class (and then the next ones the player asks for); completes
    // when the last player closed or at once when the class cannot play.
    QCoro::Task<> handleWatchClass(ClassItemPtr item);
    ClassItemPtr findClass(const QString &classId) const;
    // "This class will be live soon" and its dated forms.
    static QString dialogText(const std::optional<QDateTime> &start, const QDateTime &now);
    // A watch share 0..1 of a class, none without a known length.
    static std::optional<double> progressOf(const ClassItem &item);
    static QVariantMap classRow(const ClassItem &item, const QString &courseBanner = {});

    void classBegin() override {}
    void componentComplete() override;
    void onCovered() override;
    // A page opened over the course page closed.
    void onTabShown(bool afterPageClosed) override;

signals:
    void inputsChanged();
    void courseChanged();
    void tabsChanged();
    void stickyChanged();
    void todayChanged();
    void contentChanged();
    // Each list is told only when what it shows changed: a new value builds
    // every row of its view again.
    void sectionChipsChanged();
    void topicsChanged();
    void folderChanged();
    void sheetChanged();
    // The student is told why a class cannot open yet.
    void refreshDialogRequested(const QString &classId, const QString &text);
    void toast(const QString &kind, const QString &text);
    void testsChanged();
    void teacherLoaded(const QString &facultyId, const QVariantMap &card);
    void tonesChanged();
    void busyChanged();
    void classTestsChanged();
    void classPdfsChanged();
    // The Content tab went one folder level down from a folder row.
    void folderEntered();

private:
    void onCourseDetails(const ReplayStream<HomeCourseData>::Event &event);
    // The Content tab's figures changed: tells contentChanged, and each of
    // its lists whose rows differ from the ones last told.
    void publishContent();
    void rebuildTabs();
    void fetchData();
    void refreshOnReturn();
    void listen();
    void listenTests();
    QList<ClassItemPtr> sheetClasses() const;
    TopicPtr sheetTopic() const;
    SubTopicGroupPtr sheetSubTopicGroup(const TopicPtr &topic) const;
    QList<PdfItem> sheetPdfs() const;
    std::optional<ClassTest> findClassTest(const QString &testId) const;
    ClassItemPtr findSheetClass(QObject *sheet, const QString &classId) const;
    std::optional<PdfItem> findCoursePdf(const QString &pdfId) const;
    void showClassPdfs(const ClassItem &item, const std::optional<QString> &courseLabel);

    CourseDetailViewModel &m_viewModel;
    QString m_courseId;
    QString m_courseName;
    std::optional<int> m_initialTabIndex;
    bool m_started = false;
    bool m_completed = false;
    std::optional<HomeCourseData> m_course;
    // QML reads a list property again at each element it touches: these
    // long lists are made once per change, not once per read.
    QVariantList buildTimeTable() const;
    QVariantList buildTestTopics() const;
    mutable QVariantList m_timeTable;
    mutable bool m_timeTableStale = true;
    mutable QVariantList m_testTopics;
    mutable bool m_testTopicsStale = true;
    QList<int> m_tabIds{overviewTab, contentTab};
    int m_currentIndex = 1;
    bool m_hasTests = false;
    bool m_contentEmpty = false;
    QStringList m_subCourseIds;
    QStringList m_doubtGroupKeys;
    bool m_enrolling = false;
    std::optional<CourseFolderRestore> m_savedFolder;
    QString m_contentStatus = QStringLiteral("loading");
    QString m_contentError;
    QString m_sheetKind; // "", "topic" or "folder"
    QString m_sheetTitle;
    QString m_sheetTopicId;
    QStringList m_sheetFolderPath;
    QString m_sheetQuery;
    QString m_lastPrefetchedClassId;
    std::optional<TabCounts> m_classCounts;
    int m_watching = 0;
    bool m_loadFailed = false;
    QVariantList m_toldChips;
    QVariantList m_toldTopics;
    QVariantMap m_toldFolder;
    QList<std::function<void()>> m_cancels;
    CertificateRepository m_certificateRepository;
    std::optional<CourseCertificate> m_certificate;
    QColor m_backTone = Qt::white;
    QColor m_shareTone = Qt::white;
    qint64 m_lastSampledImage = 0;
    QSizeF m_lastSampledBox;
    course_class_rows::ClassMarking m_marking;
    QString m_sheetSubTopic;
    QString m_savedSheetQuery;
    bool m_sheetPdfs = false;
    bool m_classTestsOpen = false;
    bool m_classTestsFromSheet = false;
    QString m_classTestsTitle;
    QList<ClassTest> m_classTestList;
    struct ClassPdfsSheet {
        bool open = false;
        QString classId;
        QString title;
        QList<ClassPdf> pdfs;
        std::optional<QDateTime> date;
        std::optional<QString> courseLabel;
    };
    ClassPdfsSheet m_classPdfs;
    CoursePdfOpener m_pdfOpener{this};
    QString m_pendingFolder;
    QList<qreal> m_folderOffsets;
};
