#pragma once
// The demo company for the voucher template tests, made once for a suite.
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Reporte.h"
#include "platform/report/Documento.h"
#include "platform/ui/OperadorGuion.h"
#include "printing/FilasComprobante.h"
#include "printing/ImprimirComprobante.h"
#include "printing/PlantillasReporte.h"
#include "sql/DemoData.h"
#include "tests/support/TextoPdf.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A value of the demo company's database.
inline QString dato(const QString &sql)
{
    ado::Recordset rs;
    gDll.AbrirRecordset(sql, rs);
    const QString v = rs.State() == ado::adStateOpen && !rs.Eof() ? rs.Fields()[0].Value().toString().trimmed() : QString();
    gDll.CierraRecordset(rs);
    return v;
}

// The lines of the demo order 000100000120X as its print shows them, and its total.
inline const QStringList kLineasPedido = {QStringLiteral("PAN-01 Pan de campo 1 kg 3 2.400,00 7.200,00"),
                                          QStringLiteral("FIA-02 Jamón cocido feteado 250 g 1 3.800,00 3.800,00"),
                                          QStringLiteral("BEB-03 Agua mineral 1,5 l 2 1.200,00 2.400,00"),
                                          QStringLiteral("Total: 13.400,00")};

// The demo company, made once for the suite, with the program's templates copied into its
// folder (the application folder of the runs) and a logo of our own beside them.
class PlantillasDeComprobantes : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        demo::Opciones opciones;
        opciones.clientes = 5;
        opciones.chequesRecibidos = 0;
        opciones.chequesPropios = 0;
        QString error;
        s_creada = demo::crearBaseDemo(s_dir->path(), QString::fromLatin1(demo::kBaseDemo), opciones, &error);
        ASSERT_TRUE(s_creada) << error.toStdString();
        const QDir origen(QStringLiteral(VALDRIX_REPORTES_DIR));
        for (const QString &rpt : origen.entryList({QStringLiteral("*.rpt")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(origen.filePath(rpt), s_dir->filePath(rpt))) << rpt.toStdString();
        // The tax authority's pictures, as the build leaves them beside the program.
        const QDir imagenes(QStringLiteral(VALDRIX_IMAGENES_DIR));
        for (const QString &imagen : {QStringLiteral("AFIP.PNG"), QStringLiteral("ARCA.PNG")})
            ASSERT_TRUE(QFile::copy(imagenes.filePath(imagen), s_dir->filePath(imagen))) << imagen.toStdString();
        QImage logo(320, 160, QImage::Format_RGB32);
        logo.fill(QColor(0x1f, 0x4e, 0x79));
        QPainter p(&logo);
        p.setPen(Qt::white);
        p.setFont(QFont(QStringLiteral("Sans"), 28, QFont::Bold));
        p.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("CdP"));
        p.end();
        ASSERT_TRUE(logo.save(s_dir->filePath(QStringLiteral("logo.jpg")), "JPG"));
    }
    static void TearDownTestSuite() { s_dir.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(s_creada);
        reiniciarModuloCompartido();
        m_usuarioAntes = qgetenv("USER");
        qputenv("USER", "cajero");
        qputenv("VALDRIX_APPDIR", s_dir->path().toUtf8());
        const QString base = QString::fromLatin1(demo::kBaseDemo);
        gDll.gServidor = QStringLiteral("sqlite:") + s_dir->path();
        gDll.gDBName = base;
        gDll.gUsuario = base;
        gDll.gUserPassWord = base;
        gDll.OpenServerADODB(false, 3, QString(), false, false);
        ASSERT_TRUE(gDll.gOpenFlag);
        gDll.EjecutaConsultaSQL(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE Clave = 'PrintLogo_FC_NC_ND'"));
        gDll.EjecutaConsultaSQL(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) "
                                               "VALUES ('DATOS', 'PrintLogo_FC_NC_ND', 'SI', 0)"));
        gReporte.setCarpetaReportes(s_dir->path());
        gReporte.setAvance([](const QString &, int, int) { return true; });
    }
    void TearDown() override
    {
        EXPECT_TRUE(operador.errores().isEmpty()) << operador.errores().join(u'\n').toStdString();
        reiniciarModuloCompartido();
        qunsetenv("VALDRIX_APPDIR");
        qputenv("USER", m_usuarioAntes);
    }

    // The print rows of one voucher for this workstation, as the sending window asks for them.
    static void filas(const QString &tc, const QString &id, const QString &tarea = QString())
    {
        QString tipo = tc;
        GeneraAuxiliarComprobantes(tipo, id.mid(0, 4), id.mid(4, 8), id.mid(12, 1), QStringLiteral("0"), 3, QString(),
                                   QString(), QString(), QString(), QString(), QString(), tarea);
    }

    // The main template file the resolution gives for a report name, the way the driver asks.
    static QString plantilla(const QString &nombre, const QString &id)
    {
        QString nombreRpt = nombre;
        return NombreReporte(nombreRpt, QString(), nullptr, id);
    }

    // The demo company's folder, the application folder of the runs.
    static QString carpeta() { return s_dir->path(); }

    static QString salida(const QString &nombre) { return QStringLiteral(VALDRIX_BUILD_DIR "/") + nombre; }

    // One run of a template to a PDF file; the text the file shows, on one line.
    static QString imprimirPdf(const QString &archivo, const QStringList &orden, const QString &formula,
                               const QStringList &textos, const QString &pdf)
    {
        gReporte.setDestino(maker::Reporte::DestinoArchivo);
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileName"), pdf);
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileType"), maker::Reporte::kTipoPdf);
        const bool ok = gReporte.Ejecutar(archivo, orden, formula, QString(), textos);
        EXPECT_TRUE(ok) << gReporte.UltimoError().toStdString();
        return ok ? unaLinea(pdfATexto(pdf)) : QString();
    }

    static QString unaLinea(const QString &texto) { return texto.simplified(); }

    // The voucher printed by the driver to a file (or the destination given), each run kept as
    // the report object finishes it.
    static std::vector<report::Documento> imprimir(const QString &tc, const QString &id, const QString &clave = QString(),
                                                   const QStringList &formulas = {QString()},
                                                   qint16 destino = maker::Reporte::DestinoArchivo)
    {
        std::vector<report::Documento> corridas;
        gReporte.setAvance([&](const QString &etapa, int hechas, int) {
            if (etapa == QStringLiteral("Páginas") && hechas == 1)
                corridas.push_back(gReporte.Documento());
            return true;
        });
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileName"), carpeta() + QStringLiteral("/enviado.pdf"));
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileType"), maker::Reporte::kTipoPdf);
        QStringList orden{QString()};
        QString formula;
        bool contable = false;
        ImprimirComprobante(tc, id, QStringLiteral("0"), clave.isEmpty() ? tc : clave, orden, formula, formulas, destino,
                            false, QString(), QString(), contable, false);
        gReporte.setAvance([](const QString &, int, int) { return true; });
        return corridas;
    }
    // A finished run written to its own PDF; the text it shows, on one line.
    static QString aPdf(const report::Documento &doc, const QString &pdf)
    {
        QString error;
        EXPECT_TRUE(maker::escribirReporte(doc, pdf, maker::Reporte::kTipoPdf, error)) << error.toStdString();
        return unaLinea(pdfATexto(pdf));
    }

    ui::OperadorGuion operador;

private:
    static inline std::unique_ptr<QTemporaryDir> s_dir;
    static inline bool s_creada = false;
    QByteArray m_usuarioAntes;
};
