/*
 * Drives the voucher print routine end to end against a fresh company database. The fixture seeds
 * vouchers, print settings and report templates, and each test then calls ImprimirComprobante and
 * checks what the report object produced. Two hooks catch the output: a progress callback records
 * every run whose first page is written into corridas, and a preview-window hook records what was
 * shown into vistas. Operator dialogs are answered from queued replies. Tests compare titles, copy
 * labels, warnings and the final destination with what the routine is expected to choose. One
 * plain test checks the SQL text built for a voucher's accounting entries.
 */
#include "BaseImpresion.h"

#include "core/util/NumerosEnLetras.h"
#include "platform/report/Documento.h"
#include "printing/AsientoComprobante.h"
#include "printing/FilasComprobante.h"
#include "printing/ImprimirComprobante.h"
#include "tests/support/LectorQR.h"
#include "tests/support/TextoPdf.h"

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QWidget>

namespace {

// A voucher template of our own: the voucher's print rows with the copy label and the company
// texts in its header.
QString plantilla(const QString &titulo)
{
    // The only argument is the title, so each template file can be told apart by its document
    // title. The third header line, "Copia {Encabezado}", is the one titulosYEtiquetas reads back
    // as the copy label. The two image sections feed the logo and QR checks.
    return QStringLiteral("VALDRIX REPORTE 1\n"
                          "[Reporte]\n"
                          "Titulo = %1\n"
                          "Encabezado = {NombreEmpresa}   {CodigoPostal}\n"
                          "Encabezado = {Localidad}   {Direccion}\n"
                          "Encabezado = Copia {Encabezado}\n"
                          "Pie = {PieDePagina}\n"
                          "Orden = AUX_MV_CPTE.ID\n"
                          "[Fuente]\nVista = V_MV_CPTE\n"
                          "[Fuente]\nVista = AUX_MV_CPTE\nUnion = Interna\n"
                          "Claves = TC = TC, IDCOMPROBANTE = IDCOMPROBANTE, IDCOMPLEMENTO = IDCOMPLEMENTO\n"
                          "[Fuente]\nVista = AUX_MV_CPTEQR\nUnion = Izquierda\nClaves = TC = TC, IDCOMPROBANTE = IdComprobante\n"
                          "[Formula]\nNombre = NombreEmpresa\n[Formula]\nNombre = CodigoPostal\n[Formula]\nNombre = Localidad\n"
                          "[Formula]\nNombre = Direccion\n[Formula]\nNombre = Encabezado\n[Formula]\nNombre = PieDePagina\n"
                          "[Imagen]\nNombre = Logo\nCampo = AUX_MV_CPTEQR.LOGO_EMPRESA\nAncho = 30\nAlto = 15\n"
                          "[Imagen]\nNombre = QR\nCampo = AUX_MV_CPTEQR.QR_AFIP\nAncho = 30\nAlto = 30\n"
                          "[Grupo]\nCampo = V_MV_CPTE.IDCOMPROBANTE\n"
                          "Titulo = Comprobante {V_MV_CPTE.IDCOMPROBANTE}\n"
                          "Pie = Son: {AUX_MV_CPTE.IMPORTEENLETRAS}\n"
                          "[Columna]\nCampo = AUX_MV_CPTE.COLUMNA1\nTitulo = Artículo\nAncho = 30\n"
                          "[Columna]\nCampo = AUX_MV_CPTE.COLUMNA2\nTitulo = Descripción\nAncho = 90\n"
                          "[Columna]\nCampo = AUX_MV_CPTE.COLUMNA6\nTitulo = Total\nAncho = 30\nAlineacion = Derecha\n")
        .arg(titulo);
}

// Every text of a finished report, one line per header line or band.
QString texto(const report::Documento &doc)
{
    // Order is title, header lines, one line per band with its cells joined by '|', then footer
    // lines. Tests search for texts such as "PIZ-01|Pizza muzzarella", which holds only while
    // article and description are the first two cells of a band.
    QStringList lineas{doc.titulo};
    lineas += doc.encabezado;
    for (const report::Banda &b : doc.bandas)
        lineas << b.celdas.join(u'|');
    lineas += doc.pie;
    return lineas.join(u'\n');
}

// The print driver as the sending window calls it, with a fresh company: invoices with supply
// lines, templates written into the application folder and every run of the report object kept.
class Impresion : public BaseImpresion {
protected:
    void SetUp() override
    {
        BaseImpresion::SetUp();
        gDll.gEsAdmin = true;
        // Each output of a run is kept as it is when its first page is written.
        gReporte.setAvance([this](const QString &etapa, int hechas, int) {
            // Only the first finished page of the "Páginas" stage is recorded, so a run of several
            // pages counts once. Every other progress call is ignored.
            if (etapa == QStringLiteral("Páginas") && hechas == 1)
                corridas.push_back(gReporte.Documento());
            return true;
        });
        // Records a run sent to the preview window at the moment the window is shown. A test that
        // needs the widget itself installs its own hook in place of this one.
        operador.alMostrar(QStringLiteral("report::VistaPrevia"), [this](QWidget *) { vistas.push_back(gReporte.Documento()); });
        // Runs sent to file are written as PDF under one fixed name in the company folder, so each
        // run overwrites the one before.
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileName"), empresa.folder() + QStringLiteral("/enviado.pdf"));
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileType"), maker::Reporte::kTipoPdf);
        // Writes Copia1.rpt to Copia4.rpt with titles "Copia 1" to "Copia 4". TA_REPORTES rows
        // name these by bare file name, and the title then shows which slot a copy used.
        for (int i = 1; i <= 4; ++i)
            escribir(QStringLiteral("Copia%1.rpt").arg(i), plantilla(QStringLiteral("Copia %1").arg(i)));
        // Invoice 11 is an "A" invoice at point of sale 0009 with two supply lines, 1250 + 250 =
        // 1500. Invoice 12 is a "B" invoice at 0001 with a single line of 250. The postal code,
        // locality, province and phone rows are the values the PDF header text is checked against.
        empresa.ejecutar(QStringLiteral(
            "INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION, SISTEMA) VALUES ('NP', 'Nota de Pedido', 'Ventas'),"
            "('NCPE', 'Nota de Crédito de Percepción', NULL), ('RC', 'Recibo Contable', 'CONTABLE');"
            "INSERT INTO TA_CONDIVA (Codigo, DESCRIPCION) VALUES (1, 'Responsable Inscripto');"
            "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'CPOSTAL', '1043'), "
            "('DATOS', 'Localidad', 'CABA'), ('DATOS', 'PROVINCIA', 'Buenos Aires'), ('DATOS', 'TELEFONO', '4321-0000');"
            "INSERT INTO V_MV_CPTE (ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FECHA, IMPORTE, UNEGOCIO, MONEDA) VALUES "
            "(11, 'FC', '000900001001A', 0, '   101', '2025-05-02', 1500, '   1', '1'),"
            "(12, 'FC', '000100001002B', 0, '   101', '2025-05-02', 250, '   1', '1');"
            "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, "
            "IMPORTE_S_IVA, ALICIVA, TOTAL) VALUES "
            "('FC', '000900001001A', 'TOR-0001', 'Tornillo autoperforante 8x1', 'UN', 100, 12.5, 12.5, 21, 1250),"
            "('FC', '000900001001A', 'TAR-0002', 'Tarugo plástico 8 mm', 'UN', 50, 5, 5, 21, 250),"
            "('FC', '000100001002B', 'TAR-0002', 'Tarugo plástico 8 mm', 'UN', 50, 5, 5, 21, 250);"));
    }
    // Writes the text as UTF-8, replacing any earlier file of that name. The ASSERT_TRUE only
    // returns from this helper, so the calling test goes on even when the open fails.
    void escribir(const QString &nombre, const QString &contenido)
    {
        QFile f(empresa.folder() + u'/' + nombre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido.toUtf8());
    }
    void generarFilas(const QString &tipo, const QString &id)
    {
        QString tc = tipo;
        // The id is cut by position. For example, "000900001001A" gives "0009", "00001001" and
        // "A". Every other argument is fixed.
        GeneraAuxiliarComprobantes(tc, id.mid(0, 4), id.mid(4, 8), id.mid(12, 1), QStringLiteral("0"), 1, QString(),
                                   QString(), QString(), QString(), QString(), QString(), QString());
    }
    void configurar(const QString &tc, const QString &letra, const QString &copias, const QString &destino,
                    const QString &impresoraTexto = QString())
    {
        // Clears every print setting first, so each call leaves one row for the given type and
        // letter, with a null user. The printer text goes in as given, so "Caja 1|COM2" carries
        // both the printer name and its port in one field.
        empresa.ejecutar(QStringLiteral("DELETE FROM TA_CONFIG_IMP_CPTE;"
                                        "INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS, DESTINODEFAULT) "
                                        "VALUES ('%1', '%2', NULL, '%3', '%4', '%5')")
                             .arg(tc, letra, impresoraTexto, copias, destino));
    }
    // One print of the voucher as the sending window asks for it, but with every copy.
    void imprimir(const QString &tc, const QString &id, qint16 destino, const QString &fecha = QString(),
                  bool *esContable = nullptr, const QString &clave = QString(), const QString &elegido = QString())
    {
        QStringList orden{QString()};
        QString formula;
        bool contable = false;
        // orden starts with one empty entry, formula starts empty, and the list argument holds one
        // empty string. When no key is given, the voucher type also serves as the template key.
        // The final false asks for every copy; the copies test passes true there as unaSola.
        ImprimirComprobante(tc, id, QStringLiteral("0"), clave.isEmpty() ? tc : clave, orden, formula, {QString()}, destino,
                            false, fecha, elegido, contable, false);
        // destino is read after the call, so it holds the destination the routine settled on. In
        // the order test a configured printer replaces the caller's file destination here. A value
        // of -1, which most tests pass, leaves the choice to the print settings.
        destinoFinal = destino;
        if (esContable)
            *esContable = contable;
    }
    // An electronic invoice with its QR, the workstation's own templates for it (its point of sale
    // has no business unit), two copies for electronic vouchers and a cash receipt applied to it.
    void facturaElectronica()
    {
        escribir(QStringLiteral("eFC-A.rpt"), plantilla(QStringLiteral("Factura electrónica")));
        escribir(QStringLiteral("eFC-A copia.rpt"), plantilla(QStringLiteral("Factura electrónica")));
        // The workstation's own templates, for a point of sale of no business unit.
        empresa.ejecutar(QStringLiteral(
            "INSERT INTO TA_REPORTES (NOMBRE, ARCHIVO, ARCHIVO2, ARCHIVO3, ARCHIVO4) VALUES "
            "('%1|FC-A', '%2/eFC-A.rpt', '%2/eFC-A copia.rpt', 'Copia3', 'Copia4');"
            "INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, CAE, FECHA_CPTE) VALUES "
            "('FC', '000900001001A', '74123456789012', '2025-05-02');"
            "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'copias_efactura', '2'),"
            "('DATOS', 'LEYENDACOMPROBANTES', 'Gracias por su compra');"
            "INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, TC_PRINT, IDCOMPROBANTE_PRINT, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
            "LETRA_ORIGEN, SUCURSAL, NUMERO, LETRA, IMPORTE) VALUES "
            "('CBCT', '000900000077X', 'CBCT', '000900000077X', '0009', '00001001', 'A', '0009', '00000077', 'X', 1500);"
            "INSERT INTO MV_ASIENTOS (CUENTA, SECUENCIA, TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO, FECHA, "
            "IMPORTE, [Debe-Haber]) VALUES ('1001', 1, 'CBCT', '0009', '00000077', 'X', 1, 5, '2025-05-02', 1500, 'D');")
                             .arg(clave, empresa.folder()));
    }
    // Reduces each document to "title/third header line", for example "Copia 2/Copia DUPLICADO".
    // value(2) yields an empty string when a header has fewer lines.
    QStringList titulosYEtiquetas(const std::vector<report::Documento> &docs)
    {
        QStringList r;
        for (const report::Documento &d : docs)
            r << d.titulo + u'/' + d.encabezado.value(2);
        return r;
    }

