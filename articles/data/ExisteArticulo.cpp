/*
 * Looks an article up from what was typed or scanned. It first takes off a quantity before "*" and
 * a batch before "A", then tries the id and barcode directly, decodes a scale barcode by the
 * configured PatronBalanza, and queries the barcode columns and supplier codes in a fixed order
 * until one returns a row. Every query runs through one Busqueda over the caller's recordset, so
 * Rs ends with the last query's rows and Descripcion comes from the last row read. The flag
 * balanza starts true, is cleared by any sign of a typed code, and at the end decides whether
 * Cantidad is rescaled.
 */
#include "articles/data/ExisteArticulo.h"

#include "core/config/Auditoria.h"
#include "core/db/ModuloCompartido.h"
#include "core/util/RegistraError.h"
#include "platform/ado/Connection.h"
#include "platform/maker/Funciones.h"
#include "platform/ui/Operador.h"
#include "platform/vb/Conversion.h"

#include <QStringList>

namespace {

// The suite's modules whose behaviour the search depends on, by executable name.
const QStringList kModulosMaestroArticulos = {QStringLiteral("ABMArticulos"), QStringLiteral("Articulos")};
const QStringList kModulosVentas = {QStringLiteral("Facturacion"), QStringLiteral("PuntoDeVenta"),
                                    QStringLiteral("Presupuestos"), QStringLiteral("FacturaRemitos")};

bool programaEn(const QStringList &modulos)
{
    // Matches the running executable's name against the list without regard to case.
    return modulos.contains(NombrePrograma(), Qt::CaseInsensitive);
}

const QString kSelect = QStringLiteral("SELECT *,IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS WHERE ");
// Same query as kSelect; the two differ only in the spacing before FROM.
const QString kSelect2 = QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE ");

QString literal(const QString &valor)
{
    // Quotes the value for SQL through the shared SQLValue helper, with an apostrophe as
    // delimiter.
    return gDll.SQLValue(valor, QStringLiteral("'")).toString();
}

QString mid(const QString &texto, int inicio, int largo)
{
    // Mid with 1-based positions: mid("ABCDEF", 2, 3) gives "BCD". A start below 1 gives an empty
    // text instead of reading from the front.
    return inicio < 1 ? QString() : texto.mid(inicio - 1, largo);
}

// What a layout reads from its value digits: nothing, an amount divided by F, a weight in
// thousandths, or a count divided by F.
enum class Leido { Ninguno, Importe, Peso, Cuenta };

// One row of the scale layouts: the code part and the value digits, with their start relative to
// I (or absolute for the first layout, whose positions depend on the length).
struct Disposicion {
    const char *patron;
    int codigoDesde, codigoLargo; // from I
    Leido leido;
    int valorDesde, valorLargo;   // from I
    bool cantidadEsSigno;         // Cantidad = S
};

// Matched by the whole pattern text, and only the first match is used. The row index n also
// selects special cases in the decoding loop, so the rows must keep their order. Ninguno rows take
// only the code part; Cantidad is then set to S or left alone.
const Disposicion kDisposiciones[] = {
    {"2CCCCCTTTTTT0", 0, 5, Leido::Importe, 0, 6, true},
    {"0CCCCCPPPPPP", 0, 5, Leido::Peso, 5, 6, false},
    {"0CCCCCTTTTT", 1, 5, Leido::Importe, 6, 5, true},
    {"CCCCCTTTTTT", 0, 5, Leido::Importe, 5, 6, true},
    {"CCCC0TTTTTT", 0, 4, Leido::Ninguno, 0, 0, true},
    {"CCCCCCTTTTT", 0, 6, Leido::Importe, 6, 5, true},
    {"CCCCC0PPPPP", 0, 4, Leido::Ninguno, 0, 0, false},
    {"CCCCC0QQQQQ", 0, 5, Leido::Ninguno, 0, 0, false},
    {"CCCCCCPPPPP", 0, 6, Leido::Peso, 6, 5, false},
    {"CCCCCTTTTT", 1, 5, Leido::Importe, 6, 5, true},
    {"CCCCTTTTT", 2, 4, Leido::Importe, 6, 5, true},
    {"CCCCCCQQQQQ", 0, 6, Leido::Cuenta, 6, 5, false},
    {"00CCCCPPPPP", 2, 4, Leido::Peso, 6, 5, false},
    {"00CCCCQQQQQ", 2, 4, Leido::Cuenta, 6, 5, false},
    {"0CCCCCPPPPP", 1, 5, Leido::Peso, 6, 5, false},
    {"0CCCCCQQQQQ", 1, 5, Leido::Cuenta, 6, 5, false},
    {"7CCCPPPPPP", 1, 3, Leido::Peso, 6, 5, false},
    {"CCCCCPPPPPP", 1, 5, Leido::Peso, 6, 5, false},
};

class Busqueda {
public:
    // Holds the caller's recordset by reference. Every query closes and reopens it, so the caller
    // sees the last one.
    Busqueda(ado::Recordset &rs, bool soloLectura) : m_rs(rs), m_soloLectura(soloLectura) {}

