#pragma once

#include "model/channel/chat_models.h"
#include "model/channel/shared_content.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>
#include <stdexcept>

// The one failure of a shared-content page: the text for the student, and
// the envelope's state when the service answered with another than 200.
class SharedContentException : public std::runtime_error {
public:
    SharedContentException(QString message, std::optional<int> state = std::nullopt)
        : std::runtime_error(message.toStdString()), m_message(std::move(message)), m_state(state) {}
    const QString &message() const { return m_message; }
    std::optional<int> state() const { return m_state; }

private:
    QString m_message;
    std::optional<int> m_state;
};

// Pages of one kind of what a channel shared, 20 at a time, through the
// HTTP client of the moment.
class SharedContentRepository {
public:
    static SharedContentRepository &getInstance();
    static constexpr int pageSize = 20;

    // Fails only with SharedContentException.
    QCoro::Task<SharedContentPage> getSharedContent(QString channelId, std::optional<QString> cursor, SharedContentType type);
};
