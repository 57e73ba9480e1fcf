#include "platform/report/ArchivoDestino.h"
#include "platform/report/Salidas.h"
#include "platform/report/TipoValor.h"

#include "platform/vb/BibliotecaDinamica.h"
#include "platform/vb/ErrorArchivo.h"
#include "platform/vb/Importe.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <map>
#include <vector>

namespace report {

namespace {

// libxlsxwriter, loaded by the first spreadsheet written: it brings OpenSSL's libcrypto along,
// which no other output and no window needs, and which the program's start would otherwise pay.
struct BibliotecaXlsx {
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::format_set_bold) format_set_bold = nullptr;
    decltype(&::format_set_num_format) format_set_num_format = nullptr;
    decltype(&::format_set_indent) format_set_indent = nullptr;
    decltype(&::format_set_font_size) format_set_font_size = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::worksheet_write_datetime) worksheet_write_datetime = nullptr;
    decltype(&::worksheet_write_boolean) worksheet_write_boolean = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
    decltype(&::worksheet_set_h_pagebreaks) worksheet_set_h_pagebreaks = nullptr;
    decltype(&::workbook_new_opt) workbook_new_opt = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::lxw_strerror) lxw_strerror = nullptr;
    QString error;

    BibliotecaXlsx()
    {
        constexpr const char *kBiblioteca = "libxlsxwriter.so.4";
        vb::BibliotecaDinamica lib(kBiblioteca);
        if (!lib.abierta()) {
            error = QStringLiteral("No se pudo cargar la biblioteca de planillas %1: %2")
                        .arg(QLatin1String(kBiblioteca), QString::fromStdString(lib.motivo()));
            return;
        }
        lib.resolver(workbook_add_format, "workbook_add_format");
        lib.resolver(format_set_bold, "format_set_bold");
        lib.resolver(format_set_num_format, "format_set_num_format");
        lib.resolver(format_set_indent, "format_set_indent");
        lib.resolver(format_set_font_size, "format_set_font_size");
        lib.resolver(worksheet_write_number, "worksheet_write_number");
        lib.resolver(worksheet_write_datetime, "worksheet_write_datetime");
        lib.resolver(worksheet_write_boolean, "worksheet_write_boolean");
        lib.resolver(worksheet_write_string, "worksheet_write_string");
        lib.resolver(workbook_add_worksheet, "workbook_add_worksheet");
        lib.resolver(worksheet_set_column, "worksheet_set_column");
        lib.resolver(worksheet_set_h_pagebreaks, "worksheet_set_h_pagebreaks");
        lib.resolver(workbook_new_opt, "workbook_new_opt");
        lib.resolver(workbook_close, "workbook_close");
        lib.resolver(lxw_strerror, "lxw_strerror");
        if (!lib.completa())
            error = QStringLiteral("La biblioteca de planillas %1 está incompleta").arg(QLatin1String(kBiblioteca));
    }
};

// The library stays loaded for the rest of the run.
const BibliotecaXlsx &xlsx()
{
    static const BibliotecaXlsx biblioteca;
    return biblioteca;
}

// The library writes every number of the package (cells, serial dates, column widths, margins)
// with the C library's printf, which follows LC_NUMERIC: on a desktop whose locale writes a comma
// the package would be damaged. While it writes, this thread reads numbers the C way; the rest of
// the thread's locale and every other thread are left as they are.
class NumerosComoC
{
public:
    NumerosComoC()
        : m_base(duplocale(uselocale(locale_t(0))))
        , m_c(m_base ? newlocale(LC_NUMERIC_MASK, "C", m_base) : locale_t(0))
        , m_anterior(m_c ? uselocale(m_c) : locale_t(0))
    {
        if (!m_c && m_base)
            freelocale(m_base);
    }
    ~NumerosComoC()
    {
        if (m_c) {
            uselocale(m_anterior);
            freelocale(m_c);
        }
    }
    bool valido() const { return m_c != locale_t(0); }
    NumerosComoC(const NumerosComoC &) = delete;
    NumerosComoC &operator=(const NumerosComoC &) = delete;

private:
    locale_t m_base;
    locale_t m_c; // newlocale took m_base over
    locale_t m_anterior;
};

// The cell formats of one workbook, made once each.
class Formatos {
public:
    explicit Formatos(lxw_workbook *libro) : m_libro(libro) {}

    // Bold for group and report totals; `numero` is the number format ("" for none);
    // `sangria` indents group captions.
    lxw_format *formato(bool negrita, const char *numero, int sangria = 0, bool titulo = false)
    {
        const auto clave = std::make_tuple(negrita, std::string(numero), sangria, titulo);
        auto it = m_cache.find(clave);
        if (it != m_cache.end())
            return it->second;
        lxw_format *f = xlsx().workbook_add_format(m_libro);
        if (negrita)
            xlsx().format_set_bold(f);
        if (*numero)
            xlsx().format_set_num_format(f, numero);
        if (sangria > 0)
            xlsx().format_set_indent(f, uint8_t(std::min(sangria, 15)));
        if (titulo)
            xlsx().format_set_font_size(f, 14);
        m_cache.emplace(clave, f);
        return f;
    }

private:
    lxw_workbook *m_libro;
    std::map<std::tuple<bool, std::string, int, bool>, lxw_format *> m_cache;
};

