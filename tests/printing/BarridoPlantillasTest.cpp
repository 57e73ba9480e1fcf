// Every template of the report folder but the cheque lists prints each of its texts whole: each
// text field it shows is filled, in turn, with values as long as its column allows, the document
// is printed through the road its family takes, and the PDF is read back word by word. Each number
// field it shows is filled, in turn, with the longest value its stored column admits, and reads
// whole in its column.
#include "core/db/ModuloCompartido.h"
#include "platform/ado/Recordset.h"
#include "platform/report/Motor.h"
#include "platform/report/Plantilla.h"
#include "platform/vb/Regional.h"
#include "printing/FormulaSeleccion.h"
#include "receipts/ImprimirAsiento.h"
#include "receipts/ReciboAuxiliar.h"
#include "tests/printing/DemoComprobantes.h"

#include <QPageLayout>
#include <QRegularExpression>

namespace {

// Listings cut their long texts rather than grow their rows; documents handed over never do.
const QStringList kListas = {QStringLiteral("RP_CHEQUESEMITIDOS"), QStringLiteral("RP_CHEQUESRECIBIDOS"),
                             QStringLiteral("RP_CHEQUESTERCEROSSALDOS")};

std::vector<std::string> plantillasDeDocumentos()
{
    std::vector<std::string> nombres;
    const QDir carpeta(QStringLiteral(VALDRIX_REPORTES_DIR));
    for (const QFileInfo &f : carpeta.entryInfoList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name))
        if (!kListas.contains(f.completeBaseName(), Qt::CaseInsensitive))
            nombres.push_back(f.completeBaseName().toStdString());
    return nombres;
}

// The demo document that prints through each template, and how its family prints it.
struct Camino {
    const char *plantilla;
    const char *tc;
    const char *id;
    const char *clave = "";   // report key the driver is given; the type when empty
    const char *copiaDe = ""; // a demo invoice the road's voucher is made from, when the demo has none
};
const Camino kCaminos[] = {
    {"FC-A", "FC", "000100001001A"},       {"FC-B", "FC", "000100001002B"},       {"FC", "FC", "000100009100C", "", "000100001001A"},
    {"NC", "NC", "000100000045A"},         {"ND", "ND", "000100000012A"},         {"DetalleIVA", "FC", "000100001001A"},
    {"RM", "RM", "000100000311X"},         {"RM-R", "RM", "000100000310R"},       {"OT", "OT", "000100000077X"},
    {"OT2", "OT", "000100000077X", "OT2"}, {"NP", "NP", "000100000120X"},         {"COMANDA", "PEC", "000100000001A"},
    {"COMANDA_COCINA", "PECO", "000100000001A"}, {"COMANDA_BAR", "PEBA", "000100000001A"},
    {"COMANDA_BAR2", "PEBR", "000100000001A"},   {"CB-X", "CB", "000100000200X"},
    {"OPG-X", "OPG", "000100000300X"},     {"PG-X", "PG", "000100000400X", "LiqOPG"},
    {"RETIGAN", "PG", "000100000400X", "RETIGAN"}, {"RETIBR", "PG", "000100000400X", "RETIBR"},
    {"RETIVA", "PG", "000100000400X", "RETIVA"},   {"RETSUSS", "PG", "000100000400X", "RETSUSS"},
    {"Asientos", "NCPE", "000100000005X"}, {"Asientos_80mm", "NCPE", "000100000005X"},
    {"AsientoCCosto", "NCPE", "000100000005X"}, {"AsientoSueldosCC", "NCPE", "000100000005X"},
};

// The type the road's voucher is stored under: the order tickets print an order ("PE").
QString tcGuardado(const Camino &c)
{
    const QString tc = QString::fromLatin1(c.tc);
    return tc.startsWith(QLatin1String("PE")) ? QStringLiteral("PE") : tc;
}

// Fields that hold a code, a key or a date: they keep the demo's valid value at its full width.
const QStringList kCodigos = {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "CUENTA", "DOCUMENTOTIPO", "DOCUMENTONUMERO", "CUIT",
                              "CAE", "VTO_CAE", "FECHA", "CODCPTEAFIP", "TIPO", "SUCURSAL", "NUMERO", "LETRA",
                              "NUMERO ASIENTO", "CCOSTO", "ORDEN", "ALICIVA", "UNEGOCIO", "IDVENDEDOR", "CODIGO"};

enum class Variante { Palabra, Blancos, Acentos, Renglones };
const Variante kVariantes[] = {Variante::Palabra, Variante::Blancos, Variante::Acentos, Variante::Renglones};

// A value of `largo` characters of the variant; a different start for each field, so no two
// values read alike.
QString valorDe(Variante v, int largo, int campo)
{
    static const QString palabra = QStringLiteral("Abcdefghijklmnopqrstuvwxyz0123456789ZYXWVUTSRQPONMLKJIHGFEDCBA");
    static const QString blancos = QStringLiteral("Lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod ");
    static const QString acentos = QStringLiteral("Ñandú Peña Güemes Canción Árbol Ómnibus Índice Útil año señor Éxito ");
    const QString &base = v == Variante::Palabra ? palabra : v == Variante::Blancos ? blancos : acentos;
    QString t = QString::number(campo) + u'x';
    for (int i = 0; t.size() < largo; ++i)
        t += base.at((campo * 7 + i) % base.size());
    t.truncate(largo);
    if (v == Variante::Renglones)
        t[largo / 2] = u'\n';
    while (t.endsWith(u' ') || t.endsWith(u'\n'))
        t[t.size() - 1] = u'z';
    return t;
}

