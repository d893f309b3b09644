/*
 * Builds the addresses of the class-notes calls, sends them through the shared ApiManager, and
 * empties registered note holders at sign-out. The static address builders do the escaping, so the
 * coroutines pass raw ids to them. Reads and deletes hand back the plain JSON object, while an add
 * goes out as a multipart form and comes back as a NoteResponse. Holders register with track, and
 * the sign-out callback set up in the constructor runs their clear functions.
 */
#include "repository/notes_repository.h"

#include "core/constants/settings.h"
#include "network/api_manager.h"
#include "network/api_methods.h"

#include <QFileInfo>
#include <QUrl>

namespace notes_repository_detail {

QString notesBase()
{
    // A setting that ends in "//" loses both slashes, so the paths appended later, which start
    // with "/", are joined by exactly one.
    QString base = Settings::classNotesUrl().trimmed();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return base;
}

// Percent-encoding keeps a value inside its parameter: "a&b" becomes "a%26b" instead of starting a
// second parameter.
QString queryValue(const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

} // namespace notes_repository_detail

NotesRepository &NotesRepository::getInstance()
{
    static NotesRepository *instance = new NotesRepository();
    return *instance;
}

NotesRepository::NotesRepository()
{
    m_signOut = SignOutRegistry::instance().addCache(QStringLiteral("class notes"), [this] {
        // The loop walks a copy, so a clear function may call track or untrack without changing
        // the list under the iteration.
        const auto keepers = m_keepers;
        for (const auto &[keeper, clear] : keepers)
            if (keeper) clear();
    });
}

void NotesRepository::track(QObject *keeper, std::function<void()> clear)
{
    // Dropping the old entry first keeps one clear function per keeper; a second track replaces
    // the first.
    untrack(keeper);
    m_keepers.append({QPointer<QObject>(keeper), std::move(clear)});
}

void NotesRepository::untrack(QObject *keeper)
{
    // Entries whose object has been destroyed read as null through QPointer and are swept out here
    // too.
    m_keepers.removeIf([keeper](const auto &entry) { return !entry.first || entry.first == keeper; });
}

QString NotesRepository::loadAddress(const QString &classId, const QString &userId)
{
    using namespace notes_repository_detail;
    return notesBase() + QStringLiteral("/api/v1/room/") + ApiMethods::segment(classId) + QStringLiteral("/notes?userId=")
        + queryValue(userId);
}

QString NotesRepository::addAddress(const QString &classId)
{
    return notes_repository_detail::notesBase() + QStringLiteral("/api/v1/room/") + ApiMethods::segment(classId)
        + QStringLiteral("/notes");
}

QString NotesRepository::deleteAddress(const QString &noteId, const QString &userId)
{
    using namespace notes_repository_detail;
    return notesBase() + QStringLiteral("/api/v1/notes/") + ApiMethods::segment(noteId) + QStringLiteral("?userId=")
        + queryValue(userId);
}

QByteArray NotesRepository::imageMediaType(const QString &filePath)
{
    const QString name = QFileInfo(filePath).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "photo.PNG" has its last dot at 5 and gives "png"; "photo" has none and gives an empty
    // extension, which falls through to JPEG.
    const QString extension = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    if (extension == QLatin1String("png")) return "image/png";
    if (extension == QLatin1String("gif")) return "image/gif";
    if (extension == QLatin1String("webp")) return "image/webp";
    if (extension == QLatin1String("heic")) return "image/heic";
    return "image/jpeg";
}

QCoro::Task<QJsonObject> NotesRepository::fetchNotes(QString classId, QString userId)
{
    co_return co_await ApiManager::getInstance().makeGetCallWithCustomPath(loadAddress(classId, userId));
}

QCoro::Task<NoteResponse> NotesRepository::addNote(QString classId, NoteUpload upload)
{
    MultipartForm form;
    form.fields.append({QStringLiteral("userId"), upload.userId});
    form.fields.append({QStringLiteral("content"), upload.content});
    // This tests whether a position was given, not its value, so position 0 is still sent.
    if (upload.positionSeconds)
        form.fields.append({QStringLiteral("positionSeconds"), QString::number(*upload.positionSeconds)});
    if (!upload.imagePath.isEmpty())
        form.fields.append({QStringLiteral("image"), MultipartFile{upload.imagePath, {}, imageMediaType(upload.imagePath)}});
    if (!upload.audioPath.isEmpty())
        form.fields.append({QStringLiteral("audio"), MultipartFile{upload.audioPath, {}, "audio/mp4"}});
    const QJsonObject answer = co_await ApiManager::getInstance().uploadFile(addAddress(classId), std::move(form));
    co_return NoteResponse::fromJson(answer);
}

QCoro::Task<QJsonObject> NotesRepository::deleteNote(QString noteId, QString userId)
{
    co_return co_await ApiManager::getInstance().makeDeleteCallWithCustomPath(deleteAddress(noteId, userId));
}

#include "moc_notes_repository.cpp"