    // Documents whose first page was written, in the order the runs happened.
    std::vector<report::Documento> corridas;
    // Documents shown on the preview window, in the order shown.
    std::vector<report::Documento> vistas;
    // Holds -2 until imprimir runs.
    qint16 destinoFinal = -2;
};

TEST_F(Impresion, UnaFacturaElectronicaEnDosCopiasCadaUnaEnSuPdf)
{
    facturaElectronica();
    // The print settings' five copies give way to the electronic voucher's two.
    configurar("FC", "A", "5", "Pantalla");
    generarFilas("FC", "000900001001A");

    // Sent to file, both copies reach a written page and neither is shown on the window.
    imprimir("FC", "000900001001A", maker::Reporte::DestinoArchivo);
    ASSERT_EQ(corridas.size(), 2u);
    EXPECT_TRUE(vistas.empty());
    EXPECT_TRUE(QFileInfo::exists(empresa.folder() + QStringLiteral("/enviado.pdf")));

    // Each captured run is written again to its own PDF beside the test binary, so its text and QR
    // can be read back one copy at a time.
    const QString carpeta = QCoreApplication::applicationDirPath();
    const char *etiquetas[] = {"ORIGINAL", "DUPLICADO"};
    for (int copia = 0; copia < 2; ++copia) {
        const QString pdf = carpeta + QStringLiteral("/factura_electronica_%1.pdf").arg(copia + 1);
        QString error;
        ASSERT_TRUE(maker::escribirReporte(corridas[size_t(copia)], pdf, maker::Reporte::kTipoPdf, error)) << error.toStdString();
        const QString t = pdfATexto(pdf);
        // The amount in words is that of the invoice's 1500, and the address line comes from the
        // configuration rows seeded in SetUp.
        for (const char *buscado :
             {"Comercial del Plata S.A.", etiquetas[copia], "Ingresos Brutos: 901-123456-7", "Inicio de Actividades: 01/03/1998",
              "Copia Av. Corrientes 1234 (1043) CABA - Buenos Aires Tel:4321-0000", "Comprobante 000900001001A",
              "Tornillo autoperforante 8x1", "Tarugo plástico 8 mm", "un mil quinientos Pesos con 00/100",
              "Su pago: Caja Pesos 1500"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(buscado))) << buscado << "\n" << t.toStdString();
        // The other copy's label must be absent, which proves each PDF holds exactly one copy.
        EXPECT_FALSE(t.contains(etiquetas[1 - copia])) << t.toStdString();

        const QString png = carpeta + QStringLiteral("/factura_electronica_%1").arg(copia + 1);
        // pdftoppm renders the single page at 150 dpi to one PNG. Its name is the given prefix
        // plus ".png", which is why the QR is read from that path.
        ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "150", "-png", "-singlefile", pdf, png}), 0);
        const QString qr = leerQR(png + ".png");
        // The QR text carries a base64 payload after "?p=". Decoded, it must hold the
        // authorisation code from V_MV_CPTE_ELECTRONICOS as codAut.
        EXPECT_TRUE(QString::fromUtf8(QByteArray::fromBase64(qr.section(QStringLiteral("?p="), 1).toLatin1()))
                        .contains("\"codAut\":74123456789012"))
            << qr.toStdString();
    }
}

