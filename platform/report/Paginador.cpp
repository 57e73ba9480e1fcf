#include "platform/report/Paginador.h"

#include "platform/report/TipoValor.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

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

// A cell that holds an amount or another number: typed as a number, or, in a band without
// typed values, a text made of digits, separators and a sign.
bool esNumero(const Banda &b, int i)
{
    if (i < b.valores.size()) {
        const TipoValor tipo = tipoValor(b.valores.at(i));
        return tipo == TipoValor::Entero || tipo == TipoValor::Real || tipo == TipoValor::Importe;
    }
    return textoNumerico(b.celdas.value(i));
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
    if (!banda || r.width() <= 0 || !esNumero(*banda, columna)) {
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

double Paginador::altoLinea(const Linea &linea) const
{
    switch (linea.tipo) {
    case Tipo::Titulo:
        return kAltoTituloSeccion + (linea.renglones - 1) * pasoRenglon(kLetraTituloSeccion);
    case Tipo::Encabezados:
        return kAltoColumnas + (linea.renglones - 1) * pasoRenglon(kLetraTitulosColumnas);
    case Tipo::Banda:
        break;
    }
    const TipoBanda tipo = m_secciones[linea.seccion]->bandas[linea.banda].tipo;
    return altoRenglon(tipo) + (linea.renglones - 1) * pasoRenglon(letraBanda(tipo));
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

Paginador::Linea Paginador::lineaBanda(std::size_t seccion, std::size_t banda) const
{
    Linea l;
    l.seccion = std::uint32_t(seccion);
    l.banda = std::uint32_t(banda);
    const Banda &b = m_secciones[seccion]->bandas[banda];
    const std::uint64_t antes = m_pasos;
    if (b.ajustar || m_ajusta[seccion]) {
        qsizetype mas = 1;
        for (const QStringList &celda : renglonesBanda(seccion, b))
            mas = std::max(mas, celda.size());
        l.renglones = std::uint16_t(std::min<qsizetype>(mas, 0xFFFF));
        if (agotado())
            return l;
    }
    // Drawing the band measures its wrapped texts again, walks its cells and draws each text.
    std::uint64_t dibujo = m_pasos - antes + l.renglones;
    for (const QString &celda : b.celdas)
        dibujo += 1 + pasosTexto(celda.size());
    contar(dibujo);
    return l;
}

void Paginador::paginar()
{
    agregarSeccion(m_doc);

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
        m_renglonesTitulos.push_back(std::uint16_t(std::min<qsizetype>(mas, 0xFFFF)));
    }

    // The head's texts start right of its pictures; marked to wrap, each of its lines and each of
    // the footer's may take several, and the head and footer grow on every page.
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
    qsizetype renglonesPie = 0;
    for (const QString &linea : m_doc.pie) {
        if (agotado())
            break;
        const QString medida = !m_doc.ajustar ? linea
                                              : QString(linea)
                                                    .replace(QLatin1String("{Pagina}"), QLatin1String("00000"))
                                                    .replace(QLatin1String("{Paginas}"), QLatin1String("00000"));
        m_renglonesPie.push_back(int(lineasDe(medida, kLetraPie, std::max(0.0, derecha - m.left())).size()));
        renglonesPie += m_renglonesPie.back();
    }
    double altoTexto = m_titulo.size() * kAltoTitulo + m_encabezado.size() * kAltoEncabezado;
    for (const QRectF &lugar : lugares)
        altoTexto = std::max(altoTexto, lugar.bottom());
    m_altoCabeceraMm = altoTexto > 0 ? altoTexto + 3.0 : 0;
    m_altoPieMm = m_doc.pie.isEmpty() ? 0 : renglonesPie * kAltoPie + 2.0;
    if (agotado())
        return;

    // What every page draws again: its head, its footer (measured again when it wraps) and pictures.
    std::uint64_t porPagina = std::uint64_t(m_doc.imagenes.size()) + renglonesPie;
    for (const QStringList *lineas : {&m_titulo, &m_encabezado})
        for (const QString &linea : *lineas)
            porPagina += pasosTexto(linea.size());
    for (const QString &linea : m_doc.pie)
        porPagina += (m_doc.ajustar ? 2 : 1) * pasosTexto(linea.size());
    std::vector<std::uint64_t> porEncabezados; // the column headings of each section, drawn on each of its pages
    for (const Documento *s : m_secciones) {
        std::uint64_t pasos = std::uint64_t(s->columnas.size());
        for (const Columna &col : s->columnas)
            pasos += 1 + pasosTexto(col.titulo.size());
        porEncabezados.push_back(pasos);
    }

    const double arriba = m.top() + m_altoCabeceraMm;
    const double abajo = m_paginaMm.height() - m.bottom() - m_altoPieMm;

    std::vector<Linea> pagina;
    double y = arriba;
    bool conContenido = false; // anything but column headings on the page
    auto colocar = [&](Linea l) {
        l.yMm = float(y);
        y += altoLinea(l);
        pagina.push_back(l);
        conContenido = conContenido || l.tipo != Tipo::Encabezados;
        if (l.tipo == Tipo::Encabezados)
            contar(porEncabezados[l.seccion]);
    };
    auto fija = [&](Tipo tipo, std::size_t seccion) {
        Linea l;
        l.tipo = tipo;
        l.seccion = std::uint32_t(seccion);
        if (tipo == Tipo::Encabezados)
            l.renglones = m_renglonesTitulos[seccion];
        return l;
    };
    auto cerrarPagina = [&] {
        m_paginas.push_back(std::move(pagina));
        pagina.clear();
        y = arriba;
        conContenido = false;
        contar(porPagina);
    };
    bool columnasDiferidas = false; // the section's head captions are still above its column headings
    auto nuevaPagina = [&](std::size_t seccion) {
        cerrarPagina();
        if (!m_secciones[seccion]->columnas.isEmpty() && !columnasDiferidas)
            colocar(fija(Tipo::Encabezados, seccion));
    };

    // A page break waits for the next band, so a break at the end prints no empty page.
    bool salto = false;
    for (std::size_t si = 0; si < m_secciones.size() && !agotado(); ++si) {
        const Documento &s = *m_secciones[si];
        const bool conColumnas = !s.columnas.isEmpty();
        if (si > 0) {
            Linea titulo = fija(Tipo::Titulo, si);
            contar(pasosTexto(s.titulo.size()));
            if (s.ajustar)
                titulo.renglones = std::uint16_t(std::min<qsizetype>(
                    renglones(fuente(kLetraTituloSeccion), s.titulo, std::max(0.0, derecha - m.left())).size(), 0xFFFF));
            // A sub-report's title never ends a page alone.
            const double hace = altoLinea(titulo) + (conColumnas ? altoLinea(fija(Tipo::Encabezados, si)) : 0) + kAltoDetalle;
            if (conContenido && (salto || y + hace > abajo))
                cerrarPagina();
            salto = false;
            colocar(titulo);
        }
        const std::size_t bandasCabecera = std::size_t(std::max(0, s.bandasCabecera));
        columnasDiferidas = conColumnas && bandasCabecera > 0;
        if (conColumnas && !columnasDiferidas)
            colocar(fija(Tipo::Encabezados, si));

        // Each band's line is made once, as the walk below first reaches it.
        std::vector<Linea> lineas;
        lineas.reserve(s.bandas.size());
        const auto lineaDe = [&](std::size_t bi) -> const Linea & {
            while (lineas.size() <= bi)
                lineas.push_back(lineaBanda(si, lineas.size()));
            return lineas[bi];
        };
        // A group's caption stays with what follows it, and a group's footer or the report's
        // totals with the line before them. Keeping together stops at a page: a run taller than
        // a fresh page fills pages as detail lines do, and only a run that fits one moves to it.
        const double llena = abajo - arriba - (conColumnas ? altoLinea(fija(Tipo::Encabezados, si)) : 0);
        const auto junto = [&](std::size_t j) {
            const TipoBanda esta = s.bandas[j].tipo;
            const TipoBanda siguiente = s.bandas[j + 1].tipo;
            const bool pie = siguiente == TipoBanda::PieGrupo || siguiente == TipoBanda::TotalReporte;
            return esta == TipoBanda::EncabezadoGrupo ? siguiente != TipoBanda::SaltoPagina
                                                      : pie && (esta == TipoBanda::Detalle || esta == TipoBanda::PieGrupo);
        };
        // The run from a band is the run from the band before it less that band, so one window
        // slides over the section and each band enters and leaves it once.
        std::size_t desde = 0, hasta = 0;
        double altoRun = -1;
        const auto altoConSiguientes = [&](std::size_t bi) {
            if (altoRun >= 0 && desde + 1 == bi && hasta >= bi) {
                altoRun -= altoLinea(lineaDe(desde));
                desde = bi;
            } else if (altoRun < 0 || desde != bi) {
                desde = hasta = bi;
                altoRun = altoLinea(lineaDe(bi));
            }
            while (altoRun <= llena && hasta + 1 < s.bandas.size() && junto(hasta) && !agotado()) {
                ++hasta;
                altoRun += altoLinea(lineaDe(hasta));
                contar(1);
            }
            return altoRun;
        };
        for (std::size_t bi = 0; bi < s.bandas.size() && !agotado(); ++bi) {
            if (columnasDiferidas && bi == bandasCabecera) {
                columnasDiferidas = false;
                colocar(fija(Tipo::Encabezados, si));
            }
            const TipoBanda tipo = s.bandas[bi].tipo;
            if (tipo == TipoBanda::SaltoPagina) {
                salto = true;
                continue;
            }
            const Linea linea = lineaDe(bi);
            const double run = altoConSiguientes(bi);
            if (conContenido && (salto || y + (run <= llena ? run : altoLinea(linea)) > abajo))
                nuevaPagina(si);
            salto = false;
            colocar(linea);
        }
    }
    if (!pagina.empty() || m_paginas.empty())
        cerrarPagina();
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
    for (const QString &linea : m_titulo) {
        texto(p, k, QRectF(x, y, derecha - x, kAltoTitulo), linea, Qt::AlignLeft);
        y += kAltoTitulo;
    }
    p.setFont(fuente(kLetraEncabezado));
    for (const QString &linea : m_encabezado) {
        texto(p, k, QRectF(x, y, derecha - x, kAltoEncabezado), linea, Qt::AlignLeft);
        y += kAltoEncabezado;
    }
    if (m_altoCabeceraMm > 0)
        raya(p, k, m.left(), derecha, m.top() + m_altoCabeceraMm - 1.5, 0.3);
}

void Paginador::dibujarPie(QPainter &p, double k, int indice) const
{
    if (m_doc.pie.isEmpty())
        return;
    const QMarginsF &m = m_doc.margenesMm;
    const double derecha = m_paginaMm.width() - m.right();
    double y = m_paginaMm.height() - m.bottom() - (m_altoPieMm - 2.0);
    raya(p, k, m.left(), derecha, y - 1.0, 0.2);
    const QFont f = fuente(kLetraPie);
    p.setFont(f);
    p.setPen(Qt::black);
    for (qsizetype i = 0; i < m_doc.pie.size(); ++i) {
        QString linea = m_doc.pie.at(i);
        linea.replace(QLatin1String("{Pagina}"), QString::number(indice + 1));
        linea.replace(QLatin1String("{Paginas}"), QString::number(paginas()));
        const int lugar = m_renglonesPie[std::size_t(i)];
        const QStringList lineas = m_doc.ajustar ? renglones(f, linea, derecha - m.left()) : QStringList{linea};
        for (qsizetype j = 0; j < std::min<qsizetype>(lineas.size(), lugar); ++j)
            texto(p, k, QRectF(m.left(), y + j * kAltoPie, derecha - m.left(), kAltoPie), lineas.at(j), Qt::AlignHCenter);
        y += lugar * kAltoPie;
    }
}

void Paginador::dibujarLinea(QPainter &p, double k, const Linea &linea) const
{
    const Documento &s = *m_secciones[linea.seccion];
    const Columnas &c = m_columnas[linea.seccion];
    const QMarginsF &m = m_doc.margenesMm;
    const double izquierda = m.left();
    const double derecha = m_paginaMm.width() - m.right();
    const double y = linea.yMm;
    const double alto = linea.tipo == Tipo::Banda ? altoRenglon(s.bandas[linea.banda].tipo)
        : linea.tipo == Tipo::Encabezados         ? kAltoColumnas
                                                  : altoLinea(linea);
    p.setPen(Qt::black);
    // A text that may wrap: each line one step below the one before, drawn whole.
    const bool ajusta = linea.tipo == Tipo::Banda && (m_ajusta[linea.seccion] || s.bandas[linea.banda].ajustar);
    const QList<QStringList> lineas = linea.tipo == Tipo::Encabezados ? m_titulosColumnas[linea.seccion]
        : ajusta ? renglonesBanda(linea.seccion, s.bandas[linea.banda])
                 : QList<QStringList>();
    const double paso = linea.tipo == Tipo::Banda ? pasoRenglon(letraBanda(s.bandas[linea.banda].tipo))
                                                  : pasoRenglon(kLetraTitulosColumnas);
    auto renglonesEn = [&](const QRectF &mm, qsizetype celda, Qt::Alignment alineacion) {
        if (celda >= lineas.size() || lineas[celda].isEmpty())
            return false;
        for (qsizetype j = 0; j < lineas[celda].size(); ++j)
            p.drawText(QRectF(mm.x() * k, (mm.y() + j * paso) * k, mm.width() * k, mm.height() * k),
                       int(alineacion | Qt::AlignVCenter), lineas[celda][j]);
        return true;
    };

    // In a totals line a right-aligned caption ("Total: 1.815,00" under the amounts) runs back
    // over the blank cells before it.
    const bool totales = linea.tipo == Tipo::Banda
        && (s.bandas[linea.banda].tipo == TipoBanda::PieGrupo || s.bandas[linea.banda].tipo == TipoBanda::TotalReporte);
    // `banda` tells the numbers apart; the column headings have none.
    auto celdas = [&](const QStringList &textos, double sangria, const Banda *banda) {
        if (c.x.empty()) {
            texto(p, k, QRectF(izquierda + sangria, y, derecha - izquierda - sangria, alto),
                  textos.join(QStringLiteral("  ")), Qt::AlignLeft);
            return;
        }
        const std::vector<QRectF> lugares = lugaresCeldas(linea.seccion, textos, sangria, totales);
        for (std::size_t i = 0; i < lugares.size(); ++i) {
            const QRectF mm(lugares[i].x(), y, lugares[i].width(), alto);
            const Qt::Alignment a = alineacionQt(s.columnas[int(i)].alineacion);
            if (!renglonesEn(mm, qsizetype(i), a))
                texto(p, k, mm, textos[int(i)], a, banda, int(i));
        }
    };

    switch (linea.tipo) {
    case Tipo::Titulo: {
        p.setFont(fuente(kLetraTituloSeccion));
        const QStringList lineas = s.ajustar ? renglones(p.font(), s.titulo, derecha - izquierda) : QStringList{s.titulo};
        const double paso = pasoRenglon(kLetraTituloSeccion);
        for (qsizetype j = 0; j < std::min<qsizetype>(lineas.size(), linea.renglones); ++j)
            texto(p, k, QRectF(izquierda, y + 1.0 + j * paso, derecha - izquierda, kAltoTituloSeccion - 1.0), lineas.at(j),
                  Qt::AlignLeft);
        return;
    }
    case Tipo::Encabezados: {
        p.setFont(fuente(kLetraTitulosColumnas));
        QStringList titulos;
        for (const Columna &col : s.columnas)
            titulos << col.titulo;
        celdas(titulos, 0, nullptr);
        raya(p, k, izquierda, c.x.back() + c.ancho.back(), y + altoLinea(linea) - 0.5, 0.3);
        return;
    }
    case Tipo::Banda:
        break;
    }

    const Banda &b = s.bandas[linea.banda];
    const double sangria = b.nivel * kSangriaGrupo;
    const double fin = c.x.empty() ? derecha : c.x.back() + c.ancho.back();
    // The same letter the band's lines were measured in when its texts wrap.
    const Letra letra = letraBanda(b.tipo);
    p.setFont(fuente(letra));
    switch (b.tipo) {
    case TipoBanda::EncabezadoGrupo:
    {
        const QRectF mm(izquierda + sangria, y + 0.5, derecha - izquierda - sangria, alto - 0.5);
        if (!renglonesEn(mm, 0, Qt::AlignLeft))
            texto(p, k, mm, b.celdas.value(0), Qt::AlignLeft);
        break;
    }
    case TipoBanda::PieGrupo:
        raya(p, k, izquierda + sangria, fin, y + 0.6, 0.2);
        celdas(b.celdas, sangria, &b);
        break;
    case TipoBanda::TotalReporte:
        raya(p, k, izquierda, fin, y + 0.6, 0.3);
        raya(p, k, izquierda, fin, y + 1.2, 0.3);
        celdas(b.celdas, 0, &b);
        break;
    case TipoBanda::Texto:
    {
        const QRectF mm(izquierda + sangria, y, derecha - izquierda - sangria, alto);
        if (!renglonesEn(mm, 0, Qt::AlignLeft))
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
    for (const Linea &linea : m_paginas[std::size_t(indice)])
        dibujarLinea(p, k, linea);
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
