#include "DocumentoPrueba.h"

#include "platform/report/Paginador.h"
#include "platform/report/Salidas.h"

#include <QDir>
#include <cmath>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "tests/support/Plazo.h"
#include "tests/support/TextoPdf.h"

using namespace report;

TEST(Pdf, EscribeCabeceraFilasTotalesYNumerosDePagina)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("cheques.pdf"));
    QString error;
    ASSERT_TRUE(escribirPdf(prueba::cheques(), ruta, error)) << error.toStdString();

    const QStringList paginas = prueba::paginasPdf(ruta);
    ASSERT_EQ(paginas.size(), 1);
    const QString &t = paginas[0];
    for (const char *esperado : {"Cheques recibidos", "Distribuidora O'Higgins & Cía. S.A.", "Fechas: 01/01/2024 a 31/12/2024",
                                 "Número", "Librador", "Importe", "Cuenta 1101 Banco Nación", "Señor Ñandú <SRL>",
                                 "0001-00012345", "05/03/2024", "1.234,50", "Total cuenta 1101", "1.734,50",
                                 "Total general", "TOTAL-GENERAL", "Página 1 de 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
}

TEST(Pdf, RepiteCabeceraYColumnasEnCadaPaginaYNumeraLasPaginas)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("largo.pdf"));
    QString error;
    ASSERT_TRUE(escribirPdf(prueba::cheques(300), ruta, error)) << error.toStdString();

    const QStringList paginas = prueba::paginasPdf(ruta);
    ASSERT_GT(paginas.size(), 3);
    const int total = int(paginas.size());
    for (int i = 0; i < total; ++i) {
        const QString &t = paginas[i];
        EXPECT_TRUE(t.contains(QStringLiteral("Cheques recibidos"))) << i;
        EXPECT_TRUE(t.contains(QStringLiteral("Librador"))) << i;
        EXPECT_TRUE(t.contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(total))) << t.toStdString();
    }
    // Every row printed once, in order.
    const QString todo = paginas.join(QString());
    int desde = 0;
    for (int i = 1; i <= 300; ++i) {
        const int en = todo.indexOf(QStringLiteral("0002-%1").arg(i, 8, 10, QLatin1Char('0')), desde);
        ASSERT_GE(en, 0) << i;
        desde = en;
    }
    EXPECT_TRUE(paginas.last().contains(QStringLiteral("TOTAL-GENERAL")));
}

TEST(Pdf, CanceladoNoDejaArchivoNiBorraElAnterior)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("cancelado.pdf"));
    QString error;
    int llamadas = 0;
    EXPECT_FALSE(escribirPdf(prueba::cheques(300), ruta, error, [&](int hechas, int total) {
        ++llamadas;
        EXPECT_GT(total, 1);
        return hechas < 2;
    }));
    EXPECT_EQ(llamadas, 2);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(ruta));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // An earlier report of the same name survives a cancelled run.
    {
        QFile viejo(ruta);
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("anterior");
    }
    EXPECT_FALSE(escribirPdf(prueba::cheques(300), ruta, error, [](int, int) { return false; }));
    QFile viejo(ruta);
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    EXPECT_EQ(viejo.readAll(), QByteArray("anterior"));
}

TEST(Pdf, CarpetaInexistenteDaUnMensaje)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(escribirPdf(prueba::cheques(), dir.filePath(QStringLiteral("no/existe/x.pdf")), error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("No se pudo crear el archivo"))) << error.toStdString();
}

TEST(Pdf, SaltosDePaginaSubreportesEImagenesEnCadaPagina)
{
    Documento d = prueba::conSubreportes();
    // Two breaks in a row after the first group give one new page, not a blank one; nor does a
    // break before the first band.
    const Banda salto{TipoBanda::SaltoPagina, 0, {}, {}};
    d.bandas.insert(d.bandas.begin() + 4, {salto, salto});
    d.bandas.insert(d.bandas.begin(), salto);
    // A break after the last band prints no empty page.
    d.subreportes[0].subreportes[0].bandas.push_back(salto);

    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("partes.pdf"));
    QString error;
    ASSERT_TRUE(escribirPdf(d, ruta, error)) << error.toStdString();
    const QStringList paginas = prueba::paginasPdf(ruta);
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Total cuenta 1101")));
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("Cuenta 1102")));
    const QString &p2 = paginas[1];
    EXPECT_TRUE(p2.contains(QStringLiteral("Cheques recibidos")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Página 2 de 2")));
    const int total = p2.indexOf(QStringLiteral("TOTAL-GENERAL"));
    const int sub = p2.indexOf(QStringLiteral("Cheques rechazados"));
    const int motivo = p2.indexOf(QStringLiteral("Motivo"));
    const int fila = p2.indexOf(QStringLiteral("Sin fondos"));
    const int notasEn = p2.indexOf(QStringLiteral("Notas"));
    const int fin = p2.indexOf(QStringLiteral("Fin de las notas"));
    EXPECT_TRUE(total > 0 && total < sub && sub < motivo && motivo < fila && fila < notasEn && notasEn < fin) << p2.toStdString();
    EXPECT_TRUE(p2.contains(QRegularExpression(QStringLiteral("Notas:\\s+1")))) << p2.toStdString();

    // The logo heads every page.
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), ruta});
    p.waitForFinished(plazo::kProgramaMs);
    const QStringList lineas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 4) << lineas.join(QLatin1Char('\n')).toStdString(); // two heading lines, one image a page
    EXPECT_TRUE(lineas[2].trimmed().startsWith(QLatin1String("1 ")));
    EXPECT_TRUE(lineas[3].trimmed().startsWith(QLatin1String("2 ")));
}

