// Title bands and closing rows that open and close the detail sections of a printed voucher.
#include "printing/ContextoFilas.h"

namespace {

QString valores(const ContextoFilas &c, const QString &tipo)
{
    return LiteralTexto(c.Clave) + u',' + LiteralTexto(c.TC) + u',' + LiteralTexto(c.idComprobante()) + u','
        + LiteralTexto(c.IdComplemento) + u',' + LiteralTexto(tipo);
}

} // namespace

QString SentenciaFilaTitulo(const ContextoFilas &c, const QString &titulo)
{
    return QStringLiteral("INSERT INTO Aux_MV_Cpte (Usuario, TC , IdComprobante , IdComplemento , Tipo , Seccion) VALUES (")
        + valores(c, QStringLiteral("M")) + u',' + LiteralTexto(titulo) + u')';
}

QString SentenciaFilaRelleno(const ContextoFilas &c)
{
    return QStringLiteral("INSERT INTO Aux_MV_Cpte(Usuario,TC,IdComprobante,IdComplemento,Tipo) VALUES (")
        + valores(c, QStringLiteral("3")) + u')';
}

QString SentenciaFilaCierre(const ContextoFilas &c, const QString &texto)
{
    return QStringLiteral("INSERT INTO Aux_MV_Cpte(Usuario,TC,IdComprobante,IdComplemento,Tipo,SECCION) VALUES (")
        + valores(c, QStringLiteral("ZZ")) + u',' + LiteralTexto(texto) + u')';
}

// The band has LineasTitulo rows (at least one); the title sits on row LineasTitulo / 2.
void BloqueTitulo(const ContextoFilas &c, const QString &titulo)
{
    const int posicion = c.LineasTitulo / 2;
    int fila = 0;
    do {
        EjecutaSentenciaFilas(fila == posicion ? SentenciaFilaTitulo(c, titulo) : SentenciaFilaRelleno(c));
        ++fila;
    } while (fila < c.LineasTitulo);
}

void FilaCierre(const ContextoFilas &c, const QString &texto)
{
    EjecutaSentenciaFilas(SentenciaFilaCierre(c, texto));
}