TEST_F(Impresion, LaFacturaElectronicaEnPantallaConSuQrYElLogo)
{
    facturaElectronica();
    // A solid-colour 240x120 JPEG is saved as logo.jpg in the company folder. With
    // PrintLogo_FC_NC_ND set to "SI", the logo image is expected to be filled.
    QImage logo(240, 120, QImage::Format_RGB32);
    logo.fill(QColor(20, 90, 160));
    ASSERT_TRUE(logo.save(empresa.folder() + QStringLiteral("/logo.jpg"), "JPG"));
    empresa.ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('DATOS', 'PrintLogo_FC_NC_ND', 'SI')"));
    configurar("FC", "A", "1", "Pantalla");
    generarFilas("FC", "000900001001A");
    // Still records the document, then sizes the window, lets it paint, and saves a screenshot
    // beside the binary.
    operador.alMostrar(QStringLiteral("report::VistaPrevia"), [this](QWidget *w) {
        vistas.push_back(gReporte.Documento());
        w->resize(1000, 760);
        QCoreApplication::processEvents();
        w->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/factura_electronica_vista_previa.png"));
    });
    // The setting asks for one copy, yet the electronic count of two yields two previews, each
    // with its own label in the first header line.
    imprimir("FC", "000900001001A", -1);
    ASSERT_EQ(vistas.size(), 2u);
    EXPECT_EQ(vistas[0].encabezado.value(0), "Comercial del Plata S.A.   ORIGINAL");
    EXPECT_EQ(vistas[1].encabezado.value(0), "Comercial del Plata S.A.   DUPLICADO");
    QStringList imagenes;
    // Only images whose data was loaded are counted, so the list proves that both the logo and the
    // QR were produced.
    for (const report::ImagenReporte &i : vistas[0].imagenes)
        if (!i.imagen.isNull())
            imagenes << i.nombre;
    EXPECT_EQ(imagenes, QStringList({"Logo", "QR"}));
}