TEST(Pdf, ColumnasMasAnchasQueLaPaginaSeAchicanSinPerderLaUltima)
{
    Documento d;
    d.nombre = QStringLiteral("ANCHO");
    for (int i = 1; i <= 5; ++i)
        d.columnas.append({QStringLiteral("Col%1").arg(i), 90, Alineacion::Izquierda});
    d.bandas.push_back({TipoBanda::Detalle, 0, {QStringLiteral("a1"), QStringLiteral("b2"), QStringLiteral("c3"),
                                                QStringLiteral("d4"), QStringLiteral("e5")}, {}});
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("ancho.pdf"));
    QString error;
    ASSERT_TRUE(escribirPdf(d, ruta, error)) << error.toStdString();
    const QString t = prueba::textoPdf(ruta);
    EXPECT_TRUE(t.contains(QStringLiteral("Col5")));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("a1\\s+b2\\s+c3\\s+d4\\s+e5")))) << t.toStdString();
}

TEST(Pdf, ElTituloDeUnGrupoNoQuedaSoloAlPieDeLaPagina)
{
    // A4 with the fixture's header and footer leaves room for the first caption, 51 rows and a
    // second caption, but not for a row after it: the caption goes to the next page.
    Documento d = prueba::cheques(0);
    d.bandas.clear();
    d.bandas.push_back({TipoBanda::EncabezadoGrupo, 0, {QStringLiteral("Grupo A")}, {}});
    for (int i = 0; i < 51; ++i)
        d.bandas.push_back({TipoBanda::Detalle, 1, {QStringLiteral("fila %1").arg(i)}, {}});
    d.bandas.push_back({TipoBanda::EncabezadoGrupo, 0, {QStringLiteral("Grupo B")}, {}});
    d.bandas.push_back({TipoBanda::Detalle, 1, {QStringLiteral("fila B")}, {}});

    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("grupos.pdf"));
    QString error;
    ASSERT_TRUE(escribirPdf(d, ruta, error)) << error.toStdString();
    const QStringList paginas = prueba::paginasPdf(ruta);
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("fila 50"))) << paginas[0].toStdString();
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("Grupo B")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Grupo B")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("fila B")));
}

TEST(Paginador, UnSaltoDePaginaSoloCuentaEntreBandas)
{
    const Banda fila{TipoBanda::Detalle, 0, {QStringLiteral("x")}, {}};
    const Banda salto{TipoBanda::SaltoPagina, 0, {}, {}};
    struct Caso {
        std::vector<Banda> bandas;
        int paginas;
    };
    const Caso casos[] = {
        {{}, 1},
        {{salto}, 1},
        {{fila, salto}, 1},
        {{salto, fila}, 1},
        {{fila, salto, salto, fila}, 2},
        {{fila, salto, fila, salto, fila, salto}, 3},
    };
    for (const Caso &c : casos) {
        Documento d;
        d.columnas = {{QStringLiteral("A"), 20, Alineacion::Izquierda}};
        d.bandas = c.bandas;
        EXPECT_EQ(Paginador(d).paginas(), c.paginas) << c.bandas.size();
    }
}

// A wrapped column prints a text wider than itself whole, a word wider than the column broken
// where it reaches the edge, and its row grows so the next row starts below it; a wrapped
// caption does the same across the page. Unmarked columns still cut. A saved report prints alike.
TEST(Pdf, UnTextoQueAjustaSaleEnteroYSuFilaCrece)
{
    const QString nombre = QStringLiteral("Distribuidora Mayorista de Materiales de Construcción del Noroeste Argentino "
                                          "y Países Limítrofes S.A.");
    const QString codigo = QStringLiteral("TORNILLOHEXAGONALACERO-12");
    const QString descripcion = QStringLiteral("Tornillo autoperforante hexagonal de acero galvanizado con arandela "
                                               "de neopreno para chapa");
    const QString nota = QStringLiteral("una nota que no cabe en su columna");
    Documento d;
    d.margenesMm = QMarginsF(10, 10, 10, 10);
    d.columnas = {{QStringLiteral("Código"), 20, Alineacion::Izquierda, true},
                  {QStringLiteral("Descripción"), 50, Alineacion::Izquierda, true},
                  {QStringLiteral("Nota"), 30, Alineacion::Izquierda, false},
                  {QStringLiteral("Importe"), 30, Alineacion::Derecha, true}};
    d.bandas.push_back({TipoBanda::EncabezadoGrupo, 0, {QStringLiteral("Cliente: %1 (000194)   CUIT 30-71234567-9").arg(nombre)}, {}, true});
    d.bandas.push_back({TipoBanda::Detalle, 1, {codigo, descripcion, nota, QStringLiteral("9.998.504.189,37")}, {}});
    d.bandas.push_back({TipoBanda::Detalle, 1, {QStringLiteral("SIG-01"), QStringLiteral("siguiente"), QString(), QStringLiteral("1,00")}, {}});

    QTemporaryDir dir;
    QString error;
    Documento guardado;
    ASSERT_TRUE(guardarReporte(d, dir.filePath(QStringLiteral("ajuste.rpt")), error)) << error.toStdString();
    ASSERT_TRUE(abrirReporteGuardado(dir.filePath(QStringLiteral("ajuste.rpt")), guardado, error)) << error.toStdString();
    const auto sinBlancos = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
    for (const Documento *doc : {&d, &guardado}) {
        const QString ruta = dir.filePath(doc == &d ? QStringLiteral("ajuste.pdf") : QStringLiteral("guardado.pdf"));
        ASSERT_TRUE(escribirPdf(*doc, ruta, error)) << error.toStdString();
        const QList<PalabraPdf> palabras = palabrasPdf(ruta);
        EXPECT_TRUE(columnaPdf(palabras, 0, 210).contains(sinBlancos(QStringLiteral("Cliente: %1 (000194) CUIT 30-71234567-9").arg(nombre))))
            << columnaPdf(palabras, 0, 210).toStdString();
        EXPECT_TRUE(columnaPdf(palabras, 10, 30).contains(codigo)) << columnaPdf(palabras, 10, 30).toStdString();
        EXPECT_TRUE(columnaPdf(palabras, 30, 80).contains(sinBlancos(descripcion))) << columnaPdf(palabras, 30, 80).toStdString();
        EXPECT_TRUE(columnaPdf(palabras, 80, 110).contains(QStringLiteral("…")));
        EXPECT_TRUE(columnaPdf(palabras, 110, 140).contains(QStringLiteral("9.998.504.189,37")));
        // The next row starts below every line of the grown one.
        double finFila = 0, siguiente = 0;
        for (const PalabraPdf &p : palabras) {
            if (p.texto == QLatin1String("SIG-01"))
                siguiente = p.cajaMm.top();
            else if (p.cajaMm.left() < 80 && descripcion.contains(p.texto))
                finFila = std::max(finFila, p.cajaMm.bottom());
        }
        EXPECT_GT(siguiente, finFila);
    }
}

