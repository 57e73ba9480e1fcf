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

QFont fuente(const Letra &l)
{
    return fuente(l.puntos, l.negrita);
}

// Distance from one wrapped line to the next, mm.
double pasoRenglon(const Letra &l)
{
    return l.puntos * 25.4 / 72.0 * 1.2;
}

double anchoMedido(const QFont &f, const QString &t)
{
    static const QImage referencia = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(int(kPuntosPorMmMedida * 1000));
        img.setDotsPerMeterY(int(kPuntosPorMmMedida * 1000));
        return img;
    }();
    return QFontMetricsF(f, &referencia).horizontalAdvance(t) / kPuntosPorMmMedida;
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

// The lines one paragraph takes in `anchoMm`: broken at blanks, and a word wider than that
// broken where it reaches the edge, so nothing of it is lost.
QStringList renglonesParrafo(const QFont &f, const QString &t, double anchoMm)
{
    if (anchoMedido(f, t) <= anchoMm)
        return {t};
    const double ancho = anchoMm * kHolguraAjuste;
    QStringList lineas;
    QString linea;
    for (const QString &palabra : t.split(u' ', Qt::SkipEmptyParts)) {
        const QString junta = linea.isEmpty() ? palabra : linea + u' ' + palabra;
        if (anchoMedido(f, junta) <= ancho) {
            linea = junta;
            continue;
        }
        if (!linea.isEmpty())
            lineas.append(linea);
        linea = palabra;
        while (linea.size() > 1 && anchoMedido(f, linea) > ancho) {
            qsizetype n = linea.size() - 1;
            while (n > 1 && anchoMedido(f, linea.left(n)) > ancho)
                --n;
            if (n > 1 && linea.at(n - 1).isHighSurrogate())
                --n;
            lineas.append(linea.left(n));
            linea = linea.mid(n);
        }
    }
    if (!linea.isEmpty() || lineas.isEmpty())
        lineas.append(linea);
    return lineas;
}

