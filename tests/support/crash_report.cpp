#include "support/crash_report.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <execinfo.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace crash_report {
namespace {

// Written by the test thread between tests, read by the handler: no
// allocation happens where the report is made.
char running[512] = "(no test yet)";

class RunningTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo &test) override
    {
        std::snprintf(running, sizeof running, "%s.%s", test.test_suite_name(), test.name());
    }
    void OnTestEnd(const testing::TestInfo &test) override
    {
        std::snprintf(running, sizeof running, "(after %s.%s)", test.test_suite_name(), test.name());
    }
};

void say(const char *text) { (void)!::write(STDERR_FILENO, text, std::strlen(text)); }

const char *nameOf(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "a signal";
    }
}

void onFault(int signal)
{
    say("\n*** ");
    say(nameOf(signal));
    say(" in ");
    say(running);
    say(", on this stack:\n");
    std::array<void *, 64> frames{};
    backtrace_symbols_fd(frames.data(), backtrace(frames.data(), int(frames.size())), STDERR_FILENO);
    // The handler was reset on entry: the process now dies of the signal
    // itself, with its core and its exit status.
    std::raise(signal);
}

// A stack overflow leaves no stack to report on.
alignas(16) char faultStack[64 * 1024];

} // namespace

void install()
{
    // The first call loads the unwinder; in the handler that could allocate.
    std::array<void *, 1> warm{};
    backtrace(warm.data(), 1);
    testing::UnitTest::GetInstance()->listeners().Append(new RunningTest);
    stack_t stack{};
    stack.ss_sp = faultStack;
    stack.ss_size = sizeof faultStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = onFault;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(signal, &action, nullptr);
}

} // namespace crash_report