// However many rows the group has, its totals line never opens a page alone: the group's last
// row goes over with it.
TEST(Pdf, ElPieDeUnGrupoNoAbreUnaPagina)
{
    QTemporaryDir dir;
    for (int filas = 49; filas <= 55; ++filas) {
        Documento d = prueba::cheques(0);
        d.bandas.clear();
        d.bandas.push_back({TipoBanda::EncabezadoGrupo, 0, {QStringLiteral("Grupo A")}, {}});
        for (int i = 1; i <= filas; ++i)
            d.bandas.push_back({TipoBanda::Detalle, 1, {QStringLiteral("fila %1").arg(i)}, {}});
        d.bandas.push_back({TipoBanda::PieGrupo, 0, {QStringLiteral("Total grupo A")}, {}});
        d.bandas.push_back({TipoBanda::PieGrupo, 0, {QStringLiteral("Total final")}, {}});
        const QString ruta = dir.filePath(QStringLiteral("pie%1.pdf").arg(filas));
        QString error;
        ASSERT_TRUE(escribirPdf(d, ruta, error)) << error.toStdString();
        for (const QString &pagina : prueba::paginasPdf(ruta))
            if (pagina.contains(QStringLiteral("Total grupo A")))
                EXPECT_TRUE(pagina.contains(QRegularExpression(QStringLiteral("fila %1\\b").arg(filas)))
                            && pagina.contains(QStringLiteral("Total final")))
                    << filas << "\n" << pagina.toStdString();
    }
}

// A line break inside a value starts a new line of its cell where the column wraps, and the row
// grows with it; where the column cuts, the value prints on one line. Either way no word lies on
// another and the next row starts below.
TEST(Pdf, UnSaltoDeLineaEmpiezaOtroRenglonSinPisarOtraFila)
{
    for (const char *salto : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(QByteArray(salto).toHex().toStdString());
        const QString valor = QStringLiteral("Entrega en depósito%1Calle Falsa 123%1%1Piso 4").arg(QLatin1String(salto));
        Documento d;
        d.columnas = {{QStringLiteral("Ajusta"), 60, Alineacion::Izquierda, true},
                      {QStringLiteral("Corta"), 100, Alineacion::Izquierda, false}};
        d.bandas.push_back({TipoBanda::Detalle, 0, {valor, valor}, {}});
        d.bandas.push_back({TipoBanda::Detalle, 0, {QStringLiteral("SIGUIENTE"), QStringLiteral("OTRA")}, {}});
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("saltos.pdf"));
        QString error;
        ASSERT_TRUE(escribirPdf(d, ruta, error)) << error.toStdString();
        const QList<PalabraPdf> palabras = palabrasPdf(ruta);
        EXPECT_EQ(columnaPdf(palabras, 10, 70), QStringLiteral("Ajusta") + QStringLiteral("EntregaendepósitoCalleFalsa123Piso4SIGUIENTE"));
        EXPECT_EQ(columnaPdf(palabras, 70, 170), QStringLiteral("Corta") + QStringLiteral("EntregaendepósitoCalleFalsa123Piso4OTRA"));
        QMap<QString, double> izquierda, derecha; // top of each word in each column
        for (const PalabraPdf &p : palabras)
            (p.cajaMm.center().x() < 70 ? izquierda : derecha)[p.texto] = p.cajaMm.top();
        EXPECT_GT(izquierda[QStringLiteral("Calle")], izquierda[QStringLiteral("Entrega")] + 2);
        // The blank line between the second break and the third keeps its place.
        EXPECT_GT(izquierda[QStringLiteral("Piso")], izquierda[QStringLiteral("Calle")] + 5);
        EXPECT_GT(izquierda[QStringLiteral("SIGUIENTE")], izquierda[QStringLiteral("Piso")] + 2);
        EXPECT_NEAR(derecha[QStringLiteral("Calle")], derecha[QStringLiteral("Entrega")], 0.5);
        EXPECT_NEAR(derecha[QStringLiteral("OTRA")], izquierda[QStringLiteral("SIGUIENTE")], 0.5);
        for (qsizetype i = 0; i < palabras.size(); ++i)
            for (qsizetype j = i + 1; j < palabras.size(); ++j)
                EXPECT_FALSE(seSolapan(palabras[i], palabras[j])) << palabras[i].texto.toStdString() << " / "
                                                                 << palabras[j].texto.toStdString();
    }
}