// The lines a text takes in `anchoMm`: a line break inside it starts a new line.
QStringList renglones(const QFont &f, const QString &t, double anchoMm)
{
    QStringList lineas;
    for (const QString &parrafo : t.split(saltoDeLinea()))
        lineas += renglonesParrafo(f, parrafo, anchoMm);
    return lineas;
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
    static const QRegularExpression numero(QStringLiteral("^\\s*[-+]?\\$?\\s*[-+]?[0-9][0-9.,]*-?\\s*$"));
    return numero.match(b.celdas.value(i)).hasMatch();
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

Paginador::Paginador(const Documento &doc)
    : m_doc(doc)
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
        return kAltoColumnas;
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

QRectF Paginador::lugarCelda(std::size_t seccion, const QStringList &textos, std::size_t i, double sangria,
                             bool totales) const
{
    const Documento &s = *m_secciones[seccion];
    const Columnas &c = m_columnas[seccion];
    const std::size_t n = std::min(c.x.size(), std::size_t(textos.size()));
    const Alineacion a = s.columnas[int(i)].alineacion;
    const double extra = i == 0 ? sangria
        : a != Alineacion::Derecha && s.columnas[int(i - 1)].alineacion == Alineacion::Derecha ? kTrasDerecha
                                                                                              : 0;
    double ancho = c.ancho[i];
    for (std::size_t j = i + 1; a == Alineacion::Izquierda && j < n && textos[int(j)].isEmpty(); ++j)
        ancho += c.ancho[j];
    double desde = c.x[i];
    for (std::size_t j = i; totales && a == Alineacion::Derecha && j > 0 && textos[int(j - 1)].isEmpty(); --j) {
        desde = c.x[j - 1];
        ancho += c.ancho[j - 1];
    }
    return {desde + kRelleno + extra, 0, ancho - 2 * kRelleno - extra, 0};
}

QList<QStringList> Paginador::renglonesBanda(std::size_t seccion, const Banda &b) const
{
    const Documento &s = *m_secciones[seccion];
    const Columnas &c = m_columnas[seccion];
    const Letra letra = letraBanda(b.tipo);
    const QFont f = fuente(letra.puntos, letra.negrita);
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
    const std::size_t n = std::min(c.x.size(), std::size_t(b.celdas.size()));
    for (std::size_t i = 0; i < n; ++i) {
        const QString &t = b.celdas[int(i)];
        // A number is never wrapped: it prints whole in a smaller size.
        if ((b.ajustar || s.columnas[int(i)].ajustar) && !t.isEmpty() && !esNumero(b, int(i)))
            lineas.append(renglones(f, t, lugarCelda(seccion, b.celdas, i, b.tipo == TipoBanda::PieGrupo ? sangria : 0, totales).width()));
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
    if (b.ajustar || m_ajusta[seccion]) {
        qsizetype mas = 1;
        for (const QStringList &celda : renglonesBanda(seccion, b))
            mas = std::max(mas, celda.size());
        l.renglones = std::uint16_t(std::min<qsizetype>(mas, 0xFFFF));
    }
    return l;
}

double Paginador::altoConSiguientes(std::size_t seccion, std::size_t banda) const
{
    // A group's caption stays with what follows it, and a group's footer with the line before
    // it, so a footer never opens a page away from the rows it totals.
    const std::vector<Banda> &bandas = m_secciones[seccion]->bandas;
    double alto = altoLinea(lineaBanda(seccion, banda));
    for (std::size_t j = banda; j + 1 < bandas.size(); ++j) {
        const TipoBanda esta = bandas[j].tipo;
        const TipoBanda siguiente = bandas[j + 1].tipo;
        // The report's totals keep the last row with them as a group's footer does.
        const bool pie = siguiente == TipoBanda::PieGrupo || siguiente == TipoBanda::TotalReporte;
        const bool junto = esta == TipoBanda::EncabezadoGrupo ? siguiente != TipoBanda::SaltoPagina
                                                              : pie && (esta == TipoBanda::Detalle || esta == TipoBanda::PieGrupo);
        if (!junto)
            break;
        alto += altoLinea(lineaBanda(seccion, j + 1));
    }
    return alto;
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

    // The head's texts start right of its pictures; marked to wrap, each of its lines and each of
    // the footer's may take several, and the head and footer grow on every page.
    const double derecha = m_paginaMm.width() - m.right();
    m_xCabeceraMm = m.left();
    const QList<QRectF> lugares = lugaresImagenes(m_doc.imagenes);
    for (const QRectF &lugar : lugares)
        m_xCabeceraMm = std::max(m_xCabeceraMm, m.left() + lugar.right() + 3.0);
    const double anchoCabecera = std::max(0.0, derecha - m_xCabeceraMm);
    const auto lineasDe = [&](const QString &t, const Letra &letra, double ancho) {
        return m_doc.ajustar ? renglones(fuente(letra), t, ancho) : QStringList{t};
    };
    if (!m_doc.titulo.isEmpty())
        m_titulo = lineasDe(m_doc.titulo, kLetraTitulo, anchoCabecera);
    for (const QString &linea : m_doc.encabezado)
        m_encabezado += lineasDe(linea, kLetraEncabezado, anchoCabecera);
    // Page numbers are not known yet: the footer is measured with room for five digits.
    qsizetype renglonesPie = 0;
    for (const QString &linea : m_doc.pie) {
        const QString medida = QString(linea)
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
    };
    auto fija = [](Tipo tipo, std::size_t seccion) {
        Linea l;
        l.tipo = tipo;
        l.seccion = std::uint32_t(seccion);
        return l;
    };
    bool columnasDiferidas = false; // the section's head captions are still above its column headings
    auto nuevaPagina = [&](std::size_t seccion) {
        m_paginas.push_back(std::move(pagina));
        pagina.clear();
        y = arriba;
        conContenido = false;
        if (!m_secciones[seccion]->columnas.isEmpty() && !columnasDiferidas)
            colocar(fija(Tipo::Encabezados, seccion));
    };

    // A page break waits for the next band, so a break at the end prints no empty page.
    bool salto = false;
    for (std::size_t si = 0; si < m_secciones.size(); ++si) {
        const Documento &s = *m_secciones[si];
        const bool conColumnas = !s.columnas.isEmpty();
        if (si > 0) {
            Linea titulo = fija(Tipo::Titulo, si);
            if (s.ajustar)
                titulo.renglones = std::uint16_t(std::min<qsizetype>(
                    renglones(fuente(kLetraTituloSeccion), s.titulo, std::max(0.0, derecha - m.left())).size(), 0xFFFF));
            // A sub-report's title never ends a page alone.
            const double hace = altoLinea(titulo) + (conColumnas ? kAltoColumnas : 0) + kAltoDetalle;
            if (conContenido && (salto || y + hace > abajo)) {
                m_paginas.push_back(std::move(pagina));
                pagina.clear();
                y = arriba;
                conContenido = false;
            }
            salto = false;
            colocar(titulo);
        }
        const std::size_t bandasCabecera = std::size_t(std::max(0, s.bandasCabecera));
        columnasDiferidas = conColumnas && bandasCabecera > 0;
        if (conColumnas && !columnasDiferidas)
            colocar(fija(Tipo::Encabezados, si));
        for (std::size_t bi = 0; bi < s.bandas.size(); ++bi) {
            if (columnasDiferidas && bi == bandasCabecera) {
                columnasDiferidas = false;
                colocar(fija(Tipo::Encabezados, si));
            }
            const TipoBanda tipo = s.bandas[bi].tipo;
            if (tipo == TipoBanda::SaltoPagina) {
                salto = true;
                continue;
            }
            if (conContenido && (salto || y + altoConSiguientes(si, bi) > abajo))
                nuevaPagina(si);
            salto = false;
            colocar(lineaBanda(si, bi));
        }
    }
    if (!pagina.empty() || m_paginas.empty())
        m_paginas.push_back(std::move(pagina));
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
    const double alto = linea.tipo == Tipo::Banda ? altoRenglon(s.bandas[linea.banda].tipo) : altoLinea(linea);
    p.setPen(Qt::black);
    // A text that may wrap: each line one step below the one before, drawn whole.
    const bool ajusta = linea.tipo == Tipo::Banda && (m_ajusta[linea.seccion] || s.bandas[linea.banda].ajustar);
    const QList<QStringList> lineas = ajusta ? renglonesBanda(linea.seccion, s.bandas[linea.banda]) : QList<QStringList>();
    const double paso = linea.tipo == Tipo::Banda ? pasoRenglon(letraBanda(s.bandas[linea.banda].tipo)) : 0;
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
        const std::size_t n = std::min(c.x.size(), std::size_t(textos.size()));
        for (std::size_t i = 0; i < n; ++i) {
            const QRectF lugar = lugarCelda(linea.seccion, textos, i, sangria, totales);
            const QRectF mm(lugar.x(), y, lugar.width(), alto);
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
        p.setFont(fuente(9, true));
        QStringList titulos;
        for (const Columna &col : s.columnas)
            titulos << col.titulo;
        celdas(titulos, 0, nullptr);
        raya(p, k, izquierda, c.x.back() + c.ancho.back(), y + alto - 0.5, 0.3);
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
    p.setFont(fuente(letra.puntos, letra.negrita));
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
