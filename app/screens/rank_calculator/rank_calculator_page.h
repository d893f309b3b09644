#pragma once

#include "screens/rank_calculator/cubit/rank_calculator_cubit.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the rank calculator's page reads and asks: the holder's state as
// texts and rows, and its steps as calls. It owns the holder; closing the
// page closes it, so an answer or a paste arriving later changes nothing.
class RankCalculatorPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString step READ step NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString examsStatus READ examsStatus NOTIFY changed)
    Q_PROPERTY(QVariantList exams READ exams NOTIFY changed)
    Q_PROPERTY(QString formStatus READ formStatus NOTIFY changed)
    Q_PROPERTY(QString url READ url NOTIFY changed)
    Q_PROPERTY(QString linkError READ linkError NOTIFY changed)
    Q_PROPERTY(QString detailsError READ detailsError NOTIFY changed)
    Q_PROPERTY(QStringList categories READ categories CONSTANT)
    Q_PROPERTY(int categoryIndex READ categoryIndex NOTIFY changed)
    Q_PROPERTY(QStringList horizontalOptions READ horizontalOptions NOTIFY changed)
    Q_PROPERTY(int horizontalIndex READ horizontalIndex NOTIFY changed)
    Q_PROPERTY(bool horizontalAsRow READ horizontalAsRow NOTIFY changed)
    Q_PROPERTY(QString sampleLink READ sampleLink CONSTANT)
    Q_PROPERTY(QStringList languageOptions READ languageOptions NOTIFY changed)
    Q_PROPERTY(int languageIndex READ languageIndex NOTIFY changed)
    Q_PROPERTY(QStringList zoneOptions READ zoneOptions NOTIFY changed)
    Q_PROPERTY(int zoneIndex READ zoneIndex NOTIFY changed)
    Q_PROPERTY(QStringList tradeOptions READ tradeOptions NOTIFY changed)
    Q_PROPERTY(int tradeIndex READ tradeIndex NOTIFY changed)
    Q_PROPERTY(bool detailsComplete READ detailsComplete NOTIFY changed)
    Q_PROPERTY(QString resultStatus READ resultStatus NOTIFY changed)
    Q_PROPERTY(bool scored READ scored NOTIFY changed)
    Q_PROPERTY(QString scoreText READ scoreText NOTIFY changed)
    Q_PROPERTY(QString rankText READ rankText NOTIFY changed)
    Q_PROPERTY(QVariantList candidateRows READ candidateRows NOTIFY changed)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    Q_PROPERTY(QString markingNote READ markingNote NOTIFY changed)
    Q_PROPERTY(QString footnote READ footnote NOTIFY changed)
    Q_PROPERTY(QVariantList toppers READ toppers NOTIFY changed)
    Q_PROPERTY(QStringList tabs READ tabs NOTIFY changed)
    Q_PROPERTY(int tabIndex READ tabIndex NOTIFY changed)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(QVariantList shiftRows READ shiftRows NOTIFY changed)
    Q_PROPERTY(QString toppersTrailing READ toppersTrailing NOTIFY changed)
    Q_PROPERTY(QVariantList rawRows READ rawRows NOTIFY changed)
    Q_PROPERTY(bool makingScoreCard READ makingScoreCard NOTIFY changed)
    Q_PROPERTY(QVariantMap comparison READ comparison NOTIFY comparisonChanged)
    Q_PROPERTY(QUrl saveFolder READ saveFolder CONSTANT)

