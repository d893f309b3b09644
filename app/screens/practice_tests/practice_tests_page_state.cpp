/*
 * Ties one page of the practice tests screen to the shared cubit. On completion the first page
 * starts the cubit and a board page switches it to its own board. The open methods push further
 * pages that receive the same cubit and set m_openedPage, which onTabShown later uses up to skip
 * one reload. The page's kind decides which of these steps run.
 */
#include "screens/practice_tests/practice_tests_page_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.h"

#include <QVariantMap>

PracticeTestsPageState::PracticeTestsPageState(QObject *parent) : QObject(parent) {}

PracticeTestsPageState::~PracticeTestsPageState() = default;

void PracticeTestsPageState::setCubit(PracticeTestsCubit *cubit)
{
    if (m_cubit == cubit) return;
    m_cubit = cubit;
    emit cubitChanged();
}

void PracticeTestsPageState::setKind(Kind kind)
{
    if (m_kind == kind) return;
    m_kind = kind;
    emit kindChanged();
}

QString PracticeTestsPageState::boardTitle() const
{
    if (m_boardId.isEmpty()) return QStringLiteral("Sectional Tests");
    return TestBoard{m_boardId, m_boardName, std::nullopt}.shortName() + QStringLiteral(" Sectional Tests");
}

void PracticeTestsPageState::componentComplete()
{
    m_complete = true;
    placeIn(this);
    // setCubit only stores the pointer and notifies, so the kind, the cubit and the board id must
    // be bound in QML by now for the start or the switch to happen.
    if (m_kind == View && m_cubit) m_cubit->start();
    if (m_kind == Board) switchBoard();
}

void PracticeTestsPageState::setPanelOpen(bool open)
{
    if (m_panelOpen == open) return;
    m_panelOpen = open;
    emit panelOpenChanged();
}

void PracticeTestsPageState::pickChapter(const QString &chapterId)
{
    if (m_cubit) m_cubit->pickChapter(chapterId);
    setPanelOpen(false);
}

void PracticeTestsPageState::onTabShown(bool afterPageClosed)
{
    if (!afterPageClosed || !m_cubit) return;
    // Sent before the skip below, so listeners hear of every return to a page that has a cubit,
    // also when no reload follows.
    emit uncovered();
    // The page this one opened refreshed the shared holder as it was
    // uncovered by its own pages; refreshing here again would ask twice.
    if ((m_kind == View || m_kind == Board) && m_openedPage) {
        // One opening pays for one skipped reload: after openSubject the first return stops here,
        // and the next one finds false and reloads.
        m_openedPage = false;
        return;
    }
    m_cubit->reloadSilently();
}

void PracticeTestsPageState::onPageClosed()
{
    // The first page owns the holder: its requests and loops end with it.
    if (m_kind == View && m_cubit) m_cubit->close();
}

void PracticeTestsPageState::openSubject(const QString &subjectId)
{
    if (!m_cubit) return;
    // The pushed page gets the cubit but no subject id, so the selection must be made before the
    // push.
    m_cubit->selectSubject(subjectId);
    m_openedPage = true;
    appRouter().pushPlainPage(QStringLiteral("PracticeChapterSubjectPage"),
                              {{QStringLiteral("cubit"), QVariant::fromValue<QObject *>(m_cubit.data())}});
}

void PracticeTestsPageState::openBoard(int index)
{
    if (!m_cubit) return;
    const QVariantList boards = m_cubit->boards();
    // The bounds check and the lookup use the one list read above, so they cannot disagree.
    if (index < 0 || index >= boards.size()) return;
    const QVariantMap board = boards[index].toMap();
    m_openedPage = true;
    appRouter().pushPlainPage(QStringLiteral("PracticeSectionalBoardPage"),
                              {{QStringLiteral("cubit"), QVariant::fromValue<QObject *>(m_cubit.data())},
                               {QStringLiteral("boardId"), board.value(QStringLiteral("id"))},
                               {QStringLiteral("boardName"), board.value(QStringLiteral("name"))},
                               {QStringLiteral("boardLogo"), board.value(QStringLiteral("logo"))}});
}

void PracticeTestsPageState::openPackage(const QString &packageId)
{
    if (!m_cubit) return;
    m_cubit->selectPackage(packageId);
    m_openedPage = true;
    appRouter().pushPlainPage(QStringLiteral("PracticeSectionalPackagePage"),
                              {{QStringLiteral("cubit"), QVariant::fromValue<QObject *>(m_cubit.data())}});
}

void PracticeTestsPageState::switchBoard()
{
    if (m_boardId.isEmpty() || !m_cubit) return;
    // The task is not awaited: a QCoro task starts at once and runs on after its handle is
    // dropped.
    runSwitch();
}

QCoro::Task<> PracticeTestsPageState::runSwitch()
{
    if (!m_switchError.isEmpty()) {
        m_switchError.clear();
        emit switchErrorChanged();
    }
    // Copied because m_boardId can change during the wait, and the result must be compared with
    // the board that was asked for.
    const QString board = m_boardId;
    const auto outcome = co_await settle(this, m_cubit->selectBoard(board));
    // ownerGone is tested first, since no member may be read once this object is gone. The cubit
    // can also vanish during the wait, which turns the QPointer null. The value is an optional
    // within an optional, and only an inner string is a message to show.
    if (outcome.ownerGone || !m_cubit || outcome.failure || !outcome.value || !*outcome.value) co_return;
    // Dropped when the holder settled on this board meanwhile.
    if (m_cubit->state().boardId == board) co_return;
    m_switchError = **outcome.value;
    emit switchErrorChanged();
}

#include "moc_practice_tests_page_state.cpp"
