/*
 * Saves articles from the article window. AltaArticulos sends an article already holding the typed
 * barcode or description to ActualizarDatos; otherwise it picks the next free numeric id and
 * inserts the article with its price rows in one transaction. ActualizarDatos builds the article
 * row, its price row and, for a new article, its unit equivalences through the shared builder
 * CamposSQL into v.ScriptGrabacion. Both run the script first and touch the saved row again only
 * when ErrorGrabacion stays false. The picture, the scale barcode and the automatic barcode are
 * written only to a row that was saved.
 */
#include "articles/data/GrabacionArticulo.h"

#include "articles/data/AtributosPrecios.h"
#include "articles/data/ExisteArticulo.h"
#include "articles/data/VentanaArticulo.h"
#include "core/config/Configuracion.h"
#include "core/config/FechaServidor.h"
#include "core/config/Lotes.h"
#include "core/config/SentenciasSQL.h"
#include "core/db/ModuloCompartido.h"
#include "core/util/ImgThumbs.h"
#include "dataservices/ModGruposEmp.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/maker/Funciones.h"
#include "platform/ui/Operador.h"
#include "platform/vb/Conversion.h"

#include <QCoreApplication>

#include <cmath>

namespace {

const QString kArticulos = QStringLiteral("V_MA_ARTICULOS");
// The highest id that starts with a space and holds no letter e, the base for the next numeric
// code.
const QString kMaximo = QStringLiteral("SELECT MAX(IDARTICULO) AS MAXIMO FROM V_MA_ARTICULOS WHERE "
                                       "SUBSTRING(IDARTICULO,1,1) = ' ' AND CHARINDEX('e',IDARTIculo,1) = 0");

QString ajustar(const QString &texto, int ancho)
{
    // Fits the text to the given width through the shared helper. Ids and barcodes are kept 25
    // wide; unit, rubro, tipo and list codes 4 wide.
    return maker::Funciones().AjustarAncho(texto, ancho);
}

// The number as the suite writes a new code: whole, without group marks.
QString comoNumero(double valor)
{
    // For example 42.0 gives "42".
    return QString::number(valor, 'f', 0);
}

QString conCeros(const QString &texto, int largo)
{
    // Adds zeros on the left up to the length, and a longer text stays whole. conCeros("123", 6)
    // gives 000123, while conCeros("1234567", 6) keeps all seven characters.
    return texto.rightJustified(largo, u'0');
}

// Whether an article carries the code as its id (trimmed comparison on both sides).
bool idTomado(const QString &codigo)
{
    return gDll.ExisteEnTabla(kArticulos, codigo.trimmed(), QStringLiteral("IdArticulo"), nullptr, 8);
}

// The article's code found under any of its codes.
bool codigoTomado(const QString &codigo)
{
    // Runs the full article search, read-only, with no direct search, supplier or list. The code
    // is therefore checked against ids and every barcode column, scale reading included; the
    // search's other outputs go to locals and are dropped.
    QString buscado = codigo;
    std::unique_ptr<ado::Recordset> rs;
    bool directa = false;
    QString descripcion, unidad, lote;
    double cantidad = 0;
    vb::Importe importe;
    qint16 aviso = 0;
    return ExisteArticulo(buscado, rs, true, directa, descripcion, QString(), unidad, QString(), cantidad, importe,
                          lote, QString(), aviso);
}

// The Maximo of the code search; false when the query gave no row or a Null maximum.
bool maximo(const QString &sql, QString *valor)
{
    ado::Recordset rs;
    gDll.AbrirRecordset(sql, rs);
    // A recordset that did not open, or has no row, counts like a Null maximum.
    const bool fila = rs.State() == ado::adStateOpen && !rs.Eof();
    const QVariant m = fila ? rs.Fields()[QStringLiteral("MAXIMO")].Value() : QVariant();
    gDll.CierraRecordset(rs);
    if (m.isNull())
        return false;
    *valor = m.toString();
    return true;
}

// The code after `maximo`, as wide as it when it carries leading zeros (0099 gives 0100).
QString siguiente(const QString &max)
{
    // Val of the trimmed maximum plus one. 0099 gives 100, which is widened back to 0100 because
    // the maximum was longer; 99 gives 100 unchanged.
    QString c = comoNumero(vb::Val(max.trimmed()) + 1);
    if (max.trimmed().size() > c.size())
        c = conCeros(c, int(max.trimmed().size()));
    return c;
}

QString consultaRegistro(const QString &id25)
{
    // Selects the whole article row by its 25-character id, for the updatable reopen after a save.
    return QStringLiteral("SELECT * FROM v_ma_articulos WHERE IDARTICULO = ") + LiteralTexto(id25);
}

// Sends the saved article row to the points of sale and the group company.
void replicar(const VentanaArticulo &v)
{
    QString tabla = kArticulos;
    ActualizaGEmpresas(tabla, kReplicaCambio,
                       LiteralTexto(ajustar(v.TextoCampo(QStringLiteral("IdArticulo")).trimmed(), 25)));
}

// Stores the window's picture (or removes the stored one when no path is given) and replicates
// the row. Runs only after the article's batch was committed.
void guardarImagen(const VentanaArticulo &v, const QString &id25)
{
    // Nothing happens unless the window has a picture set.
    if (!v.TieneImagen())
        return;
    ado::Recordset rs;
    // Opened updatable so that the picture fields can be written back to the same row.
    gDll.AbrirRecordset(consultaRegistro(id25), rs, nullptr, 2, 3);
    if (rs.State() == ado::adStateOpen && !rs.Eof()) {
        rs.MoveFirst();
        const QString ruta = v.TextoCampo(QStringLiteral("RutaImagen")).trimmed();
        const QString nombre = id25.trimmed();
        if (!ruta.isEmpty()) {
            // No image folder keeps the pictures in the application folder, never at the root.
            QString carpeta = v.RutaImagenes.isEmpty() ? QStringLiteral(".") : v.RutaImagenes;
            QString guardada;
            // The fields change only when the thumbnail was stored. On success the image column is
            // emptied and RutaImagen takes the path GenerarThumbs returned.
            if (GenerarThumbs(carpeta, ruta, nombre, 0, guardada, true)) {
                rs.Fields()[QStringLiteral("Imagen")].setValue(QVariant());
                rs.Fields()[QStringLiteral("desdetrigger")].setValue(1);
                rs.Fields()[QStringLiteral("RutaImagen")].setValue(guardada);
            }
        } else {
            BorrarThumbs(v.RutaImagenes.isEmpty() ? QStringLiteral(".") : v.RutaImagenes, nombre, 0);
        }
        // The update and the replication run whether a picture was stored, failed to store or was
        // removed.
        rs.Update();
        replicar(v);
    }
    gDll.CierraRecordset(rs);
}

// Runs the statements as one transaction; the flag takes its outcome.
void ejecutarLote(VentanaArticulo &v, const QStringList &script)
{
    qint32 numero = 0;
    QString enviado, error;
    bool huboError = false;
    // The script is sent as one transaction. Only the error flag is kept; the statement sent and
    // the error text are dropped.
    GActualizarDatoScript(script, huboError, numero, false, false, enviado, error, true);
    v.ErrorGrabacion = huboError;
}

// Classes and list of the save; false (the error flag set) when a class cannot name a column.
bool elegirLista(VentanaArticulo &v, ListaPrecios &lista)
{
    if (ElegirListaPrecios(v, lista))
        return true;
    v.ErrorGrabacion = true;
    return false;
}

QString articuloInsert(const VentanaArticulo &v, const AtributosArticulo &a, const ListaPrecios &lista,
                       const QString &id25, const QString &codigoBarra, const QString &descripcion)
{
    const auto campo = [&v](const char *nombre) { return v.TextoCampo(QLatin1String(nombre)); };
    // Equal classes name one column, which keeps the sale price; the cost stays in Costo.
    const bool columnaProveedor = !lista.claseProveedor.isEmpty() && lista.claseProveedor != lista.claseVenta;
    // The column list and the values below must stay in step: an optional supplier-class price
    // adds one column here and one value after the sale price. With classes 1 and 3 the columns
    // are precio1 and precio3, and precio3 takes the cost. With both classes 1, only precio1 is
    // written.
    QString sql = QStringLiteral("INSERT INTO V_MA_ARTICULOS (IdArticulo,DesdeTrigger,CodigoBarra,Descripcion,IdUnidad,"
                                 "UsaSerie,UsaLote,Exento,Suspendido,Pesable,idTipo,idRubro, fhultimocosto, fhalta, "
                                 "Costo, precio")
                  + lista.claseVenta.trimmed();
    if (columnaProveedor)
        sql += QStringLiteral(", precio") + lista.claseProveedor;
    sql += QStringLiteral(", CuentaProveedor, CodigoArtProveedor,RutaImagen) VALUES (");
    // Both the last-cost date and the registration date take the server's date, not the
    // workstation's.
    const QString ultimoCosto = gDll.FechaSQL(FechaServidor());
    const QString alta = gDll.FechaSQL(FechaServidor());
    // Values in column order: id, DesdeTrigger 0, barcode, description, unit, UsaSerie 0, UsaLote
    // 0, Exento, Suspendido 0, Pesable, idTipo, idRubro, the two dates, cost and sale price. Check
    // boxes write 1 or 0.
    sql += LiteralTexto(id25) + QStringLiteral(",0,") + LiteralTexto(ajustar(codigoBarra, 25)) + u','
           + LiteralTexto(descripcion) + QStringLiteral(", ") + LiteralTexto(ajustar(a.unidad.trimmed(), 4))
           + QStringLiteral(",0,0,") + (v.ValorCheck(QStringLiteral("Exento")) != 0 ? u'1' : u'0')
           + QStringLiteral(",0,") + (v.ValorCheck(QStringLiteral("Pesable")) != 0 ? u'1' : u'0') + u','
           + LiteralTexto(ajustar(a.tipo.trimmed(), 4)) + u',' + LiteralTexto(ajustar(a.rubro.trimmed(), 4)) + u','
           + ultimoCosto + u',' + alta + u',' + LiteralImporte(campo("Costo")) + u','
           + LiteralImporte(campo("Precio"));
    if (columnaProveedor)
        sql += u',' + LiteralImporte(campo("Costo").trimmed());
    sql += u',' + LiteralTexto(campo("CuentaProveedor").trimmed()) + u','
           + LiteralTexto(ajustar(campo("CodigoArtProveedor").trimmed(), 25)) + u','
           + LiteralTexto(campo("RutaImagen").trimmed()) + u')';
    return sql;
}

// The barcode of an article sold by weight: its code padded with zeros to the scale-code length.
bool codigoBalanza(VentanaArticulo &v, const QString &id)
{
    // Only a weighed article with an empty barcode box gets one, so an existing barcode is never
    // replaced.
    if (v.ValorCheck(QStringLiteral("Pesable")) == 0 || !v.TextoCampo(QStringLiteral("Codigo")).trimmed().isEmpty())
        return false;
    // With LargoCodigoEAN of 6, id 123 gives 000123; an id longer than the length stays whole.
    v.PonerTextoCampo(QStringLiteral("Codigo"), conCeros(id.trimmed(), v.LargoCodigoEAN));
    return true;
}

} // namespace