// The title, header and footer lines of a report marked to wrap run on in further lines on
// every page; the head grows, so the column headings and rows start below it, and the footer
// grows upwards. Unmarked, the same lines are cut as before. The mark is saved with the report.
TEST(Pdf, LaCabeceraYElPieMarcadosAjustanEnCadaPagina)
{
    const QString razon = QStringLiteral("Distribuidora Mayorista de Materiales del Noroeste Argentino S.A. ");
    const QString encabezado = (razon + QStringLiteral("CUIT 30-71234567-9 ")).repeated(3) + QStringLiteral("FIN-CABECERA");
    const QString pie = QStringLiteral("Condiciones de pago: ") + razon.repeated(3) + QStringLiteral("Página {Pagina} de {Paginas}");
    Documento d = prueba::cheques(120);
    d.encabezado = QStringList{encabezado};
    d.pie = QStringList{pie};
    const auto sinBlancos = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
    QTemporaryDir dir;
    QString error;
    for (const bool ajustar : {false, true}) {
        SCOPED_TRACE(ajustar);
        d.ajustar = ajustar;
        const QString rpt = dir.filePath(QStringLiteral("cabecera.rpt"));
        Documento guardado;
        ASSERT_TRUE(guardarReporte(d, rpt, error)) << error.toStdString();
        ASSERT_TRUE(abrirReporteGuardado(rpt, guardado, error)) << error.toStdString();
        EXPECT_EQ(guardado.ajustar, ajustar);
        const QString ruta = dir.filePath(QStringLiteral("cabecera.pdf"));
        ASSERT_TRUE(escribirPdf(guardado, ruta, error)) << error.toStdString();
        const QList<PalabraPdf> palabras = palabrasPdf(ruta);
        const int paginas = palabras.isEmpty() ? 0 : palabras.last().pagina + 1;
        ASSERT_GT(paginas, 1);
        for (int pagina = 0; pagina < paginas; ++pagina) {
            QList<PalabraPdf> estas;
            double finCabecera = 0, columnas = 0, inicioPie = 1e9, ultimaFila = 0;
            for (const PalabraPdf &p : palabras) {
                if (p.pagina != pagina)
                    continue;
                estas.append(p);
                if (p.texto == QLatin1String("FIN-CABECERA"))
                    finCabecera = p.cajaMm.bottom();
                if (p.texto == QLatin1String("Librador") && columnas == 0)
                    columnas = p.cajaMm.top();
                if (p.texto == QLatin1String("Condiciones"))
                    inicioPie = p.cajaMm.top();
                if (p.texto.startsWith(QLatin1String("0002-")))
                    ultimaFila = std::max(ultimaFila, p.cajaMm.bottom());
            }
            const QString todo = columnaPdf(estas, 0, 300);
            if (!ajustar) {
                EXPECT_FALSE(todo.contains(QStringLiteral("FIN-CABECERA")));
                EXPECT_TRUE(todo.contains(QStringLiteral("…")));
                continue;
            }
            EXPECT_FALSE(todo.contains(QStringLiteral("…"))) << todo.toStdString();
            EXPECT_TRUE(todo.contains(sinBlancos(encabezado))) << pagina << todo.toStdString();
            EXPECT_TRUE(todo.contains(sinBlancos(QString(pie).replace(QStringLiteral("{Pagina} de {Paginas}"),
                                                                      QStringLiteral("%1 de %2").arg(pagina + 1).arg(paginas)))))
                << todo.toStdString();
            EXPECT_GT(columnas, finCabecera);
            EXPECT_LT(ultimaFila, inicioPie);
            for (qsizetype i = 0; i < estas.size(); ++i)
                for (qsizetype j = i + 1; j < estas.size(); ++j)
                    EXPECT_FALSE(seSolapan(estas[i], estas[j])) << estas[i].texto.toStdString() << " / " << estas[j].texto.toStdString();
        }
    }
}

// Keeping together stops at a page: a run of captions, or a row with a run of footers, taller
// than a page fills pages as detail lines do instead of putting each caption on a page of its own.
TEST(Paginador, UnaCorridaMasAltaQueUnaPaginaLlenaLasPaginas)
{
    constexpr int kRotulos = 2000;
    for (const TipoBanda tipo : {TipoBanda::EncabezadoGrupo, TipoBanda::PieGrupo}) {
        Documento d;
        d.columnas = {{QStringLiteral("Texto"), 30, Alineacion::Izquierda}};
        if (tipo == TipoBanda::PieGrupo)
            d.bandas.push_back({TipoBanda::Detalle, 0, {QStringLiteral("fila")}, {}});
        for (int k = 0; k < kRotulos; ++k)
            d.bandas.push_back({tipo, 0, {QStringLiteral("r%1").arg(k)}, {}});
        if (tipo == TipoBanda::EncabezadoGrupo)
            d.bandas.push_back({TipoBanda::Detalle, 0, {QStringLiteral("fila")}, {}});
        // A4 less its margins and the column headings holds 271 mm of lines.
        const double alto = tipo == TipoBanda::EncabezadoGrupo ? 6.0 : 5.5;
        const int llenas = int(std::ceil(kRotulos * alto / 271.0));
        const Paginador paginador(d);
        EXPECT_GE(paginador.paginas(), llenas) << int(tipo);
        EXPECT_LE(paginador.paginas(), llenas + 2) << int(tipo);
    }
}