QString sinBlancos(QString t)
{
    static const QRegularExpression blanco(QStringLiteral("\\s"));
    return t.remove(blanco);
}

std::string nombreCaso(const ::testing::TestParamInfo<std::string> &info)
{
    std::string n = info.param;
    std::replace_if(n.begin(), n.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return n;
}

// A text field of a template: its view and column, and the width its column allows.
struct CampoTexto {
    QString vista;
    QString columna;
    int largo = 0;
};

// A number field of a template: its view and column, and whether it holds a quantity or an amount.
struct CampoNumero {
    QString vista;
    QString columna;
    bool cantidad = false;
};

class BarridoDePlantillas : public PlantillasDeComprobantes, public ::testing::WithParamInterface<std::string> {
protected:
    // Each template starts from the demo company as it was made: the values of the one before
    // are gone.
    static void SetUpTestSuite()
    {
        PlantillasDeComprobantes::SetUpTestSuite();
        QFile::copy(base(), base() + QStringLiteral(".limpia"));
    }
    void SetUp() override
    {
        for (const char *resto : {"", "-wal", "-shm"})
            QFile::remove(base() + QString::fromLatin1(resto));
        ASSERT_TRUE(QFile::copy(base() + QStringLiteral(".limpia"), base()));
        PlantillasDeComprobantes::SetUp();
    }
    static QString base() { return carpeta() + u'/' + QString::fromLatin1(demo::kBaseDemo) + QStringLiteral(".sqlite"); }

    // The declared width of a text column of a view or table; 0 for any other type.
    static int anchoTexto(const QString &vista, const QString &columna)
    {
        ado::Recordset rs;
        gDll.AbrirRecordset(QStringLiteral("SELECT type FROM pragma_table_info('%1') WHERE UPPER(name) = UPPER('%2')")
                                .arg(vista, columna),
                            rs);
        const QString tipo = rs.State() == ado::adStateOpen && !rs.Eof() ? rs.Fields()[0].Value().toString().toUpper() : QString();
        gDll.CierraRecordset(rs);
        static const QRegularExpression conLargo(QStringLiteral("CHAR\\s*\\((\\d+)\\)"));
        const auto m = conLargo.match(tipo);
        if (m.hasMatch())
            return std::min(m.captured(1).toInt(), 100);
        return tipo == QLatin1String("TEXT") ? 100 : 0;
    }

    // Every text field a template shows: its text columns, the fields of its captions and footers
    // that print with no mask, and those its columns show in their stead.
    static QList<CampoTexto> camposTexto(const report::Plantilla &p)
    {
        QList<CampoTexto> campos;
        QStringList claves;
        for (const report::FuentePlantilla &f : p.fuentes)
            for (const auto &[primera, esta] : f.claves)
                claves << primera.toUpper() << esta.toUpper();
        const auto agregar = [&](QString vista, const QString &columna) {
            if (vista.isEmpty())
                vista = p.fuentes.value(0).vista;
            if (kCodigos.contains(columna, Qt::CaseInsensitive) || claves.contains(columna.toUpper()))
                return;
            const int largo = anchoTexto(vista, columna);
            if (largo == 0)
                return;
            for (const CampoTexto &c : campos)
                if (c.vista.compare(vista, Qt::CaseInsensitive) == 0 && c.columna.compare(columna, Qt::CaseInsensitive) == 0)
                    return;
            campos.append({vista, columna, largo});
        };
        const auto deCampo = [&](const QString &campo) {
            const qsizetype punto = campo.indexOf(u'.');
            agregar(punto < 0 ? QString() : campo.left(punto), campo.mid(punto + 1));
        };
        for (const report::ColumnaPlantilla &c : p.columnas) {
            if (c.alineacion != report::Alineacion::Izquierda || !c.formato.isEmpty() || !c.calculo.isEmpty())
                continue;
            agregar(c.campo.vista, c.campo.columna);
            if (!c.siNo.isEmpty())
                deCampo(c.siNo);
        }
        QStringList formulas{QStringLiteral("Pagina"), QStringLiteral("Paginas")};
        for (const report::FormulaPlantilla &f : p.formulas)
            formulas << f.nombre;
        static const QRegularExpression marca(QStringLiteral("\\{([^}|]+)(\\|([^}]*))?\\}"));
        QStringList textos = p.encabezado + p.pie;
        for (const report::GrupoPlantilla &g : p.grupos)
            textos << g.titulo << g.pie;
        for (const QString &t : textos)
            for (auto it = marca.globalMatch(t); it.hasNext();) {
                const auto m = it.next();
                const QString mascara = m.captured(3);
                if (formulas.contains(m.captured(1).trimmed(), Qt::CaseInsensitive)
                    || (!mascara.isEmpty() && !mascara.startsWith(QLatin1String("Vacio"), Qt::CaseInsensitive)))
                    continue;
                deCampo(m.captured(1).trimmed());
            }
        return campos;
    }

    // " AND ..." keeping the rows of other vouchers (print rows of earlier runs included) as they are.
    static QString filasDelDocumento(const QString &vista, const Camino &camino)
    {
        return anchoTexto(vista, QStringLiteral("IDCOMPROBANTE")) > 0
            ? QStringLiteral(" AND TC = '%1' AND IDCOMPROBANTE = '%2'").arg(tcGuardado(camino), QString::fromLatin1(camino.id))
            : QString();
    }

    // Each text field holds the variant's value wherever the road's document gives it a text
    // (dates and amounts kept as texts, and blank cells, stay as they are); the values written,
    // empty for a field the document gives no text.
    static QStringList llenar(const QList<CampoTexto> &campos, Variante v, const Camino &camino)
    {
        QStringList valores;
        for (int i = 0; i < campos.size(); ++i) {
            const CampoTexto &c = campos[i];
            const QString valor = valorDe(c.largo < 30 && v == Variante::Renglones ? Variante::Acentos : v, c.largo, i);
            const QString delDocumento = filasDelDocumento(c.vista, camino);
            gDll.EjecutaConsultaSQL(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 GLOB '*[A-Za-z]*'%4")
                                        .arg(c.vista, c.columna, report::literalTexto(valor), delDocumento));
            const bool lleno = dato(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3%4")
                                        .arg(c.vista, c.columna, report::literalTexto(valor), delDocumento)) != QLatin1String("0");
            valores << (lleno ? valor : QString());
        }
        return valores;
    }

    // Every number field a template shows: those of its columns that print right-aligned, through
    // a number mask or as a calculation, with the fields each shows in its stead and those its
    // calculation reads. Codes and dates are none. A column with no mask shows a quantity as stored
    // (NUMERIC(18,4)); one with a mask an amount.
    static QList<CampoNumero> camposNumero(const report::Plantilla &p)
    {
        QList<CampoNumero> campos;
        const auto agregar = [&](QString vista, const QString &columna, bool cantidad) {
            if (vista.isEmpty())
                vista = p.fuentes.value(0).vista;
            if (columna.isEmpty() || kCodigos.contains(columna, Qt::CaseInsensitive))
                return;
            for (const CampoNumero &c : campos)
                if (c.vista.compare(vista, Qt::CaseInsensitive) == 0 && c.columna.compare(columna, Qt::CaseInsensitive) == 0)
                    return;
            campos.append({vista, columna, cantidad});
        };
        static const QRegularExpression campoCalculo(QStringLiteral("([A-Za-z_]\\w*)\\.([A-Za-z_]\\w*)"));
        for (const report::ColumnaPlantilla &c : p.columnas) {
            if (!esColumnaNumero(c))
                continue;
            const bool cantidad = c.formato.isEmpty();
            if (c.calculo.isEmpty())
                agregar(c.campo.vista, c.campo.columna, cantidad);
            if (!c.siNo.isEmpty()) {
                const qsizetype punto = c.siNo.indexOf(u'.');
                agregar(punto < 0 ? QString() : c.siNo.left(punto), c.siNo.mid(punto + 1), cantidad);
            }
            for (auto it = campoCalculo.globalMatch(c.calculo); it.hasNext();) {
                const auto m = it.next();
                agregar(m.captured(1), m.captured(2), cantidad);
            }
        }
        return campos;
    }
    static bool esColumnaNumero(const report::ColumnaPlantilla &c)
    {
        static const QRegularExpression fecha(QStringLiteral("[dmy]"), QRegularExpression::CaseInsensitiveOption);
        return !kCodigos.contains(c.campo.columna, Qt::CaseInsensitive) && !c.formato.contains(fecha)
            && (c.alineacion == report::Alineacion::Derecha || !c.formato.isEmpty() || !c.calculo.isEmpty());
    }

    static bool esTabla(const QString &vista)
    {
        return dato(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND UPPER(name) = UPPER('%1')").arg(vista))
            != QLatin1String("0");
    }

    // The field of a table holds the longest value its stored column admits, a negative one,
    // wherever the road's document has a number in it: in the print rows' texts in the regional
    // form they write, in a typed column as a number. False when the document has none there.
    static bool llenarNumero(const CampoNumero &c, const Camino &camino)
    {
        const bool texto = anchoTexto(c.vista, c.columna) > 0;
        const QString numero = c.cantidad ? QStringLiteral("-12345678901234.5678") : QStringLiteral("-1234567890.12");
        const QString valor = texto ? report::literalTexto(QString(numero).replace(u'.', vb::regional().decimal)) : numero;
        const QString conNumero = texto ? QStringLiteral("%1 GLOB '*[0-9]*' AND %1 NOT GLOB '*[A-Za-z]*'") : QStringLiteral("%1 IS NOT NULL");
        const QString delDocumento = filasDelDocumento(c.vista, camino);
        gDll.EjecutaConsultaSQL(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE ").arg(c.vista, c.columna, valor)
                                + conNumero.arg(c.columna) + delDocumento);
        return dato(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3%4").arg(c.vista, c.columna, valor, delDocumento))
            != QLatin1String("0");
    }

    // The road that prints the template under test, and the template as the demo's folder holds it.
    void caminoYPlantilla(const Camino *&camino, report::Plantilla &p) const
    {
        const QString nombre = QString::fromStdString(GetParam());
        camino = std::find_if(std::begin(kCaminos), std::end(kCaminos),
                              [&](const Camino &c) { return nombre.compare(QLatin1String(c.plantilla), Qt::CaseInsensitive) == 0; });
        ASSERT_NE(camino, std::end(kCaminos)) << "ningún documento de la demo se imprime con " << nombre.toStdString();
        QString error;
        ASSERT_TRUE(report::leerPlantilla(QDir(carpeta()).filePath(nombre + QStringLiteral(".rpt")), p, error)) << error.toStdString();
    }

    // The document of the template printed by its family's road.
    std::optional<report::Documento> imprimirPorSuCamino(const Camino &c, const QStringList &formulas)
    {
        const QString tc = QString::fromLatin1(c.tc);
        const QString id = QString::fromLatin1(c.id);
        const QString plantilla = QString::fromLatin1(c.plantilla);
        std::vector<report::Documento> corridas;
        if (plantilla.startsWith(QLatin1String("Asiento"))) {
            ado::Recordset rs;
            gDll.AbrirRecordset(QStringLiteral("SELECT MES_OPERATIVO, PERIODO, [NUMERO ASIENTO] FROM MV_ASIENTOS WHERE TC = '%1'").arg(tc), rs);
            EXPECT_FALSE(rs.Eof());
            if (rs.Eof())
                return std::nullopt;
            const QString formula = FormulaAsiento(tc, id.mid(0, 4), id.mid(4, 8), id.mid(12, 1),
                                                   rs.Fields()["MES_OPERATIVO"].Value().toString(),
                                                   rs.Fields()[2].Value().toString(), rs.Fields()["PERIODO"].Value());
            gDll.CierraRecordset(rs);
            const bool conCentros = plantilla.startsWith(QLatin1String("AsientoCCosto")) || plantilla == QLatin1String("AsientoSueldosCC");
            const QString principal = conCentros ? PlantillaAsiento(true, false)
                                                 : PlantillaAsiento(false, plantilla.endsWith(QLatin1String("80mm")));
            gReporte.setDestino(maker::Reporte::DestinoArchivo);
            gReporte.PropiedadImpresion(QStringLiteral("PrintFileName"), carpeta() + QStringLiteral("/asiento.pdf"));
            gReporte.PropiedadImpresion(QStringLiteral("PrintFileType"), maker::Reporte::kTipoPdf);
            EXPECT_TRUE(gReporte.Ejecutar(principal, {QString()}, formula, QString(), {QStringLiteral("EMPRESA = 'Comercial del Plata S.A.'")},
                                          {conCentros ? QStringLiteral("AsientoSueldosCC") : QString(), QString(), QString()}))
                << gReporte.UltimoError().toStdString();
            corridas.push_back(gReporte.Documento());
        } else {
            corridas = imprimir(tc, id, QString::fromLatin1(c.clave), formulas);
        }
        for (const report::Documento &d : corridas) {
            if (d.nombre.compare(plantilla, Qt::CaseInsensitive) == 0)
                return d;
            for (const report::Documento &s : d.subreportes)
                if (s.nombre.compare(plantilla, Qt::CaseInsensitive) == 0)
                    return d;
        }
        // A template the demo's settings give no voucher (PG-X beside OPG-X): run with the
        // family's formula and texts, as the driver runs the one its key names.
        QString formula;
        QStringList orden;
        FormulaSeleccionComprobante(tc, id, QStringLiteral("0"), false, false, QString::fromLatin1(c.clave), formula, orden);
        gReporte.setDestino(maker::Reporte::DestinoArchivo);
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileName"), carpeta() + QStringLiteral("/plantilla.pdf"));
        gReporte.PropiedadImpresion(QStringLiteral("PrintFileType"), maker::Reporte::kTipoPdf);
        if (!gReporte.Ejecutar(plantilla, orden, formula, QString(), formulas))
            return std::nullopt;
        return gReporte.Documento();
    }

    // The print rows of the road's document, as the sending window makes them before printing; the
    // formula texts the receipt printing gives the driver.
    QStringList filasDelCamino(const Camino &c)
    {
        const QString tc = QString::fromLatin1(c.tc);
        const QString id = QString::fromLatin1(c.id);
        QStringList formulas{QString()};
        if (*c.copiaDe)
            copiarFactura(id, QString::fromLatin1(c.copiaDe));
        if (tc == QLatin1String("CB") || tc == QLatin1String("OPG") || tc == QLatin1String("PG")) {
            // Payments are given the payee's account as the suite stores it.
            const QString cuenta = tc == QLatin1String("CB") ? QString()
                                   : gDll.DatosTabla(QStringLiteral("V_MV_CPTE"), id, QStringLiteral("CUENTA"), QStringLiteral("IDCOMPROBANTE"), 8,
                                                     QStringLiteral(" TC='%1'").arg(tc), true)
                                         .toString();
            EXPECT_TRUE(GeneraAuxiliarRecibo_PagoCobranza(tc, id.mid(0, 4), id.mid(4, 8), id.mid(12, 1), cuenta, formulas, 1, -1));
        } else if (tc != QLatin1String("NCPE")) {
            filas(tc, id);
        } else if (dato(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS_CCOSTO WHERE TC = '%1'").arg(tc)) == QLatin1String("0")) {
            // The demo's entry has no cost centres: its lines go to one, for the distribution.
            gDll.EjecutaConsultaSQL(QStringLiteral("INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('ADM', 'Administración')"));
            gDll.EjecutaConsultaSQL(QStringLiteral(
                "INSERT INTO MV_ASIENTOS_CCOSTO (TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], CUENTA, CCOSTO, IMPORTE) "
                "SELECT TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], CUENTA, 'ADM', IMPORTE FROM MV_ASIENTOS WHERE TC = '%1'").arg(tc));
        }
        return formulas;
    }

    // An invoice of a letter the demo has none of, with the head and lines of a demo invoice.
    static void copiarFactura(const QString &id, const QString &origen)
    {
        if (dato(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(id)) != QLatin1String("0"))
            return;
        gDll.EjecutaConsultaSQL(QStringLiteral(
            "INSERT INTO V_MV_CPTE (ID, TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, IMPORTE, UNEGOCIO, USUARIO, MONEDA, CODCPTEAFIP, "
            "CUENTA, NOMBRE, DOCUMENTOTIPO, DOCUMENTONUMERO, CONDICIONIVA) SELECT 9100, TC, '%1', IDCOMPLEMENTO, FECHA, IMPORTE, "
            "UNEGOCIO, USUARIO, MONEDA, 11, CUENTA, NOMBRE, DOCUMENTOTIPO, DOCUMENTONUMERO, CONDICIONIVA FROM V_MV_CPTE "
            "WHERE TC = 'FC' AND IDCOMPROBANTE = '%2'").arg(id, origen));
        gDll.EjecutaConsultaSQL(QStringLiteral(
            "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, IMPORTE_S_IVA, "
            "ALICIVA, TOTAL, NRO_LOTE, NRO_SERIE) SELECT TC, '%1', IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, "
            "IMPORTE_S_IVA, ALICIVA, TOTAL, NRO_LOTE, NRO_SERIE FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IDCOMPROBANTE = '%2'")
                                    .arg(id, origen));
    }
};

// Where each cell of a band prints across the page, as the pages lay it out: a left-aligned
// text runs on over the blank cells after it, a right-aligned total back over those before it.
struct Tramo {
    double desde;
    double hasta;
};

Tramo tramoCelda(const report::Documento &s, const QMarginsF &m, double anchoPagina, const report::Banda &b, int i)
{
    const double util = anchoPagina - m.left() - m.right();
    if (b.tipo == report::TipoBanda::EncabezadoGrupo || b.tipo == report::TipoBanda::Texto || s.columnas.isEmpty())
        return {m.left(), anchoPagina - m.right()};
    double suma = 0;
    for (const report::Columna &c : s.columnas)
        suma += std::max(0.0, c.anchoMm);
    const double escala = suma > util && suma > 0 ? util / suma : 1.0;
    QList<double> x, ancho;
    double pos = m.left();
    for (const report::Columna &c : s.columnas) {
        x << pos;
        ancho << std::max(0.0, c.anchoMm) * escala;
        pos += ancho.last();
    }
    const int n = std::min(int(x.size()), int(b.celdas.size()));
    const bool totales = b.tipo == report::TipoBanda::PieGrupo || b.tipo == report::TipoBanda::TotalReporte;
    const report::Alineacion a = s.columnas[i].alineacion;
    Tramo t{x[i], x[i] + ancho[i]};
    for (int j = i + 1; a == report::Alineacion::Izquierda && j < n && b.celdas[j].isEmpty(); ++j)
        t.hasta = x[j] + ancho[j];
    for (int j = i; totales && a == report::Alineacion::Derecha && j > 0 && b.celdas[j - 1].isEmpty(); --j)
        t.desde = x[j - 1];
    return t;
}

// The texts of a section and of its sub-reports, each with the stretch of the page it prints in.
void textosDe(const report::Documento &s, const QMarginsF &m, double anchoPagina, QList<std::pair<QString, Tramo>> &textos)
{
    const Tramo pagina{m.left(), anchoPagina - m.right()};
    textos.append({s.titulo, pagina});
    for (const QString &l : s.encabezado)
        textos.append({l, pagina});
    static const QRegularExpression numeroPagina(QStringLiteral("\\{Paginas?\\}"));
    for (const QString &l : s.pie)
        for (const QString &parte : l.split(numeroPagina))
            textos.append({parte, pagina});
    for (const report::Banda &b : s.bandas)
        for (int i = 0; i < b.celdas.size() && (i == 0 || !s.columnas.isEmpty()); ++i)
            if (i < std::max<qsizetype>(1, s.columnas.size()))
                textos.append({b.celdas[i], tramoCelda(s, m, anchoPagina, b, i)});
    for (const report::Documento &sub : s.subreportes)
        textosDe(sub, m, anchoPagina, textos);
}

// The document as its PDF's words show it: every text of the document whole in its own stretch,
// nothing cut, no word on another, every word inside the margins. Gives the document's texts
// joined without blanks.
QString comprobarImpresion(const report::Documento &doc, const QList<PalabraPdf> &palabras)
{
    const QSizeF pagina = QPageLayout(doc.tamanio, doc.orientacion, QMarginsF()).fullRect(QPageLayout::Millimeter).size();
    const QMarginsF &m = doc.margenesMm;
    QList<std::pair<QString, Tramo>> textos;
    textosDe(doc, m, pagina.width(), textos);
    QString todo;
    for (const auto &[texto, tramo] : textos) {
        todo += sinBlancos(texto);
        const QString buscado = sinBlancos(texto);
        if (buscado.isEmpty())
            continue;
        const QString leido = columnaPdf(palabras, tramo.desde - 0.5, tramo.hasta + 0.5);
        EXPECT_TRUE(leido.contains(buscado)) << texto.toStdString() << "\n" << leido.toStdString();
    }
    for (qsizetype i = 0; i < palabras.size(); ++i) {
        const PalabraPdf &a = palabras[i];
        EXPECT_FALSE(a.texto.contains(QChar(0x2026))) << a.texto.toStdString();
        EXPECT_GE(a.cajaMm.left(), m.left() - 0.3) << a.texto.toStdString();
        EXPECT_LE(a.cajaMm.right(), pagina.width() - m.right() + 0.3) << a.texto.toStdString();
        EXPECT_GE(a.cajaMm.top(), m.top() - 0.3) << a.texto.toStdString();
        EXPECT_LE(a.cajaMm.bottom(), pagina.height() - m.bottom() + 0.3) << a.texto.toStdString();
        for (qsizetype j = i + 1; j < palabras.size(); ++j) {
            const PalabraPdf &b = palabras[j];
            const QRectF comun = a.cajaMm.intersected(b.cajaMm);
            EXPECT_FALSE(a.pagina == b.pagina && comun.width() > 0.2 && comun.height() > 0.5)
                << a.texto.toStdString() << " / " << b.texto.toStdString();
        }
    }
    return todo;
}

// The template's own text marks: every text column, every caption and footer, and its title,
// header and footer lines.
TEST_P(BarridoDePlantillas, CadaTextoEstaMarcadoParaAjustarse)
{
    const QString nombre = QString::fromStdString(GetParam());
    report::Plantilla p;
    QString error;
    ASSERT_TRUE(report::leerPlantilla(QDir(QStringLiteral(VALDRIX_REPORTES_DIR)).filePath(nombre + QStringLiteral(".rpt")), p, error))
        << error.toStdString();
    for (const report::ColumnaPlantilla &c : p.columnas)
        if (c.alineacion == report::Alineacion::Izquierda && c.formato.isEmpty() && c.calculo.isEmpty())
            EXPECT_TRUE(c.ajustar) << "columna " << c.titulo.toStdString() << " " << c.campo.columna.toStdString();
    for (const report::GrupoPlantilla &g : p.grupos)
        if (!g.titulo.isEmpty() || !g.pie.isEmpty())
            EXPECT_TRUE(g.ajustar) << "grupo " << g.campo.columna.toStdString();
    EXPECT_TRUE(p.ajustar) << "[Reporte]";
}

// The template's document printed with each text field long, in each variant: every text of the
// document prints whole in its own stretch, nothing is cut, no word lies on another, every word
// keeps inside the margins.
TEST_P(BarridoDePlantillas, CadaTextoSeImprimeEntero)
{
    const QString nombre = QString::fromStdString(GetParam());
    const Camino *camino = nullptr;
    report::Plantilla p;
    ASSERT_NO_FATAL_FAILURE(caminoYPlantilla(camino, p));
    const QList<CampoTexto> campos = camposTexto(p);
    for (const Variante v : kVariantes) {
        SCOPED_TRACE(int(v));
        const QStringList formulas = filasDelCamino(*camino);
        const QStringList valores = llenar(campos, v, *camino);
        const std::optional<report::Documento> doc = imprimirPorSuCamino(*camino, formulas);
        ASSERT_TRUE(doc) << "ninguna corrida con " << nombre.toStdString() << ": " << gReporte.UltimoError().toStdString();
        const QString pdf = salida(QStringLiteral("barrido_%1_%2.pdf").arg(nombre).arg(int(v)));
        aPdf(*doc, pdf);
        const QList<PalabraPdf> palabras = palabrasPdf(pdf);
        ASSERT_FALSE(palabras.isEmpty());
        const QString todo = comprobarImpresion(*doc, palabras);
        // Each field's value is on the document as the rows hold it.
        for (int i = 0; i < campos.size(); ++i)
            EXPECT_TRUE(todo.contains(sinBlancos(valores[i]))) << campos[i].vista.toStdString() << '.' << campos[i].columna.toStdString();
    }
}

// The section of a printed document a template made: the document or one of its sub-reports.
const report::Documento *seccionDe(const report::Documento &doc, const QString &plantilla)
{
    if (doc.nombre.compare(plantilla, Qt::CaseInsensitive) == 0)
        return &doc;
    for (const report::Documento &sub : doc.subreportes)
        if (const report::Documento *s = seccionDe(sub, plantilla))
            return s;
    return nullptr;
}

// The template's document printed with each number field, in turn, as long as its stored column
// admits (a field filled stays so for the prints after it): every number reads whole, uncut, in
// its own column, each of its words inside the column, on no other word.
TEST_P(BarridoDePlantillas, CadaNumeroSeImprimeEntero)
{
    const QString nombre = QString::fromStdString(GetParam());
    const Camino *camino = nullptr;
    report::Plantilla p;
    ASSERT_NO_FATAL_FAILURE(caminoYPlantilla(camino, p));
    const QStringList formulas = filasDelCamino(*camino);
    for (const CampoNumero &c : camposNumero(p)) {
        const std::string campo = (c.vista + u'.' + c.columna).toStdString();
        SCOPED_TRACE(campo);
        // A view works its figures out of the stored lines (the VAT breakdown): typed amounts.
        if (!esTabla(c.vista))
            continue;
        ASSERT_TRUE(llenarNumero(c, *camino)) << "el documento del camino no tiene números en " << campo;
        const std::optional<report::Documento> doc = imprimirPorSuCamino(*camino, formulas);
        ASSERT_TRUE(doc) << "ninguna corrida con " << nombre.toStdString() << ": " << gReporte.UltimoError().toStdString();
        const QString pdf = salida(QStringLiteral("numeros_%1_%2.pdf").arg(nombre, c.columna));
        aPdf(*doc, pdf);
        const QList<PalabraPdf> palabras = palabrasPdf(pdf);
        ASSERT_FALSE(palabras.isEmpty());
        const QString todo = comprobarImpresion(*doc, palabras);
        // The integer digits: the embedded engine keeps a typed column's value as a double.
        const QString digitos = c.cantidad ? QStringLiteral("12345678901234") : QStringLiteral("1234567890");
        const bool enUnCalculo = std::any_of(p.columnas.cbegin(), p.columnas.cend(), [&](const report::ColumnaPlantilla &col) {
            return col.calculo.contains(c.columna, Qt::CaseInsensitive);
        });
        EXPECT_TRUE(enUnCalculo || QString(todo).remove(QRegularExpression(QStringLiteral("[^0-9]"))).contains(digitos))
            << "el documento no muestra el valor de " << campo;

        const report::Documento *seccion = seccionDe(*doc, nombre);
        ASSERT_TRUE(seccion);
        ASSERT_EQ(seccion->columnas.size(), p.columnas.size());
        const double anchoPagina = QPageLayout(doc->tamanio, doc->orientacion, QMarginsF()).fullRect(QPageLayout::Millimeter).width();
        for (const report::Banda &b : seccion->bandas)
            for (qsizetype i = 0; i < std::min(b.celdas.size(), p.columnas.size()); ++i) {
                if (!esColumnaNumero(p.columnas[i]) || b.tipo == report::TipoBanda::EncabezadoGrupo || b.tipo == report::TipoBanda::Texto)
                    continue;
                const Tramo tramo = tramoCelda(*seccion, doc->margenesMm, anchoPagina, b, int(i));
                for (const QString &parte : b.celdas[i].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    EXPECT_TRUE(std::any_of(palabras.cbegin(), palabras.cend(), [&](const PalabraPdf &w) {
                        return w.texto == parte && w.cajaMm.left() >= tramo.desde - 0.3 && w.cajaMm.right() <= tramo.hasta + 0.3;
                    })) << parte.toStdString() << " en la columna " << p.columnas[i].titulo.toStdString();
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Carpeta, BarridoDePlantillas, ::testing::ValuesIn(plantillasDeDocumentos()), nombreCaso);

// The templates whose documents print a title row (TIPO "M") over each section of a voucher's
// lines: tasks, supplies, the order's supplies still to deliver and other concepts.
const std::vector<std::string> kConTitulos = {"FC-A", "FC-B", "FC", "NC", "ND", "NP", "OT", "OT2", "RM", "RM-R"};
const QStringList kTitulos = {QStringLiteral("Detalles de Tareas"), QStringLiteral("Insumos - Materiales"),
                              QStringLiteral("Otros Conceptos -")};

class TitulosDeSeccion : public BarridoDePlantillas {
protected:
    // The voucher's lines made anew: `tareas` tasks, three supplies, two other concepts and, on a
    // delivery note, three supplies of its order still to deliver; each line's text is its own.
    static void lineas(const Camino &c, int tareas)
    {
        const QString tc = tcGuardado(c);
        const QString id = QString::fromLatin1(c.id);
        const QString donde = QStringLiteral(" WHERE TC = '%1' AND IDCOMPROBANTE = '%2'").arg(tc, id);
        for (const char *tabla : {"V_MV_CPTETAREAS", "V_MV_CPTEINSUMOS", "V_MV_CPTE_OBSERV"})
            gDll.EjecutaConsultaSQL(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabla) + donde);
        const auto valores = [](int n, const QString &fila) {
            QStringList v;
            for (int i = 1; i <= n; ++i)
                v << fila.arg(i, 2, 10, QLatin1Char('0'));
            return v.join(QStringLiteral(", "));
        };
        const QString delCpte = QStringLiteral("'%1', '%2'").arg(tc, id);
        gDll.EjecutaConsultaSQL(QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDTAREA, DESCRIPCION, HORAS, VALORHORA, "
                                               "TOTAL, VALORHORA_S_IVA) VALUES ")
                                + valores(tareas, QStringLiteral("(%1, 'T%2', 'Tarea%2', 60, 121, 121, 100)").arg(delCpte, QStringLiteral("%1"))));
        gDll.EjecutaConsultaSQL(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, IDUNIDAD, "
                                               "CANTIDAD, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL) VALUES ")
                                + valores(3, QStringLiteral("(%1, 'TUE-08', 'Insumo%2', 'UN', 1, 121, 100, 21, 121)").arg(delCpte, QStringLiteral("%1"))));
        gDll.EjecutaConsultaSQL(QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_OBS, OBSERVACION, "
                                               "IMPORTE, IMPORTE_S_IVA) SELECT TC, IDCOMPROBANTE, IDCOMPLEMENTO, 'OC', 'Otro01', 121, 100 FROM V_MV_CPTE")
                                + donde + QStringLiteral(" UNION ALL SELECT TC, IDCOMPROBANTE, IDCOMPLEMENTO, 'OC', 'Otro02', 121, 100 FROM V_MV_CPTE") + donde);
        if (tc != QLatin1String("RM"))
            return;
        const QString pedido = QStringLiteral("000100000120X");
        gDll.EjecutaConsultaSQL(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE Clave = 'RETAIL'"));
        gDll.EjecutaConsultaSQL(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', 'RETAIL', 'SI', 0)"));
        gDll.EjecutaConsultaSQL(QStringLiteral("UPDATE V_MV_CPTE SET TCORIGEN = 'NP', COMPROBANTEORIGEN = '%1'").arg(pedido) + donde);
        gDll.EjecutaConsultaSQL(QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(pedido));
        gDll.EjecutaConsultaSQL(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, IDUNIDAD, "
                                               "CANTIDAD, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL) VALUES ")
                                + valores(3, QStringLiteral("('NP', '%1', 'PEN-%2', 'Pendiente%2', 'UN', 2, 121, 100, 21, 242)").arg(pedido, QStringLiteral("%1"))));
    }
};

// Each template's voucher with the tasks growing so that every title after them falls at each
// place near the foot of the first page: a title row keeps with its section's first line, so no
// page ends with one, and every line prints once.
TEST_P(TitulosDeSeccion, NingunaPaginaTerminaEnElTituloDeUnaSeccion)
{
    const QString nombre = QString::fromStdString(GetParam());
    const Camino *camino = nullptr;
    report::Plantilla p;
    ASSERT_NO_FATAL_FAILURE(caminoYPlantilla(camino, p));
    const QString pdf = salida(QStringLiteral("titulos_%1.pdf").arg(nombre));
    const auto imprimirCon = [&](int tareas) {
        lineas(*camino, tareas);
        const QStringList formulas = filasDelCamino(*camino);
        const std::optional<report::Documento> doc = imprimirPorSuCamino(*camino, formulas);
        EXPECT_TRUE(doc) << gReporte.UltimoError().toStdString();
        if (doc)
            aPdf(*doc, pdf);
        return doc ? palabrasPdf(pdf) : QList<PalabraPdf>();
    };
    static const QRegularExpression linea(QStringLiteral("^(Tarea|Insumo|Pendiente|Otro)\\d\\d$"));
    // How many task lines the first page holds when they fill it.
    int enLaPrimera = 0;
    for (const PalabraPdf &w : imprimirCon(60))
        enLaPrimera += w.pagina == 0 && w.texto.startsWith(QLatin1String("Tarea"));
    ASSERT_GT(enLaPrimera, 12);
    const bool pendientes = QLatin1String(camino->tc) == QLatin1String("RM");
    for (int tareas = enLaPrimera - (pendientes ? 12 : 8); tareas <= enLaPrimera + 1; ++tareas) {
        SCOPED_TRACE(tareas);
        const QList<PalabraPdf> palabras = imprimirCon(tareas);
        ASSERT_FALSE(palabras.isEmpty());
        QMap<QString, int> veces;
        for (const PalabraPdf &w : palabras)
            if (linea.match(w.texto).hasMatch())
                ++veces[w.texto];
        EXPECT_EQ(veces.size(), tareas + 5 + (pendientes ? 3 : 0));
        for (auto it = veces.cbegin(); it != veces.cend(); ++it)
            EXPECT_EQ(it.value(), 1) << it.key().toStdString();
        // A title's words read on one line; some voucher line lies under it on its page.
        for (qsizetype i = 0; i < palabras.size(); ++i) {
            QString texto;
            for (qsizetype j = i; j < palabras.size() && j < i + 3 && palabras[j].pagina == palabras[i].pagina; ++j)
                texto += (j > i ? QStringLiteral(" ") : QString()) + palabras[j].texto;
            if (!std::any_of(kTitulos.cbegin(), kTitulos.cend(), [&](const QString &t) { return texto.startsWith(t); }))
                continue;
            const bool debajo = std::any_of(palabras.cbegin(), palabras.cend(), [&](const PalabraPdf &w) {
                return w.pagina == palabras[i].pagina && w.cajaMm.top() > palabras[i].cajaMm.bottom() && linea.match(w.texto).hasMatch();
            });
            EXPECT_TRUE(debajo) << "la página " << palabras[i].pagina + 1 << " termina en «" << texto.toStdString() << "»";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Carpeta, TitulosDeSeccion, ::testing::ValuesIn(kConTitulos), nombreCaso);

} // namespace

namespace {

class CabezasYColumnas : public PlantillasDeComprobantes {};

// A unit as wide as its column allows prints on one line of the delivery notes' "Ud." column.
TEST_F(CabezasYColumnas, LaUnidadMasLargaEntraEnUnaLineaDelRemito)
{
    for (const char *id : {"000100000310R", "000100000311X"}) {
        SCOPED_TRACE(id);
        const QString remito = QString::fromLatin1(id);
        gDll.EjecutaConsultaSQL(QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET IDUNIDAD = 'KILOGRAMOS' WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'")
                                    .arg(remito));
        filas(QStringLiteral("RM"), remito);
        const std::vector<report::Documento> corridas = imprimir(QStringLiteral("RM"), remito);
        ASSERT_FALSE(corridas.empty()) << gReporte.UltimoError().toStdString();
        const QString pdf = salida(QStringLiteral("unidad_%1.pdf").arg(remito));
        aPdf(corridas.front(), pdf);
        const QList<PalabraPdf> palabras = palabrasPdf(pdf);
        EXPECT_TRUE(std::any_of(palabras.cbegin(), palabras.cend(), [](const PalabraPdf &p) { return p.texto == QLatin1String("KILOGRAMOS"); }))
            << pdfATexto(pdf).toStdString();
    }
}

// The heading of an "A" invoice, credit and debit note names the voucher's AFIP code only when
// it has one.
TEST_F(CabezasYColumnas, ElCodigoDelComprobanteSoloSiLoTiene)
{
    struct Caso {
        const char *tc;
        const char *id;
    };
    for (const Caso &c : {Caso{"FC", "000100001001A"}, Caso{"FC", "000100001002B"}, Caso{"NC", "000100000045A"}, Caso{"ND", "000100000012A"}}) {
        const QString tc = QString::fromLatin1(c.tc);
        const QString id = QString::fromLatin1(c.id);
        const QString codigo = dato(QStringLiteral("SELECT CODCPTEAFIP FROM V_MV_CPTE WHERE TC = '%1' AND IDCOMPROBANTE = '%2'").arg(tc, id));
        ASSERT_FALSE(codigo.isEmpty()) << c.id;
        for (const bool conCodigo : {true, false}) {
            SCOPED_TRACE(std::string(c.id) + (conCodigo ? " con código" : " sin código"));
            gDll.EjecutaConsultaSQL(QStringLiteral("UPDATE V_MV_CPTE SET CODCPTEAFIP = %1 WHERE TC = '%2' AND IDCOMPROBANTE = '%3'")
                                        .arg(conCodigo ? codigo : QStringLiteral("NULL"), tc, id));
            filas(tc, id);
            const std::vector<report::Documento> corridas = imprimir(tc, id);
            ASSERT_FALSE(corridas.empty()) << gReporte.UltimoError().toStdString();
            const QString texto = aPdf(corridas.front(), salida(QStringLiteral("codigo_%1_%2_%3.pdf").arg(tc, id).arg(conCodigo)));
            EXPECT_EQ(texto.contains(QStringLiteral("Cód. ") + codigo), conCodigo) << texto.toStdString();
            EXPECT_EQ(texto.contains(QStringLiteral("Cód.")), conCodigo) << texto.toStdString();
        }
    }
}

} // namespace
