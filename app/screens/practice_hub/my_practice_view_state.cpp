/*
 * Supplies a practice page with its summary tiles, its rank card and the rows of one package list,
 * free or enrolled. load starts three requests. The summary's answer is kept here as m_summary and
 * m_stats, from which the tiles and the rank card are built, while both package lists stay in the
 * shared TestSeriesViewModel and are read afresh through shownList. m_enrolled picks the list that
 * the status, the error, the rows and a tap on a row all refer to. The getters build their values
 * on each call, so a view reads them again after summaryChanged or listChanged.
 */
#include "screens/practice_hub/my_practice_view_state.h"

#include "core/async/owned_task.h"
#include "screens/practice_hub/analyse_list_state.h"
#include "utils/custom_widgets/zolvani/zv_kit.h"
#include "utils/logging/logging_manager.h"
#include "view_model/test_series_view_model.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

// The stats start from "not arrived", so the tiles can be drawn before the first answer: the
// counts and the time at 0, the accuracy without a value.
MyPracticeViewState::MyPracticeViewState(QObject *parent)
    : QObject(parent), m_stats(statsOf(std::nullopt, false))
{
    TestSeriesViewModel &vm = TestSeriesViewModel::getInstance();
    // The view model announces both lists to everyone, so only a change of the list on show is
    // passed on. A change of the other needs no signal here, since selectList emits one when that
    // list is picked.
    connect(&vm, &TestSeriesViewModel::enrolledPackagesChanged, this, [this] {
        if (m_enrolled) emit listChanged();
    });
    connect(&vm, &TestSeriesViewModel::freePackagesChanged, this, [this] {
        if (!m_enrolled) emit listChanged();
    });
}

// --- Loading ---------------------------------------------------------------------------

void MyPracticeViewState::load()
{
    // The failure mark goes before the new request starts, since a successful loadSummary does not
    // reset it.
    if (m_summaryFailed) {
        m_summaryFailed = false;
        emit summaryChanged();
    }
    // The task is not awaited: the package requests go out without waiting for the summary, and a
    // summary that fails leaves them alone.
    loadSummary();
    TestSeriesViewModel &vm = TestSeriesViewModel::getInstance();
    vm.getFreePackages();
    vm.getEnrolledPackages();
}

QCoro::Task<> MyPracticeViewState::loadSummary()
{
    // Each load takes the next number. With two loads running, numbered 1 and 2, the answer to 1
    // finds the counter at 2 and is dropped, whether it succeeded or failed.
    const int generation = ++m_summaryGeneration;
    // This object may be destroyed during the wait, so ownerGone has to be tested before any
    // member is read, the generation counter included.
    const auto outcome = co_await settle(this, TestSeriesViewModel::getInstance().getPracticeSummary());
    // Only the latest load speaks: an older answer must not replace it.
    if (outcome.ownerGone || generation != m_summaryGeneration) co_return;
    if (!outcome.succeeded()) {
        LoggingManager::logError(QStringLiteral("MyPracticeView summary error"), outcome.failure);
        // The tiles go; the rank card keeps the last summary it showed.
        m_summaryFailed = true;
        emit summaryChanged();
        co_return;
    }
    m_summary = *outcome.value;
    // Both values are set from the same answer before the signal, so the tiles and the rank card
    // never show different summaries to a view that reads on summaryChanged.
    m_stats = statsOf(m_summary, true);
    emit summaryChanged();
}

// --- The summary -----------------------------------------------------------------------