TEST_F(Impresion, UnComprobanteElectronicoTomaSusCopiasDeLaConfiguracion)
{
    facturaElectronica();
    configurar("FC", "A", "5", "E-M@ail");
    generarFilas("FC", "000900001001A");
    // Each case rewrites copias_efactura, and the print setting's 5 is never used. "2.6" gives
    // three runs, not two. An empty value, "0" and "-2" fall back to a single run, and unaSola
    // forces one run even with "3".
    const struct {
        const char *copias;
        bool unaSola;
        int corridas;
    } casos[] = {
        {"", false, 1},
        {"0", false, 1},
        {"3", false, 3},
        {"2.6", false, 3},
        // A negative count is no count.
        {"-2", false, 1},
        {"3", true, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.copias) + (c.unaSola ? " una sola" : ""));
        empresa.ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET Valor = '%1' WHERE Clave = 'copias_efactura'").arg(c.copias));
        corridas.clear();
        QStringList orden{QString()};
        QString formula;
        qint16 destino = -1;
        bool contable = false;
        ImprimirComprobante("FC", "000900001001A", "0", "FC", orden, formula, {QString()}, destino, false, QString(),
                            QString(), contable, c.unaSola);
        EXPECT_EQ(int(corridas.size()), c.corridas);
    }
}

TEST_F(Impresion, LaClaveDeCadaFamiliaEligeSuPlantilla)
{
    // Each family's template takes its file name as title, so titulosYEtiquetas shows which file
    // each key picked.
    for (const char *nombre : {"OT-X", "OT-X2", "ParteConsumoPE", "COMANDA_COCINA", "AutOT", "CB-X", "LiqOPG", "RP_MV_3ros"})
        escribir(QString::fromLatin1(nombre) + QStringLiteral(".rpt"), plantilla(QString::fromLatin1(nombre)));
    // PG and T3 expect nothing after "Copia ", while the other families get ORIGINAL, and
    // DUPLICADO for the second copy.
    const struct {
        const char *tc;
        const char *clave;
        const char *copias;
        QStringList corridas;
    } casos[] = {
        {"OT", "OT", "1", {"OT-X/Copia ORIGINAL"}},
        // "OT2" prints the second template of the work order.
        {"OT", "OT2", "1", {"OT-X2/Copia ORIGINAL"}},
        {"PE", "PE", "1", {"ParteConsumoPE/Copia ORIGINAL"}},
        {"PECO", "PECO", "1", {"COMANDA_COCINA/Copia ORIGINAL"}},
        // Every copy of an authorisation takes its one template.
        {"AutOt", "AutOt", "2", {"AutOT/Copia ORIGINAL", "AutOT/Copia DUPLICADO"}},
        {"CB", "CB", "1", {"CB-X/Copia ORIGINAL"}},
        {"PG", "PG", "1", {"LiqOPG/Copia "}},
        {"T3", "T3", "1", {"RP_MV_3ros/Copia "}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tc) + " " + c.clave);
        corridas.clear();
        configurar(c.tc, "X", c.copias, "E-M@ail");
        // No auxiliary rows are generated for this id; the checks look only at which template ran
        // and with what label.
        imprimir(c.tc, "000100000001X", -1, QString(), nullptr, c.clave);
        EXPECT_EQ(titulosYEtiquetas(corridas), c.corridas);
    }
    // A type of no family has no template.
    corridas.clear();
    configurar("ZZ", "X", "1", "E-M@ail");
    operador.aceptarAvisos();
    imprimir("ZZ", "000100000001X", -1);
    EXPECT_TRUE(corridas.empty());
    ASSERT_EQ(operador.avisos().size(), 1);
    // The text ends right after "Formulario ", so no file name was found to show for an unknown
    // type.
    EXPECT_EQ(operador.avisos()[0].texto, "No se encuentra el Formulario ");
}

