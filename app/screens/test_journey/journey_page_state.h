#pragma once

#include "core/router/tab_on_screen.h"
#include "screens/test_journey/series_journey_logic.h"
#include "screens/test_journey/test_journey_cubit.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class Clock;

// One journey page: the journeys list, the journey of a package or of one
// kind of practice. It makes the page's repository and state holder, starts
// the load at once, reloads a journey when a page opened above it closes
// (the list does not reload by itself), tells of each failed refresh once,
// and hands the screens what they show, worked out from the state.
class JourneyPageState : public QObject, public QQmlParserStatus, public ReloadAfterPageClosed {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(Page page MEMBER m_page NOTIFY argumentsChanged)
    Q_PROPERTY(QString packageId MEMBER m_packageId NOTIFY argumentsChanged)
    Q_PROPERTY(QString packageName MEMBER m_packageName NOTIFY argumentsChanged)
    Q_PROPERTY(bool openedFromPackage MEMBER m_openedFromPackage NOTIFY argumentsChanged)
    // The practice journey's kind (JourneyScreenKind) and board (none: absent).
    Q_PROPERTY(int kind MEMBER m_kind NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant board MEMBER m_board NOTIFY argumentsChanged)

    Q_PROPERTY(int status READ status NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // A journey with attempts, or one without (the empty journey).
    Q_PROPERTY(bool hasTests READ hasTests NOTIFY changed)
    Q_PROPERTY(bool emptyJourney READ emptyJourney NOTIFY changed)
    Q_PROPERTY(QVariantMap empty READ empty NOTIFY changed)
    Q_PROPERTY(QVariantMap hero READ hero NOTIFY changed)
    Q_PROPERTY(bool comparable READ comparable NOTIFY changed)
    Q_PROPERTY(QVariantList compares READ compares NOTIFY changed)
    // The average-by-type legend: {hint, rows: [{group, label, figure, unit,
    // dimmed, stacked, tags: [{key, label, hidden, light: {fill, border, ink},
    // dark: {…}}]}]}; empty without attempts.
    Q_PROPERTY(QVariantMap typeLegend READ typeLegend NOTIFY changed)
    // The chart key over the chart: [{label, dashes: [dash, gap] (empty: a
    // solid bar), light, dark}]; empty with no comparison switched on.
    Q_PROPERTY(QVariantList chartKey READ chartKey NOTIFY changed)
    Q_PROPERTY(int metric READ metric NOTIFY changed)
    Q_PROPERTY(QString selectionLabel READ selectionLabel NOTIFY changed)
    // The chip over the details while an attempt or a bucket is selected:
    // {text: "Showing " and the label with its part before " · " in bold, as
    // escaped styled text; button: "All tests ✕" or "All weeks ✕"}; empty
    // with nothing selected.
    Q_PROPERTY(QVariantMap selectionChip READ selectionChip NOTIFY changed)
    Q_PROPERTY(QString doubledNote READ doubledNote NOTIFY changed)
    Q_PROPERTY(QString examCaption READ examCaption NOTIFY changed)
    // The strength cards: empty when they have nothing to show; else
    // {metric, compareKey: [labels], rows: [{label, value, weak, compared,
    // others: [{label, value}], pill, pillGood}]} and for topics also
    // {subjects: [{name, current}], showAllLine}.
    Q_PROPERTY(QVariantMap sectionCard READ sectionCard NOTIFY changed)
    Q_PROPERTY(QVariantMap topicCard READ topicCard NOTIFY changed)
    // The question and time cards: {trailing, compareKey, centre, caption,
    // segments: [{value, color}], rows: [{color, label, detail, value, rule}]
    // (colours named "correct", "wrong" or "skipped"),
    // compare: {title, label, rows: [{label, value, text, you}], pill, pillGood}}.
    Q_PROPERTY(QVariantMap questionCard READ questionCard NOTIFY changed)
    Q_PROPERTY(QVariantMap timeCard READ timeCard NOTIFY changed)
    // The journeys list.
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY changed)
    Q_PROPERTY(QVariantList boards READ boards NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(QVariantMap note READ note NOTIFY changed)

public:
    enum Page { List, Series, Practice };
    Q_ENUM(Page)

    explicit JourneyPageState(QObject *parent = nullptr);
    ~JourneyPageState() override;

    void classBegin() override {}
    void componentComplete() override;
    void onPageClosed() override;

    // Tests: the clock of the pending-note retry, before the page completes.
    static void setClockForTest(Clock *clock);

    TestJourneyCubit *cubit() const { return m_cubit.get(); }
    // The journey under the reader's view; none without a journey.
    const JourneyScope *scope() const { return m_scope.get(); }

    int status() const;
    QString errorMessage() const;
    QString title() const;
    QString subtitle() const;
    bool hasTests() const;
    bool emptyJourney() const;
    QVariantMap empty() const;
    QVariantMap hero() const;
    bool comparable() const;
    QVariantList compares() const;
    QVariantMap typeLegend() const;
    QVariantList chartKey() const;
    int metric() const;
    QString selectionLabel() const;
    QVariantMap selectionChip() const;
    QString doubledNote() const;
    QString examCaption() const;
    QVariantMap summary() const;
    QVariantMap sectionCard() const;
    QVariantMap topicCard() const;
    QVariantMap questionCard() const;
    QVariantMap timeCard() const;
    QVariantList boards() const;
    QVariantList cards() const;
    QVariantMap note() const;

    Q_INVOKABLE void reload();
    // The exam picker: a dialog from 600 px of window width, a sheet below.
    Q_INVOKABLE bool examPickerAsDialog(double windowWidth) const;
    // The empty journey's button.
    Q_INVOKABLE void start();
    Q_INVOKABLE void openCard(int index);
    // "" for all boards.
    Q_INVOKABLE void pickBoard(const QString &boardId);
    Q_INVOKABLE void setMetric(int metric);
    Q_INVOKABLE void toggleCompare(int compare);
    Q_INVOKABLE void toggleSeries(const QString &key);
    // Every line of the group (JourneyGroup) hidden, or all shown again.
    Q_INVOKABLE void toggleGroup(int group);
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE void setSectionMetric(int metric);
    Q_INVOKABLE void setTopicMetric(int metric);
    Q_INVOKABLE void setTopicSubject(const QString &subject);
    Q_INVOKABLE void toggleTopicShowAll();
    void selectTest(std::optional<int> index);
    void setExams(std::optional<QSet<QString>> examIds);

signals:
    void argumentsChanged();
    void changed();

protected:
    void reloadAfterPageClosed() override;

private:
    bool trendMode() const;
    void onState();

    Page m_page = List;
    QString m_packageId;
    QString m_packageName;
    bool m_openedFromPackage = false;
    int m_kind = 0;
    QVariant m_board;
    std::unique_ptr<TestJourneyCubit> m_cubit;
    std::unique_ptr<JourneyScope> m_scope;
    int m_shownFailures = 0;
};
