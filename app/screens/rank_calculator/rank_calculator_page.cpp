#include "screens/rank_calculator/rank_calculator_page.h"

#include "core/async/owned_task.h"
#include "utils/format/formatting.h"
#include "utils/private_files/private_files.h"
#include "utils/share/share_utils.h"
#include "utils/toast/toast_utils.h"

#include <QClipboard>
#include <algorithm>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

QStringList labelsOf(const QList<RankOption> &options)
{
    QStringList labels;
    for (const RankOption &option : options) labels.append(option.label);
    return labels;
}

int indexOf(const QList<RankOption> &options, const std::optional<RankOption> &chosen)
{
    return chosen ? int(options.indexOf(*chosen)) : -1;
}

QString marksText(double marks) { return QString::number(marks, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$"))); }

} // namespace

RankCalculatorPage::RankCalculatorPage(QObject *parent)
    : QObject(parent), m_cubit(std::make_unique<RankCalculatorCubit>(std::make_shared<RankCalculatorRepository>()))
{
    connect(m_cubit.get(), &RankCalculatorCubit::stateChanged, this, &RankCalculatorPage::changed);
}

RankCalculatorPage::~RankCalculatorPage() { m_cubit->close(); }

void RankCalculatorPage::start() { m_cubit->loadExams(); }
void RankCalculatorPage::retryExams() { m_cubit->loadExams(); }

void RankCalculatorPage::openExam(int row)
{
    if (row >= 0 && row < state().exams.size()) m_cubit->openExam(state().exams.at(row));
}

void RankCalculatorPage::setUrl(const QString &url) { m_cubit->setUrl(url); }

void RankCalculatorPage::paste()
{
    const QClipboard *clipboard = qGuiApp ? QGuiApplication::clipboard() : nullptr;
    paste(clipboard ? clipboard->text() : QString());
}

void RankCalculatorPage::paste(const QString &clipboard)
{
    if (m_cubit->isClosed()) return;
    const QString link = clipboard.trimmed();
    if (link.isEmpty()) {
        ToastUtils::showToast(QStringLiteral("Nothing to paste. Copy your link first."));
        return;
    }
    m_cubit->setUrl(link);
}

void RankCalculatorPage::chooseCategory(int index)
{
    const QList<RankCategory> &all = rank_category::all();
    if (index >= 0 && index < all.size()) m_cubit->setCategory(all.at(index));
}

void RankCalculatorPage::chooseHorizontal(int index)
{
    if (state().form && index >= 0 && index < state().form->horizontalList.size())
        m_cubit->setHorizontal(state().form->horizontalList.at(index));
}

void RankCalculatorPage::chooseLanguage(int index)
{
    if (state().form && index >= 0 && index < state().form->languageList.size())
        m_cubit->setLanguage(state().form->languageList.at(index));
}

void RankCalculatorPage::calculate() { m_cubit->calculate(); }
bool RankCalculatorPage::back() { return m_cubit->back(); }

QString RankCalculatorPage::statusName(RankCallStatus status)
{
    switch (status) {
    case RankCallStatus::idle: return QStringLiteral("idle");
    case RankCallStatus::loading: return QStringLiteral("loading");
    case RankCallStatus::done: return QStringLiteral("done");
    case RankCallStatus::failed: return QStringLiteral("failed");
    }
    return {};
}

QString RankCalculatorPage::step() const
{
    switch (state().step) {
    case RankStep::exams: return QStringLiteral("exams");
    case RankStep::form: return QStringLiteral("form");
    case RankStep::result: return state().resultStatus == RankCallStatus::done ? QStringLiteral("result") : QStringLiteral("calculating");
    }
    return {};
}

QString RankCalculatorPage::subtitle() const
{
    const RankCalculatorState &s = state();
    switch (s.step) {
    case RankStep::exams: return QStringLiteral("Step 1 of 3 · Choose your exam");
    case RankStep::form: return s.exam ? s.exam->title : QString();
    case RankStep::result:
        if (s.resultStatus != RankCallStatus::done) return QStringLiteral("Step 3 of 3 · Calculating");
        return s.resultExamName.value_or(QStringLiteral("Your result"));
    }
    return {};
}

QVariantList RankCalculatorPage::exams() const
{
    QVariantList rows;
    for (const RankExam &exam : state().exams)
        rows.append(QVariantMap{{"title", exam.title}, {"logo", exam.logo.value_or(QString())}});
    return rows;
}

QString RankCalculatorPage::detailsError() const
{
    if (!state().detailsError.isEmpty()) return state().detailsError;
    return state().formStatus == RankCallStatus::failed ? QStringLiteral("Couldn't load this exam's details. Try again")
                                                        : QString();
}

QStringList RankCalculatorPage::categories() const
{
    QStringList labels;
    for (RankCategory category : rank_category::all()) labels.append(rank_category::label(category));
    return labels;
}

int RankCalculatorPage::categoryIndex() const
{
    return state().category ? int(rank_category::all().indexOf(*state().category)) : -1;
}

QStringList RankCalculatorPage::horizontalOptions() const
{
    return state().form ? labelsOf(state().form->horizontalList) : QStringList();
}

int RankCalculatorPage::horizontalIndex() const
{
    return state().form ? indexOf(state().form->horizontalList, state().horizontal) : -1;
}

QStringList RankCalculatorPage::languageOptions() const
{
    return state().form ? labelsOf(state().form->languageList) : QStringList();
}

int RankCalculatorPage::languageIndex() const
{
    return state().form ? indexOf(state().form->languageList, state().language) : -1;
}

QString RankCalculatorPage::scoreText() const
{
    if (!state().score) return {};
    return marksText(state().score->totalMarks) + QStringLiteral(" / ") + marksText(state().score->secTotalMarks);
}

QString RankCalculatorPage::rankText() const
{
    if (!state().result) return {};
    const RankStanding overall = state().result->overall();
    if (!overall.rank) return {};
    QString text = FormattingUtils::groupIndian(*overall.rank);
    if (overall.totalUsers) text += QStringLiteral(" / ") + FormattingUtils::groupIndian(*overall.totalUsers);
    return text;
}

QVariantList RankCalculatorPage::sections() const
{
    QVariantList rows;
    if (!state().score) return rows;
    for (const RankSectionScore &s : state().score->sections)
        rows.append(QVariantMap{
            {"name", s.sectionName},
            {"counts", QStringLiteral("%1 correct · %2 wrong · %3 skipped").arg(s.right).arg(s.wrong).arg(s.nonAttempted)},
            {"marks", marksText(s.marks)},
            {"fill", s.secTotalMarks > 0 ? std::clamp(s.marks / s.secTotalMarks, 0.0, 1.0) : -1.0}});
    return rows;
}

QVariantList RankCalculatorPage::toppers() const
{
    QVariantList rows;
    if (!state().result) return rows;
    const QString me = state().result->saved.userId;
    for (const RankTopperRow &t : state().result->toppers.value(RankGroup::exam)) {
        const bool you = t.topperId == me;
        rows.append(QVariantMap{{"rank", FormattingUtils::groupIndian(t.rank)},
                                {"name", you ? t.name + QStringLiteral(" (you)") : t.name},
                                {"marks", t.totalMarks ? marksText(*t.totalMarks) : QString()},
                                {"you", you}});
    }
    return rows;
}

QString RankCalculatorPage::shareText() const
{
    const RankCalculatorState &s = state();
    if (!s.score) return {};
    QString text = QStringLiteral("I scored ") + marksText(s.score->totalMarks) + QLatin1Char('/') + marksText(s.score->secTotalMarks);
    const QString exam = s.resultExamName.value_or(s.exam ? s.exam->title : QString());
    if (!exam.isEmpty()) text += QStringLiteral(" in ") + exam;
    text += QStringLiteral(" on the Zolvani Rank Calculator.");
    if (s.result)
        if (const std::optional<qint64> rank = s.result->overall().rank)
            text += QStringLiteral(" My rank among students who checked is #") + FormattingUtils::groupIndian(*rank) + QLatin1Char('.');
    return text;
}

void RankCalculatorPage::share()
{
    const QString text = shareText();
    if (text.isEmpty()) return;
    ShareSheet::instance().share(text, QStringLiteral("My rank"), QStringLiteral("Share result"));
}

QCoro::Task<> RankCalculatorPage::makeScoreCard()
{
    if (!state().score || makingScoreCard()) co_return;
    const auto made = co_await settle(this, m_cubit->downloadScoreCard());
    if (made.ownerGone || m_cubit->isClosed()) co_return;
    if (made.failure || !*made.value) {
        ToastUtils::showToast(QStringLiteral("We couldn't make your score card. Please try again."));
        co_return;
    }
    m_scoreCard = **made.value;
    QUrl suggested = saveFolder();
    suggested.setPath(suggested.path() + QStringLiteral("/Zolvani score card.pdf"));
    emit saveRequested(suggested);
}

void RankCalculatorPage::saveScoreCard(const QUrl &place)
{
    const std::optional<QString> made = std::exchange(m_scoreCard, std::nullopt);
    if (!made || place.isEmpty()) return;
    const QString target = place.isLocalFile() ? place.toLocalFile() : place.toString();
    ToastUtils::showToast(private_files::writeCopy(*made, target) ? QStringLiteral("File saved ") + target
                                                                   : QStringLiteral("File not saved"));
}

QUrl RankCalculatorPage::saveFolder() const
{
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
}
