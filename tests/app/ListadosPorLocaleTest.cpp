// The demo's cheque reports and vouchers, printed by valdrix_listados_demo (ListadosDemo.cpp)
// on desktops of several locales, say the same thing on each: the same rows in the same order,
// the same amounts and totals, the same QR text. What may differ is what the regional settings
// give each desktop: a day written in its order with its separator (read back here as that
// desktop reads it), and under en_US the decimal and group marks swapped.
#include "DemoDeEscritorio.h"

#include "tests/support/Plazo.h"

#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Escritorio {
    const char *locale;
    QChar decimal;
    QChar grupo;
    QChar separadorFecha;
    const char *orden; // of day, month and year in the regional short date
    const char *saldo; // the balance's total line
};

// C is the reference: it has always given the database's figures.
const Escritorio kReferencia{"C", u',', u'.', u'/', "dMy", "R Total general |  |  |  |  | 2.836.079,68"};
const Escritorio kEscritorios[] = {
    {"es_AR.UTF-8", u',', u'.', u'/', "dMy", "R Total general |  |  |  |  | 2.836.079,68"},
    {"de_DE.UTF-8", u',', u'.', u'.', "dMy", "R Total general |  |  |  |  | 2.836.079,68"},
    {"tr_TR.UTF-8", u',', u'.', u'.', "dMy", "R Total general |  |  |  |  | 2.836.079,68"},
    {"en_US.UTF-8", u'.', u',', u'/', "Mdy", "R Total general |  |  |  |  | 2,836,079.68"},
};

struct Listado {
    QStringList lineas;
    QString error;
};