// Wrapping a word costs about its length, whatever the column's width: twice the word, about
// twice the layout's count of measured characters, lines and steps.
TEST(Paginador, PartirUnaPalabraCuestaSuLargo)
{
    for (const double ancho : {0.0, 18.0, 120.0}) {
        std::uint64_t antes = 0;
        for (const int largo : {3200, 6400, 12800}) {
            Documento d;
            d.columnas = {{QStringLiteral("Texto"), ancho, Alineacion::Izquierda, true}};
            d.bandas.push_back({TipoBanda::Detalle, 0, {QString(largo, u'W')}, {}});
            const std::uint64_t pasos = Paginador(d).trabajo();
            if (antes > 0)
                EXPECT_LE(pasos, antes * 22 / 10) << ancho << " mm, " << largo;
            antes = pasos;
        }
    }
}

// The heading of a column that wraps wraps too, on every page, and the rows start below it; the
// heading of a column that cuts is cut as before.
TEST(Pdf, ElTituloDeUnaColumnaQueAjustaAjusta)
{
    Documento d;
    d.columnas = {{QStringLiteral("Descripción del artículo entregado"), 22, Alineacion::Izquierda, true},
                  {QStringLiteral("Observaciones del vendedor"), 20, Alineacion::Izquierda, false}};
    for (int i = 0; i < 80; ++i)
        d.bandas.push_back({TipoBanda::Detalle, 0, {QStringLiteral("F%1").arg(i), QString()}, {}});
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("titulos.pdf"));
    QString error;
    ASSERT_TRUE(escribirPdf(d, ruta, error)) << error.toStdString();
    const QList<PalabraPdf> palabras = palabrasPdf(ruta);
    ASSERT_EQ(palabras.last().pagina, 1);
    for (int pagina = 0; pagina < 2; ++pagina) {
        QList<PalabraPdf> estas;
        double finTitulo = 0, primeraFila = 1e9;
        for (const PalabraPdf &p : palabras) {
            if (p.pagina != pagina)
                continue;
            estas.append(p);
            if (p.texto.startsWith(QLatin1Char('F')) && p.texto.size() <= 3)
                primeraFila = std::min(primeraFila, p.cajaMm.top());
            else if (p.cajaMm.center().x() < 32)
                finTitulo = std::max(finTitulo, p.cajaMm.bottom());
        }
        EXPECT_TRUE(columnaPdf(estas, 10, 32).startsWith(QStringLiteral("Descripcióndelartículoentregado")))
            << columnaPdf(estas, 10, 32).toStdString();
        EXPECT_TRUE(columnaPdf(estas, 32, 52).contains(QStringLiteral("…")));
        EXPECT_GT(primeraFila, finTitulo);
        for (qsizetype i = 0; i < estas.size(); ++i)
            for (qsizetype j = i + 1; j < estas.size(); ++j)
                EXPECT_FALSE(seSolapan(estas[i], estas[j])) << estas[i].texto.toStdString() << " / " << estas[j].texto.toStdString();
    }
}

// A value the number test takes is never cut in a cell that does not wrap, whatever band it stands
// in: the print rows' quantity is a text beside typed amounts. It prints whole, smaller, inside its
// column. A column that wraps still wraps such a text beside typed values, and any other text is
// still cut.
TEST(Pdf, UnNumeroQueNoAjustaNoSeCortaEnNingunaBanda)
{
    const QString cantidad = QStringLiteral("-12345678901234,5678");
    const QString lote = QStringLiteral("98765432109876543210");
    Documento d;
    d.margenesMm = QMarginsF(10, 10, 10, 10);
    d.columnas = {{QStringLiteral("Artículo"), 30, Alineacion::Izquierda, false},
                  {QStringLiteral("Cant."), 18, Alineacion::Derecha, false},
                  {QStringLiteral("Lote"), 18, Alineacion::Izquierda, true},
                  {QStringLiteral("Importe"), 26, Alineacion::Derecha, false}};
    d.bandas.push_back({TipoBanda::Detalle, 0, {QStringLiteral("TOR-08"), cantidad, lote, QStringLiteral("1.000,00")},
                        {QStringLiteral("TOR-08"), cantidad, lote, 1000.0}});
    d.bandas.push_back({TipoBanda::Detalle, 0, {QStringLiteral("TUE-08"), QStringLiteral("$ 123.456,25-"), QString(), QStringLiteral("500,00")}, {}});
    d.bandas.push_back({TipoBanda::Detalle, 0, {QStringLiteral("CLA-08"), QStringLiteral("123456 unidades"), QString(), QStringLiteral("20,00")},
                        {QStringLiteral("CLA-08"), QStringLiteral("123456 unidades"), QString(), 20.0}});

    QTemporaryDir dir;
    QString error;
    const QString ruta = dir.filePath(QStringLiteral("numeros.pdf"));
    ASSERT_TRUE(escribirPdf(d, ruta, error)) << error.toStdString();
    const QList<PalabraPdf> palabras = palabrasPdf(ruta);
    const auto enCantidad = [&](const QString &texto) {
        return std::any_of(palabras.cbegin(), palabras.cend(), [&](const PalabraPdf &p) {
            return p.texto == texto && p.cajaMm.left() >= 40 - 0.3 && p.cajaMm.right() <= 58 + 0.3;
        });
    };
    EXPECT_TRUE(enCantidad(cantidad)) << columnaPdf(palabras, 40, 58).toStdString();
    EXPECT_TRUE(enCantidad(QStringLiteral("123.456,25-"))) << columnaPdf(palabras, 40, 58).toStdString();
    EXPECT_TRUE(columnaPdf(palabras, 40, 58).contains(QStringLiteral("…")));
    EXPECT_FALSE(columnaPdf(palabras, 40, 58).contains(QStringLiteral("unidades")));
    // The wrapped column breaks the digits over lines of its row, every one of them kept.
    EXPECT_TRUE(columnaPdf(palabras, 58, 76).contains(lote)) << columnaPdf(palabras, 58, 76).toStdString();
    EXPECT_FALSE(std::any_of(palabras.cbegin(), palabras.cend(), [&](const PalabraPdf &p) { return p.texto == lote; }));
}