TEST_F(Impresion, UnFormularioElegidoSeImprimeUnaSolaVez)
{
    facturaElectronica();
    configurar("FC", "A", "1", "E-M@ail");
    generarFilas("FC", "000900001001A");
    // The chosen file runs once, titled "Copia 3", although two electronic copies are configured.
    imprimir("FC", "000900001001A", -1, QString(), nullptr, QString(), empresa.folder() + QStringLiteral("/Copia3.rpt"));
    ASSERT_EQ(corridas.size(), 1u);
    EXPECT_EQ(corridas[0].titulo, "Copia 3");
    // The electronic texts without a copy label.
    EXPECT_EQ(corridas[0].encabezado.value(0).trimmed(), "Comercial del Plata S.A.");

    corridas.clear();
    operador.aceptarAvisos();
    // A chosen file that does not exist stops the print with one warning naming that exact path.
    imprimir("FC", "000900001001A", -1, QString(), nullptr, QString(), empresa.folder() + QStringLiteral("/otro.rpt"));
    EXPECT_TRUE(corridas.empty());
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].texto, "No se encuentra el Formulario " + empresa.folder() + "/otro.rpt");
}

TEST_F(Impresion, UnaCorridaFallidaSeReintentaOAbandonaLaImpresion)
{
    // Type FC with letter B matches the row "FC-B", which has two slots.
    empresa.ejecutar(QStringLiteral("INSERT INTO TA_REPORTES (NOMBRE, ARCHIVO, ARCHIVO2) VALUES ('FC-B', 'Copia1', 'Copia2')"));
    generarFilas("FC", "000100001002B");
    configurar("FC", "B", "2", "Impresora", "Caja 1|COM2");
    // Retry runs the copy again; Abort leaves the print before the second copy.
    operador.responder(ui::vbRetry);
    operador.responder(ui::vbAbort);
    // Copy 1 fails, is retried and fails again; the Abort answer to that second failure ends the
    // print, so copy 2 never runs and two warnings remain.
    imprimir("FC", "000100001002B", -1);
    ASSERT_EQ(operador.avisos().size(), 2);
    for (const auto &aviso : operador.avisos())
        EXPECT_TRUE(aviso.texto.contains(QString::fromUtf8("La impresora «Caja 1» no está instalada."))) << aviso.texto.toStdString();
}

TEST_F(Impresion, UnPedidoDeComandaAImpresoraCambiaElDestinoDado)
{
    escribir(QStringLiteral("COMANDA.rpt"), plantilla(QStringLiteral("COMANDA")));
    // The order's settings are those of "PE"; the printer destination replaces the file one.
    configurar("PE", "X", "1", "Impresora", "Cocina");
    operador.responder(ui::vbIgnore);
    // Asked for a file, the order ends up on the configured printer, and that printer's failure is
    // ignored.
    imprimir("PEC", "000100000005X", maker::Reporte::DestinoArchivo);
    EXPECT_EQ(destinoFinal, maker::Reporte::DestinoImpresora);
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos()[0].texto.contains(QString::fromUtf8("«Cocina»")));
    // The refused printer run never reaches a written page.
    EXPECT_TRUE(corridas.empty());
}

TEST_F(Impresion, LasCopiasTomanLasRanuras12344ConSusEtiquetas)
{
    empresa.ejecutar(QStringLiteral("INSERT INTO TA_REPORTES (NOMBRE, ARCHIVO, ARCHIVO2, ARCHIVO3, ARCHIVO4) VALUES "
                                    "('FC-B', 'Copia1', 'Copia2', 'Copia3', 'Copia4')"));
    generarFilas("FC", "000100001002B");
    configurar("FC", "B", "5", "E-M@ail");
    // Five copies over four slots: copies 1 to 4 take slots 1 to 4 and copy 5 reuses slot 4. Every
    // label past the second is TRIPLICADO.
    imprimir("FC", "000100001002B", -1);
    EXPECT_EQ(destinoFinal, maker::Reporte::DestinoMail);
    EXPECT_EQ(titulosYEtiquetas(corridas),
              QStringList({"Copia 1/Copia ORIGINAL", "Copia 2/Copia DUPLICADO", "Copia 3/Copia TRIPLICADO",
                           "Copia 4/Copia TRIPLICADO", "Copia 4/Copia TRIPLICADO"}));
    // No copy count prints one copy.
    corridas.clear();
    // An empty copy count prints slot 1 once.
    configurar("FC", "B", "", "E-M@ail");
    imprimir("FC", "000100001002B", -1);
    EXPECT_EQ(titulosYEtiquetas(corridas), QStringList({"Copia 1/Copia ORIGINAL"}));
}

