/*
 * Reduces any failure of a story request to an optional status and an optional message. Callers
 * pass a caught exception to from() and read the result through text() or logText(), which share
 * the same fallback wording.
 */
#include "repository/story_request_exception.h"

#include "network/failures.h"
#include "utils/json/json_reader.h"

// text() reads m_message, so m_message must be declared before m_utf8 in the class: members are
// initialised in declaration order, whatever this list says.
StoryRequestException::StoryRequestException(std::optional<int> statusCode, std::optional<QString> message)
    : m_statusCode(statusCode), m_message(std::move(message)), m_utf8(text().toUtf8())
{
}

// Rethrows to sort the failure by type. The pointer must hold an exception, as rethrowing a null
// one is undefined.
StoryRequestException StoryRequestException::from(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const StoryRequestException &story) {
        return story;
    } catch (const ApiStatusException &status) {
        return StoryRequestException(status.statusCode(), status.message());
    } catch (const TransportError &transport) {
        if (!transport.response()) return StoryRequestException(std::nullopt, std::nullopt);
        std::optional<QString> message;
        if (const std::optional<QJsonObject> body = failures::jsonObjectBody(transport)) {
            for (const QString key : {QStringLiteral("msg"), QStringLiteral("message")}) {
                const QJsonValue value = body->value(key);
                // Passes over absent and empty texts: an empty msg beside the message "Closed"
                // gives "Closed".
                if (!json::isAbsent(value) && !json::textForm(value).isEmpty()) {
                    message = json::textForm(value);
                    break;
                }
            }
        }
        // The status is kept even when the body held no usable text.
        return StoryRequestException(transport.response()->statusCode, message);
    } catch (...) {
        return StoryRequestException(std::nullopt, std::nullopt);
    }
}

QString StoryRequestException::text() const
{
    return m_message && !m_message->isEmpty() ? *m_message : failures::somethingWentWrong();
}

QString StoryRequestException::logText() const
{
    return QStringLiteral("StoryRequestException(") + (m_statusCode ? QString::number(*m_statusCode) : QStringLiteral("no status"))
        + QStringLiteral("): ") + text();
}