QList<PracticeStat> MyPracticeViewState::statsOf(const std::optional<PracticeSummaryData> &summary, bool arrived)
{
    // A figure missing from the answer counts as 0, so these tiles have a value in every case;
    // accuracy alone can be without one.
    const auto whole = [&](std::optional<qint64> PracticeSummaryData::*field) -> std::optional<double> {
        if (!arrived) return 0.0;
        return double(summary ? (*summary.*field).value_or(0) : 0);
    };
    const auto total = [&](std::optional<qint64> PracticeSummaryData::*field) -> qint64 {
        return summary ? (*summary.*field).value_or(0) : 0;
    };
    // An absent accuracy has no number form of its own: it prints 0.
    const std::optional<double> accuracy = summary ? summary->averageAccuracy : std::nullopt;
    // The list order is the order of the tiles. The keys are also compared in statValueText and
    // tiles, so a renamed key must change there too.
    return {
        {QStringLiteral("tests"), QStringLiteral("assignment"), QStringLiteral("Tests Attempted"),
         whole(&PracticeSummaryData::attempts), total(&PracticeSummaryData::totalTest), QStringLiteral("#E6F0FF"),
         QStringLiteral("accentBlue")},
        {QStringLiteral("questions"), QStringLiteral("checklist"), QStringLiteral("Questions Solved"),
         whole(&PracticeSummaryData::questionSolved), total(&PracticeSummaryData::totalQuestions),
         QStringLiteral("#E6F7EC"), QStringLiteral("accentGreen")},
        {QStringLiteral("time"), QStringLiteral("timer"), QStringLiteral("Time Spent"),
         whole(&PracticeSummaryData::timeSpent), total(&PracticeSummaryData::totalTime), QStringLiteral("#FFF4E0"),
         QStringLiteral("accentAmber")},
        {QStringLiteral("accuracy"), QStringLiteral("center_focus_strong"), QStringLiteral("Accuracy"), accuracy,
         arrived ? 100 : 0, QStringLiteral("#F1ECFF"), QStringLiteral("accentViolet")},
    };
}

// Gives the bar's share from 0 to 1: 30 of 120 gives 0.25, and 150 of 120 is held at 1. Accuracy
// is measured against 100, or against 0 before the answer, which leaves its bar empty.
double MyPracticeViewState::tileFill(const std::optional<double> &value, qint64 total)
{
    // With no total the share is undefined: the bar stays empty rather
    // than drawing a width that is not a number.
    if (total <= 0 || !value || !std::isfinite(*value)) return 0;
    return std::clamp(*value / double(total) * 100.0, 0.0, 100.0) / 100.0;
}

QString MyPracticeViewState::ownNumberForm(double value)
{
    if (!std::isfinite(value)) return QStringLiteral("0");
    // The shortest digits that read back as the same number: 72.5 stays "72.5", and 72 gives "72",
    // which gets its ".0" below.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // An exponent is never shown: 0.00001 comes out as "1e-05" and is printed again as "0.0".
    if (text.contains(QLatin1Char('e'))) text = QString::number(value, 'f', 1);
    if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
    return text;
}

QString MyPracticeViewState::statValueText(const PracticeStat &stat)
{
    if (!stat.value) return QStringLiteral("0");
    if (stat.key == QLatin1String("accuracy")) return ownNumberForm(*stat.value);
    // The counts and the time are whole numbers held as doubles, so they are printed without a
    // decimal part.
    return QString::number(qint64(*stat.value));
}

QVariantList MyPracticeViewState::tiles() const
{
    QVariantList list;
    for (const PracticeStat &stat : m_stats) {
        // Only these two tiles print their total, as "12" followed by "/40". The time tile's total
        // still sets its bar.
        const bool withTotal = stat.key == QLatin1String("tests") || stat.key == QLatin1String("questions");
        list << QVariantMap{{QStringLiteral("key"), stat.key},
                            {QStringLiteral("icon"), stat.icon},
                            {QStringLiteral("label"), stat.label},
                            {QStringLiteral("value"), statValueText(stat)},
                            {QStringLiteral("suffix"), stat.key == QLatin1String("accuracy") ? QStringLiteral("%")
                                                                                               : QString()},
                            {QStringLiteral("total"), withTotal ? QStringLiteral("/") + QString::number(stat.total)
                                                                : QString()},
                            {QStringLiteral("fill"), tileFill(stat.value, stat.total)},
                            {QStringLiteral("tint"), stat.tint},
                            {QStringLiteral("accent"), stat.accent}};
    }
    return list;
}

