#include "platform/report/Paginador.h"

#include "platform/report/TipoValor.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace report {

namespace {

// Line heights in millimetres; the fonts below fit inside them.
constexpr double kAltoTitulo = 7.0;
constexpr double kAltoEncabezado = 4.6;
constexpr double kAltoPie = 4.2;
constexpr double kAltoTituloSeccion = 8.0;
constexpr double kAltoColumnas = 6.0;
constexpr double kAltoDetalle = 4.5;
constexpr double kAltoGrupo = 6.0;
constexpr double kAltoPieGrupo = 5.5;
constexpr double kAltoTotal = 6.5;
constexpr double kSangriaGrupo = 4.0;
constexpr double kRelleno = 1.0; // space between a cell's edge and its text
// More room before a text that follows a right-aligned column, whose numbers reach its edge.
constexpr double kTrasDerecha = 1.5;
// Widths for wrapping are measured at this fine resolution, so lines break alike on every device;
// a wrapped line keeps this share of its cell free, against a device that draws a hair wider.
constexpr double kPuntosPorMmMedida = 100.0;
constexpr double kHolguraAjuste = 0.98;

QFont fuente(double puntos, bool negrita = false)
{
    QFont f(QStringLiteral("Sans Serif"));
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    // No ligatures: "fi" stays two letters, so the PDF's text can be searched and copied.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

struct Letra {
    double puntos;
    bool negrita;
};

Letra letraBanda(TipoBanda tipo)
{
    switch (tipo) {
    case TipoBanda::EncabezadoGrupo:
        return {10, true};
    case TipoBanda::PieGrupo:
        return {9, true};
    case TipoBanda::TotalReporte:
        return {9.5, true};
    case TipoBanda::Detalle:
    case TipoBanda::Texto:
    case TipoBanda::SaltoPagina:
        break;
    }
    return {9, false};
}

constexpr Letra kLetraTitulo{14, true};
constexpr Letra kLetraEncabezado{9, false};
constexpr Letra kLetraPie{8, false};
constexpr Letra kLetraTituloSeccion{11, true};
constexpr Letra kLetraTitulosColumnas{9, true};

QFont fuente(const Letra &l)
{
    return fuente(l.puntos, l.negrita);
}

// Distance from one wrapped line to the next, mm.
double pasoRenglon(const Letra &l)
{
    return l.puntos * 25.4 / 72.0 * 1.2;
}

// The device widths are measured on, so lines break alike on every device.
const QImage &referencia()
{
    static const QImage img = [] {
        QImage r(1, 1, QImage::Format_RGB32);
        r.setDotsPerMeterX(int(kPuntosPorMmMedida * 1000));
        r.setDotsPerMeterY(int(kPuntosPorMmMedida * 1000));
        return r;
    }();
    return img;
}

const QRegularExpression &saltoDeLinea()
{
    static const QRegularExpression salto(QStringLiteral("\r\n|\r|\n"));
    return salto;
}

// A text that prints on one line: its line breaks read as blanks, so it never runs into the row
// below.
QString enUnaLinea(const QString &t)
{
    if (!t.contains(u'\n') && !t.contains(u'\r'))
        return t;
    return QString(t).replace(saltoDeLinea(), QStringLiteral(" "));
}

std::uint64_t pasosTexto(qsizetype largo)
{
    return 1 + std::uint64_t(largo) / Paginador::kCaracteresPorPaso;
}

Qt::Alignment alineacionQt(Alineacion a)
{
    switch (a) {
    case Alineacion::Centro:
        return Qt::AlignHCenter;
    case Alineacion::Derecha:
        return Qt::AlignRight;
    case Alineacion::Izquierda:
        break;
    }
    return Qt::AlignLeft;
}

bool esTipoNumero(const Banda &b, int i)
{
    if (i >= b.valores.size())
        return false;
    const TipoValor tipo = tipoValor(b.valores.at(i));
    return tipo == TipoValor::Entero || tipo == TipoValor::Real || tipo == TipoValor::Importe;
}

// A cell that never wraps: typed as a number, or, in a band without typed values, a text made of
// digits, separators and a sign.
bool esNumero(const Banda &b, int i)
{
    return i < b.valores.size() ? esTipoNumero(b, i) : textoNumerico(b.celdas.value(i));
}

// A cell drawn whole, smaller where it must be, rather than cut: a typed number, or a text shaped
// as one in any band, as the quantities of the print rows come beside typed amounts.
bool noSeCorta(const Banda &b, int i)
{
    return esTipoNumero(b, i) || textoNumerico(b.celdas.value(i));
}

// Text in a rectangle given in millimetres, cut with an ellipsis when it does not fit; a
// number (cell `columna` of `banda`) is never cut: it is drawn in a smaller size that fits.
void texto(QPainter &p, double k, const QRectF &mm, const QString &escrito, Qt::Alignment alineacion,
           const Banda *banda = nullptr, int columna = 0)
{
    if (escrito.isEmpty())
        return;
    const QString t = enUnaLinea(escrito);
    const QRectF r(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k);
    const QFontMetricsF fm(p.font(), p.device());
    const double ancho = fm.horizontalAdvance(t);
    if (ancho <= r.width()) {
        p.drawText(r, int(alineacion | Qt::AlignVCenter), t);
        return;
    }
    // Only a text that does not fit is asked whether it is a number.
    if (!banda || r.width() <= 0 || !noSeCorta(*banda, columna)) {
        p.drawText(r, int(alineacion | Qt::AlignVCenter), fm.elidedText(t, Qt::ElideRight, r.width()));
        return;
    }
    const QFont normal = p.font();
    QFont menor = normal;
    menor.setPointSizeF(normal.pointSizeF() * r.width() / ancho * 0.97);
    p.setFont(menor);
    p.drawText(r, int(alineacion | Qt::AlignVCenter), t);
    p.setFont(normal);
}

void raya(QPainter &p, double k, double x1, double x2, double y, double grosorMm)
{
    QPen pen(Qt::black);
    pen.setWidthF(grosorMm * k);
    p.setPen(pen);
    p.drawLine(QPointF(x1 * k, y * k), QPointF(x2 * k, y * k));
}

} // namespace

// Where each image of the page header stands, from the header's top left corner, in mm.
static QList<QRectF> lugaresImagenes(const QList<ImagenReporte> &imagenes)
{
    QList<QRectF> lugares;
    double x = 0;
    for (const ImagenReporte &img : imagenes) {
        const QSizeF t = tamanioImagenMm(img);
        if (img.debajo && !lugares.isEmpty()) {
            const QRectF arriba = lugares.constLast(); // a copy: the append below may move the list
            lugares.append(QRectF(QPointF(arriba.left(), arriba.bottom() + 1.0), t));
            x = std::max(x, arriba.left() + t.width() + 3.0);
        } else {
            lugares.append(QRectF(QPointF(x, 0), t));
            x += t.width() + 3.0;
        }
    }
    return lugares;
}

QSizeF tamanioImagenMm(const ImagenReporte &img)
{
    const double naturalAncho = img.imagen.width() * 25.4 / 96.0;
    const double naturalAlto = img.imagen.height() * 25.4 / 96.0;
    if (img.anchoMm > 0 && img.altoMm > 0)
        return {img.anchoMm, img.altoMm};
    if (img.anchoMm > 0 && naturalAncho > 0)
        return {img.anchoMm, naturalAlto * img.anchoMm / naturalAncho};
    if (img.altoMm > 0 && naturalAlto > 0)
        return {naturalAncho * img.altoMm / naturalAlto, img.altoMm};
    return {naturalAncho, naturalAlto};
}

Paginador::Paginador(const Documento &doc, std::uint64_t tope)
    : m_doc(doc)
    , m_tope(tope)
{
    m_paginaMm = diseno().fullRect(QPageLayout::Millimeter).size();
    paginar();
}

QPageLayout Paginador::diseno() const
{
    return QPageLayout(m_doc.tamanio, m_doc.orientacion, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void Paginador::agregarSeccion(const Documento &seccion)
{
    m_secciones.push_back(&seccion);
    for (const Documento &sub : seccion.subreportes)
        agregarSeccion(sub);
}

Paginador::Paso Paginador::paso(Tipo tipo, std::size_t seccion, std::size_t banda) const
{
    switch (tipo) {
    case Tipo::Titulo:
        return {kAltoTituloSeccion, pasoRenglon(kLetraTituloSeccion)};
    case Tipo::Encabezados:
        return {kAltoColumnas, pasoRenglon(kLetraTitulosColumnas)};
    case Tipo::Cabecera:
        return banda == 0 ? Paso{kAltoTitulo, kAltoTitulo} : Paso{kAltoEncabezado, kAltoEncabezado};
    case Tipo::Pie:
        return {kAltoPie, kAltoPie};
    case Tipo::Banda:
        break;
    }
    const TipoBanda t = m_secciones[seccion]->bandas[banda].tipo;
    return {altoRenglon(t), pasoRenglon(letraBanda(t))};
}

double Paginador::alto(Tipo tipo, std::size_t seccion, std::size_t banda, std::uint64_t renglones) const
{
    const Paso p = paso(tipo, seccion, banda);
    return renglones == 0 ? 0 : p.primero + double(renglones - 1) * p.siguiente;
}

double Paginador::altoLinea(const Linea &linea) const
{
    return alto(linea.tipo, linea.seccion, linea.banda, linea.renglones);
}

double Paginador::altoRenglon(TipoBanda tipo)
{
    switch (tipo) {
    case TipoBanda::EncabezadoGrupo:
        return kAltoGrupo;
    case TipoBanda::PieGrupo:
        return kAltoPieGrupo;
    case TipoBanda::TotalReporte:
        return kAltoTotal;
    case TipoBanda::SaltoPagina:
        return 0;
    case TipoBanda::Detalle:
    case TipoBanda::Texto:
        break;
    }
    return kAltoDetalle;
}

std::vector<QRectF> Paginador::lugaresCeldas(std::size_t seccion, const QStringList &textos, double sangria,
                                             bool totales) const
{
    const Documento &s = *m_secciones[seccion];
    const Columnas &c = m_columnas[seccion];
    const std::size_t n = std::min(c.x.size(), std::size_t(textos.size()));
    contar(n);
    // The width of the blank cells right after each cell, found once for the whole line.
    std::vector<double> blancosDespues(n + 1, 0.0);
    for (std::size_t j = n; j-- > 0;)
        blancosDespues[j] = textos[int(j)].isEmpty() ? c.ancho[j] + blancosDespues[j + 1] : 0.0;
    std::vector<QRectF> lugares(n);
    double blancosAntes = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Alineacion a = s.columnas[int(i)].alineacion;
        const double extra = i == 0 ? sangria
            : a != Alineacion::Derecha && s.columnas[int(i - 1)].alineacion == Alineacion::Derecha ? kTrasDerecha
                                                                                                  : 0;
        double desde = c.x[i];
        double ancho = c.ancho[i];
        if (a == Alineacion::Izquierda)
            ancho += blancosDespues[i + 1];
        if (totales && a == Alineacion::Derecha) {
            desde -= blancosAntes;
            ancho += blancosAntes;
        }
        lugares[i] = QRectF(desde + kRelleno + extra, 0, ancho - 2 * kRelleno - extra, 0);
        blancosAntes = textos[int(i)].isEmpty() ? blancosAntes + c.ancho[i] : 0.0;
    }
    return lugares;
}

const QFontMetricsF &Paginador::metricas(const QFont &f) const
{
    const auto clave = std::make_pair(f.pointSizeF(), f.bold());
    auto it = m_metricas.find(clave);
    if (it == m_metricas.end())
        it = m_metricas.emplace(clave, QFontMetricsF(f, &referencia())).first;
    return it->second;
}

double Paginador::medir(const QFontMetricsF &fm, const QString &t) const
{
    contar(pasosTexto(t.size()));
    // Past the bound the layout is given up, so a long text counted there is not measured.
    return agotado() ? 0 : fm.horizontalAdvance(t) / kPuntosPorMmMedida;
}

// Each paragraph is found by one scan and laid out before the next is looked for, so a text of
// a million line breaks costs its length and stops with the count.
QStringList Paginador::renglones(const QFont &f, const QString &t, double anchoMm) const
{
    const QFontMetricsF &fm = metricas(f);
    QStringList lineas;
    for (qsizetype desde = 0;;) {
        qsizetype fin = desde;
        while (fin < t.size() && t[fin] != u'\n' && t[fin] != u'\r')
            ++fin;
        lineas += renglonesParrafo(fm, desde == 0 && fin == t.size() ? t : t.mid(desde, fin - desde), anchoMm);
        if (fin == t.size() || agotado())
            return lineas;
        desde = fin + (t[fin] == u'\r' && fin + 1 < t.size() && t[fin + 1] == u'\n' ? 2 : 1);
    }
}

// Each word is measured once and a line is as wide as its words and blanks. A word wider than a
// line is cut into pieces, each found by doubling and then halving its length, so each search
// costs about the piece it finds and a text of L characters about L log L, whatever the width.
QStringList Paginador::renglonesParrafo(const QFontMetricsF &fm, const QString &t, double anchoMm) const
{
    if (medir(fm, t) <= anchoMm) {
        contar(1);
        return {t};
    }
    const double ancho = anchoMm * kHolguraAjuste;
    const double blanco = medir(fm, QStringLiteral(" "));
    // The longest piece of `palabra` from `desde` that fits, at least one character, so a column
    // too narrow for any still ends.
    const auto pieza = [&](const QString &palabra, qsizetype desde) {
        const qsizetype resto = palabra.size() - desde;
        qsizetype cabe = 0, sobra = 0;
        for (qsizetype n = 1;; n = std::min(2 * n, resto)) {
            if (medir(fm, palabra.mid(desde, n)) > ancho) {
                sobra = n;
                break;
            }
            cabe = n;
            if (n == resto)
                return resto;
        }
        while (sobra - cabe > 1) {
            const qsizetype medio = cabe + (sobra - cabe) / 2;
            (medir(fm, palabra.mid(desde, medio)) <= ancho ? cabe : sobra) = medio;
        }
        return std::max<qsizetype>(cabe, 1);
    };
    QStringList lineas;
    QString linea;
    double anchoLinea = 0;
    const auto cerrar = [&] {
        lineas.append(linea);
        contar(1);
        linea.clear();
        anchoLinea = 0;
    };
    // The words are walked in place: a list of them all would take memory for every blank.
    for (qsizetype inicio = 0; inicio < t.size() && !agotado();) {
        if (t[inicio] == u' ') {
            ++inicio;
            continue;
        }
        qsizetype fin = t.indexOf(u' ', inicio);
        if (fin < 0)
            fin = t.size();
        const QString palabra = t.mid(inicio, fin - inicio);
        inicio = fin;
        const double a = medir(fm, palabra);
        if (!linea.isEmpty() && anchoLinea + blanco + a <= ancho) {
            linea += u' ' + palabra;
            anchoLinea += blanco + a;
            continue;
        }
        if (!linea.isEmpty())
            cerrar();
        if (a <= ancho) {
            linea = palabra;
            anchoLinea = a;
            continue;
        }
        for (qsizetype desde = 0; desde < palabra.size() && !agotado();) {
            qsizetype n = pieza(palabra, desde);
            if (n == palabra.size() - desde) {
                linea = palabra.mid(desde);
                anchoLinea = medir(fm, linea);
                break;
            }
            // A character outside the basic plane is never split.
            if (palabra.at(desde + n - 1).isHighSurrogate())
                n += n > 1 ? -1 : 1;
            linea = palabra.mid(desde, n);
            cerrar();
            desde += n;
        }
    }
    if (!linea.isEmpty() || lineas.isEmpty())
        cerrar();
    return lineas;
}

QList<QStringList> Paginador::renglonesBanda(std::size_t seccion, const Banda &b) const
{
    const Documento &s = *m_secciones[seccion];
    const Columnas &c = m_columnas[seccion];
    const Letra letra = letraBanda(b.tipo);
    const QFont f = fuente(letra);
    const double sangria = b.nivel * kSangriaGrupo;
    QList<QStringList> lineas;
    if (b.tipo == TipoBanda::EncabezadoGrupo || b.tipo == TipoBanda::Texto || c.x.empty()) {
        const QMarginsF &m = m_doc.margenesMm;
        const double ancho = m_paginaMm.width() - m.right() - m.left() - sangria;
        const bool libre = b.tipo == TipoBanda::EncabezadoGrupo || b.tipo == TipoBanda::Texto;
        lineas.append(b.ajustar && libre ? renglones(f, b.celdas.value(0), ancho) : QStringList());
        return lineas;
    }
    const bool totales = b.tipo == TipoBanda::PieGrupo || b.tipo == TipoBanda::TotalReporte;
    const std::vector<QRectF> lugares = lugaresCeldas(seccion, b.celdas, b.tipo == TipoBanda::PieGrupo ? sangria : 0, totales);
    for (std::size_t i = 0; i < lugares.size() && !agotado(); ++i) {
        const QString &t = b.celdas[int(i)];
        // A number is never wrapped: it prints whole in a smaller size.
        if ((b.ajustar || s.columnas[int(i)].ajustar) && !t.isEmpty() && !esNumero(b, int(i)))
            lineas.append(renglones(f, t, lugares[i].width()));
        else
            lineas.append(QStringList());
    }
    return lineas;
}

std::uint32_t Paginador::renglonesContados(std::size_t seccion, std::size_t banda) const
{
    const Banda &b = m_secciones[seccion]->bandas[banda];
    // Drawing walks its cells and draws each text: counted first, for the number test and the
    // wrapping below read every text too.
    std::uint64_t celdas = 0;
    for (const QString &celda : b.celdas)
        celdas += 1 + pasosTexto(celda.size());
    contar(celdas);
    qsizetype mas = 1;
    if (!agotado() && (b.ajustar || m_ajusta[seccion])) {
        const std::uint64_t antes = m_pasos;
        for (const QStringList &celda : renglonesBanda(seccion, b))
            mas = std::max(mas, celda.size());
        // Drawing measures the wrapped texts again.
        contar(m_pasos - antes);
    }
    contar(std::uint64_t(mas));
    return std::uint32_t(std::min<qsizetype>(mas, 0xFFFFFFFF));
}

const QList<QStringList> &Paginador::renglonesDibujo(const Linea &l) const
{
    const Linea &u = m_ultimaDibujada;
    if (u.tipo == l.tipo && u.seccion == l.seccion && u.banda == l.banda)
        return m_renglonesUltima;
    const Documento &s = *m_secciones[l.seccion];
    if (l.tipo == Tipo::Titulo) {
        const QMarginsF &m = m_doc.margenesMm;
        m_renglonesUltima = {s.ajustar ? renglones(fuente(kLetraTituloSeccion), s.titulo, std::max(0.0, m_paginaMm.width() - m.right() - m.left()))
                                       : QStringList{s.titulo}};
    } else {
        const bool ajusta = m_ajusta[l.seccion] || s.bandas[l.banda].ajustar;
        m_renglonesUltima = ajusta ? renglonesBanda(l.seccion, s.bandas[l.banda]) : QList<QStringList>();
    }
    m_ultimaDibujada = l;
    return m_renglonesUltima;
}

void Paginador::medirColumnas()
{
    const QMarginsF &m = m_doc.margenesMm;
    const double utilAncho = m_paginaMm.width() - m.left() - m.right();
    for (const Documento *s : m_secciones) {
        Columnas c;
        double suma = 0;
        for (const Columna &col : s->columnas)
            suma += std::max(0.0, col.anchoMm);
        // Columns wider than the page shrink together so the last one is still printed.
        const double escala = suma > utilAncho && suma > 0 ? utilAncho / suma : 1.0;
        double x = m.left();
        for (const Columna &col : s->columnas) {
            const double ancho = std::max(0.0, col.anchoMm) * escala;
            c.x.push_back(x);
            c.ancho.push_back(ancho);
            x += ancho;
        }
        m_columnas.push_back(std::move(c));
        m_ajusta.push_back(std::any_of(s->columnas.cbegin(), s->columnas.cend(), [](const Columna &col) { return col.ajustar; }));
    }
    // The heading of a column that wraps wraps too, and the headings' line grows with it.
    for (std::size_t si = 0; si < m_secciones.size(); ++si) {
        const Documento &s = *m_secciones[si];
        QList<QStringList> titulos;
        qsizetype mas = 1;
        if (m_ajusta[si]) {
            QStringList textos;
            for (const Columna &col : s.columnas)
                textos << col.titulo;
            const std::vector<QRectF> lugares = lugaresCeldas(si, textos, 0, false);
            for (std::size_t i = 0; i < lugares.size(); ++i) {
                titulos.append(s.columnas[int(i)].ajustar && !textos[int(i)].isEmpty()
                                   ? renglones(fuente(kLetraTitulosColumnas), textos[int(i)], lugares[i].width())
                                   : QStringList());
                mas = std::max(mas, titulos.back().size());
            }
        }
        m_titulosColumnas.push_back(titulos);
        m_renglonesTitulos.push_back(std::uint32_t(std::min<qsizetype>(mas, 0xFFFFFFFF)));
    }
}

std::uint64_t Paginador::medirCabeceraYPie()
{
    // The head's texts start right of its pictures; marked to wrap, each of its lines and each of
    // the footer's may take several, and the head and footer grow on every page.
    const QMarginsF &m = m_doc.margenesMm;
    const double derecha = m_paginaMm.width() - m.right();
    m_xCabeceraMm = m.left();
    const QList<QRectF> lugares = lugaresImagenes(m_doc.imagenes);
    for (const QRectF &lugar : lugares)
        m_xCabeceraMm = std::max(m_xCabeceraMm, m.left() + lugar.right() + 3.0);
    const double anchoCabecera = std::max(0.0, derecha - m_xCabeceraMm);
    // Each line of the head and the footer counts as it is made, so millions of them stop at the bound.
    const auto lineasDe = [&](const QString &t, const Letra &letra, double ancho) {
        if (m_doc.ajustar)
            return renglones(fuente(letra), t, ancho);
        contar(1);
        return QStringList{t};
    };
    if (!m_doc.titulo.isEmpty())
        m_titulo = lineasDe(m_doc.titulo, kLetraTitulo, anchoCabecera);
    for (qsizetype i = 0; i < m_doc.encabezado.size() && !agotado(); ++i)
        m_encabezado += lineasDe(m_doc.encabezado.at(i), kLetraEncabezado, anchoCabecera);
    // Page numbers are not known yet: the footer is measured with room for five digits.
    m_inicioPie.push_back(0);
    for (const QString &linea : m_doc.pie) {
        if (agotado())
            break;
        const QString medida = !m_doc.ajustar ? linea
                                              : QString(linea)
                                                    .replace(QLatin1String("{Pagina}"), QLatin1String("00000"))
                                                    .replace(QLatin1String("{Paginas}"), QLatin1String("00000"));
        m_inicioPie.push_back(m_inicioPie.back()
                              + std::uint64_t(lineasDe(medida, kLetraPie, std::max(0.0, derecha - m.left())).size()));
    }
    if (agotado())
        return 0;
    // The head keeps at most half the page and the footer half of what the head leaves, so rows
    // always have room; what they cannot keep prints once, the head's before the first rows and the
    // footer's after the last.
    const double util = m_paginaMm.height() - m.top() - m.bottom();
    double libre = util / 2 - 3.0;
    const auto cuantos = [&](qsizetype n, double altoUno) {
        const qsizetype caben = libre <= 0 ? 0 : std::min<qsizetype>(n, qsizetype(libre / altoUno + 1e-9));
        libre -= double(caben) * altoUno;
        return caben;
    };
    m_tituloFijo = cuantos(m_titulo.size(), kAltoTitulo);
    m_encabezadoFijo = m_tituloFijo < m_titulo.size() ? 0 : cuantos(m_encabezado.size(), kAltoEncabezado);
    double altoTexto = double(m_tituloFijo) * kAltoTitulo + double(m_encabezadoFijo) * kAltoEncabezado;
    for (const QRectF &lugar : lugares)
        altoTexto = std::max(altoTexto, lugar.bottom());
    m_altoCabeceraMm = altoTexto > 0 ? altoTexto + 3.0 : 0;
    const double cabePie = (util - m_altoCabeceraMm) / 2 - 2.0;
    m_pieFijo = cabePie <= 0 ? 0 : std::min<std::uint64_t>(m_inicioPie.back(), std::uint64_t(cabePie / kAltoPie + 1e-9));
    m_altoPieMm = m_pieFijo == 0 ? 0 : double(m_pieFijo) * kAltoPie + 2.0;
    m_arribaMm = m.top() + m_altoCabeceraMm;
    m_abajoMm = m_paginaMm.height() - m.bottom() - m_altoPieMm;

    // The column headings keep at most half of the room between the head and the footer.
    const Paso pasoTitulos = paso(Tipo::Encabezados, 0, 0);
    const double cabenTitulos = (m_abajoMm - m_arribaMm) / 2 - pasoTitulos.primero;
    for (const std::uint32_t renglones : m_renglonesTitulos)
        m_titulosFijos.push_back(std::uint16_t(std::clamp<double>(
            std::min<double>(renglones, cabenTitulos < 0 ? 1 : 1 + std::floor(cabenTitulos / pasoTitulos.siguiente + 1e-9)),
            1, 0xFFFF)));

    // What every page draws again: its head, its footer (measured again when it wraps) and pictures.
    std::uint64_t porPagina = std::uint64_t(m_doc.imagenes.size()) + m_pieFijo;
    for (qsizetype i = 0; i < m_tituloFijo; ++i)
        porPagina += pasosTexto(m_titulo.at(i).size());
    for (qsizetype i = 0; i < m_encabezadoFijo; ++i)
        porPagina += pasosTexto(m_encabezado.at(i).size());
    for (qsizetype i = 0; i < m_doc.pie.size() && m_inicioPie[std::size_t(i)] < m_pieFijo; ++i)
        porPagina += (m_doc.ajustar ? 2 : 1) * pasosTexto(m_doc.pie.at(i).size());
    return porPagina;
}

Paginador::Linea Paginador::fija(Tipo tipo, std::size_t seccion) const
{
    Linea l;
    l.tipo = tipo;
    l.seccion = std::uint32_t(seccion);
    if (tipo == Tipo::Encabezados)
        l.renglones = m_titulosFijos[seccion];
    return l;
}

// The page being filled: the lines placed on it from the top down, and the column headings each
// next page of the section opens with.
class Paginador::Hoja {
public:
    Hoja(Paginador &p, std::uint64_t porPagina)
        : m_p(p)
        , m_porPagina(porPagina)
        , m_y(p.m_arribaMm)
    {
        for (const Documento *s : p.m_secciones) {
            std::uint64_t pasos = std::uint64_t(s->columnas.size());
            for (const Columna &col : s->columnas)
                pasos += 1 + pasosTexto(col.titulo.size());
            m_porEncabezados.push_back(pasos);
        }
    }

    // Whether what asks `alto` where it starts opens the next page: a page break waits for it, or
    // this page holds anything but column headings and has less room left.
    bool mover(double alto, bool salto) const { return m_conContenido && (salto || m_y + alto > m_p.m_abajoMm); }

    // The headings every next page opens with; none before the section first shows its own.
    void repetir(std::optional<Linea> encabezados) { m_repetidos = encabezados; }

    void colocar(const Linea &l)
    {
        m_y += m_p.altoLinea(l);
        m_lineas.push_back(l);
        m_conContenido = m_conContenido || l.tipo != Tipo::Encabezados;
        m_p.contar(trabajo(l));
    }

    void cerrar()
    {
        m_p.m_paginas.push_back(std::move(m_lineas));
        m_lineas.clear();
        m_y = m_p.m_arribaMm;
        m_conContenido = false;
        m_p.contar(m_porPagina);
    }

    void nueva()
    {
        cerrar();
        if (m_repetidos)
            colocar(*m_repetidos);
    }

    // Lines `desde` to `hasta` of what `base` draws: as many as the room left holds on this page,
    // the rest on the next pages. A page that holds not even one line still takes one, so the
    // pages always go on.
    void partir(Linea base, std::uint64_t desde, std::uint64_t hasta)
    {
        const Paso p = m_p.paso(base.tipo, base.seccion, base.banda);
        while (desde < hasta && !m_p.agotado()) {
            const double sitio = m_p.m_abajoMm - m_y;
            std::uint64_t caben = sitio < p.primero - 1e-9 ? 0 : 1 + std::uint64_t((sitio - p.primero) / p.siguiente + 1e-9);
            if (caben == 0 && m_conContenido) {
                nueva();
                continue;
            }
            base.desde = std::uint32_t(desde);
            base.renglones = std::uint16_t(std::clamp<std::uint64_t>(std::min(caben, hasta - desde), 1, 0xFFFF));
            colocar(base);
            desde += base.renglones;
            if (desde < hasta)
                nueva();
        }
    }

    // The last page closed; a report of nothing still has one.
    void terminar()
    {
        if (!m_lineas.empty() || m_p.m_paginas.empty())
            cerrar();
    }

private:
    // What each piece of a head or footer, or of a band after its first, draws beyond the band's own count.
    std::uint64_t trabajo(const Linea &l) const
    {
        switch (l.tipo) {
        case Tipo::Encabezados:
            return m_porEncabezados[l.seccion];
        case Tipo::Cabecera: {
            std::uint64_t pasos = 0;
            const QStringList &lineas = l.banda == 0 ? m_p.m_titulo : m_p.m_encabezado;
            for (std::uint32_t j = l.desde; j < l.desde + l.renglones; ++j)
                pasos += 1 + pasosTexto(lineas.at(qsizetype(j)).size());
            return pasos;
        }
        case Tipo::Pie: {
            // Each footer line the piece holds is wrapped again with the page's numbers.
            std::uint64_t pasos = l.renglones;
            for (std::size_t i = m_p.lineaPieDe(l.desde); i + 1 < m_p.m_inicioPie.size() && m_p.m_inicioPie[i] < l.desde + l.renglones; ++i)
                pasos += (m_p.m_doc.ajustar ? 2 : 1) * pasosTexto(m_p.m_doc.pie.at(qsizetype(i)).size());
            return pasos;
        }
        case Tipo::Banda:
            return l.desde == 0 ? 0 : std::uint64_t(m_p.m_secciones[l.seccion]->bandas[l.banda].celdas.size()) + l.renglones;
        case Tipo::Titulo:
            return l.renglones;
        }
        return 0;
    }

    Paginador &m_p;
    std::uint64_t m_porPagina;                   // what every page draws again
    std::vector<std::uint64_t> m_porEncabezados; // the column headings of each section, drawn on each of its pages
    std::vector<Linea> m_lineas;
    double m_y;
    bool m_conContenido = false; // anything but column headings on the page
    std::optional<Linea> m_repetidos;
};

// A section as the walk lays it out: its bands measured as the walk first reaches them, and the
// keep-together rules, which answer one question: the room a piece must find where it starts.
class Paginador::Seccion {
public:
    Seccion(Paginador &p, std::size_t si)
        : m_p(p)
        , m_si(si)
        , m_s(*p.m_secciones[si])
    {
        const bool conColumnas = !m_s.columnas.isEmpty();
        m_bandas.reserve(m_s.bandas.size());
        m_fijos = conColumnas ? p.altoLinea(p.fija(Tipo::Encabezados, si)) : 0;
        m_llena = p.m_abajoMm - p.m_arribaMm - m_fijos;
        // A sub-report's title, measured here and again when drawn.
        if (si > 0) {
            p.contar(pasosTexto(m_s.titulo.size()));
            m_renglonesTitulo = 1;
            if (m_s.ajustar) {
                const std::uint64_t antes = p.m_pasos;
                const QMarginsF &m = p.m_doc.margenesMm;
                m_renglonesTitulo = std::uint64_t(std::max<qsizetype>(
                    1, p.renglones(fuente(kLetraTituloSeccion), m_s.titulo, std::max(0.0, p.m_paginaMm.width() - m.right() - m.left())).size()));
                p.contar(p.m_pasos - antes);
            }
        }
        m_altoTitulo = p.alto(Tipo::Titulo, si, 0, m_renglonesTitulo);

        // The section's lead: its title, the captions above its column headings, the headings,
        // and its first row with what that row keeps.
        m_sobre = conColumnas ? std::min(std::size_t(std::max(0, m_s.bandasCabecera)), m_s.bandas.size()) : 0;
        const bool hayPrimera = m_sobre < m_s.bandas.size() && m_s.bandas[m_sobre].tipo != TipoBanda::SaltoPagina;
        const double primeraFila = hayPrimera ? guarda(m_sobre, altoConSiguientes(m_sobre)) : 0;
        m_inicioFilas = m_fijos + (hayPrimera ? p.paso(Tipo::Banda, si, m_sobre).primero : 0);
        const double encabezados = (conColumnas ? p.alto(Tipo::Encabezados, si, 0, p.m_renglonesTitulos[si]) : 0) + primeraFila;
        m_restoInicio = m_altoTitulo + encabezados;
        for (std::size_t bi = 0; bi < m_sobre && !p.agotado(); ++bi)
            m_restoInicio += altoBanda(bi);
        const double pagina = p.m_abajoMm - p.m_arribaMm;
        m_junta = m_restoInicio <= pagina;
        // Taller than a page, the headings ask for what the first row asks with them.
        m_pideEncabezados = encabezados <= pagina ? encabezados : m_inicioFilas;
    }

    enum class Pieza { Titulo, Encabezados, Banda };

    // The room a piece (the sub-report's title, the column headings where the section first shows
    // them, or band `bi`) must find where it starts, else it opens the next page. Asked once for
    // each piece, in print order, so the lead left is counted down here.
    //
    // The lead starts a page together when it fits one, so none of it stands alone at a page's
    // foot. Taller than a page it starts where it is and goes on as bands do: the title starts
    // where it and what the first caption or the headings then ask fit, the headings where they
    // and what the first row asks fit, so neither ends a page.
    //
    // A group's caption, and a row the template marks to keep with the next (a voucher's section
    // title), stays with what follows it, and a group's footer or the report's totals with the
    // line before them; a band no taller than a fresh page keeps that run with it where
    // it starts when the run fits a fresh page, else itself; a taller one starts with its first line.
    double pide(Pieza pieza, std::size_t bi = 0)
    {
        switch (pieza) {
        case Pieza::Titulo: {
            const double primero = m_p.paso(Tipo::Titulo, m_si, 0).primero;
            const double sitio = m_junta ? m_restoInicio
                                         : hace(m_altoTitulo, m_sobre > 0 ? pideRotulo(0) : m_pideEncabezados, inicio(0), primero);
            m_restoInicio -= m_altoTitulo;
            return sitio;
        }
        case Pieza::Encabezados:
            return m_junta ? m_restoInicio : m_pideEncabezados;
        case Pieza::Banda:
            break;
        }
        if (bi >= m_sobre)
            return guarda(bi, altoConSiguientes(bi));
        const double sitio = pideRotulo(bi);
        m_restoInicio -= altoBanda(bi);
        return sitio;
    }

    // The captions printed above the column headings.
    std::size_t sobre() const { return m_sobre; }
    std::uint64_t renglonesTitulo() const { return m_renglonesTitulo; }
    // Each band's lines are counted once, as the walk first reaches it.
    std::uint32_t renglones(std::size_t bi)
    {
        while (m_bandas.size() <= bi)
            m_bandas.push_back(m_p.renglonesContados(m_si, m_bandas.size()));
        return m_bandas[bi];
    }
    double altoBanda(std::size_t bi) { return m_p.alto(Tipo::Banda, m_si, bi, renglones(bi)); }
    // Taller than a fresh page under the column headings.
    bool partida(std::size_t bi) { return altoBanda(bi) > m_llena; }

private:
    bool junto(std::size_t j) const
    {
        const TipoBanda esta = m_s.bandas[j].tipo;
        const TipoBanda siguiente = m_s.bandas[j + 1].tipo;
        if (esta == TipoBanda::EncabezadoGrupo || m_s.bandas[j].conSiguiente)
            return siguiente != TipoBanda::SaltoPagina;
        const bool pie = siguiente == TipoBanda::PieGrupo || siguiente == TipoBanda::TotalReporte;
        return pie && (esta == TipoBanda::Detalle || esta == TipoBanda::PieGrupo);
    }

    // The run from a band is the run from the band before it less that band, so one window
    // slides over the section and each band enters and leaves it once. Keeping together stops at
    // a page: the run grows no further once it passes a fresh page.
    double altoConSiguientes(std::size_t bi)
    {
        if (m_altoRun >= 0 && m_desde + 1 == bi && m_hasta >= bi) {
            m_altoRun -= altoBanda(m_desde);
            m_desde = bi;
        } else if (m_altoRun < 0 || m_desde != bi) {
            m_desde = m_hasta = bi;
            m_altoRun = altoBanda(bi);
        }
        while (m_altoRun <= m_llena && m_hasta + 1 < m_s.bandas.size() && junto(m_hasta) && !m_p.agotado()) {
            ++m_hasta;
            m_altoRun += altoBanda(m_hasta);
            m_p.contar(1);
        }
        return m_altoRun;
    }

    double guarda(std::size_t bi, double run)
    {
        const double esta = altoBanda(bi);
        return esta > m_llena ? m_p.paso(Tipo::Banda, m_si, bi).primero : run <= m_llena ? run : esta;
    }

    // The least that starts the lead from band `bi` on: a caption's first line, or the headings
    // every page keeps with the first row's first line.
    double inicio(std::size_t bi) const { return bi < m_sobre ? m_p.paso(Tipo::Banda, m_si, bi).primero : m_inicioFilas; }

    // What caption `bi` above the headings asks where it starts: what it keeps, and with it what
    // is left of the lead. Taller than a page, a caption may end a page, as one must: it asks for
    // the next caption's first line, the last one for what the headings ask.
    double pideRotulo(std::size_t bi)
    {
        const double propia = guarda(bi, altoConSiguientes(bi));
        const double siguiente = bi + 1 < m_sobre ? inicio(bi + 1) : m_pideEncabezados;
        return std::max(propia, hace(altoBanda(bi), siguiente, inicio(bi + 1), propia));
    }

    // The room a piece of the lead `propio` high needs where it starts: the lead left when the
    // lead fits a page; else with what the next piece asks (`siguiente`) when both fit a page,
    // else with that piece's least start (`menor`), else `menos`, what starts it alone.
    double hace(double propio, double siguiente, double menor, double menos) const
    {
        if (m_junta)
            return m_restoInicio;
        const double pagina = m_p.m_abajoMm - m_p.m_arribaMm;
        if (propio + siguiente <= pagina)
            return propio + siguiente;
        return propio + menor <= pagina ? propio + menor : menos;
    }

    Paginador &m_p;
    std::size_t m_si;
    const Documento &m_s;
    std::vector<std::uint32_t> m_bandas; // lines of each band counted so far
    double m_fijos = 0;                  // the column headings every page of the section repeats
    double m_llena = 0;                  // the room of a fresh page under them
    std::uint64_t m_renglonesTitulo = 0;
    double m_altoTitulo = 0;
    std::size_t m_sobre = 0;
    double m_inicioFilas = 0;
    double m_restoInicio = 0; // the lead not yet placed
    bool m_junta = false;     // the whole lead fits a page
    double m_pideEncabezados = 0; // taller than a page: what the headings ask where they first show
    std::size_t m_desde = 0, m_hasta = 0;
    double m_altoRun = -1;
};

void Paginador::paginar()
{
    agregarSeccion(m_doc);
    medirColumnas();
    const std::uint64_t porPagina = medirCabeceraYPie();
    if (agotado())
        return;

    Hoja hoja(*this, porPagina);
    Linea resto;
    resto.tipo = Tipo::Cabecera;
    hoja.partir(resto, std::uint64_t(m_tituloFijo), std::uint64_t(m_titulo.size()));
    resto.banda = 1;
    hoja.partir(resto, std::uint64_t(m_encabezadoFijo), std::uint64_t(m_encabezado.size()));

    // A page break waits for the next band, so a break at the end prints no empty page.
    bool salto = false;
    for (std::size_t si = 0; si < m_secciones.size() && !agotado(); ++si) {
        const Documento &s = *m_secciones[si];
        Seccion seccion(*this, si);
        using Pieza = Seccion::Pieza;
        hoja.repetir(std::nullopt);
        if (si > 0) {
            if (hoja.mover(seccion.pide(Pieza::Titulo), salto))
                hoja.cerrar();
            salto = false;
            hoja.partir(fija(Tipo::Titulo, si), 0, seccion.renglonesTitulo());
        }
        // The column headings where the section first shows them: whole, those taller than their
        // room going on under the headings of the next pages.
        const auto encabezados = [&] {
            if (hoja.mover(seccion.pide(Pieza::Encabezados), false))
                hoja.cerrar();
            const Linea l = fija(Tipo::Encabezados, si);
            hoja.repetir(l);
            hoja.colocar(l);
            hoja.partir(l, l.renglones, m_renglonesTitulos[si]);
        };
        if (!s.columnas.isEmpty() && seccion.sobre() == 0)
            encabezados();
        for (std::size_t bi = 0; bi < s.bandas.size() && !agotado(); ++bi) {
            if (bi > 0 && bi == seccion.sobre())
                encabezados();
            if (s.bandas[bi].tipo == TipoBanda::SaltoPagina) {
                salto = true;
                continue;
            }
            const bool mover = hoja.mover(seccion.pide(Pieza::Banda, bi), salto);
            Linea banda;
            banda.seccion = std::uint32_t(si);
            banda.banda = std::uint32_t(bi);
            if (seccion.partida(bi)) {
                // Taller than a fresh page: it starts where it is and goes on, line by line, on the
                // next pages.
                if (mover && (salto || bi < seccion.sobre()))
                    hoja.nueva();
                salto = false;
                hoja.partir(banda, 0, seccion.renglones(bi));
            } else {
                if (mover)
                    hoja.nueva();
                salto = false;
                banda.renglones = std::uint16_t(seccion.renglones(bi));
                hoja.colocar(banda);
            }
        }
    }
    hoja.repetir(std::nullopt);
    Linea pie;
    pie.tipo = Tipo::Pie;
    hoja.partir(pie, m_pieFijo, m_inicioPie.back());
    hoja.terminar();
}

void Paginador::dibujarCabecera(QPainter &p, double k) const
{
    const QMarginsF &m = m_doc.margenesMm;
    const double derecha = m_paginaMm.width() - m.right();
    const double x = m_xCabeceraMm;
    const QList<QRectF> lugares = lugaresImagenes(m_doc.imagenes);
    for (qsizetype i = 0; i < lugares.size(); ++i) {
        const QRectF lugar = lugares.at(i).translated(m.left(), m.top());
        if (!m_doc.imagenes.at(i).imagen.isNull())
            p.drawImage(QRectF(lugar.left() * k, lugar.top() * k, lugar.width() * k, lugar.height() * k),
                        m_doc.imagenes.at(i).imagen);
    }
    double y = m.top();
    p.setFont(fuente(kLetraTitulo));
    p.setPen(Qt::black);
    for (qsizetype i = 0; i < m_tituloFijo; ++i) {
        texto(p, k, QRectF(x, y, derecha - x, kAltoTitulo), m_titulo.at(i), Qt::AlignLeft);
        y += kAltoTitulo;
    }
    p.setFont(fuente(kLetraEncabezado));
    for (qsizetype i = 0; i < m_encabezadoFijo; ++i) {
        texto(p, k, QRectF(x, y, derecha - x, kAltoEncabezado), m_encabezado.at(i), Qt::AlignLeft);
        y += kAltoEncabezado;
    }
    if (m_altoCabeceraMm > 0)
        raya(p, k, m.left(), derecha, m.top() + m_altoCabeceraMm - 1.5, 0.3);
}

QStringList Paginador::lineasPie(qsizetype i, int indice) const
{
    const QMarginsF &m = m_doc.margenesMm;
    QString linea = m_doc.pie.at(i);
    linea.replace(QLatin1String("{Pagina}"), QString::number(indice + 1));
    linea.replace(QLatin1String("{Paginas}"), QString::number(paginas()));
    return m_doc.ajustar ? renglones(fuente(kLetraPie), linea, m_paginaMm.width() - m.right() - m.left()) : QStringList{linea};
}

std::size_t Paginador::lineaPieDe(std::uint64_t renglon) const
{
    return std::size_t(std::upper_bound(m_inicioPie.cbegin(), m_inicioPie.cend(), renglon) - m_inicioPie.cbegin()) - 1;
}

void Paginador::dibujarRenglonesPie(QPainter &p, double k, double y, std::uint64_t desde, std::uint64_t hasta,
                                    int indice) const
{
    const QMarginsF &m = m_doc.margenesMm;
    const double ancho = m_paginaMm.width() - m.right() - m.left();
    p.setFont(fuente(kLetraPie));
    p.setPen(Qt::black);
    // Only the footer lines of the stretch are wrapped again, with the page's numbers.
    for (std::size_t i = lineaPieDe(desde); i + 1 < m_inicioPie.size() && m_inicioPie[i] < hasta; ++i) {
        const QStringList lineas = lineasPie(qsizetype(i), indice);
        const std::uint64_t fin = std::min(m_inicioPie[i + 1], hasta);
        for (std::uint64_t r = std::max(m_inicioPie[i], desde); r < fin; ++r) {
            const auto j = qsizetype(r - m_inicioPie[i]);
            if (j < lineas.size())
                texto(p, k, QRectF(m.left(), y + double(r - desde) * kAltoPie, ancho, kAltoPie), lineas.at(j), Qt::AlignHCenter);
        }
    }
}

void Paginador::dibujarPie(QPainter &p, double k, int indice) const
{
    if (m_pieFijo == 0)
        return;
    const QMarginsF &m = m_doc.margenesMm;
    const double y = m_paginaMm.height() - m.bottom() - (m_altoPieMm - 2.0);
    raya(p, k, m.left(), m_paginaMm.width() - m.right(), y - 1.0, 0.2);
    dibujarRenglonesPie(p, k, y, 0, m_pieFijo, indice);
}

void Paginador::dibujarLinea(QPainter &p, double k, const Linea &linea, double y, int indice) const
{
    const Documento &s = *m_secciones[linea.seccion];
    const Columnas &c = m_columnas[linea.seccion];
    const QMarginsF &m = m_doc.margenesMm;
    const double izquierda = m.left();
    const double derecha = m_paginaMm.width() - m.right();
    const Paso pasoLinea = paso(linea.tipo, linea.seccion, linea.banda);
    const double alto = pasoLinea.primero;
    const std::uint32_t hasta = linea.desde + linea.renglones;
    const bool primera = linea.desde == 0; // what does not wrap prints with the first piece
    p.setPen(Qt::black);

    switch (linea.tipo) {
    case Tipo::Cabecera: {
        const bool titulo = linea.banda == 0;
        p.setFont(fuente(titulo ? kLetraTitulo : kLetraEncabezado));
        for (std::uint32_t j = linea.desde; j < hasta; ++j)
            texto(p, k, QRectF(m_xCabeceraMm, y + (j - linea.desde) * alto, derecha - m_xCabeceraMm, alto),
                  (titulo ? m_titulo : m_encabezado).at(qsizetype(j)), Qt::AlignLeft);
        return;
    }
    case Tipo::Pie:
        dibujarRenglonesPie(p, k, y, linea.desde, hasta, indice);
        return;
    case Tipo::Titulo: {
        p.setFont(fuente(kLetraTituloSeccion));
        const QStringList &lineas = renglonesDibujo(linea).value(0);
        for (std::uint32_t j = linea.desde; j < std::min<std::uint32_t>(hasta, std::uint32_t(lineas.size())); ++j)
            texto(p, k, QRectF(izquierda, y + 1.0 + (j - linea.desde) * pasoLinea.siguiente, derecha - izquierda, alto - 1.0),
                  lineas.at(qsizetype(j)), Qt::AlignLeft);
        return;
    }
    case Tipo::Encabezados:
    case Tipo::Banda:
        break;
    }

    // A text that may wrap: the piece's lines, each one step below the one before, drawn whole.
    const QList<QStringList> &lineas =
        linea.tipo == Tipo::Encabezados ? m_titulosColumnas[linea.seccion] : renglonesDibujo(linea);
    auto renglonesEn = [&](const QRectF &mm, qsizetype celda, Qt::Alignment alineacion) {
        if (celda >= lineas.size() || lineas[celda].isEmpty())
            return false;
        const QStringList &renglonesCelda = lineas[celda];
        for (std::uint32_t j = linea.desde; j < std::min<std::uint32_t>(hasta, std::uint32_t(renglonesCelda.size())); ++j)
            p.drawText(QRectF(mm.x() * k, (mm.y() + (j - linea.desde) * pasoLinea.siguiente) * k, mm.width() * k, mm.height() * k),
                       int(alineacion | Qt::AlignVCenter), renglonesCelda[qsizetype(j)]);
        return true;
    };

    // In a totals line a right-aligned caption ("Total: 1.815,00" under the amounts) runs back
    // over the blank cells before it.
    const bool totales = linea.tipo == Tipo::Banda
        && (s.bandas[linea.banda].tipo == TipoBanda::PieGrupo || s.bandas[linea.banda].tipo == TipoBanda::TotalReporte);
    // `banda` tells the numbers apart; the column headings have none.
    auto celdas = [&](const QStringList &textos, double sangria, const Banda *banda) {
        if (c.x.empty()) {
            if (primera)
                texto(p, k, QRectF(izquierda + sangria, y, derecha - izquierda - sangria, alto), textos.join(QStringLiteral("  ")),
                      Qt::AlignLeft);
            return;
        }
        const std::vector<QRectF> lugares = lugaresCeldas(linea.seccion, textos, sangria, totales);
        for (std::size_t i = 0; i < lugares.size(); ++i) {
            const QRectF mm(lugares[i].x(), y, lugares[i].width(), alto);
            const Qt::Alignment a = alineacionQt(s.columnas[int(i)].alineacion);
            if (!renglonesEn(mm, qsizetype(i), a) && primera)
                texto(p, k, mm, textos[int(i)], a, banda, int(i));
        }
    };

    if (linea.tipo == Tipo::Encabezados) {
        p.setFont(fuente(kLetraTitulosColumnas));
        QStringList titulos;
        for (const Columna &col : s.columnas)
            titulos << col.titulo;
        celdas(titulos, 0, nullptr);
        // The rule closes the headings a page repeats, and the last of those that go on once.
        if (primera || hasta >= m_renglonesTitulos[linea.seccion])
            raya(p, k, izquierda, c.x.back() + c.ancho.back(), y + altoLinea(linea) - 0.5, 0.3);
        return;
    }

    const Banda &b = s.bandas[linea.banda];
    const double sangria = b.nivel * kSangriaGrupo;
    const double fin = c.x.empty() ? derecha : c.x.back() + c.ancho.back();
    // The same letter the band's lines were measured in when its texts wrap.
    p.setFont(fuente(letraBanda(b.tipo)));
    switch (b.tipo) {
    case TipoBanda::EncabezadoGrupo:
    {
        const QRectF mm(izquierda + sangria, y + 0.5, derecha - izquierda - sangria, alto - 0.5);
        if (!renglonesEn(mm, 0, Qt::AlignLeft) && primera)
            texto(p, k, mm, b.celdas.value(0), Qt::AlignLeft);
        break;
    }
    case TipoBanda::PieGrupo:
        if (primera)
            raya(p, k, izquierda + sangria, fin, y + 0.6, 0.2);
        celdas(b.celdas, sangria, &b);
        break;
    case TipoBanda::TotalReporte:
        if (primera) {
            raya(p, k, izquierda, fin, y + 0.6, 0.3);
            raya(p, k, izquierda, fin, y + 1.2, 0.3);
        }
        celdas(b.celdas, 0, &b);
        break;
    case TipoBanda::Texto:
    {
        const QRectF mm(izquierda + sangria, y, derecha - izquierda - sangria, alto);
        if (!renglonesEn(mm, 0, Qt::AlignLeft) && primera)
            texto(p, k, mm, b.celdas.value(0), Qt::AlignLeft);
        break;
    }
    case TipoBanda::Detalle:
        celdas(b.celdas, 0, &b);
        break;
    case TipoBanda::SaltoPagina:
        break;
    }
}

void Paginador::dibujar(QPainter &p, int indice) const
{
    if (indice < 0 || indice >= paginas())
        return;
    const double k = p.device()->logicalDpiY() / 25.4;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    dibujarCabecera(p, k);
    // Each line starts where the one before it ends, as the layout placed them.
    double y = m_doc.margenesMm.top() + m_altoCabeceraMm;
    for (const Linea &linea : m_paginas[std::size_t(indice)]) {
        dibujarLinea(p, k, linea, y, indice);
        y += altoLinea(linea);
    }
    dibujarPie(p, k, indice);
    p.restore();
}

QImage Paginador::imagen(int indice, double dpi) const
{
    const double puntosPorMm = dpi / 25.4;
    QImage img(int(m_paginaMm.width() * puntosPorMm + 0.5), int(m_paginaMm.height() * puntosPorMm + 0.5),
               QImage::Format_RGB32);
    img.setDotsPerMeterX(int(puntosPorMm * 1000 + 0.5));
    img.setDotsPerMeterY(int(puntosPorMm * 1000 + 0.5));
    img.fill(Qt::white);
    QPainter p(&img);
    dibujar(p, indice);
    return img;
}

bool Paginador::dibujarTodo(QPainter &painter, QPagedPaintDevice &device, const Progreso &progreso, int desde,
                            int hasta) const
{
    desde = std::max(1, desde);
    hasta = hasta <= 0 ? paginas() : std::min(hasta, paginas());
    const int total = std::max(0, hasta - desde + 1);
    for (int i = 0; i < total; ++i) {
        if (i > 0)
            device.newPage();
        dibujar(painter, desde - 1 + i);
        if (progreso && !progreso(i + 1, total))
            return false;
    }
    return true;
}

} // namespace report