    // Runs one query into the recordset: true on a row. *seguir false when the operator
    // chose to leave after a failure.
    bool consultar(const QString &sql, QString &Unidad, bool *seguir)
    {
        // Loops only while the operator answers Retry to a recordset that did not open.
        for (;;) {
            // Closing first lets the same recordset take the next query.
            if (m_rs.State() != ado::adStateClosed)
                m_rs.Close();
            // SoloLectura chooses between the two pairs of open options, 0 and 1 or 2 and 3.
            gDll.AbrirRecordset(sql, m_rs, nullptr, m_soloLectura ? 0 : 2, m_soloLectura ? 1 : 3, -1, true);
            if (m_rs.State() == ado::adStateOpen) {
                // An open recordset at BOF has no rows. This is a miss, and seguir is left as it
                // was.
                if (m_rs.Bof())
                    return false;
                // Unidad always comes from the UdBase alias, the article's own unit, even when the
                // query also returns a computed IDUNIDAD.
                Unidad = m_f.ValorSinNulo(m_rs.Fields()["UdBase"].Value()).toString();
                return true;
            }
            // A recordset that did not open is reported as error 3704 so that the operator can
            // choose.
            const ErrorInfo err{3704, QStringLiteral("No se permite realizar la operación si el objeto está cerrado."),
                                QStringLiteral("ExisteArticulo")};
            const int respuesta = RegistraError(err, BotonesErrorPorDefecto, QStringLiteral("ExisteArticulo"));
            if (respuesta == ui::vbRetry)
                continue;
            // Ignore leaves seguir true, so the caller moves on to its next query. Any answer
            // other than Retry or Ignore stops the whole search.
            if (respuesta != ui::vbIgnore)
                *seguir = false;
            return false;
        }
    }

    QString campo(const char *nombre) const
    {
        // Without an open row the result is an empty text, so callers can read fields after a
        // miss.
        if (m_rs.State() != ado::adStateOpen || m_rs.Bof() || m_rs.Eof())
            return QString();
        return m_f.ValorSinNulo(m_rs.Fields()[nombre].Value()).toString();
    }

    bool tieneFila() const { return m_rs.State() == ado::adStateOpen && !m_rs.Bof() && !m_rs.Eof(); }

    // Public so that ExisteArticulo uses the same helper for its own conversions.
    const maker::Funciones m_f{};

private:
    ado::Recordset &m_rs;
    bool m_soloLectura;
};

} // namespace