TEST_F(Impresion, ElDestinoPorDefectoEligeVentanaImpresoraOArchivo)
{
    // Both slots name Copia1.
    empresa.ejecutar(QStringLiteral("INSERT INTO TA_REPORTES (NOMBRE, ARCHIVO, ARCHIVO2) VALUES ('FC-B', 'Copia1', 'Copia1')"));
    generarFilas("FC", "000100001002B");
    const struct {
        const char *destino;
        const char *impresora;
        qint16 esperado;
        int vistas;   // shown on the window
        int archivos; // written to the report file
        const char *aviso;
    } casos[] = {
        // The same template twice on the window shows once.
        {"Pantalla", "", maker::Reporte::DestinoVentana, 1, 0, nullptr},
        {"Ninguno", "", maker::Reporte::DestinoVentana, 1, 0, nullptr},
        {"Otro destino", "", 0, 1, 0, nullptr},
        {"E-M@ail", "", maker::Reporte::DestinoMail, 0, 2, nullptr},
        {"Impresora", "HP Laser | LPT1", maker::Reporte::DestinoImpresora, 0, 0, "La impresora «HP Laser» no está instalada."},
        // A printer without port.
        {"Impresora", "Oficina", maker::Reporte::DestinoImpresora, 0, 0, "La impresora «Oficina» no está instalada."},
        {"Selectivo", "", 0, 0, 0, nullptr},
        {"Controlador Fiscal:", "", 0, 0, 0, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.destino);
        corridas.clear();
        vistas.clear();
        configurar("FC", "B", "2", QString::fromUtf8(c.destino), QString::fromUtf8(c.impresora));
        // Warnings build up across cases, so each case counts from the size before its own call.
        const qsizetype avisosAntes = operador.avisos().size();
        if (c.aviso) {
            // No printer is installed here: each copy's failure is passed over.
            operador.responder(ui::vbIgnore);
            operador.responder(ui::vbIgnore);
        }
        imprimir("FC", "000100001002B", -1);
        EXPECT_EQ(destinoFinal, c.esperado);
        // The report object's own destination must agree with what the routine passed back.
        EXPECT_EQ(gReporte.Destino(), c.esperado);
        EXPECT_EQ(int(vistas.size()), c.vistas);
        EXPECT_EQ(int(corridas.size()), c.archivos);
        if (c.aviso) {
            ASSERT_EQ(operador.avisos().size(), avisosAntes + 2);
            EXPECT_TRUE(operador.avisos().last().texto.contains(QString::fromUtf8(c.aviso))) << operador.avisos().last().texto.toStdString();
            // The warning's title names the print routine.
            EXPECT_TRUE(operador.avisos().last().titulo.contains("ImprimirComprobante"));
        } else {
            EXPECT_EQ(operador.avisos().size(), avisosAntes);
        }
    }
    // A destination given by the caller stands.
    corridas.clear();
    configurar("FC", "B", "1", "Pantalla");
    // Two copies come from a one-copy setting? No: the setting asks for one, and that one run goes
    // to file instead of the configured window.
    imprimir("FC", "000100001002B", maker::Reporte::DestinoArchivo);
    EXPECT_EQ(corridas.size(), 1u);
}

TEST_F(Impresion, LaVentanaNoRepiteUnaPlantillaEscritaConOtrasMayusculas)
{
    // Copies 1 and 2 name the same file; only letter case tells the two entries apart.
    empresa.ejecutar(QStringLiteral("INSERT INTO TA_REPORTES (NOMBRE, ARCHIVO, ARCHIVO2, ARCHIVO3) VALUES "
                                    "('FC-B', '%1/Copia1.rpt', '%1/COPIA1.RPT', '%1/Copia2.rpt')")
                         .arg(empresa.folder()));
    generarFilas("FC", "000100001002B");
    configurar("FC", "B", "3", "Pantalla");
    imprimir("FC", "000100001002B", -1);
    // Three copies over three slots. Slot 2 is skipped on the window, while slot 3 keeps its
    // third-copy label TRIPLICADO, so labels follow the copy's position and not the count shown.
    EXPECT_EQ(titulosYEtiquetas(vistas), QStringList({"Copia 1/Copia ORIGINAL", "Copia 2/Copia TRIPLICADO"}));
}

TEST_F(Impresion, SinPlantillaAvisaYLaCopiaSiguienteSeImprime)
{
    empresa.ejecutar(QStringLiteral("INSERT INTO TA_REPORTES (NOMBRE, ARCHIVO, ARCHIVO2) VALUES ('FC-B', '%1/falta.rpt', 'Copia2')")
                         .arg(empresa.folder()));
    generarFilas("FC", "000100001002B");
    configurar("FC", "B", "2", "E-M@ail");
    operador.aceptarAvisos();
    imprimir("FC", "000100001002B", -1);
    // After the slot's file is found missing, the routine looks for the row's name plus ".rpt" in
    // the company folder, and that file is missing too.
    const QString porDefecto = empresa.folder() + QStringLiteral("/FC-B.rpt");
    ASSERT_EQ(operador.avisos().size(), 2);
    EXPECT_TRUE(operador.avisos()[0].texto.startsWith("No se encuentra el Archivo " + empresa.folder() + "/falta.rpt (FC-B)"));
    EXPECT_EQ(operador.avisos()[1].texto, "No se encuentra el Formulario " + porDefecto);
    EXPECT_EQ(operador.avisos()[1].titulo, "Atención");
    EXPECT_EQ(operador.avisos()[1].botones, ui::vbInformation);
    // Copy 1 produced nothing; copy 2 printed from slot 2 with its own DUPLICADO label.
    EXPECT_EQ(titulosYEtiquetas(corridas), QStringList({"Copia 2/Copia DUPLICADO"}));
}

TEST_F(Impresion, UnDestinoDeComanderaNoCorreReporte)
{
    escribir(QStringLiteral("COMANDA_COCINA.rpt"), plantilla(QStringLiteral("Comanda")));
    // A ticket-printer destination names the station after the colon.
    configurar("PECO", "X", "1", "Comandera : COCINA");
    operador.aceptarAvisos();
    imprimir("PECO", "000100000005X", -1);
    // The ticket goes to the workstation's ticket printer, which this one has not.
    ASSERT_EQ(operador.avisos().size(), 1);
    // With no ticket printer on this workstation, nothing runs on a report, a window or a file.
    EXPECT_TRUE(operador.avisos()[0].texto.startsWith("No se ha configurado una comandera en este equipo"));
    EXPECT_TRUE(corridas.empty());
    EXPECT_TRUE(vistas.empty());
}

