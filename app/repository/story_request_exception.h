#pragma once

#include "utils/logging/logged_failure.h"

#include <QByteArray>
#include <QString>
#include <exception>
#include <optional>

// The one failure of a student's story requests (a submitted story, a photo
// for it, an interview call): the status the service gave, when it gave one,
// and its message. Callers show text(); a 404 of the photo means the student
// has no story yet.
class StoryRequestException : public LoggedFailure {
public:
    StoryRequestException(std::optional<int> statusCode, std::optional<QString> message);

    // Whatever failed, in this form: an ApiStatusException keeps its status
    // and message; a transport error with an answer keeps the answer's status
    // and its body's `msg`, else `message`; anything else keeps neither.
    static StoryRequestException from(std::exception_ptr failure);

    std::optional<int> statusCode() const { return m_statusCode; }
    const std::optional<QString> &message() const { return m_message; }
    // The message, else "Something went wrong".
    QString text() const;

    const char *what() const noexcept override { return m_utf8.constData(); }
    QString logText() const override;

private:
    std::optional<int> m_statusCode;
    std::optional<QString> m_message;
    QByteArray m_utf8;
};
