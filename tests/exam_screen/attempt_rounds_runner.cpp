// One student's sitting of the skippable three-section test "t-1" (package
// "pkg-1") on the exam-screen layout, as the program takes it, against the
// service named by ZOLVANI_API_HOST_URL, with the preference file at argv[1]
// and the secret folder at argv[2]; argv[3] seeds its choices. It answers
// questions of every section, sometimes pauses (and opens the test again),
// and submits through the review dialog. Each answer is printed as
// "answer <section> <question> <option>" once the screen took it, so that the
// test that kills this program knows what the student gave.
#include "runner_setup.h"
#include "network/api_manager.h"
#include "view_model/new_test_ranking_screen_state.h"
#include "view_model/review_test_dialog_state.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QPointer>
#include <QRandomGenerator>
#include <cstdio>

namespace attempt_rounds_runner {

using runner_setup::delays;
using runner_setup::pause;

void say(const QByteArray &line)
{
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

QCoro::Task<NewTestRankingStartTestScreenState *> opened()
{
    auto *state = new NewTestRankingStartTestScreenState(qApp);
    state->setProperty("testId", QStringLiteral("t-1"));
    state->setProperty("packageId", QStringLiteral("pkg-1"));
    state->setProperty("testType", QStringLiteral("mock-test"));
    state->setProperty("language", QStringLiteral("English"));
    state->start();
    while (state->isLoading()) co_await pause(5);
    // The resume's delayed steps.
    delays.advance(600);
    co_return state;
}

QCoro::Task<> run(quint32 seed)
{
    QRandomGenerator random(seed);
    co_await ApiManager::getInstance().ready();
    NewTestRankingStartTestScreenState *state = co_await opened();
    if (!state->isQuestionAvailable()) {
        say("not loaded");
        QCoreApplication::exit(1);
        co_return;
    }
    const int steps = 3 + int(random.bounded(8));
    for (int step = 0; step < steps; ++step) {
        if (random.bounded(5) == 0) {
            QPointer<NewTestRankingStartTestScreenState> watched(state);
            bool closed = false;
            QObject::connect(state, &StartTestScreenTestRankingState::closeRequested, state, [&closed] { closed = true; });
            state->togglePause();
            state->pauseDialogYes();
            while (!closed && state->pauseSaving()) co_await pause(5);
            co_await pause(5);
            if (!closed) continue;
            say("paused");
            state->deleteLater();
            state = co_await opened();
            continue;
        }
        const int section = int(random.bounded(state->sectionCount()));
        state->onTapSection(section);
        const int question = int(random.bounded(state->questionCount()));
        const int option = 1 + int(random.bounded(4));
        runner_setup::stopwatch->advanceMs(1000);
        state->tick();
        state->jumpToQuestion(question);
        state->onPageShown(question);
        state->onTapOption(option, question);
        // An option tapped again takes the answer back in this layout.
        const bool answered = state->isAnsweredForOptional(option, question);
        // The change is kept on the event loop.
        co_await pause(2);
        say(QStringLiteral("answer %1 %2 %3").arg(section).arg(question).arg(answered ? option : 0).toUtf8());
    }
    say("submitting");
    state->openSubmitDialog(false);
    auto *dialog = new ReviewTestDialogTestRankingState(state);
    dialog->setTestState(state);
    dialog->start();
    dialog->submit();
    while (dialog->isSubmitting()) co_await pause(5);
    say(dialog->isFinalSubmit() ? "submitted" : "not submitted");
}

} // namespace attempt_rounds_runner

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4) return 2;
    runner_setup::install(argv[1], argv[2]);
    attempt_rounds_runner::run(QByteArray(argv[3]).toUInt());
    return app.exec();
}
