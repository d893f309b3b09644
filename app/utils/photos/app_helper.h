#pragma once

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>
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

    static PhotoPicker &instance();
    // Null restores the desktop picker. Returns the previous one.
    static PhotoPicker *setInstance(PhotoPicker *picker);

    // The image at `path` as a JPEG of `quality` in the application's
    // temporary folder, scaled down (keeping its shape) to fit `maxSize`
    // when one is given; throws when it cannot be read or written.
    static QString reencode(const QString &path, int quality, QSize maxSize = {});
};

class AppHelper {
public:
    static constexpr int photoQuality = 45;

    // A photo from the camera or the gallery, as a file path; none when
    // nothing was chosen or picking failed (the failure is logged).
    static QCoro::Task<std::optional<QString>> getPhoto(bool fromCamera);
};