TEST_F(Impresion, UnaNCPEImprimeSusAsientos)
{
    // Accounting entries are printed with the project's report folder rather than the company
    // folder.
    gReporte.setCarpetaReportes(QStringLiteral(VALDRIX_REPORTES_DIR));
    // NCPE 0001-00000012-X has two balanced entries, 7 for 30 and 8 for 5. RC and RN have one
    // entry each on later dates. The doubled quote in the detail checks that quoting keeps it
    // intact.
    empresa.ejecutar(QStringLiteral(
        "INSERT INTO MV_ASIENTOS (CUENTA, SECUENCIA, TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO, FECHA, DEBE, HABER, "
        "DETALLE) VALUES "
        "('   101', 1, 'NCPE', '0001', '00000012', 'X', 7, 5, '2025-05-02', 30, 0, 'Percepción de O''Higgins'),"
        "('4101', 2, 'NCPE', '0001', '00000012', 'X', 7, 5, '2025-05-02', 0, 30, 'Percepción de O''Higgins'),"
        "('   101', 1, 'NCPE', '0001', '00000012', 'X', 8, 5, '2025-05-02', 5, 0, 'Ajuste'),"
        "('4101', 2, 'NCPE', '0001', '00000012', 'X', 8, 5, '2025-05-02', 0, 5, 'Ajuste'),"
        "('1001', 1, 'RC', '0001', '00000003', 'X', 1, 5, '2025-05-03', 9, 0, 'Cobro'),"
        "('1001', 1, 'RN', '0001', '00000004', 'X', 2, 5, '2025-05-03', 4, 0, 'Revaluo');"));
    const struct {
        const char *tc;
        const char *id;
        const char *fecha;
        int asientos;
        const char *detalle; // of the last entry shown
    } casos[] = {
        // The sending window gives no date: every entry of the voucher.
        {"NCPE", "000100000012X", "", 2, "Ajuste"},
        {"NCPE", "000100000012X", "02/05/2025", 2, "Ajuste"},
        {"NCPE", "000100000012X", "03/05/2025", 0, nullptr},
        {"RC", "000100000003X", "", 1, "Cobro"},
        // "RN" is an accounting voucher by its code alone.
        {"RN", "000100000004X", "", 1, "Revaluo"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tc) + " " + c.fecha);
        vistas.clear();
        bool contable = false;
        // Although the destination is a file, each entry appears on the window and no page goes to
        // file, and the accounting flag comes back set.
        imprimir(c.tc, c.id, maker::Reporte::DestinoArchivo, c.fecha, &contable);
        EXPECT_TRUE(contable);
        ASSERT_EQ(int(vistas.size()), c.asientos);
        EXPECT_TRUE(corridas.empty());
        if (c.detalle)
            EXPECT_TRUE(texto(vistas.back()).contains(c.detalle)) << texto(vistas.back()).toStdString();
    }
}

TEST(SentenciaAsientos, LaFechaVaPorElEscritorDeFechasOQuedaFuera)
{
    reiniciarModuloCompartido();
    // The "@ADMIN_" table prefix stays in the returned text as written.
    const QString inicio = "SELECT TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO],MES_OPERATIVO,PERIODO FROM @ADMIN_MV_ASIENTOS "
                           "with(nolock) WHERE TC='NCPE' AND SUCURSAL='0001' AND NUMERO='00000012' AND LETRA='X'";
    const QString grupo = " GROUP BY TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO],MES_OPERATIVO,PERIODO";
    bool valida = false;
    // The id is cut as for printing, into "0001", "00000012" and "X". With no date, no date
    // condition is added.
    EXPECT_EQ(SentenciaAsientosComprobante("NCPE", "000100000012X", "", &valida), inicio + grupo);
    EXPECT_TRUE(valida);
    const QString conFecha = SentenciaAsientosComprobante("NCPE", "000100000012X", "02/05/2025", &valida);
    EXPECT_TRUE(valida);
    // A readable date adds a FECHA condition with the year first. Only its start is checked.
    EXPECT_TRUE(conFecha.startsWith(inicio + " AND FECHA='2025")) << conFecha.toStdString();
    EXPECT_TRUE(conFecha.endsWith(grupo));
    // Quotes in the type and the id are doubled. The id is cut by position before quoting:
    // "0001'0000012X" gives "'0000012" as its number, which appears as "'''0000012".
    EXPECT_EQ(SentenciaAsientosComprobante("NC'PE", "0001'0000012X", "", &valida),
              "SELECT TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO],MES_OPERATIVO,PERIODO FROM @ADMIN_MV_ASIENTOS "
              "with(nolock) WHERE TC='NC''PE' AND SUCURSAL='0001' AND NUMERO='''0000012' AND LETRA='X'"
                  + grupo);
    // A date text that does not parse yields an empty statement and sets valida to false.
    EXPECT_TRUE(SentenciaAsientosComprobante("NCPE", "000100000012X", "'; DELETE", &valida).isEmpty());
    EXPECT_FALSE(valida);
}

