#pragma once

#include <QString>
#include <exception>

// How a failure type of a higher layer (the network's texts, statuses and
// transport errors) describes itself to the logs, so that logging depends on
// no layer above it: the text of its log line, whether it is an expected
// failure (never reported as a crash), and whether it only says that the page
// that asked was closed (nothing worth an error line).
class LoggedFailure : public std::exception {
public:
    virtual QString logText() const = 0;
    virtual bool isExpected() const { return true; }
    virtual bool isPageLeft() const { return false; }
};