lxw_datetime fechaExcel(const QDateTime &d)
{
    const QDate f = d.date();
    const QTime h = d.time();
    return {f.year(), f.month(), f.day(), h.hour(), h.minute(), h.second() + h.msec() / 1000.0};
}

// One cell: the typed value when the band has one, the printed text otherwise.
void celda(lxw_worksheet *hoja, Formatos &fmt, lxw_row_t fila, lxw_col_t col, const QString &texto, const QVariant &valor,
           bool negrita)
{
    switch (tipoValor(valor)) {
    case TipoValor::Importe:
        xlsx().worksheet_write_number(hoja, fila, col, valor.value<vb::Importe>().toDouble(), fmt.formato(negrita, "#,##0.00"));
        return;
    case TipoValor::Entero:
        xlsx().worksheet_write_number(hoja, fila, col, valor.toDouble(), fmt.formato(negrita, "0"));
        return;
    case TipoValor::Real:
        xlsx().worksheet_write_number(hoja, fila, col, valor.toDouble(), fmt.formato(negrita, ""));
        return;
    case TipoValor::Fecha: {
        lxw_datetime d = fechaExcel(valor.toDate().startOfDay());
        xlsx().worksheet_write_datetime(hoja, fila, col, &d, fmt.formato(negrita, "dd/mm/yyyy"));
        return;
    }
    case TipoValor::FechaHora: {
        lxw_datetime d = fechaExcel(valor.toDateTime());
        xlsx().worksheet_write_datetime(hoja, fila, col, &d, fmt.formato(negrita, "dd/mm/yyyy hh:mm"));
        return;
    }
    case TipoValor::Logico:
        xlsx().worksheet_write_boolean(hoja, fila, col, valor.toBool(), fmt.formato(negrita, ""));
        return;
    case TipoValor::Nulo:
    case TipoValor::Texto:
        break;
    }
    if (!texto.isEmpty())
        xlsx().worksheet_write_string(hoja, fila, col, texto.toUtf8().constData(), fmt.formato(negrita, ""));
}

// Sheet names: at most 31 characters, none of []:*?/\, unique without regard to case.
QString nombreHoja(const Documento &s, QSet<QString> &usados)
{
    QString base = s.titulo.isEmpty() ? s.nombre : s.titulo;
    static const QString prohibidos = QStringLiteral("[]:*?/\\");
    for (QChar &c : base) {
        if (prohibidos.contains(c))
            c = QLatin1Char(' ');
    }
    base = base.trimmed().left(31);
    if (base.isEmpty())
        base = QStringLiteral("Reporte");
    QString nombre = base;
    for (int n = 2; usados.contains(nombre.toLower()); ++n) {
        const QString sufijo = QStringLiteral(" (%1)").arg(n);
        nombre = base.left(31 - sufijo.size()) + sufijo;
    }
    usados.insert(nombre.toLower());
    return nombre;
}

