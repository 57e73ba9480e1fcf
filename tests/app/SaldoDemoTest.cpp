// The program as a user in Argentina starts it: its own main and start-up road under the
// desktop's LANG, the cheque window driven from inside the process (ConduceSaldoDemo.cpp), and
// the balance report it hands to the sending window read back here.
#include "DemoDeEscritorio.h"

#include "platform/report/Salidas.h"
#include "tests/support/Plazo.h"

#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every amount with cents counts: the demo holds 276 cheques on 14/12/2026 and they add up to
// 2.836.079,68, wherever the desktop's numbers write a comma.
TEST(SaldoDemo, ElProgramaMandaElSaldoEnteroBajoElLocaleDelEscritorio)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString app = carpeta.filePath(QStringLiteral("demo"));
    demo_escritorio::crear(app);
    if (HasFatalFailure())
        return;
    // The module command line of the launcher: a password equal to the database's name makes
    // the program use the user's stored one.
    const QString linea = QStringLiteral(" ; @server=sqlite:%1; @dbname=DEMO; @usuario=ADMIN; @Password=DEMO; "
                                         "@ParametroAdicional=; briv@ ; @UsuarioLogeado = ADMIN; @Caja=1;")
                              .arg(app);
    for (const char *locale : {"es_AR.UTF-8", "C"}) {
        SCOPED_TRACE(locale);
        const QString propia = carpeta.filePath(QString::fromLatin1(locale));
        const QString entregado = propia + QStringLiteral("/entregado.rpt");
        QProcessEnvironment entorno = demo_escritorio::sesion(QString::fromLatin1(locale), app, propia);
        entorno.insert(QStringLiteral("VALDRIX_SALDO_HASTA"), demo_escritorio::kDia.toString(QStringLiteral("dd/MM/yyyy")));
        entorno.insert(QStringLiteral("VALDRIX_REPORTE_ENTREGADO"), entregado);
        QProcess programa;
        programa.setProcessEnvironment(entorno);
        programa.start(QStringLiteral(VALDRIX_SALDO_DEMO), {linea});
        ASSERT_TRUE(programa.waitForFinished(plazo::kProgramaMs));
        ASSERT_EQ(programa.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(programa.exitCode(), 0) << programa.readAllStandardError().toStdString();

        report::Documento doc;
        QString error;
        ASSERT_TRUE(report::abrirReporteGuardado(entregado, doc, error)) << error.toStdString();
        EXPECT_EQ(doc.titulo, QStringLiteral("Saldo de Cheques de Terceros al 14/12/2026"));
        int filas = 0;
        QStringList totales;
        const QRegularExpression fecha(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
        for (const report::Banda &b : doc.bandas) {
            if (b.tipo == report::TipoBanda::TotalReporte)
                totales << b.celdas.join(u' ').simplified();
            if (b.tipo != report::TipoBanda::Detalle)
                continue;
            ++filas;
            // "Ingreso" and "Vencimiento" as this desktop writes a day, with its four-digit year.
            for (int columna : {0, 1})
                EXPECT_TRUE(fecha.match(b.celdas.value(columna)).hasMatch()) << b.celdas.join(u'|').toStdString();
        }
        EXPECT_EQ(filas, 276);
        EXPECT_EQ(totales.join(u'\n').toStdString(), "Total general 2.836.079,68");
    }
}

} // namespace
