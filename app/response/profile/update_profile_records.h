#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// The multipart form of a profile update, as plain data; the repository
// turns it into the upload.
struct UpdateProfileDataRequest {
    QString userId;
    QString firstName;
    QString lastName;
    QString email;
    qint64 mobile = 0;
    // The path of a new photo on this machine.
    std::optional<QString> profile;
    std::optional<QString> dob; // "yyyy-MM-dd"
    std::optional<QString> examPreparingFor;
    std::optional<qint64> stateId;
    std::optional<qint64> cityId;
    // The empty text is sent, and clears the stored name.
    std::optional<QString> fatherName;
    std::optional<QString> category;
    std::optional<QString> gender;
    std::optional<QStringList> categoryIds;
    std::optional<QString> language;
    // Package id to zone id.
    std::optional<QMap<QString, QString>> packages;

    struct FormEntry {
        QString key;
        QString value; // for the photo, its path
        bool file = false;
        bool operator==(const FormEntry &) const = default;
    };
    // The form's entries in their order, each only when the record says so.
    QList<FormEntry> toForm() const;
};
