#include "core/config/FormatoImportes.h"

#include "core/config/Configuracion.h"
#include "core/db/ModuloCompartido.h"
#include "platform/maker/Funciones.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Format.h"
#include "platform/vb/Importe.h"
#include "platform/vb/Regional.h"

namespace {

// What the mask engine writes for the two masks below with an amount already rounded to `d`
// places: the sign, the integer digits (grouped when asked), the regional decimal mark and the
// places. Amounts go through here a row at a time, so they are written straight.
QString conMascaraSimple(vb::Importe valor, int d, bool miles)
{
    const std::int64_t v = valor.diezMilesimas();
    const quint64 magnitud = v < 0 ? quint64(0) - quint64(v) : quint64(v);
    const QString enteros = QString::number(magnitud / quint64(vb::Importe::kEscala));
    QString texto;
    texto.reserve(enteros.size() * 4 / 3 + d + 3);
    if (v < 0)
        texto += u'-';
    const vb::RegionalSettings &marcas = vb::regional();
    for (qsizetype i = 0, n = enteros.size(); i < n; ++i) {
        if (miles && i > 0 && (n - i) % 3 == 0)
            texto += marcas.group;
        texto += enteros[i];
    }
    texto += marcas.decimal;
    texto += QString::number(magnitud % quint64(vb::Importe::kEscala) + quint64(vb::Importe::kEscala)).mid(1, d);
    return texto;
}

} // namespace

QString FmtMoneda(const QString &importe, int decimales, bool miles, int &ancho)
{
    if (decimales == kSinFormato)
        return importe;

    int d = decimales;
    if (decimales == kDecimalesConfigurados) {
        // The number the setting begins with, after blanks; 0 when it begins with none. Read by
        // hand: every amount of every printed row comes through here.
        const QStringView ajuste(CantidadDecimales);
        qsizetype i = 0;
        while (i < ajuste.size() && (ajuste[i] == u' ' || (ajuste[i] >= u'\t' && ajuste[i] <= u'\r')))
            ++i;
        qsizetype fin = i;
        while (fin < ajuste.size() && ajuste[fin] >= u'0' && ajuste[fin] <= u'9')
            ++fin;
        d = ajuste.mid(i, fin - i).toInt();
    }
    if (d == 0)
        d = vb::regional().currencyDigits;
    if (d < 0)
        d = 0;

    vb::Importe valor = vb::CCur(importe);
    if (d <= 4)
        valor = valor.redondeado(d);
    QString texto = d <= 4 ? conMascaraSimple(valor, d, miles)
                           : vb::Format(QVariant::fromValue(valor),
                                        (miles ? QStringLiteral("###,###,###,###0.") : QStringLiteral("############0."))
                                            + QString(d, u'0'));
    if (d == 0 && (texto.endsWith(u'.') || texto.endsWith(u',')))
        texto.chop(1);

    if (ancho > 0) {
        if (ancho > 25)
            ancho = 25;
        texto = maker::Funciones().Rellenar(texto, ancho);
    }
    return texto;
}

QString FmtMoneda(const QString &importe, int decimales, bool miles)
{
    int ancho = 0;
    return FmtMoneda(importe, decimales, miles, ancho);
}

QString FormatoHoras(const QVariant &minutos, qint32 &horas, qint32 &resto, bool forzarDosPuntos)
{
    QString separador = Cfg(QStringLiteral("SeparadorHora"));
    if (forzarDosPuntos)
        separador = QStringLiteral(":");
    if (separador.trimmed().isEmpty())
        separador = QStringLiteral(":");

    if (separador != QLatin1String(".")) {
        const qint32 total = vb::CLng(minutos);
        horas = total / 60;
        resto = total % 60;
        return vb::Format(horas, QStringLiteral("#####00")) + separador + vb::Format(resto, QStringLiteral("#####00"));
    }
    QString texto = vb::Format(vb::CDbl(minutos) / 60.0, QStringLiteral("#####.00"));
    texto.replace(u',', u'.');
    return texto;
}
