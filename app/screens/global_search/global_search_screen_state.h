#pragma once

#include "core/router/tab_on_screen.h"
#include "screens/global_search/search_result_rows.h"
#include "utils/speech/speech_to_text.h"
#include "utils/time/clock.h"
#include "view_model/global_search_view_model.h"

#include <QJsonArray>
#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The Search tab: the typed and the spoken query, what the body shows, and
// where each hit opens. The field's text lives here; the screen reports
// every change of it (and of its cursor) and shows what it is told.
class GlobalSearchScreenState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // "loading", "error", "searching", "searchError", "results",
    // "noResults" or "start".
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(QString query READ query NOTIFY changed)
    Q_PROPERTY(QString facet READ facet NOTIFY changed)
    Q_PROPERTY(QVariantList facets READ facets NOTIFY changed)
    Q_PROPERTY(QStringList recentSearches READ recentSearches NOTIFY startViewChanged)
    // The facet's trending hits as pills: {id, title}.
    Q_PROPERTY(QVariantList trending READ trending NOTIFY startViewChanged)
    Q_PROPERTY(QVariantList noResultPills READ noResultPills NOTIFY startViewChanged)
    Q_PROPERTY(QString noResultsHeading READ noResultsHeading NOTIFY changed)
    Q_PROPERTY(QString fieldText READ fieldText NOTIFY fieldTextChanged)
    Q_PROPERTY(bool listening READ listening NOTIFY listeningChanged)
    Q_PROPERTY(SearchResultRows *results READ results CONSTANT)

public:
    static constexpr qint64 kDebounceMs = 300;
    static constexpr qint64 kVoiceFinishMs = 1000;
    static constexpr int kMinimumTerm = 3;

    explicit GlobalSearchScreenState(QObject *parent = nullptr);
    ~GlobalSearchScreenState() override;

    void classBegin() override {}
    void componentComplete() override;
    void onPageClosed() override;
    void onTabHidden() override;
    void onCovered() override;

    // The address an e-book hit opens: its pdfUrl, or its sample only when
    // it has no pdfUrl at all; empty when there is none.
    static QString ebookAddress(const SearchResultItem &hit);

    // Tests move time by hand.
    void setClock(Clock *clock) { m_clock = clock; }
    GlobalSearchViewModel &viewModel() { return m_viewModel; }

    QString body() const;
    QString query() const { return m_query; }
    QString facet() const { return m_facet; }
    QVariantList facets() const;
    QStringList recentSearches() const { return m_recentView; }
    QVariantList trending() const { return m_trendingView; }
    QVariantList noResultPills() const { return m_trendingView.mid(0, 5); }
    QString noResultsHeading() const;
    QString fieldText() const { return m_fieldText; }
    bool listening() const { return m_listening; }
    SearchResultRows *results() { return &m_rows; }

    // The field's text or cursor changed.
    Q_INVOKABLE void fieldEdited(const QString &text);
    // Submits a term: the field, a recent, trending or no-result pill.
    Q_INVOKABLE void runTerm(const QString &term);
    // A chip tap; the chosen chip again goes back to every kind ("all").
    Q_INVOKABLE void selectFacet(const QString &id);
    Q_INVOKABLE void clearRecent() { m_viewModel.clearRecent(); }
    // Starts the start load, or the query's search, again after it failed.
    Q_INVOKABLE void retry();
    // The microphone, and "Search" while listening.
    Q_INVOKABLE void toggleVoice();
    Q_INVOKABLE void cancelVoice();
    // A tap on a result card.
    Q_INVOKABLE void openResult(int row);
    // A test card's own actions: "action", "solution" or "analysis".
    Q_INVOKABLE void testAction(int row, const QString &which);
    // The batch picker's answer: an index of the courses it was given, or -1.
    Q_INVOKABLE void batchPicked(int index);
    // Rich text of `text` with the query's first match marked.
    Q_INVOKABLE QString highlighted(const QString &text, const QColor &background, const QColor &color) const;

signals:
    void changed();
    // The pills change only when their texts do, so they are not rebuilt
    // at every step of a search.
    void startViewChanged();
    void listeningChanged();
    // The field shows this text with the cursor at its end.
    void fieldTextChanged();
    // The class belongs to several of the student's courses: the screen
    // asks which one with the batch picker ({id, title, imageUrl} each).
    void pickBatch(const QVariantList &courses, const QString &classTitle);
    void warned(const QString &text);
    void informed(const QString &text);

private:
    void onViewModelChanged();
    void refreshRows();
    void refreshStartView();
    void setFieldText(const QString &text);
    void setListening(bool listening);
    void onTextChanged();
    void search(const QString &term);
    void warn(const QString &text);
    void inform(const QString &text);
    QCoro::Task<> startVoice();
    void onSpeechStatus(const QString &status);
    void onSpeechResult(const SpeechToText::Result &result);
    void onSpeechError();
    void scheduleVoiceFinish();
    void finishVoice();
    void stopVoiceTimers();
    void dropVoice();
    void onResultClick(const SearchResultItem &hit);
    void handleNavigation(const SearchResultItem &hit);
    void openClass(const SearchResultItem &hit);
    void playClass(const SearchResultItem &hit, const std::optional<QJsonObject> &course);

    GlobalSearchViewModel m_viewModel;
    SearchResultRows m_rows;
    Clock *m_clock = &Clock::system();
    QString m_fieldText;
    QString m_query;
    QString m_facet = QStringLiteral("all");
    QString m_lastTerm;
    std::optional<Clock::TimerId> m_debounce;
    bool m_listening = false;
    bool m_speechInitialising = false;
    bool m_voiceActive = false;
    QString m_voiceText;
    std::optional<Clock::TimerId> m_finish;
    // The class waiting for the batch picker, with the owned courses offered.
    std::optional<SearchResultItem> m_pendingClass;
    QList<QJsonObject> m_offeredCourses;
    QStringList m_recentView;
    QVariantList m_trendingView;
};