QVariantMap MyPracticeViewState::rankCard() const
{
    // Until a first summary has arrived the map is empty, with no keys at all.
    if (!m_summary) return {};
    const PracticeSummaryData &s = *m_summary;
    const QString dash = QStringLiteral("—");
    const double percentile = s.overallPercentile.value_or(0);
    // The sentence rounds the percentile to one decimal while the ring keeps its digits: 91.46
    // reads "Better than 91.5% of aspirants" beside "91.46%".
    return {{QStringLiteral("rank"),
             QStringLiteral("#") + (s.userRankBasedOnPercentile ? QString::number(*s.userRankBasedOnPercentile) : dash)},
            {QStringLiteral("total"),
             QStringLiteral("  / ") + (s.totalUserCount ? QString::number(*s.totalUserCount) : dash)},
            {QStringLiteral("betterThan"), QStringLiteral("Better than ") + QString::number(percentile, 'f', 1)
                                               + QStringLiteral("% of aspirants")},
            {QStringLiteral("ring"), s.overallPercentile ? ownNumberForm(*s.overallPercentile) + QStringLiteral("%")
                                                          : dash},
            {QStringLiteral("performance"), s.userPerformance.value_or(QString()).trimmed()}};
}

// --- The package lists -----------------------------------------------------------------

const PackageListValue &MyPracticeViewState::shownList() const
{
    const TestSeriesViewModel &vm = TestSeriesViewModel::getInstance();
    return m_enrolled ? vm.enrolledPackages() : vm.freePackages();
}

void MyPracticeViewState::selectList(const QString &key)
{
    // An unknown key, or the key of the list already shown, changes nothing and emits nothing. No
    // request is made here, because load asks for both lists.
    const bool enrolled = key == QLatin1String("enrolled");
    if (!enrolled && key != QLatin1String("free")) return;
    if (enrolled == m_enrolled) return;
    m_enrolled = enrolled;
    emit listChanged();
}

QString MyPracticeViewState::listStatus() const
{
    const PackageListValue &list = shownList();
    // Any kind other than failed or loaded reads as loading, and a loaded list without packages
    // has its own status, apart from one with rows.
    switch (list.kind) {
    case PackageListValue::Kind::failed: return QStringLiteral("failed");
    case PackageListValue::Kind::loaded: return list.packages.isEmpty() ? QStringLiteral("empty") : QStringLiteral("rows");
    default: return QStringLiteral("loading");
    }
}

QString MyPracticeViewState::listError() const
{
    const PackageListValue &list = shownList();
    return list.kind == PackageListValue::Kind::failed ? ZvLoadError::messageFor(list.error) : QString();
}

