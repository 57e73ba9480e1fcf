#pragma once

#include <QDir>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

// Writes the widget as it is painted to the build folder's screenshots, for a person to look at.
// The test target defines VALDRIX_BUILD_DIR.
inline void capturaDePantalla(QWidget *w, const QString &nombre)
{
    const QString destino = QStringLiteral(VALDRIX_BUILD_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(destino));
    const QImage imagen = w->grab().toImage();
    ASSERT_FALSE(imagen.isNull());
    ASSERT_TRUE(imagen.save(destino + u'/' + nombre + QStringLiteral(".png")));
}
