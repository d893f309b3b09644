#pragma once

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

// Where a photo comes from and how it is picked. The desktop has no camera
// facility here; the gallery is a file dialog. Replaceable for tests.
class PhotoPicker {
public:
    virtual ~PhotoPicker() = default;
    // The chosen image's path (re-encoded at `quality`, 0..100, and scaled
    // down to fit `maxSize` when one is given), or none when nothing was
    // chosen.
    virtual QCoro::Task<std::optional<QString>> pickImage(bool fromCamera, int quality, QSize maxSize = {}) = 0;
    // Several images from the library, in the order chosen, each as
    // scaleWithin gives it; empty when nothing was chosen. `limit` is what
    // the caller will take: the desktop's file dialog cannot cap the count,
    // so more may come back. Throws when the library cannot be opened.
    virtual QCoro::Task<QStringList> pickImages(int limit, int quality, QSize maxSize);

    static PhotoPicker &instance();
    // Null restores the desktop picker. Returns the previous one.
    static PhotoPicker *setInstance(PhotoPicker *picker);

    // The image at `path` as a JPEG of `quality` in the application's
    // temporary folder, scaled down (keeping its shape) to fit `maxSize`
    // when one is given; throws when it cannot be read or written.
    static QString reencode(const QString &path, int quality, QSize maxSize = {});
    // The image at `path` in its own format and extension, at `quality`,
    // scaled down to fit `maxSize`, in the application's temporary folder.
    // A file Qt cannot read or write in that format (a HEIC) comes back as
    // it is, for the caller's own rules to judge; throws when the copy
    // cannot be written.
    static QString scaleWithin(const QString &path, int quality, QSize maxSize);
};

class AppHelper {
public:
    static constexpr int photoQuality = 45;

    // A photo from the camera or the gallery, as a file path; none when
    // nothing was chosen or picking failed (the failure is logged).
    static QCoro::Task<std::optional<QString>> getPhoto(bool fromCamera);
};