void hoja(lxw_workbook *libro, Formatos &fmt, const Documento &s, const Documento &doc, QSet<QString> &usados)
{
    lxw_worksheet *h = xlsx().workbook_add_worksheet(libro, nombreHoja(s, usados).toUtf8().constData());
    // A spreadsheet shows "###" in place of a number wider than its column: a column is at least
    // as wide as its widest number (bold totals a tenth wider).
    std::vector<double> anchos;
    for (const Columna &c : s.columnas)
        anchos.push_back(std::max(4.0, c.anchoMm / 2.0));
    for (const Banda &b : s.bandas)
        for (qsizetype i = 0; i < std::min(qsizetype(anchos.size()), b.valores.size()); ++i) {
            const TipoValor tipo = tipoValor(b.valores.at(i));
            if (tipo == TipoValor::Importe || tipo == TipoValor::Entero || tipo == TipoValor::Real)
                anchos[std::size_t(i)] = std::max(anchos[std::size_t(i)], b.celdas.value(i).size() * 1.1 + 1.0);
        }
    for (std::size_t i = 0; i < anchos.size(); ++i)
        xlsx().worksheet_set_column(h, lxw_col_t(i), lxw_col_t(i), anchos[i], nullptr);

    // The page header of the report heads every sheet; a sub-report adds its own title.
    lxw_row_t fila = 0;
    if (!doc.titulo.isEmpty())
        xlsx().worksheet_write_string(h, fila++, 0, doc.titulo.toUtf8().constData(), fmt.formato(true, "", 0, true));
    for (const QString &l : doc.encabezado)
        xlsx().worksheet_write_string(h, fila++, 0, l.toUtf8().constData(), nullptr);
    if (&s != &doc && !s.titulo.isEmpty())
        xlsx().worksheet_write_string(h, fila++, 0, s.titulo.toUtf8().constData(), fmt.formato(true, ""));
    ++fila;
    for (int i = 0; i < s.columnas.size(); ++i)
        xlsx().worksheet_write_string(h, fila, lxw_col_t(i), s.columnas[i].titulo.toUtf8().constData(), fmt.formato(true, ""));
    if (!s.columnas.isEmpty())
        ++fila;

    std::vector<lxw_row_t> saltos;
    for (const Banda &b : s.bandas) {
        switch (b.tipo) {
        case TipoBanda::EncabezadoGrupo:
        case TipoBanda::Texto:
            if (!b.celdas.value(0).isEmpty())
                xlsx().worksheet_write_string(h, fila, 0, b.celdas.value(0).toUtf8().constData(),
                                       fmt.formato(b.tipo == TipoBanda::EncabezadoGrupo, "", b.nivel));
            ++fila;
            break;
        case TipoBanda::Detalle:
        case TipoBanda::PieGrupo:
        case TipoBanda::TotalReporte: {
            const bool negrita = b.tipo != TipoBanda::Detalle;
            const int n = std::max<int>(int(b.celdas.size()), int(b.valores.size()));
            for (int i = 0; i < n; ++i)
                celda(h, fmt, fila, lxw_col_t(i), b.celdas.value(i), b.valores.value(i), negrita);
            ++fila;
            break;
        }
        case TipoBanda::SaltoPagina:
            saltos.push_back(fila);
            break;
        }
    }
    if (!saltos.empty()) {
        saltos.push_back(0);
        xlsx().worksheet_set_h_pagebreaks(h, saltos.data());
    }
    for (const Documento &sub : s.subreportes)
        hoja(libro, fmt, sub, doc, usados);
}

} // namespace

bool escribirXlsx(const Documento &doc, const QString &ruta, QString &error)
{
    if (!xlsx().error.isEmpty()) {
        error = xlsx().error;
        return false;
    }
    const QFileInfo destino(ruta);
    // The library writes the file itself: a temporary name beside the target.
    QTemporaryFile temporal(destino.absolutePath() + QStringLiteral("/.") + destino.fileName() + QStringLiteral(".XXXXXX"));
    if (!temporal.open()) {
        error = mensajeNoCreado(ruta, vb::motivoErrorArchivo(temporal));
        return false;
    }
    temporal.close();
    const QByteArray nombreTemporal = QFile::encodeName(temporal.fileName());
    const QByteArray carpeta = QFile::encodeName(destino.absolutePath());

    const NumerosComoC numerosComoC;
    if (!numerosComoC.valido()) {
        error = QStringLiteral("No se pudo escribir la planilla «%1»: %2")
                    .arg(QDir::toNativeSeparators(ruta), vb::motivoDelSistema(errno));
        return false;
    }
    lxw_workbook_options opciones{};
    opciones.constant_memory = LXW_TRUE; // rows are streamed to disk: a long report stays small in memory
    opciones.tmpdir = const_cast<char *>(carpeta.constData());
    lxw_workbook *libro = xlsx().workbook_new_opt(nombreTemporal.constData(), &opciones);
    if (!libro) {
        error = QStringLiteral("No se pudo crear el archivo «%1».").arg(QDir::toNativeSeparators(ruta));
        return false;
    }
    {
        Formatos fmt(libro);
        QSet<QString> usados;
        hoja(libro, fmt, doc, doc, usados);
    }
    errno = 0;
    const lxw_error resultado = xlsx().workbook_close(libro);
    const int codigo = errno; // the library's zip and file errors leave the system's reason here
    if (resultado != LXW_NO_ERROR) {
        const QString lleno = vb::motivoDiscoLleno(codigo, destino.absolutePath());
        error = !lleno.isEmpty() ? mensajeNoEscrito(ruta, lleno)
                                 : QStringLiteral("No se pudo escribir la planilla «%1»: %2")
                                       .arg(QDir::toNativeSeparators(ruta), QString::fromUtf8(xlsx().lxw_strerror(resultado)));
        return false;
    }
    // The workbook goes to its target as every other output does, so the file gets the mode a
    // PDF gets instead of the private mode of the library's temporary file.
    QFile libroEscrito(temporal.fileName());
    if (!libroEscrito.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("No se pudo escribir la planilla «%1»: %2")
                    .arg(QDir::toNativeSeparators(ruta), libroEscrito.errorString());
        return false;
    }
    return escribirArchivo(ruta, libroEscrito.readAll(), error);
}

} // namespace report