Listado listar(const Escritorio &e, const QString &app, const QString &propia)
{
    QProcess p;
    p.setProcessEnvironment(demo_escritorio::sesion(QString::fromLatin1(e.locale), app, propia));
    p.start(QStringLiteral(VALDRIX_LISTADOS_DEMO), {app});
    if (!p.waitForFinished(plazo::kProgramaMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {{}, QStringLiteral("%1 %2").arg(p.exitCode()).arg(QString::fromUtf8(p.readAllStandardError()))};
    return {QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'), {}};
}

// The days a text may stand for on that desktop: its regional short date (a two-digit year
// read as the program reads it, 00-29 in this century) or a template's fixed day-month-year.
QList<QDate> dias(const QString &texto, const Escritorio &e)
{
    const QStringList partes = texto.split(e.separadorFecha);
    QList<QDate> d;
    if (partes.size() != 3)
        return d;
    int valor[3];
    for (int i = 0; i < 3; ++i)
        valor[i] = partes[i].toInt();
    if (partes[0].size() == 2 && partes[1].size() == 2 && partes[2].size() == 4)
        d << QDate(valor[2], valor[1], valor[0]);
    int dia = 0, mes = 0, anio = 0;
    for (int i = 0; i < 3; ++i) {
        const char c = e.orden[i];
        (c == 'd' ? dia : c == 'M' ? mes : anio) = valor[i];
        if (c == 'y' && partes[i].size() == 2)
            anio += anio < 30 ? 2000 : 1900;
        else if (c == 'y' && partes[i].size() != 4)
            return {};
    }
    d << QDate(anio, mes, dia);
    return d;
}

bool mismoDia(const QString &referencia, const QString &texto, const Escritorio &e)
{
    const QList<QDate> esperados = dias(referencia, kReferencia);
    for (const QDate &d : dias(texto, e))
        if (d.isValid() && esperados.contains(d))
            return true;
    return false;
}

// The marks of a number as the reference writes them.
QString conMarcasDeReferencia(QString texto, const Escritorio &e)
{
    for (QChar &c : texto)
        c = c == e.decimal ? kReferencia.decimal : c == e.grupo ? kReferencia.grupo : c;
    return texto;
}

// Digits with their marks; everything else must be the same text.
const QRegularExpression kCifra(QStringLiteral("\\d+(?:[.,/]\\d+)*"));

QStringList piezas(const QString &linea)
{
    QStringList p;
    qsizetype desde = 0;
    for (const QRegularExpressionMatch &m : kCifra.globalMatch(linea)) {
        p << linea.mid(desde, m.capturedStart() - desde) << m.captured();
        desde = m.capturedEnd();
    }
    p << linea.mid(desde);
    return p;
}

bool mismaLinea(const QString &referencia, const QString &linea, const Escritorio &e)
{
    const QStringList a = piezas(referencia), b = piezas(linea);
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const bool igual = a[i] == b[i] || (i % 2 == 1 && (conMarcasDeReferencia(b[i], e) == a[i] || mismoDia(a[i], b[i], e)));
        if (!igual)
            return false;
    }
    return true;
}

TEST(ListadosPorLocale, LaDemoDiceLoMismoEnCadaEscritorio)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString app = carpeta.filePath(QStringLiteral("demo"));
    demo_escritorio::crear(app);
    if (HasFatalFailure())
        return;
    const Listado referencia = listar(kReferencia, app, carpeta.filePath(QStringLiteral("C")));
    ASSERT_TRUE(referencia.error.isEmpty()) << referencia.error.toStdString();
    ASSERT_TRUE(referencia.lineas.value(0).startsWith(QStringLiteral("regional ,. "))) << referencia.lineas.value(0).toStdString();
    // What is compared: the three cheque reports, the balance's 276 cheques and its total, and
    // the QR of the three electronic vouchers.
    for (const char *nombre : {"== RP_CHEQUESEMITIDOS", "== RP_CHEQUESRECIBIDOS", "== RP_CHEQUESTERCEROSSALDOS", "== FC 000100001005A",
                               "== NC 000100000045A", "== ND 000100000012A", "== PG 000100000400X", kReferencia.saldo})
        EXPECT_TRUE(referencia.lineas.contains(QString::fromLatin1(nombre))) << nombre;
    const qsizetype saldo = referencia.lineas.indexOf(QStringLiteral("== RP_CHEQUESTERCEROSSALDOS"));
    const qsizetype finSaldo = referencia.lineas.indexOf(QString::fromLatin1(kReferencia.saldo));
    EXPECT_EQ(referencia.lineas.mid(saldo, finSaldo - saldo).filter(QRegularExpression(QStringLiteral("^D "))).size(), 276);
    EXPECT_EQ(referencia.lineas.filter(QRegularExpression(QStringLiteral("^Q https://"))).size(), 3);

    for (const Escritorio &e : kEscritorios) {
        SCOPED_TRACE(e.locale);
        const Listado listado = listar(e, app, carpeta.filePath(QString::fromLatin1(e.locale)));
        if (!listado.error.isEmpty()) {
            ADD_FAILURE() << listado.error.toStdString();
            continue;
        }
        const QString regional = listado.lineas.value(0);
        EXPECT_TRUE(regional.startsWith(QStringLiteral("regional %1%2 ").arg(e.decimal).arg(e.grupo))) << regional.toStdString();
        const QString corta = regional.section(u' ', 2);
        QString orden;
        for (const QChar c : corta)
            if (c.isLetter() && !orden.contains(c))
                orden += c;
        EXPECT_EQ(orden, QString::fromLatin1(e.orden)) << regional.toStdString();
        EXPECT_TRUE(corta.contains(e.separadorFecha)) << regional.toStdString();
        EXPECT_TRUE(listado.lineas.contains(QString::fromLatin1(e.saldo)));
        EXPECT_EQ(listado.lineas.size(), referencia.lineas.size());
        int distintas = 0;
        for (qsizetype i = 1; i < qMin(listado.lineas.size(), referencia.lineas.size()) && distintas < 10; ++i) {
            if (!mismaLinea(referencia.lineas[i], listado.lineas[i], e)) {
                ++distintas;
                ADD_FAILURE() << "line " << i + 1 << "\n  C:     " << referencia.lineas[i].toStdString() << "\n  " << e.locale
                              << ": " << listado.lineas[i].toStdString();
            }
        }
    }
}

} // namespace
