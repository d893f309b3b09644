#pragma once

#include <QString>
#include <stdexcept>

namespace obx {

// Why a store call failed. The database service decides from the kind whether
// a store that will not open is moved aside (only `corrupt` and
// `modelMismatch`: the files themselves are unusable) or the failure is
// reported and the folder left alone (everything else: the data may be fine).
enum class StoreErrorKind {
    corrupt,          // the files are not a readable store
    modelMismatch,    // the recorded model conflicts with the one given
    modelInvalid,     // the model handed in is malformed (a build fault)
    locked,           // another store instance holds the folder
    permissionDenied, // the folder or its files may not be opened or written
    uniqueViolation,  // a put would give a unique property a value already held
    closed,           // the store was closed
    io,               // any other failure of the database or the file system
};

class StoreError : public std::runtime_error {
public:
    StoreError(StoreErrorKind kind, const QString &message, int sqliteCode = 0);
    StoreErrorKind kind() const { return m_kind; }
    QString message() const { return QString::fromUtf8(what()); }
    // The extended SQLite result code behind the failure, 0 when none.
    int sqliteCode() const { return m_sqliteCode; }

private:
    StoreErrorKind m_kind;
    int m_sqliteCode;
};

QString storeErrorKindName(StoreErrorKind kind);

} // namespace obx
