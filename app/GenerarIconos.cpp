// Builds the icons of the button bars (img_menu/) from an installed icon theme: for every key of
// the table, KEY.png at the bars' icon size, and from it KEY_over.png (hovered or active item) and
// KEY_dis.png (disabled item).
//
//   valdrix-iconos <table> <theme folder> <output folder> <side in pixels>
//
// The table holds one "KEY theme-icon-name" pair a line; "#" starts a note.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

int fallar(const QString &texto)
{
    std::fprintf(stderr, "valdrix-iconos: %s\n", qPrintable(texto));
    return 1;
}

// Sizes of the theme ("48x48" ...) in the order they are tried: the smallest that is not smaller
// than the side (a picture is only ever reduced), then the larger of those that are.
QStringList carpetasDeTamano(const QDir &tema, int lado)
{
    QList<int> tamanos;
    static const QRegularExpression forma(QStringLiteral("^(\\d+)x\\1$"));
    for (const QString &nombre : tema.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch m = forma.match(nombre);
        if (m.hasMatch())
            tamanos << m.captured(1).toInt();
    }
    std::sort(tamanos.begin(), tamanos.end(), [lado](int a, int b) {
        const bool aBasta = a >= lado;
        const bool bBasta = b >= lado;
        if (aBasta != bBasta)
            return aBasta;
        return aBasta ? a < b : a > b;
    });
    QStringList carpetas;
    for (int t : tamanos)
        carpetas << QStringLiteral("%1x%1").arg(t);
    return carpetas;
}

QString buscarIcono(const QDir &tema, const QStringList &tamanos, const QString &nombre)
{
    for (const QString &tamano : tamanos) {
        const QDir carpeta(tema.filePath(tamano));
        for (const QString &contexto : carpeta.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QString ruta = carpeta.filePath(contexto + u'/' + nombre + QStringLiteral(".png"));
            if (QFile::exists(ruta))
                return ruta;
        }
    }
    return QString();
}

// The picture reduced to fit a square of the side, centred on a transparent ground.
QImage normal(const QImage &origen, int lado)
{
    QImage lienzo(lado, lado, QImage::Format_ARGB32_Premultiplied);
    lienzo.fill(Qt::transparent);
    const QImage reducida = origen.width() > lado || origen.height() > lado
                                ? origen.scaled(lado, lado, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                : origen;
    QPainter p(&lienzo);
    p.drawImage((lado - reducida.width()) / 2, (lado - reducida.height()) / 2, reducida);
    p.end();
    return lienzo.convertToFormat(QImage::Format_ARGB32);
}

// Hovered or active: the same drawing lit a fifth of the way towards white, on a soft white halo
// two pixels wide that sets it off from the cell.
QImage sobre(const QImage &base)
{
    const int radio = 2;
    QImage halo(base.size(), QImage::Format_ARGB32);
    for (int y = 0; y < base.height(); ++y) {
        for (int x = 0; x < base.width(); ++x) {
            int alfa = 0;
            for (int dy = -radio; dy <= radio; ++dy)
                for (int dx = -radio; dx <= radio; ++dx)
                    if (base.rect().contains(x + dx, y + dy))
                        alfa = std::max(alfa, qAlpha(base.pixel(x + dx, y + dy)));
            halo.setPixel(x, y, qRgba(255, 255, 255, alfa * 11 / 20));
        }
    }
    QImage luz = base;
    for (int y = 0; y < luz.height(); ++y) {
        auto *linea = reinterpret_cast<QRgb *>(luz.scanLine(y));
        for (int x = 0; x < luz.width(); ++x) {
            const QRgb c = linea[x];
            const auto aclarar = [](int v) { return v + (255 - v) / 5; };
            linea[x] = qRgba(aclarar(qRed(c)), aclarar(qGreen(c)), aclarar(qBlue(c)), qAlpha(c));
        }
    }
    QImage resultado = halo.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&resultado);
    p.drawImage(0, 0, luz);
    p.end();
    return resultado.convertToFormat(QImage::Format_ARGB32);
}

// Disabled: grey of the same lightness, half see-through, so that the cell's colour shows.
QImage deshabilitado(const QImage &base)
{
    QImage img = base;
    for (int y = 0; y < img.height(); ++y) {
        auto *linea = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = linea[x];
            const int gris = 64 + qGray(c) / 2;
            linea[x] = qRgba(gris, gris, gris, qAlpha(c) / 2);
        }
    }
    return img;
}

bool guardar(const QImage &img, const QString &ruta, QString *error)
{
    if (img.save(ruta, "PNG"))
        return true;
    *error = QStringLiteral("no se pudo escribir %1").arg(ruta);
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5)
        return fallar(QStringLiteral("uso: valdrix-iconos <tabla> <carpeta del tema> <carpeta de salida> <lado>"));
    const QString tabla = QFile::decodeName(argv[1]);
    const QDir tema(QFile::decodeName(argv[2]));
    const QString salida = QFile::decodeName(argv[3]);
    bool ok = false;
    const int lado = QString::fromLatin1(argv[4]).toInt(&ok);
    if (!ok || lado < 8 || lado > 512)
        return fallar(QStringLiteral("lado inválido: %1").arg(QString::fromLatin1(argv[4])));
    if (!tema.exists())
        return fallar(QStringLiteral("no existe el tema de iconos %1 (scripts/setup.sh lo instala)").arg(tema.path()));
    QFile archivo(tabla);
    if (!archivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return fallar(QStringLiteral("no se pudo leer la tabla %1").arg(tabla));
    if (!QDir().mkpath(salida))
        return fallar(QStringLiteral("no se pudo crear %1").arg(salida));

    const QStringList tamanos = carpetasDeTamano(tema, lado);
    QTextStream entrada(&archivo);
    int numero = 0;
    while (!entrada.atEnd()) {
        ++numero;
        const QString linea = entrada.readLine().section(u'#', 0, 0).trimmed();
        if (linea.isEmpty())
            continue;
        const QStringList partes = linea.split(QRegularExpression(QStringLiteral("\\s+")));
        if (partes.size() != 2)
            return fallar(QStringLiteral("%1:%2: se esperaba «CLAVE nombre-del-icono»").arg(tabla).arg(numero));
        const QString clave = partes[0].toUpper();
        const QString ruta = buscarIcono(tema, tamanos, partes[1]);
        if (ruta.isEmpty())
            return fallar(QStringLiteral("el tema %1 no tiene el icono %2 (clave %3)").arg(tema.path(), partes[1], clave));
        const QImage origen(ruta);
        if (origen.isNull())
            return fallar(QStringLiteral("no se pudo leer la imagen %1").arg(ruta));
        const QImage base = normal(origen.convertToFormat(QImage::Format_ARGB32), lado);
        const QString prefijo = salida + u'/' + clave;
        QString error;
        if (!guardar(base, prefijo + QStringLiteral(".png"), &error)
            || !guardar(sobre(base), prefijo + QStringLiteral("_over.png"), &error)
            || !guardar(deshabilitado(base), prefijo + QStringLiteral("_dis.png"), &error))
            return fallar(error);
    }
    return 0;
}