// Scans, in ascending order, the ids that start with a space and sort above "1" padded to 25,
// looking for the first break in the numeric sequence. With ids 1, 2, 3 and 5, the gap is found at
// 5 while previo is 3, so the window's IdArticulo and Codigo both become 4. With no gap, Codigo is
// the last id plus one when that id is numeric. An empty scan leaves Codigo as passed.
void BuscarCodigoLibre(VentanaArticulo &v, QString &Codigo)
{
    const maker::Funciones f;
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS where idarticulo > '")
                            + ajustar(QStringLiteral("1"), 25)
                            + QStringLiteral("' and (left(idarticulo,1) = ' ') ORDER BY IDARTICULO ASC"),
                        rs);
    QString previo;
    for (; rs.State() == ado::adStateOpen && !rs.Eof(); rs.MoveNext()) {
        // Keeps the window responsive during a long scan.
        QCoreApplication::processEvents();
        const QString id = rs.Fields()[QStringLiteral("IDARTICULO")].Value().toString();
        bool numerico = false;
        vb::Val(id.trimmed(), &numerico);
        // Only numeric ids are compared, but every id still becomes previo.
        numerico = numerico && !id.trimmed().isEmpty();
        if (numerico && f.TextoAImporte(previo) + vb::Importe(1) != f.TextoAImporte(id)) {
            v.PonerTextoCampo(QStringLiteral("IdArticulo"),
                              (f.TextoAImporte(previo) + vb::Importe(1)).toString());
            // The first row has no previous id, so a mismatch there only fills the window and the
            // scan goes on.
            if (!previo.isEmpty())
                break;
        }
        previo = id;
    }
    bool numerico = false;
    const double n = vb::Val(previo.trimmed(), &numerico);
    // After a break, previo is the id just before the gap, so n + 1 is the gap itself.
    if (!previo.trimmed().isEmpty() && numerico)
        Codigo = comoNumero(n + 1);
    // A code already used under any code of an article falls back to the whole part of the highest
    // code BuscaUltimoCodigo returns, plus one.
    if (!Codigo.isEmpty() && codigoTomado(Codigo)) {
        const QVariant ultimo = gDll.BuscaUltimoCodigo(kArticulos, QStringLiteral("IDARTICULO"), 8, QString());
        Codigo = comoNumero(std::floor(ultimo.toDouble()) + 1);
    }
    gDll.CierraRecordset(rs);
}

