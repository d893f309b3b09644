#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// The body of a deletion confirmed by the password. The password goes out
// exactly as typed; `reason` only when one was chosen.
struct DeleteAccountRequest {
    QString password;
    std::optional<QString> reason;

    QJsonObject toJson() const
    {
        QJsonObject json{{QStringLiteral("password"), password}};
        if (reason) json.insert(QStringLiteral("reason"), *reason);
        return json;
    }
};

struct DeleteAccountResponse {
    int state = 0;
    QString msg;
};
