#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// The minimal answer envelope read after saving or deleting a paused attempt,
// submitting a test and removing a saved question.
struct GetMyBasicResponse {
    // The envelope's `data`: parsed (so its kinds must hold) but not kept.
    struct Data {
        QString msg;
        qint64 quantity = 0;
        qint64 book_id = 0;
        // Sent as text; none when it does not parse as a decimal integer.
        std::optional<qint64> customer_id;

        static Data fromJson(const QJsonObject &json);
        QJsonObject toJson() const;
    };

    qint64 state = 0; // required
    QString msg;

    static GetMyBasicResponse fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

GetMyBasicResponse getMyBasicFromJson(const QJsonObject &json);