// Returns true only when a query returned a row and the business-unit check did not reject it.
// Codigo, Cantidad, ImporteTotal, Lote, Unidad and BusquedaDirecta are written back through their
// references.
bool ExisteArticulo(QString &Codigo, std::unique_ptr<ado::Recordset> &Rs, bool SoloLectura,
                    bool &BusquedaDirecta, QString &Descripcion, const QString &CuentaProveedor,
                    QString &Unidad, const QString &IdLista, double &Cantidad, vb::Importe &ImporteTotal,
                    QString &Lote, const QString &TC, qint16 &AvisoUnidadNegocio)
{
    // No article code holds a NUL (a scanner's stray byte): such a code is simply not found,
    // instead of each query failing on it.
    if (Codigo.trimmed().isEmpty() || Codigo.contains(QChar(u'\0')))
        return false;

    // The divisor for amounts and counts read from scale digits. DecimalesBalanza 2 gives F = 100,
    // so the digits 01234 read as 12.34. Values outside 0 to 4 are clamped, so 7 gives 10000.
    static const int kDivisores[] = {1, 10, 100, 1000, 10000};
    const int decimales = DecimalesBalanza.trimmed().isEmpty() ? 0 : DecimalesBalanza.trimmed().toInt();
    const vb::Importe F(kDivisores[qBound(0, decimales, 4)]);
    bool balanza = true;
    Unidad.clear();
    // A caller that passes no recordset gets one here and holds it afterwards through Rs.
    if (!Rs)
        Rs = std::make_unique<ado::Recordset>();
    // Codes of three characters or fewer skip the direct id and barcode queries, and the caller
    // sees the flag cleared.
    if (Codigo.size() <= 3)
        BusquedaDirecta = false;

    Busqueda b(*Rs, SoloLectura);
    const maker::Funciones &f = b.m_f;
    const bool maestroArticulos = programaEn(kModulosMaestroArticulos);
    auto ajustado = [&f](const QString &codigo) { return f.AjustarAncho(codigo, 25); };

    // Quantity before "*".
    if (Codigo.contains(u'*') && Codigo.size() >= 3 && !maestroArticulos) {
        const qsizetype estrella = Codigo.indexOf(u'*');
        const vb::Importe cantidad = f.TextoAImporte(Codigo.left(estrella));
        Cantidad = cantidad.toDouble();
        if (cantidad != vb::Importe()) {
            Codigo = Codigo.mid(estrella + 1).trimmed();
            balanza = false;
        }
    }

    // Batch number before "A".
    if ((LoteAutomaticoIngreso || LoteAutomaticoIngresoOP) && Codigo.size() >= 3 &&
        Codigo.contains(u'A', Qt::CaseInsensitive)) {
        // 12A345 gives Lote 12 and Codigo 345. With "A" first, A345 clears Lote and keeps 345. Any
        // other use of "A" leaves the code as typed, and the master-articles modules never split
        // it.
        const qsizetype p = Codigo.indexOf(u'A', 0, Qt::CaseInsensitive);
        const QString antes = Codigo.left(p), despues = Codigo.mid(p + 1);
        if (vb::IsNumeric(antes) && vb::IsNumeric(despues) && !maestroArticulos) {
            Lote = antes.trimmed();
            Codigo = despues.trimmed();
        } else if (!vb::IsNumeric(antes) && p == 0 && vb::IsNumeric(despues) && !maestroArticulos) {
            Lote.clear();
            Codigo = despues.trimmed();
        }
    }

    // S is the sign of a scale reading. It is -1 when the code came with a leading minus.
    int S = 1;
    bool encontrado = false;
    bool seguir = true;

    if (BusquedaDirecta) {
        // The id first, then the barcode, both padded to 25 characters. A hit here skips the scale
        // reading and the second pass.
        for (const QString &sql : {kSelect + QStringLiteral("idarticulo =  ") + literal(ajustado(Codigo)),
                                   kSelect + QStringLiteral("codigobarra =  ") + literal(ajustado(Codigo))}) {
            if (b.consultar(sql, Unidad, &seguir)) {
                encontrado = true;
                balanza = false;
                Codigo = b.campo("IdArticulo");
                break;
            }
            if (!seguir)
                return false;
        }
    }

    if (!encontrado) {
        // Recognising a scale barcode.
        if (Codigo.size() > 12 && Codigo.startsWith(QStringLiteral("77")))
            balanza = false;
        // A separator, or a minus anywhere but the first character, marks a typed code rather than
        // a scale one.
        if (Codigo.contains(u'.') || Codigo.contains(u'/') || Codigo.contains(u'$') || Codigo.contains(u'*') ||
            Codigo.indexOf(u'-', 1) > 0)
            balanza = false;
        if (balanza) {
            const QString t = Codigo.trimmed();
            const bool numerico = vb::IsNumeric(Codigo);
            // Accepted shapes are 13 digits starting with 2, 0 or 7; -0 followed by 11 digits; -2
            // followed by 12 digits; or any 12 characters, which need not be numeric.
            const bool forma = (Codigo.size() == 13 && Codigo.startsWith(u'2') && numerico) ||
                               (Codigo.size() == 14 && Codigo.startsWith(QStringLiteral("-2")) && numerico) ||
                               (t.size() == 13 && t.startsWith(QStringLiteral("-0")) && numerico) ||
                               (t.size() == 13 && t.startsWith(u'0') && numerico) ||
                               (t.size() == 13 && t.startsWith(u'7') && numerico) || t.size() == 12;
            if (!forma)
                balanza = false;
        }
        if (balanza) {
            int I = 2;
            QString t = Codigo.trimmed();
            if (t.size() == 13 && t.startsWith(u'-')) {
                Codigo = t.mid(1);
                I = 1;
                S = -1;
            }
            t = Codigo.trimmed();
            if (t.size() == 13 && t.startsWith(u'0')) {
                I = 2;
                S = 1;
            }
            t = Codigo.trimmed();
            if (t.size() == 14 && t.startsWith(u'-')) {
                Codigo = t.mid(1);
                I = 2;
                S = -1;
            }
            if (Codigo.size() == 12)
                I = 1;

            const QString patron = PatronBalanza.trimmed();
            // Only the first layout whose pattern equals PatronBalanza, without regard to case, is
            // applied. An empty or unknown pattern leaves the code and the quantities as they are.
            for (int n = 0; !patron.isEmpty() && n < int(std::size(kDisposiciones)); ++n) {
                const Disposicion &d = kDisposiciones[n];
                if (patron.compare(QLatin1String(d.patron), Qt::CaseInsensitive) != 0)
                    continue;
                const int largo = int(Codigo.size());
                // Layouts 1, 3 and 4 read only codes of 12 or 13 characters.
                const bool soloDoceOTrece = n == 0 || n == 2 || n == 3;
                const bool leer = !soloDoceOTrece || largo == 12 || largo == 13;
                int desde = I + d.valorDesde, cuantos = d.valorLargo;
                if (n == 0)
                    desde = largo == 12 ? 6 : 7;
                if (n == 3 && largo == 13) {
                    desde = I + 6;
                    cuantos = 5;
                }
                const vb::Importe valor = f.TextoAImporte(mid(Codigo, desde, cuantos));
                const vb::Importe signo(S);
                if (leer) {
                    switch (d.leido) {
                    case Leido::Importe:
                        ImporteTotal = valor / F;
                        break;
                    case Leido::Peso:
                        // Weights are always in thousandths, whatever DecimalesBalanza says: 01250
                        // gives 1.25, negated for a minus code.
                        Cantidad = (signo * valor / vb::Importe(1000)).toDouble();
                        break;
                    case Leido::Cuenta:
                        Cantidad = (signo * valor / F).toDouble();
                        break;
                    case Leido::Ninguno:
                        break;
                    }
                }
                // Amount layouts carry no quantity, so Cantidad is one unit with the code's sign.
                if (d.cantidadEsSigno) {
                    Cantidad = S;
                    // Layouts 1, 3 and 4 sign the amount, for any length.
                    if (soloDoceOTrece)
                        ImporteTotal = ImporteTotal * signo;
                }
                // When a length-bound layout does not apply, the code is searched whole.
                if (leer)
                    Codigo = mid(Codigo, I + d.codigoDesde, d.codigoLargo);
                break;
            }
        }

        // Second pass.
        const QString fijo = ajustado(Codigo);
        // Tried in this order until one returns a row: the id (or the barcode after a failed
        // direct search), the barcode, the pack barcode, the four alternate barcodes, then the id.
        // The pack and alternate queries also return, under the name IDUNIDAD, the unit of the
        // matched barcode, or the article's own unit when that barcode has none.
        const QString pasada[] = {
            BusquedaDirecta ? kSelect + QStringLiteral("codigobarra =  ") + literal(fijo)
                            : kSelect2 + QStringLiteral("IDARTICULO = ") + literal(fijo),
            kSelect2 + QStringLiteral("codigobarra =  ") + literal(fijo),
            QStringLiteral("SELECT *,IDUNIDAD AS UDBASE , ISNULL(UD_TTE,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS "
                           "WHERE CODIGOBARRADUN = ") + literal(fijo),
            QStringLiteral("SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB1,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS "
                           "WHERE CODIGOBARRA1 = ") + literal(fijo),
            QStringLiteral("SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB2,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS "
                           "WHERE CODIGOBARRA2 = ") + literal(fijo),
            QStringLiteral("SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB3,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS "
                           "WHERE CODIGOBARRA3 = ") + literal(fijo),
            QStringLiteral("SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB4,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS "
                           "WHERE CODIGOBARRA4 = ") + literal(fijo),
            kSelect2 + QStringLiteral("IDARTICULO = ") + literal(fijo),
        };
        // A query the operator ignored after a failure counts as a miss, and the next one runs.
        for (const QString &sql : pasada) {
            if (b.consultar(sql, Unidad, &seguir)) {
                encontrado = true;
                Codigo = b.campo("IdArticulo");
                break;
            }
            if (!seguir)
                return false;
        }
    }

    // Supplier codes.
    if (!encontrado && !CuentaProveedor.trimmed().isEmpty()) {
        const QString proveedor = CuentaProveedor.trimmed();
        auto porCodigoProveedor = [&](const QString &codigo) {
            return kSelect2 + QStringLiteral("CodigoArtProveedor = ") + literal(codigo) +
                   QStringLiteral(" and CuentaProveedor = ") + literal(proveedor);
        };
        // enLista marks that the code was found as a supplier code in the price list. This skips
        // the supplier-code query on the article table.
        bool enLista = false;
        if (!IdLista.trimmed().isEmpty()) {
            // The code is looked up as the supplier's article code among the type C rows of list
            // IdLista, padded to 4. Its IdArticulo then selects the article itself.
            const QString sql =
                QStringLiteral("SELECT IDARTICULO,IDARTICULOPROVEEDOR,idunidad as UdBase FROM V_MA_PRECIOS WHERE "
                               "IDARTICULOPROVEEDOR = ") + literal(ajustado(Codigo)) +
                QStringLiteral(" and IDLISTA = ") + literal(f.AjustarAncho(IdLista.trimmed(), 4)) +
                QStringLiteral(" AND TIPOLISTA = 'C'");
            if (b.consultar(sql, Unidad, &seguir)) {
                Codigo = b.campo("IdArticulo");
                enLista = true;
                // The article row is queried again, so Rs and the fields read below come from
                // V_MA_ARTICULOS and not from the price row.
                encontrado = b.consultar(kSelect2 + QStringLiteral("idarticulo = ") + literal(ajustado(Codigo)),
                                         Unidad, &seguir);
            }
            if (!seguir)
                return false;
        }
        if (!enLista) {
            encontrado = b.consultar(porCodigoProveedor(ajustado(Codigo)), Unidad, &seguir);
            if (!seguir)
                return false;
        }
        // A code with a dot is also tried trimmed but not padded.
        if (!encontrado && Codigo.contains(u'.')) {
            encontrado = b.consultar(porCodigoProveedor(Codigo.trimmed()), Unidad, &seguir);
            if (!seguir)
                return false;
        }
        if (encontrado)
            Codigo = b.campo("IdArticulo");
    }

    // Ending.
    if (b.tieneFila())
        Descripcion = b.campo("Descripcion");

    // In the sales modules with RazonSocialPorUnidad, an article whose idTipo differs from the
    // user's business unit is checked, except for the documents FP, NCFP and NP.
    // AvisoUnidadNegocio 0 shows the message and returns not found. A value of 1 is turned into 2
    // and the article stays found, so the caller can see the mismatch. Any other value changes
    // nothing.
    if (encontrado && programaEn(kModulosVentas) && RazonSocialPorUnidad &&
        !QStringList({QStringLiteral("FP"), QStringLiteral("NCFP"), QStringLiteral("NP")})
             .contains(TC.trimmed(), Qt::CaseInsensitive) &&
        b.campo("idTipo").compare(UnidadNegocioUsuario, Qt::CaseInsensitive) != 0) {
        if (AvisoUnidadNegocio == 0) {
            ui::MsgBox(QStringLiteral("Este articulo pertenece a una unidad de negocio distinta a la seleccionada"),
                       ui::vbOKOnly);
            encontrado = false;
        } else if (AvisoUnidadNegocio == 1) {
            AvisoUnidadNegocio = 2;
        }
    }

    // balanza still true means the code was read as a scale code, or could have been, found or
    // not. For the weight layouts 0CCCCCPPPPPP and 0CCCCCPPPPP, an article whose unit is not
    // UnidadMedidaKG takes the digits whole: 1.25 becomes 1250. For 0CCCCCQQQQQ such an article
    // gets one unit, signed by S.
    if (balanza) {
        const QString patron = PatronBalanza.trimmed();
        const bool otraUnidad = Unidad.trimmed().compare(UnidadMedidaKG.trimmed(), Qt::CaseInsensitive) != 0;
        if ((patron.compare(QStringLiteral("0CCCCCPPPPPP"), Qt::CaseInsensitive) == 0 ||
             patron.compare(QStringLiteral("0CCCCCPPPPP"), Qt::CaseInsensitive) == 0) &&
            otraUnidad)
            Cantidad *= 1000;
        else if (patron.compare(QStringLiteral("0CCCCCQQQQQ"), Qt::CaseInsensitive) == 0 && otraUnidad)
            Cantidad = S;
    }
    return encontrado;
}
