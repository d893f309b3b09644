// Takes part of the test "t-1" (package "pkg-1") on the exam-screen layout
// as the program does, against the service named by ZOLVANI_API_HOST_URL,
// with the preference file at argv[1] and the secret folder at argv[2]:
// 7 s on the first question, answered (option 2) and saved; 4 s on the
// second, answered (option 3) but not saved. Prints "kept" once the attempt
// is on the disk; with a third argument "submit" it then submits the attempt
// through the review dialog. Either way it waits until it is killed. With
// "tap-kill" and a number of milliseconds it then chooses option 4 of the
// second question and kills itself that long after the tap.
#include "runner_setup.h"
#include "network/api_manager.h"
#include "view_model/new_test_ranking_screen_state.h"
#include "view_model/review_test_dialog_state.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace attempt_runner {

using runner_setup::pause;

QCoro::Task<> run(bool submit, int killAfterTapMs)
{
    co_await ApiManager::getInstance().ready();
    auto *state = new NewTestRankingStartTestScreenState(qApp);
    state->setProperty("testId", QStringLiteral("t-1"));
    state->setProperty("packageId", QStringLiteral("pkg-1"));
    state->setProperty("testType", QStringLiteral("mock-test"));
    state->setProperty("language", QStringLiteral("English"));
    state->start();
    while (state->isLoading()) co_await pause(20);
    if (!state->isQuestionAvailable()) {
        std::printf("not loaded\n");
        std::fflush(stdout);
        QCoreApplication::exit(1);
        co_return;
    }
    runner_setup::stopwatch->advanceMs(7000);
    state->tick();
    state->onTapOption(2, 0);
    state->onTapSaveNext();
    runner_setup::stopwatch->advanceMs(4000);
    state->tick();
    // On the disk by the time the tap returns: no wait before "kept".
    state->onTapOption(3, 1);
    std::printf("kept %d\n", state->totalTime());
    std::fflush(stdout);
    if (killAfterTapMs > 0) {
        state->onTapOption(4, 1);
        // Killed from a thread of its own: whatever the screen's thread is
        // doing then, the kill comes that long after the tap.
        std::thread([killAfterTapMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(killAfterTapMs));
            std::raise(SIGKILL);
        }).detach();
        co_return;
    }
    if (!submit) co_return;
    state->openSubmitDialog(false);
    auto *dialog = new ReviewTestDialogTestRankingState(state);
    dialog->setTestState(state);
    dialog->start();
    dialog->submit();
}

} // namespace attempt_runner

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) return 2;
    runner_setup::install(argv[1], argv[2]);
    const QByteArray mode = argc > 3 ? QByteArray(argv[3]) : QByteArray();
    attempt_runner::run(mode == "submit", mode == "tap-kill" && argc > 4 ? QByteArray(argv[4]).toInt() : 0);
    return app.exec();
}