// Saves the window as an article. An article already holding the barcode, or, when no barcode is
// typed, the same description, is updated instead. A new id comes from three steps: one above
// kMaximo's result (or 1); the first gap from BuscarCodigoLibre when that is taken; then the next
// maximum above each candidate still taken.
void AltaArticulos(VentanaArticulo &v)
{
    const QString codigoBarra = v.TextoCampo(QStringLiteral("Codigo")).trimmed();
    const QString descripcion = v.TextoCampo(QStringLiteral("Descripcion")).trimmed();

    // An article already saved is updated; the update's outcome stays in ErrorGrabacion.
    const auto existente = [&v](const QString &valor, const char *columna) {
        if (!gDll.ExisteEnTabla(kArticulos, valor, QLatin1String(columna), nullptr, 8))
            return false;
        v.ArticuloNuevo = false;
        v.ArticuloExistente = true;
        // The window takes the found article's trimmed id, so ActualizarDatos writes to that row.
        v.PonerTextoCampo(QStringLiteral("IdArticulo"),
                          gDll.DatosTabla(kArticulos, valor, QStringLiteral("IDARTICULO"), QLatin1String(columna), 8,
                                          QString(), true)
                              .toString()
                              .trimmed());
        ActualizarDatos(v);
        return true;
    };
    // The description is looked at only when no barcode was typed. A barcode not yet recorded goes
    // straight to a new article and leaves ArticuloNuevo and ArticuloExistente as they were.
    if (!codigoBarra.isEmpty()) {
        if (existente(codigoBarra, "codigobarra"))
            return;
    } else if (!descripcion.isEmpty()) {
        if (existente(descripcion, "DESCRIPCION"))
            return;
        v.ArticuloNuevo = true;
        v.ArticuloExistente = false;
    }

    // Cleared here so that the flag reports only this save.
    v.ErrorGrabacion = false;
    ListaPrecios lista;
    if (!elegirLista(v, lista))
        return;
    v.CodArtNuevo.clear();

    QString candidato = QStringLiteral("1");
    QString max;
    if (maximo(kMaximo, &max))
        candidato = siguiente(max);
    // The lookup compares trimmed ids, so the candidate can be tested before padding.
    if (idTomado(candidato))
        BuscarCodigoLibre(v, candidato);
    // From here on the candidate is padded to 25, like every stored id.
    candidato = ajustar(candidato, 25);
    // A Null maximum (no code above the candidate qualifies) ends the search with the candidate.
    while (idTomado(candidato)) {
        if (!maximo(QStringLiteral("SELECT MAX(IDARTICULO) AS MAXIMO FROM V_MA_ARTICULOS WHERE IDARTICULO > ")
                        + LiteralTexto(candidato)
                        + QStringLiteral(" and SUBSTRING(IDARTICULO,1,1) = ' ' AND CHARINDEX('e',IDARTIculo,1) = 0"),
                    &max))
            break;
        // Each pass jumps past the highest qualifying id above the taken one and shows the code
        // being tried.
        candidato = ajustar(siguiente(max), 25);
        v.MostrarProceso(QStringLiteral("Buscando Codigo ") + candidato);
        QCoreApplication::processEvents();
    }
    v.PonerTextoCampo(QStringLiteral("IdArticulo"), candidato.trimmed());

    // A code taken under another of an article's codes saves nothing, not even a price row.
    if (codigoTomado(candidato)) {
        ui::MsgBox(QStringLiteral("Error al obtener el nuevo codigo ") + candidato
                       + QStringLiteral("\r\nNo se pudo dar de alta automaticamente"),
                   ui::vbCritical, QStringLiteral("Atención"));
        v.ErrorGrabacion = true;
        return;
    }

    AtributosArticulo atributos;
    // The attributes are completed before anything is written. A failure saves nothing and sets
    // the error flag.
    if (!CompletarAtributos(v, atributos)) {
        v.ErrorGrabacion = true;
        return;
    }
    GrabarAtributos(atributos);

    // The article row comes first in the script, followed by the price rows SentenciasFilaPrecio
    // makes for the same id. All are sent as one transaction.
    v.ScriptGrabacion = QStringList{articuloInsert(v, atributos, lista, candidato, codigoBarra, descripcion)}
                        + SentenciasFilaPrecio(lista, candidato, v);
    ejecutarLote(v, v.ScriptGrabacion);
    if (v.ErrorGrabacion)
        return;

    // The picture and the scale barcode are written only after the transaction succeeded, each on
    // its own reopened row.
    guardarImagen(v, candidato);
    if (codigoBalanza(v, candidato)) {
        ado::Recordset rs;
        gDll.AbrirRecordset(consultaRegistro(candidato), rs, nullptr, 2, 3);
        if (rs.State() == ado::adStateOpen && !rs.Eof()) {
            rs.MoveFirst();
            // These follow-up updates set desdetrigger to 1, while the insert wrote 0.
            rs.Fields()[QStringLiteral("desdetrigger")].setValue(1);
            rs.Fields()[QStringLiteral("codigobarra")].setValue(v.TextoCampo(QStringLiteral("Codigo")));
            rs.Update();
            replicar(v);
        }
        gDll.CierraRecordset(rs);
    }
}

