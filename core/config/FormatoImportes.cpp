#include "core/config/FormatoImportes.h"

#include "core/config/Configuracion.h"
#include "core/db/ModuloCompartido.h"
#include "platform/maker/Funciones.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Format.h"
#include "platform/vb/Importe.h"
#include "platform/vb/Regional.h"

#include <QRegularExpression>

QString FmtMoneda(const QString &importe, int decimales, bool miles, int &ancho)
{
    if (decimales == kSinFormato)
        return importe;

    int d = decimales;
    if (decimales == kDecimalesConfigurados) {
        static const QRegularExpression numeroInicial(QStringLiteral("^\\s*(\\d+)"));
        const QRegularExpressionMatch m = numeroInicial.match(CantidadDecimales);
        d = m.hasMatch() ? m.captured(1).toInt() : 0;
    }
    if (d == 0)
        d = vb::regional().currencyDigits;
    if (d < 0)
        d = 0;

    const QString mascara = (miles ? QStringLiteral("###,###,###,###0.") : QStringLiteral("############0."))
                            + QString(d, u'0');
    vb::Importe valor = vb::CCur(importe);
    if (d <= 4)
        valor = valor.redondeado(d);
    QString texto = vb::Format(QVariant::fromValue(valor), mascara);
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
