#pragma once

#include <QImage>
#include <QRectF>
#include <QStringList>
#include <functional>

class QObject;

// Our seal artwork, drawn on one 860 × 860 unit grid so that every layer's
// grid coincides with the others'. The images are known by their asset
// names and rendered in code at the size asked for, so nothing is decoded
// from disk and nothing is fetched.
namespace splash_art {
inline const QString kSealBase = QStringLiteral("assets/splash/seal_base.webp");
inline const QString kSealSun = QStringLiteral("assets/splash/seal_sun.webp");
inline const QString kSealText = QStringLiteral("assets/splash/seal_text.webp");
inline const QString kBirdPages = QStringLiteral("assets/splash/bird_pages.webp");
inline const QString kShineMask = QStringLiteral("assets/splash/shine_mask.webp");
inline const QString kFounderAvatar = QStringLiteral("assets/splash/founder_avatar.webp");

constexpr int kGrid = 860;
// The pixel size at which the clock holds its images.
constexpr int kImagePx = 512;
// Where the sun and the lettering lie on the grid; their drawings stay inside.
inline const QRectF kSunRect = QRectF(QPointF(176, 155), QPointF(685, 457));
inline const QRectF kTextRect = QRectF(QPointF(243, 444), QPointF(617, 551));
// The pages of the bird turn about this point (shares of the width/height).
constexpr double kPivotX = 0.498, kPivotY = 0.75;

// The five seal images, in the order the clock holds them.
QStringList sealImages();
// The seal images plus the founder's avatar.
QStringList introImages();

// The named image rendered at px × px; a null image for an unknown name.
QImage render(const QString &name, int px = kImagePx);
// The same, rendered once per (name, px) and kept for the process; waits for
// a drawing that prefetch() started.
QImage cached(const QString &name, int px);
// Starts drawing the named images on the thread pool, so that the splash
// finds them made (or nearly) when it asks. The text layer uses the theme's
// font: prefetch only once the bundled fonts are registered.
void prefetch(const QStringList &names, int px);
// Hands the named image to `deliver`: at once when it is drawn, otherwise
// on `context`'s thread (the caller's) once the thread pool has drawn it
// (starting the drawing if nothing has), so that the caller is not held up.
// Nothing is delivered once `context` is gone; without one, it waits.
void whenDrawn(const QString &name, int px, QObject *context, std::function<void(const QImage &)> deliver);
// Until startHeldDrawings(), drawings asked for (prefetch, whenDrawn) wait
// rather than start: the window's first frame is black and needs none of
// them, so their megabytes and their threads' time come after it. cached()
// draws what it asks for at once, held or not.
void holdDrawings();
void startHeldDrawings();
// Ends the hold and lets go of the drawings still held, undrawn: for a window
// that goes without showing a frame, whose splash nobody will see.
void dropHeldDrawings();
// Lets go of the kept images of these names at this size; a later ask draws
// them again. Whether one is kept (drawn or being drawn).
void release(const QStringList &names, int px);
bool kept(const QString &name, int px);
} // namespace splash_art