namespace {

// One column of CamposSQL with a literal made here (amounts, coefficients).
void agregarLiteral(const QString &campo, const QString &literal, bool nuevo = false)
{
    // Adds the column with an empty value, then puts the literal in its place, so amounts and
    // coefficients go in as built here. Callers pass nuevo true on the first column of each
    // statement.
    AgregaCampoSQL(campo, QString(), QStringLiteral("'"), nuevo);
    CamposSQL.last().Valor = literal;
}

void agregarTexto(const QString &campo, const QString &valor, bool nuevo = false)
{
    AgregaCampoSQL(campo, valor, QStringLiteral("'"), nuevo);
}

// An amount typed in a box; the word null writes Null, as every column of the builder does.
void agregarImporte(const QString &campo, const QString &texto)
{
    // Any case of null, such as NULL or Null, writes Null; other text goes through LiteralImporte.
    agregarLiteral(campo, texto.trimmed().compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0
                              ? QStringLiteral("Null")
                              : LiteralImporte(texto));
}

// The article row from the window's boxes, in the order of its entry boxes and check boxes.
void columnasArticulo(const VentanaArticulo &v, const ListaPrecios &lista, const QString &id25)
{
    const auto campo = [&v](const char *nombre) { return v.TextoCampo(QLatin1String(nombre)).trimmed(); };
    // The id opens a new set of columns. ActualizarDatos then turns the set into an insert or an
    // update with ArmaSentenciaSQL.
    agregarTexto(QStringLiteral("IdArticulo"), id25, true);
    agregarTexto(QStringLiteral("Descripcion"), campo("Descripcion"));
    agregarImporte(QStringLiteral("Precio") + lista.claseVenta, campo("Precio"));
    agregarTexto(QStringLiteral("IdUnidad"), ajustar(campo("IdUnidad"), 4));
    agregarTexto(QStringLiteral("IdRubro"), ajustar(campo("IdRubro"), 4));
    agregarTexto(QStringLiteral("IdTipo"), ajustar(campo("IdTipo"), 4));
    // No family is no family row: a blank code would break the reference to the families.
    agregarTexto(QStringLiteral("IdFamilia"), campo("IdFamilia").isEmpty() ? QStringLiteral("NULL") : campo("IdFamilia"));
    // Equal classes name one column, which keeps the sale price; the cost stays in Costo.
    if (!lista.claseProveedor.isEmpty() && lista.claseProveedor != lista.claseVenta)
        agregarImporte(QStringLiteral("Precio") + lista.claseProveedor, campo("Costo"));
    // Costo is always written, even when a supplier-class price column repeats it.
    agregarImporte(QStringLiteral("Costo"), campo("Costo"));
    // Codes keep their stored widths: barcode and supplier article code 25, unit, rubro and tipo
    // 4.
    agregarTexto(QStringLiteral("CodigoBarra"), ajustar(campo("Codigo"), 25));
    agregarImporte(QStringLiteral("TasaIVA"), campo("TasaIVA"));
    agregarTexto(QStringLiteral("CodigoArtProveedor"), ajustar(campo("CodigoArtProveedor"), 25));
    agregarTexto(QStringLiteral("CuentaProveedor"), campo("CuentaProveedor"));
    agregarTexto(QStringLiteral("RutaImagen"), campo("RutaImagen"));
    for (const QString &check : {QStringLiteral("Exento"), QStringLiteral("Pesable")})
        agregarTexto(check, v.ValorCheck(check) != 0 ? QStringLiteral("1") : QStringLiteral("0"));
    // Saves from the window always write DESDETRIGGER 0.
    agregarTexto(QStringLiteral("DESDETRIGGER"), QStringLiteral("0"));
}

// The columns the price row of both kinds of article shares after its key and name.
void columnasPrecio(const VentanaArticulo &v, const ListaPrecios &lista)
{
    // Called after each price row's own columns and before ArmaSentenciaSQL. The rubro and unit
    // are padded to 4, like in the article row.
    agregarTexto(QStringLiteral("TIPOLISTA"), lista.tipo);
    agregarTexto(QStringLiteral("DESCRIPCIONARTICULO"), v.TextoCampo(QStringLiteral("descripcion")));
    agregarTexto(QStringLiteral("RUBRO"), ajustar(v.TextoCampo(QStringLiteral("IdRubro")), 4));
    agregarTexto(QStringLiteral("Idunidad"), ajustar(v.TextoCampo(QStringLiteral("IdUnidad")), 4));
}

// Written as IDMONEDA in every price row built here, already four characters wide.
const QString kMonedaLocal = QStringLiteral("   1");

// The price row of an existing article: its row in the list updated, or inserted when missing.
void precioExistente(const VentanaArticulo &v, const ListaPrecios &lista, const QString &id25, QStringList &script)
{
    ado::Recordset rs;
    // Used only to choose between updating and inserting the row for this list and article.
    gDll.AbrirRecordset(QStringLiteral("SELECT * FROM V_MA_PRECIOS WHERE IDLISTA=") + LiteralTexto(lista.id)
                            + QStringLiteral(" AND IDARTICULO=") + LiteralTexto(id25),
                        rs);
    const QString costo = v.TextoCampo(QStringLiteral("COSTO")).trimmed();
    const QString precio = v.TextoCampo(QStringLiteral("PRECIO"));
    if (rs.State() == ado::adStateOpen && !rs.Eof()) {
        // Update: the condition selects the row by IdArticulo and IDLISTA. The supplier-class
        // price follows the cost, as in the article row.
        agregarTexto(QStringLiteral("NOMBRE"), lista.nombre, true);
        agregarImporte(QStringLiteral("PRECIO") + lista.claseVenta, precio);
        agregarTexto(QStringLiteral("IDMONEDA"), kMonedaLocal);
        agregarImporte(QStringLiteral("Costo"), costo);
        if (!lista.claseProveedor.isEmpty() && lista.claseProveedor != lista.claseVenta)
            agregarImporte(QStringLiteral("Precio") + lista.claseProveedor, costo);
        agregarLiteral(QStringLiteral("DESDETRIGGER"), QStringLiteral("0"));
        agregarImporte(QStringLiteral("UTILIDAD"), v.TextoCampo(QStringLiteral("Utl_P1")));
        columnasPrecio(v, lista);
        ArmaSentenciaSQL(CamposSQL, script, QStringLiteral("V_MA_PRECIOS"), true,
                         QStringLiteral(" Where IdArticulo = ") + LiteralTexto(id25) + QStringLiteral(" AND IDLISTA = ")
                             + LiteralTexto(lista.id),
                         true);
    } else {
        // Insert: the row takes the list's id and name and the window's id padded to 25.
        agregarTexto(QStringLiteral("IDLISTA"), lista.id, true);
        agregarTexto(QStringLiteral("NOMBRE"), lista.nombre);
        agregarTexto(QStringLiteral("IDARTICULO"), ajustar(v.TextoCampo(QStringLiteral("IDARTICULO")), 25));
        agregarImporte(QStringLiteral("COSTO"), costo);
        agregarImporte(QStringLiteral("PRECIO") + lista.claseVenta, precio);
        agregarImporte(QStringLiteral("UTILIDAD"), v.TextoCampo(QStringLiteral("Utl_P1")));
        agregarTexto(QStringLiteral("IDMONEDA"), kMonedaLocal);
        agregarLiteral(QStringLiteral("DESDETRIGGER"), QStringLiteral("0"));
        columnasPrecio(v, lista);
        ArmaSentenciaSQL(CamposSQL, script, QStringLiteral("V_MA_PRECIOS"), false, QString(), true);
    }
    gDll.CierraRecordset(rs);
}

// A new article's own copy of every general equivalence of its unit, replacing any it had.
void equivalencias(const VentanaArticulo &v, QStringList &script)
{
    // Both literals are built once and reused in the query, the delete and each insert.
    const QString a = LiteralTexto(ajustar(v.TextoCampo(QStringLiteral("IDARTICULO")), 25));
    const QString u = LiteralTexto(ajustar(v.TextoCampo(QStringLiteral("IDUNIDAD")), 4));
    ado::Recordset rs;
    // Reads the equivalences marked PARATODOS of other articles that have the unit on either side.
    // They are grouped so that each unit pair and coefficient is copied once.
    gDll.AbrirRecordset(QStringLiteral("SELECT IDUNIDAD,IDUNIDAD_EQUIV,COEFICIENTE FROM S_TA_EQUIV WHERE "
                                       "(IDARTICULO <> %1 AND IDUNIDAD=%2 AND PARATODOS=1) OR (IDARTICULO <> %1 AND "
                                       "IDUNIDAD_EQUIV=%2 AND PARATODOS=1) GROUP BY IDUNIDAD,IDUNIDAD_EQUIV,COEFICIENTE")
                            .arg(a, u),
                        rs);
    for (; rs.State() == ado::adStateOpen && !rs.Eof(); rs.MoveNext()) {
        const QString unidad = rs.Fields()[QStringLiteral("IDUNIDAD")].Value().toString();
        const QString equivalente = rs.Fields()[QStringLiteral("IDUNIDAD_EQUIV")].Value().toString();
        // The article's own row for the same pair is deleted first, so a second save does not
        // leave two rows.
        script << QStringLiteral("delete s_ta_equiv where idarticulo = %1 and idunidad = %2 and IDUNIDAD_EQUIV = %3")
                      .arg(a, LiteralTexto(unidad), LiteralTexto(equivalente));
        agregarLiteral(QStringLiteral("IdArticulo"), a, true);
        agregarTexto(QStringLiteral("IdUnidad"), unidad);
        agregarTexto(QStringLiteral("IDUNIDAD_EQUIV"), equivalente);
        // Written with up to 15 significant digits, so 0.25 stays 0.25 and 1000 stays 1000.
        agregarLiteral(QStringLiteral("Coeficiente"),
                       QString::number(rs.Fields()[QStringLiteral("COEFICIENTE")].Value().toDouble(), 'g', 15));
        agregarTexto(QStringLiteral("PARATODOS"), QStringLiteral("1"));
        ArmaSentenciaSQL(CamposSQL, script, QStringLiteral("S_TA_EQUIV"), false, QString(), true);
    }
    gDll.CierraRecordset(rs);
}

// The price row of a new article, in the caller's list; none without a list.
void precioNuevo(const VentanaArticulo &v, const ListaPrecios &lista, QStringList &script)
{
    // A blank list id adds no statement.
    if (lista.id.trimmed().isEmpty())
        return;
    agregarTexto(QStringLiteral("IDLISTA"), lista.id, true);
    agregarTexto(QStringLiteral("NOMBRE"), lista.nombre);
    agregarTexto(QStringLiteral("IDARTICULO"), ajustar(v.TextoCampo(QStringLiteral("IDARTICULO")), 25));
    agregarImporte(QStringLiteral("COSTO"), v.TextoCampo(QStringLiteral("COSTO")));
    agregarImporte(QStringLiteral("PRECIO") + lista.claseVenta, v.TextoCampo(QStringLiteral("PRECIO")));
    agregarTexto(QStringLiteral("IDMONEDA"), kMonedaLocal);
    agregarLiteral(QStringLiteral("DESDETRIGGER"), QStringLiteral("0"));
    columnasPrecio(v, lista);
    ArmaSentenciaSQL(CamposSQL, script, QStringLiteral("V_MA_PRECIOS"), false, QString(), true);
}

void codigoBarraAutomatico(const QString &id25)
{
    // Runs only when the configuration value CodigoBarraAutomatico is SI, in any case.
    if (Cfg(QStringLiteral("CodigoBarraAutomatico")).compare(QLatin1String("SI"), Qt::CaseInsensitive) != 0)
        return;
    ado::Recordset rs;
    gDll.AbrirRecordset(consultaRegistro(id25), rs, nullptr, 2, 3);
    if (rs.State() == ado::adStateOpen && !rs.Eof()) {
        rs.MoveFirst();
        // The barcode becomes the row's id column padded to 25, replacing any barcode already
        // saved.
        const QString id = maker::Funciones().ValorSinNulo(rs.Fields()[QStringLiteral("id")].Value()).toString();
        rs.Fields()[QStringLiteral("codigobarra")].setValue(ajustar(id, 25));
        rs.Update();
    }
    gDll.CierraRecordset(rs);
}

} // namespace

