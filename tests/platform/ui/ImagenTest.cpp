#include "platform/ui/Imagen.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

int pluginsDeImagenCargados()
{
    QFile mapas(QStringLiteral("/proc/self/maps"));
    return mapas.open(QIODevice::ReadOnly) ? int(mapas.readAll().count("/imageformats/")) : 0;
}

// PNG files, with or without their suffix, are read by Qt's own decoder without loading the
// image plugins; a file of another kind is still read.
TEST(Imagen, ReadsPngWithoutImagePluginsAndOtherKindsAsWell)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = QStringLiteral(VALDRIX_ICONO_PNG);
    const QString sinSufijo = dir.filePath(QStringLiteral("ICONO"));
    ASSERT_TRUE(QFile::copy(png, sinSufijo));

    const int antes = pluginsDeImagenCargados();
    const QImage leida = ui::leerImagen(png);
    ASSERT_FALSE(leida.isNull());
    EXPECT_EQ(ui::leerImagen(sinSufijo), leida);
    EXPECT_EQ(pluginsDeImagenCargados(), antes);

    const QString bmp = dir.filePath(QStringLiteral("icono.bmp"));
    ASSERT_TRUE(leida.save(bmp, "BMP"));
    EXPECT_EQ(ui::leerImagen(bmp).size(), leida.size());
    EXPECT_TRUE(ui::leerImagen(dir.filePath(QStringLiteral("no-existe.png"))).isNull());
}

} // namespace