QString MyPracticeViewState::packageSubtitle(const QString &raw)
{
    // The steps in order, on "3 Mocks attempted * 72.5% Accuracy": the star becomes a middle dot,
    // the mocks are put in lower case, the percentage is rounded, and the last word is lowered,
    // giving "3 mocks attempted · 73% accuracy".
    static const QRegularExpression star(QStringLiteral("\\s*\\*\\s*"));
    static const QRegularExpression mocks(QStringLiteral("\\b(\\d+) Mocks attempted\\b"));
    // Only figures with a decimal part match, so "72%" passes through as it is.
    static const QRegularExpression percent(QStringLiteral("(\\d+\\.\\d+)%"));
    QString text = QString(raw).replace(star, QStringLiteral(" · ")).trimmed();

    const auto replaceEach = [](const QString &in, const QRegularExpression &re,
                                const std::function<QString(const QRegularExpressionMatch &)> &with) {
        // The match positions refer to the input, so the result is built in a separate string: the
        // text between matches is copied, each match is replaced by what the callback returns, and
        // the tail is added last. Without a match the input comes back unchanged.
        QString out;
        qsizetype from = 0;
        for (auto it = re.globalMatch(in); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out += in.mid(from, m.capturedStart() - from) + with(m);
            from = m.capturedEnd();
        }
        return out + in.mid(from);
    };
    text = replaceEach(text, mocks, [](const QRegularExpressionMatch &m) {
        return m.captured(1) == QLatin1String("1") ? QStringLiteral("1 mock attempted")
                                                   : m.captured(1) + QStringLiteral(" mocks attempted");
    });
    text = replaceEach(text, percent, [](const QRegularExpressionMatch &m) {
        // Halves go away from zero, whatever the binary form of the number.
        // Printed from the real number: a figure too long for 64 bits must
        // not wrap into a negative one.
        const double value = m.captured(1).toDouble();
        // The captured digits carry no sign, so adding a half and taking the floor is enough: 72.5
        // gives 73 and 72.4 gives 72.
        return QString::number(std::floor(value + 0.5), 'f', 0) + QStringLiteral("%");
    });
    return text.replace(QStringLiteral("Accuracy"), QStringLiteral("accuracy"));
}

QVariantMap MyPracticeViewState::rowLook(const QString &staticId)
{
    // The light theme's colours; the practice row turns them into the dark
    // theme's accents itself.
    if (staticId == QLatin1String("daily-quiz"))
        return {{QStringLiteral("icon"), QStringLiteral("psychology")}, {QStringLiteral("accent"), QStringLiteral("#EB231E")}};
    if (staticId == QLatin1String("live-test"))
        return {{QStringLiteral("icon"), QStringLiteral("podcasts")}, {QStringLiteral("accent"), QStringLiteral("#EB231E")}};
    if (staticId == QLatin1String("ai-test"))
        return {{QStringLiteral("icon"), QStringLiteral("auto_awesome")}, {QStringLiteral("accent"), QStringLiteral("#7C3AED")}};
    // Any other id, or none, gets this plain look, so every row has an icon and an accent.
    return {{QStringLiteral("icon"), QStringLiteral("assignment")}, {QStringLiteral("accent"), QStringLiteral("#4338CA")}};
}

QVariantList MyPracticeViewState::rows() const
{
    const PackageListValue &list = shownList();
    QVariantList out;
    if (list.kind != PackageListValue::Kind::loaded) return out;
    // Each row keyed by its package, a package listed twice once per time,
    // so a list view keeps every row and its place.
    QHash<QString, int> seen;
    for (const FreePackageData &package : list.packages) {
        QVariantMap row = rowLook(package.staticId.value_or(QString()));
        const QString id = package.packageId.value_or(QString());
        // The count starts at 0 for a new id. A package listed three times as "a" gets the keys
        // "a", "a#1" and "a#2".
        const int times = seen[id]++;
        row.insert(QStringLiteral("key"), times == 0 ? id : id + QLatin1Char('#') + QString::number(times));
        row.insert(QStringLiteral("title"), package.packageName.value_or(QString()));
        row.insert(QStringLiteral("subtitle"), packageSubtitle(package.subtitle.value_or(QString())));
        // The id is kept apart from the key, which may carry a suffix that is not part of it.
        row.insert(QStringLiteral("packageId"), package.packageId.value_or(QString()));
        out << row;
    }
    return out;
}

void MyPracticeViewState::openRow(int index)
{
    const PackageListValue &list = shownList();
    // The index is a place in rows, which has one row per package in the same order. The list may
    // have changed or be loading again since the view drew it, so the kind and the range are
    // checked against the present list.
    if (list.kind != PackageListValue::Kind::loaded || index < 0 || index >= list.packages.size()) return;
    const FreePackageData &package = list.packages.at(index);
    AnalyseListState::open(package.staticId.value_or(QString()), package.packageId.value_or(QString()));
}

#include "moc_my_practice_view_state.cpp"