namespace {

// `n` numbered words, "w0001 w0002 …", so each can be found and its order read back.
QString palabrasNumeradas(int n)
{
    QStringList palabras;
    for (int i = 1; i <= n; ++i)
        palabras << QStringLiteral("w%1").arg(i, 4, 10, QLatin1Char('0'));
    return palabras.join(QLatin1Char(' '));
}

// The words of the file page by page, each page read top to bottom and each line left to right.
QList<PalabraPdf> enOrdenDeLectura(QList<PalabraPdf> palabras)
{
    std::stable_sort(palabras.begin(), palabras.end(), [](const PalabraPdf &a, const PalabraPdf &b) {
        if (a.pagina != b.pagina)
            return a.pagina < b.pagina;
        if (std::abs(a.cajaMm.center().y() - b.cajaMm.center().y()) >= 1.0)
            return a.cajaMm.center().y() < b.cajaMm.center().y();
        return a.cajaMm.left() < b.cajaMm.left();
    });
    return palabras;
}

} // namespace

// A band taller than a page, wrapped, goes on line by line on the next pages: a cell, the caption
// of the report's totals, a title, a head line, a column heading and a footer, each some three
// pages tall. Read from the first page on, every one of its words is there once, in order (the head,
// the column headings and the footer keep part of themselves on every page, and what they cannot
// keep prints once in the body); no word lies on another, and every row prints once.
TEST(Pdf, UnaBandaMasAltaQueUnaPaginaSigueEnLasPaginasSiguientes)
{
    constexpr int kFilas = 40;
    const auto base = [](bool columnaAjusta) {
        Documento d;
        d.columnas = {{QStringLiteral("Texto"), 60, Alineacion::Izquierda, columnaAjusta},
                      {QStringLiteral("Otro"), 40, Alineacion::Izquierda},
                      {QStringLiteral("Importe"), 30, Alineacion::Derecha}};
        for (int i = 1; i <= kFilas; ++i)
            d.bandas.push_back({TipoBanda::Detalle, 0,
                                {QStringLiteral("fila%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("y"), QStringLiteral("1,00")}, {}});
        return d;
    };
    struct Caso {
        const char *nombre;
        Documento documento;
        int palabras;
        bool repite; // part of it prints on every page
    };
    QList<Caso> casos;
    {
        Documento d = base(true);
        d.bandas.insert(d.bandas.begin() + 20, {TipoBanda::Detalle, 0, {palabrasNumeradas(1500), QStringLiteral("y"), QStringLiteral("2,00")}, {}});
        casos.append({"celda", d, 1500, false});
    }
    {
        Documento d = base(false);
        d.bandas.push_back({TipoBanda::TotalReporte, 0, {palabrasNumeradas(1500), QString(), QStringLiteral("40,00")}, {}, true});
        casos.append({"rotulo de los totales", d, 1500, false});
    }
    {
        Documento d = base(false);
        d.ajustar = true;
        d.titulo = palabrasNumeradas(1500);
        casos.append({"titulo", d, 1500, true});
    }
    {
        Documento d = base(false);
        d.ajustar = true;
        d.titulo = QStringLiteral("Listado");
        d.encabezado = {QStringLiteral("Empresa"), palabrasNumeradas(2500)};
        casos.append({"linea de encabezado", d, 2500, true});
    }
    {
        Documento d = base(true);
        d.columnas[0].titulo = palabrasNumeradas(1500);
        casos.append({"titulo de columna", d, 1500, true});
    }
    {
        Documento d = base(false);
        d.ajustar = true;
        d.pie = {QStringLiteral("Página {Pagina} de {Paginas}"), palabrasNumeradas(5000)};
        casos.append({"pie", d, 5000, true});
    }
    QTemporaryDir dir;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ruta = dir.filePath(QString::fromLatin1(c.nombre).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".pdf"));
        QString error;
        ASSERT_TRUE(escribirPdf(c.documento, ruta, error)) << error.toStdString();
        const QList<PalabraPdf> palabras = enOrdenDeLectura(palabrasPdf(ruta));
        ASSERT_FALSE(palabras.isEmpty());
        EXPECT_GE(palabras.last().pagina + 1, 3);

        const QRegularExpression numerada(QStringLiteral("^w(\\d{4})$"));
        int ultima = 0;
        QMap<QString, int> veces;
        for (const PalabraPdf &p : palabras) {
            ++veces[p.texto];
            const auto m = numerada.match(p.texto);
            if (!m.hasMatch() || veces[p.texto] > 1)
                continue;
            EXPECT_EQ(m.captured(1).toInt(), ultima + 1) << "pagina " << p.pagina + 1;
            ultima = m.captured(1).toInt();
        }
        EXPECT_EQ(ultima, c.palabras);
        if (!c.repite)
            for (auto it = veces.cbegin(); it != veces.cend(); ++it)
                if (numerada.match(it.key()).hasMatch())
                    EXPECT_EQ(it.value(), 1) << it.key().toStdString();
        for (int i = 1; i <= kFilas; ++i)
            EXPECT_EQ(veces.value(QStringLiteral("fila%1").arg(i, 2, 10, QLatin1Char('0'))), 1) << i;
        for (qsizetype i = 0; i < palabras.size(); ++i)
            for (qsizetype j = i + 1; j < palabras.size() && palabras[j].pagina == palabras[i].pagina; ++j)
                EXPECT_FALSE(seSolapan(palabras[i], palabras[j]))
                    << palabras[i].texto.toStdString() << " / " << palabras[j].texto.toStdString() << " pagina " << palabras[i].pagina + 1;
    }
}

namespace {

// What a word of the lead tests' reports is, by its text.
enum class Parte { Otra, Previa, Titulo, Rotulo, Encabezado, Fila };

// A column heading that wraps to several lines in its 22 mm column.
const QString kTituloLargo = QStringLiteral("Descripción del artículo entregado en el domicilio del cliente");

Parte parteDe(const PalabraPdf &p, const QStringList &encabezados)
{
    if (p.texto == QLatin1String("Retenciones"))
        return Parte::Titulo;
    if (p.texto.startsWith(QLatin1String("rotulo")))
        return Parte::Rotulo;
    if (encabezados.contains(p.texto))
        return Parte::Encabezado;
    if (p.texto.startsWith(QLatin1String("fila")))
        return Parte::Fila;
    // The rows of the section before.
    if (p.texto.startsWith(QLatin1String("principal")))
        return Parte::Previa;
    return Parte::Otra;
}

// Checks one printed lead: the footer and the page's edges are never crossed, no word lies on
// another, every caption and row prints once, no page ends with a title or a heading, and, when
// `junta`, the section's title, captions, headings and first row share a page.
void comprobarInicio(const QList<PalabraPdf> &palabras, const Documento &d, bool junta)
{
    QStringList encabezados = kTituloLargo.split(u' ');
    encabezados << QStringLiteral("Importe");
    const QSizeF pagina = QPageSize(d.tamanio).size(QPageSize::Millimeter);
    const int paginas = palabras.isEmpty() ? 0 : palabras.last().pagina + 1;
    QMap<QString, int> veces;
    QMap<Parte, int> primeraPagina;
    QMap<int, double> libre; // room left at the foot of each page
    for (int n = 0; n < paginas; ++n) {
        QList<PalabraPdf> estas;
        double pie = pagina.height();
        for (const PalabraPdf &p : palabras)
            if (p.pagina == n) {
                estas.append(p);
                if (p.texto == QStringLiteral("Página"))
                    pie = p.cajaMm.top();
            }
        ASSERT_LT(pie, pagina.height()) << "pagina " << n + 1;
        const PalabraPdf *ultima = nullptr;
        double fondo = 0; // the bottom of the page's last line above the footer
        for (const PalabraPdf &p : estas) {
            EXPECT_GE(p.cajaMm.left(), d.margenesMm.left() - 0.3) << p.texto.toStdString();
            EXPECT_LE(p.cajaMm.right(), pagina.width() - d.margenesMm.right() + 0.3) << p.texto.toStdString();
            EXPECT_GE(p.cajaMm.top(), d.margenesMm.top() - 0.3) << p.texto.toStdString();
            EXPECT_LE(p.cajaMm.bottom(), pagina.height() - d.margenesMm.bottom() + 0.3) << p.texto.toStdString();
            if (std::abs(p.cajaMm.top() - pie) < 1.0)
                continue; // the footer's line
            EXPECT_LT(p.cajaMm.bottom(), pie) << p.texto.toStdString() << " pagina " << n + 1;
            fondo = std::max(fondo, p.cajaMm.bottom());
            const Parte parte = parteDe(p, encabezados);
            if (parte == Parte::Otra)
                continue;
            if (!primeraPagina.contains(parte))
                primeraPagina[parte] = n;
            if (parte != Parte::Encabezado)
                ++veces[p.texto];
            if (!ultima || p.cajaMm.bottom() > ultima->cajaMm.bottom())
                ultima = &p;
        }
        libre[n] = pie - fondo;
        if (ultima) {
            const Parte parte = parteDe(*ultima, encabezados);
            EXPECT_NE(parte, Parte::Encabezado) << "la pagina " << n + 1 << " termina en el encabezado";
            EXPECT_NE(parte, Parte::Titulo) << "la pagina " << n + 1 << " termina en el titulo";
        }
        for (qsizetype i = 0; i < estas.size(); ++i)
            for (qsizetype j = i + 1; j < estas.size(); ++j)
                EXPECT_FALSE(seSolapan(estas[i], estas[j])) << estas[i].texto.toStdString() << " / " << estas[j].texto.toStdString();
    }
    for (auto it = veces.cbegin(); it != veces.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    ASSERT_TRUE(primeraPagina.contains(Parte::Encabezado) && primeraPagina.contains(Parte::Fila));
    if (!junta)
        return;
    for (const Parte parte : {Parte::Titulo, Parte::Rotulo, Parte::Fila})
        if (primeraPagina.contains(parte))
            EXPECT_EQ(primeraPagina.value(parte), primeraPagina.value(Parte::Encabezado)) << int(parte);
    // It moved only if the page before had no room for it, from its first word to its first row,
    // give or take the blank around a line and above the footer.
    const int n = primeraPagina.value(Parte::Encabezado);
    double arriba = 1e9, primeraFila = 0;
    for (const PalabraPdf &p : palabras) {
        const Parte parte = p.pagina == n ? parteDe(p, encabezados) : Parte::Otra;
        if (parte == Parte::Titulo || parte == Parte::Rotulo || parte == Parte::Encabezado)
            arriba = std::min(arriba, p.cajaMm.top());
        if (parte == Parte::Fila && primeraFila == 0)
            primeraFila = p.cajaMm.bottom();
    }
    if (n > 0)
        EXPECT_LT(libre.value(n - 1), primeraFila - arriba + 6.0) << "pagina " << n;
}

} // namespace

// A section's lead (a sub-report's title, the captions printed above the column headings, a
// heading that wraps to several lines, and the first row with the total it keeps) never leaves
// part of itself at a page's foot and never runs into the footer. Swept so that what comes before
// it ends at every place near the foot of the page: a sub-report after rows, captions after the
// rest of a head taller than half a page, and captions so many that the lead is taller than a
// page, where it goes on as bands do but its headings stay above the footer: over a first row
// that asks for more than its first line, and under a sub-report's title after rows, neither the
// title nor the headings end a page.
TEST(Pdf, ElTituloLosRotulosYLosEncabezadosVanConLaPrimeraFila)
{
    // `filas` rows; a single one wraps to several lines, and takes the total along.
    const auto seccion = [](int rotulos, const QString &prefijo, int filas = 3) {
        Documento s;
        s.columnas = {{kTituloLargo, 22, Alineacion::Izquierda, true}, {QStringLiteral("Importe"), 30, Alineacion::Derecha}};
        for (int i = 1; i <= rotulos; ++i)
            s.bandas.push_back({TipoBanda::EncabezadoGrupo, 0, {QStringLiteral("rotulo%1").arg(i, 2, 10, QLatin1Char('0'))}, {}});
        s.bandasCabecera = rotulos;
        const QString resto = filas == 1 ? QStringLiteral(" pedido por teléfono sin demora") : QString();
        for (int i = 1; i <= filas; ++i)
            s.bandas.push_back({TipoBanda::Detalle, 0, {QStringLiteral("%1%2").arg(prefijo).arg(i, 2, 10, QLatin1Char('0')) + resto, QStringLiteral("1,00")}, {}});
        s.bandas.push_back({TipoBanda::TotalReporte, 0, {QStringLiteral("Total"), QStringLiteral("3,00")}, {}});
        return s;
    };
    const auto base = [] {
        Documento d;
        d.titulo = QStringLiteral("Informe");
        d.pie = {QStringLiteral("Página {Pagina} de {Paginas}")};
        return d;
    };
    struct Caso {
        std::string nombre;
        Documento documento;
        bool junta;
    };
    std::vector<Caso> casos;
    // A sub-report after rows that end at every line of the page's last third.
    for (int filas = 35; filas <= 60; ++filas) {
        Documento d = base();
        d.columnas = {{QStringLiteral("Principal"), 40, Alineacion::Izquierda}};
        for (int i = 1; i <= filas; ++i)
            d.bandas.push_back({TipoBanda::Detalle, 0, {QStringLiteral("principal%1").arg(i, 2, 10, QLatin1Char('0'))}, {}});
        Documento sub = seccion(2, QStringLiteral("fila"));
        sub.titulo = QStringLiteral("Retenciones");
        d.subreportes.append(sub);
        casos.push_back({"subreporte tras " + std::to_string(filas) + " filas", d, true});
    }
    // Captions after the rest of a head taller than half a page, ending at every line near the foot.
    for (int lineas = 40; lineas <= 70; ++lineas) {
        Documento d = seccion(3, QStringLiteral("fila"));
        d.titulo = QStringLiteral("Informe");
        d.pie = {QStringLiteral("Página {Pagina} de {Paginas}")};
        d.ajustar = true;
        for (int i = 1; i <= lineas; ++i)
            d.encabezado << QStringLiteral("cabecera%1").arg(i, 2, 10, QLatin1Char('0'));
        casos.push_back({"cabecera de " + std::to_string(lineas) + " lineas", d, true});
    }
    // Captions that end near the foot of the first page and a lead taller than a page.
    for (int rotulos = 36; rotulos <= 48; ++rotulos) {
        Documento d = seccion(rotulos, QStringLiteral("fila"));
        d.titulo = QStringLiteral("Informe");
        d.pie = {QStringLiteral("Página {Pagina} de {Paginas}")};
        casos.push_back({std::to_string(rotulos) + " rotulos", d, false});
        // Its one row asks for more than its first line where it starts.
        d = seccion(rotulos, QStringLiteral("fila"), 1);
        d.titulo = QStringLiteral("Informe");
        d.pie = {QStringLiteral("Página {Pagina} de {Paginas}")};
        casos.push_back({std::to_string(rotulos) + " rotulos y una fila", d, false});
    }
    // A sub-report's lead taller than a page after rows: its first caption asks for more than
    // its first line where it starts.
    for (int filas = 48; filas <= 58; ++filas) {
        Documento d = base();
        d.columnas = {{QStringLiteral("Principal"), 40, Alineacion::Izquierda}};
        for (int i = 1; i <= filas; ++i)
            d.bandas.push_back({TipoBanda::Detalle, 0, {QStringLiteral("principal%1").arg(i, 2, 10, QLatin1Char('0'))}, {}});
        Documento sub = seccion(44, QStringLiteral("fila"));
        sub.titulo = QStringLiteral("Retenciones");
        d.subreportes.append(sub);
        casos.push_back({"subreporte de 44 rotulos tras " + std::to_string(filas) + " filas", d, false});
    }
    QTemporaryDir dir;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ruta = dir.filePath(QStringLiteral("inicio.pdf"));
        QString error;
        ASSERT_TRUE(escribirPdf(c.documento, ruta, error)) << error.toStdString();
        comprobarInicio(palabrasPdf(ruta), c.documento, c.junta);
    }
}