void ActualizarDatos(VentanaArticulo &v)
{
    // Read before the classes are chosen, so a new article can be put back on the list the caller
    // passed.
    const QString listaDelLlamador = v.pIdLista;
    ListaPrecios lista;
    if (!elegirLista(v, lista))
        return;
    // A new article is priced in the caller's list; an existing one in the configured list.
    if (!v.ArticuloExistente) {
        v.pIdLista = listaDelLlamador;
        // A caller list of 2 becomes 2 padded to 4. Without a caller list the id stays empty, and
        // precioNuevo then adds no price row.
        lista.id = listaDelLlamador.trimmed().isEmpty() ? QString() : ajustar(listaDelLlamador, 4);
        lista.nombre = NombreLista(lista.id);
    }

    AtributosArticulo atributos;
    if (!CompletarAtributos(v, atributos)) {
        v.ErrorGrabacion = true;
        return;
    }
    // The completed codes are written back to the boxes, padded to 4, because columnasArticulo and
    // columnasPrecio read them from there.
    v.PonerTextoCampo(QStringLiteral("IdRubro"), ajustar(atributos.rubro, 4));
    v.PonerTextoCampo(QStringLiteral("IdTipo"), ajustar(atributos.tipo, 4));
    v.PonerTextoCampo(QStringLiteral("IdUnidad"), ajustar(atributos.unidad, 4));
    // altas carries the same codes plus the descriptions shown beside the boxes, and is passed to
    // GrabarAtributos together with the codes.
    AtributosArticulo altas = atributos;
    altas.descRubro = v.TextoEtiquetaDescripcion(QStringLiteral("idRubro"));
    altas.descTipo = v.TextoEtiquetaDescripcion(QStringLiteral("idTipo"));
    altas.descUnidad = v.TextoEtiquetaDescripcion(QStringLiteral("idunidad"));
    GrabarAtributos(atributos, &altas);

    // Called before the article columns are read, so a weighed article without a barcode gets its
    // scale barcode in the same statement.
    codigoBalanza(v, v.TextoCampo(QStringLiteral("IdArticulo")));
    const QString id25 = ajustar(v.TextoCampo(QStringLiteral("IdArticulo")).trimmed(), 25);

    QStringList &script = v.ScriptGrabacion;
    // The script starts with one empty entry, and each part below appends to it.
    script = QStringList{QString()};
    // With neither flag set, no article statement is built. An existing article is updated by its
    // id; a new one is inserted.
    if (v.ArticuloExistente || v.ArticuloNuevo.toBool()) {
        columnasArticulo(v, lista, id25);
        ArmaSentenciaSQL(CamposSQL, script, QStringLiteral("v_ma_articulos"), v.ArticuloExistente,
                         v.ArticuloExistente ? QStringLiteral(" Where IdArticulo = ") + LiteralTexto(id25) : QString(),
                         true);
    }
    // An existing article's price goes in the configured list, and only when that list has an id.
    if (v.ArticuloExistente && !lista.id.trimmed().isEmpty())
        precioExistente(v, lista, id25, script);
    // The new article's price row goes in the same transaction as its row.
    if (v.ArticuloNuevo.toBool()) {
        equivalencias(v, script);
        precioNuevo(v, lista, script);
    }
    // Everything built above is sent together. On failure nothing after this runs.
    ejecutarLote(v, script);
    if (v.ErrorGrabacion)
        return;

    // The picture and the automatic barcode touch the saved row only after the transaction
    // succeeded.
    guardarImagen(v, id25);
    codigoBarraAutomatico(id25);
}
