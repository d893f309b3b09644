#pragma once

#include <QImage>

// Blurs an image in place: three box blurs along the rows and three down the
// columns, whose sequence is a close Gaussian of sigma (in pixels). Beyond the
// edges each edge pixel repeats, so a picture that fills its image keeps its
// edges. Works on premultiplied ARGB32; another format is converted to it.
// A null image or a sigma of 0 or less is left as it is.
void blurImage(QImage &image, qreal sigma);