public:
    explicit RankCalculatorPage(QObject *parent = nullptr);
    ~RankCalculatorPage() override;

    RankCalculatorCubit &cubit() { return *m_cubit; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void retryExams();
    Q_INVOKABLE void openExam(int row);
    Q_INVOKABLE void setUrl(const QString &url);
    // The clipboard's text, trimmed, as the link; an empty one is told.
    Q_INVOKABLE void paste();
    void paste(const QString &clipboard);
    Q_INVOKABLE void chooseCategory(int index);
    Q_INVOKABLE void chooseHorizontal(int index);
    Q_INVOKABLE void chooseLanguage(int index);
    Q_INVOKABLE void chooseZone(int index);
    Q_INVOKABLE void chooseTrade(int index);
    // Asks for the chosen exam's form again after it failed to load.
    Q_INVOKABLE void retryForm();
    Q_INVOKABLE void calculate();
    // False on the exam list: the page may close.
    Q_INVOKABLE bool back();
    // The score, exam and rank in a sentence for the share sheet; nothing
    // is shared before there is a score.
    Q_INVOKABLE void share();
    QString shareText() const;
    // The result's tabs in their order, each only when the result offers it;
    // choosing one asks for its group's toppers.
    enum class Tab { overall, shift, category, zone, normalized, shiftAverages };
    QList<Tab> offeredTabs() const;
    Q_INVOKABLE void chooseTab(int index);
    QStringList tabs() const;
    int tabIndex() const;
    QVariantList tiles() const;
    QVariantList shiftRows() const;
    QString toppersTrailing() const;
    // The score bands: range (" · you" on the student's band), total and the
    // count of each category.
    QVariantList rawRows() const;
    // Makes the score card; once it is written the page is asked where to
    // save a copy (saveRequested), or told it could not be made.
    Q_INVOKABLE void scoreCard() { makeScoreCard(); }
    QCoro::Task<> makeScoreCard();
    // The place the save dialog chose; an empty one saves nothing.
    Q_INVOKABLE void saveScoreCard(const QUrl &place);
    bool makingScoreCard() const { return state().scoreCardStatus == RankCallStatus::loading; }
    QUrl saveFolder() const;

    QString step() const;
    QString subtitle() const;
    QString examsStatus() const { return statusName(state().examsStatus); }
    QVariantList exams() const;
    QString formStatus() const { return statusName(state().formStatus); }
    QString url() const { return state().url; }
    QString linkError() const { return state().linkError; }
    QString detailsError() const;
    QStringList categories() const;
    int categoryIndex() const;
    QStringList horizontalOptions() const;
    int horizontalIndex() const;
    // A few options fit side by side; more go into a picker.
    bool horizontalAsRow() const { return horizontalOptions().size() <= 5; }
    // What a response-sheet link looks like, on the configured host.
    QString sampleLink() const;
    QStringList languageOptions() const;
    int languageIndex() const;
    QStringList zoneOptions() const;
    int zoneIndex() const;
    QStringList tradeOptions() const;
    int tradeIndex() const;
    // The candidate's details from the sheet as label and value, only those
    // present; the exam last.
    QVariantList candidateRows() const;
    bool detailsComplete() const { return state().detailsComplete(); }
    QString resultStatus() const { return statusName(state().resultStatus); }
    bool scored() const { return state().score.has_value(); }
    QString scoreText() const;
    QString rankText() const;
    QVariantList sections() const;
    QVariantList toppers() const;
    // Opens the comparison with a topper of the shown list (not the student's
    // own row): title, subtitle, status and, once loaded, the section rows.
    Q_INVOKABLE void compareWithTopper(int row);
    QVariantMap comparison() const { return m_comparison; }
    // One row per section of the student's score beside the topper's marks
    // for the section of the same name (case and spacing aside), then Total.
    static QVariantList comparisonRows(const RankScore &score, const QList<RankTopperSection> &topper);
    // "+2 correct · −0.5 wrong" when every section gives the same marks per
    // question and at most one penalty per wrong answer; else empty.
    static QString markingNoteOf(const QList<RankSectionScore> &sections);
    QString markingNote() const;
    // Where the score and rank come from, growing with what was loaded.
    QString footnote() const;

signals:
    void changed();
    void saveRequested(const QUrl &suggested);
    void comparisonChanged();
    // The comparison sheet is to be shown.
    void compareRequested();

private:
    const RankCalculatorState &state() const { return m_cubit->state(); }
    static QString statusName(RankCallStatus status);

    std::unique_ptr<RankCalculatorCubit> m_cubit;
    std::optional<QString> m_scoreCard;
    Tab m_tab = Tab::overall;
    QVariantMap m_comparison;
    int m_comparisonRound = 0;
    QCoro::Task<> loadComparison(QString topperId, int round);
    // The shown tab, overall when the result does not offer the chosen one.
    Tab shownTab() const;
    static std::optional<RankGroup> groupOf(Tab tab);
};