TEST_F(Impresion, LaSeccionDeUnaNotaDePedidoMuestraSoloSusArticulos)
{
    escribir(QStringLiteral("NP-X.rpt"), plantilla(QStringLiteral("Nota de pedido")));
    // Pizza and empanada belong to rubro COCI, and the kitchen entry's ValorAux names COCI. The
    // bakery entry names PANA, which no article has, and the last entry names no rubro.
    empresa.ejecutar(QStringLiteral(
        "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO, idrubro) VALUES "
        "('PIZ-01', 'Pizza muzzarella', 10, 'COCI'), ('CER-01', 'Cerveza', 3, 'BEBI'), ('EMP-01', 'Empanada', 1, 'COCI');"
        "INSERT INTO V_MV_CPTE (ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FECHA, IMPORTE, UNEGOCIO, MONEDA) VALUES "
        "(31, 'NP', '000100000031X', 0, '   101', '2025-05-02', 16, '   1', '1');"
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, "
        "IMPORTE_S_IVA, ALICIVA, TOTAL) VALUES "
        "('NP', '000100000031X', 'PIZ-01', 'Pizza muzzarella', 'UN', 1, 10, 10, 21, 10),"
        "('NP', '000100000031X', 'CER-01', 'Cerveza', 'UN', 2, 3, 3, 21, 6),"
        "('NP', '000100000031X', 'EMP-01', 'Empanada', 'UN', 1, 1, 1, 21, 1);"
        "INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, ValorAux) VALUES "
        "('IMPRESION', 'NPS_IMPRESION_COCINA', 'Cocina | COM1', 'COCI|1'),"
        "('IMPRESION', 'NPS_IMPRESION_PANADERIA', 'Panadería', 'PANA|'),"
        "('IMPRESION', 'NPS_IMPRESION_VACIA', 'Otra', '|');"));
    generarFilas("NP", "000100000031X");
    // To a printer the section prints after the copy, on its own printer. None is installed here:
    // each job is kept as its printer refuses it, and passed over.
    configurar("NP", "X", "1", "Impresora", "Mostrador|COM3");
    std::vector<report::Documento> trabajos;
    // Each queued Ignore also records the document the refused printer was given, so trabajos
    // holds the jobs in printing order.
    const auto pasarPorAlto = [&](int veces) {
        for (int i = 0; i < veces; ++i)
            operador.responder(ui::vbIgnore, [&] { trabajos.push_back(gReporte.Documento()); });
    };
    pasarPorAlto(2);
    imprimir("NP", "000100000031X", -1);
    // One job for the counter copy, then one for the kitchen section; neither the bakery entry nor
    // the empty one adds a job.
    ASSERT_EQ(trabajos.size(), 2u);
    ASSERT_EQ(operador.avisos().size(), 2);
    EXPECT_TRUE(operador.avisos()[0].texto.contains(QString::fromUtf8("«Mostrador»"))) << operador.avisos()[0].texto.toStdString();
    EXPECT_TRUE(operador.avisos()[1].texto.contains(QString::fromUtf8("«Cocina»"))) << operador.avisos()[1].texto.toStdString();
    const QString completa = texto(trabajos[0]);
    for (const char *a : {"PIZ-01", "CER-01", "EMP-01"})
        EXPECT_TRUE(completa.contains(a)) << completa.toStdString();
    const QString cocina = texto(trabajos[1]);
    EXPECT_TRUE(cocina.contains("Copia ORIGINAL")) << cocina.toStdString();
    EXPECT_TRUE(cocina.contains("PIZ-01|Pizza muzzarella")) << cocina.toStdString();
    EXPECT_TRUE(cocina.contains("EMP-01|Empanada")) << cocina.toStdString();
    EXPECT_FALSE(cocina.contains("CER-01")) << cocina.toStdString();
    // The auxiliary supply rows still hold all three articles, in their original order, after the
    // section was printed.
    EXPECT_EQ(filas("SELECT IDARTICULO FROM AUX_MV_CPTE WHERE TIPO = 'IN' ORDER BY ID"),
              QStringList({"PIZ-01", "CER-01", "EMP-01"}));

    // Mailed, the order's file is the whole order and nothing follows it.
    configurar("NP", "X", "1", "E-M@ail");
    imprimir("NP", "000100000031X", -1);
    ASSERT_EQ(corridas.size(), 1u);
    EXPECT_TRUE(texto(corridas[0]).contains("CER-01")) << texto(corridas[0]).toStdString();

    // An electronic order prints its copy with the electronic texts and no section.
    trabajos.clear();
    empresa.ejecutar(QStringLiteral("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, CAE, FECHA_CPTE) VALUES "
                                    "('NP', '000100000031X', '74123456789012', '2025-05-02')"));
    configurar("NP", "X", "1", "Impresora", "Mostrador|COM3");
    pasarPorAlto(1);
    imprimir("NP", "000100000031X", -1);
    ASSERT_EQ(trabajos.size(), 1u);
    // Warnings keep counting from the earlier calls: the two from the first print plus this one.
    EXPECT_EQ(operador.avisos().size(), 3);
    EXPECT_TRUE(texto(trabajos[0]).contains("CER-01")) << texto(trabajos[0]).toStdString();
    EXPECT_TRUE(texto(trabajos[0]).contains("ORIGINAL")) << texto(trabajos[0]).toStdString();
}

} // namespace
