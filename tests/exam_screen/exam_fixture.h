#pragma once

// The exam-screen layout's state on the loopback service, with the shared
// stopwatch and clock of delayed steps that move only when told.
#include "test_screen/test_screen_fixture.h"
#include "view_model/new_test_ranking_screen_state.h"

namespace exam_screen {

class ExamStateTest : public test_screen::ScreenStateTest {
protected:
    std::unique_ptr<NewTestRankingStartTestScreenState> startedExam(bool pausable = true,
                                                                   const QString &language = "English")
    {
        auto state = std::make_unique<NewTestRankingStartTestScreenState>();
        state->setProperty("testId", QString::fromLatin1(testId));
        state->setProperty("language", language);
        state->setProperty("testType", QStringLiteral("mock-test"));
        if (pausable) state->setProperty("packageId", QStringLiteral("pkg-1"));
        state->start();
        waitLoaded(*state);
        return state;
    }
};

} // namespace exam_screen
