#pragma once

// What a runner the kill tests start does before it takes the test as the
// program does: the test engine installed, the preference file and secret
// folder it is given, and a stopwatch and clock of delayed steps that move
// only when the runner says so.
#include "core/constants/settings.h"
#include "main/app_entry.h"
#include "persistence/preference_store.h"
#include "persistence/secret_store.h"
#include "utils/provider/test_stopwatch.h"
#include "utils/time/clock.h"
#include "view_model/test_ranking_screen_state.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QTimer>

namespace runner_setup {

// The stopwatch of the test state made last.
inline ManualStopwatch *stopwatch = nullptr;
inline ManualClock delays;

inline void install(const char *preferences, const char *secrets)
{
    app_entry::installTestEngine();
    PreferenceStore::setFilePath(QString::fromLocal8Bit(preferences));
    SecretStore::configure(SecretStore::Backend::file, QString::fromLocal8Bit(secrets));
    Settings::reload();
    StartTestScreenTestRankingState::sources() = {
        [] {
            auto made = std::make_unique<ManualStopwatch>();
            stopwatch = made.get();
            return std::unique_ptr<TestStopwatch>(std::move(made));
        },
        &delays};
}

inline QCoro::Task<> pause(int ms)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
}

} // namespace runner_setup
