// libxlsxwriter (and the libcrypto it brings) is loaded by the first spreadsheet written, not at
// the program's start.
#include "DocumentoPrueba.h"
#include "platform/report/Salidas.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

bool libxlsxwriterCargada()
{
    QFile mapas(QStringLiteral("/proc/self/maps"));
    return mapas.open(QIODevice::ReadOnly) && mapas.readAll().contains("libxlsxwriter.so");
}

} // namespace

TEST(CargaXlsx, TheFirstSpreadsheetLoadsTheLibrary)
{
    ASSERT_FALSE(libxlsxwriterCargada());
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("cheques.xlsx"));
    QString error;
    ASSERT_TRUE(report::escribirXlsx(report::prueba::cheques(), ruta, error)) << error.toStdString();
    EXPECT_TRUE(QFile::exists(ruta));
    EXPECT_TRUE(libxlsxwriterCargada());
}
