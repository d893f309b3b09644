#pragma once

#include "support/test_env.h"

#include <ctime>
#include <memory>

namespace planner_test {

// The machine's zone for one scope: local midnights and day counts follow it.
class Zone {
public:
    explicit Zone(const char *name) : m_env(std::make_unique<test_env::ScopedEnv>("TZ", QByteArray(name))) { tzset(); }
    ~Zone()
    {
        m_env.reset();
        tzset();
    }

private:
    std::unique_ptr<test_env::ScopedEnv> m_env;
};

} // namespace planner_test
