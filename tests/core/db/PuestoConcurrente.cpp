// One workstation of the several-workstations run on a shared company file: prints receipt and
// voucher rows and adds category codes, checking after each print that its own rows are all
// there, once. Arguments: the company's folder, the workstation's number, the number of rounds.
// Exit code 0 when every step held; otherwise the reasons on standard error. Each code it added
// goes to standard output, one a line.
#include "articles/data/ElCodigo.h"
#include "core/db/ModuloCompartido.h"
#include "core/util/CarpetaTemporal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/OperadorGuion.h"
#include "printing/FilasComprobante.h"
#include "receipts/ReciboAuxiliar.h"
#include "sql/DemoData.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

namespace {

int filasDelPuesto(const QString &usuario)
{
    ado::Recordset rs;
    gDll.AbrirRecordset(QStringLiteral("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE USUARIO = ")
                            + gDll.SQLValue(usuario, QStringLiteral("'")).toString(),
                        rs);
    return rs.State() == ado::adStateOpen && !rs.Eof() ? rs.Fields()[0].Value().toInt() : -1;
}

// The rows of every print are those of the first one: none lost to a busy file, none doubled.
void comparar(const char *que, int vuelta, int filas, int &primera, QStringList &fallos)
{
    if (primera < 0)
        primera = filas;
    if (filas <= 0 || filas != primera)
        fallos << QStringLiteral("vuelta %1: %2 filas de %3 (la primera vez %4)").arg(vuelta).arg(filas).arg(
                      QString::fromLatin1(que)).arg(primera);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "uso: %s carpeta puesto vueltas\n", argv[0]);
        return 2;
    }
    const QString carpeta = args[1];
    const QString puesto = args[2];
    const int vueltas = args[3].toInt();

    QStringList fallos;
    ui::OperadorGuion::alFallar = [&fallos](const QString &m) { fallos << QStringLiteral("aviso: ") + m; };
    ui::OperadorGuion operador;

    gDll.gServidor = QStringLiteral("sqlite:") + carpeta;
    gDll.gDBName = QString::fromLatin1(demo::kBaseDemo);
    gDll.gUsuario = gDll.gDBName;
    gDll.gUserPassWord = gDll.gDBName;
    gDll.OpenServerADODB(false, 3, QString(), false, false);
    if (!gDll.gOpenFlag) {
        std::fprintf(stderr, "no se abrió la base\n");
        return 2;
    }
    IdentidadEquipo = QStringLiteral("PUESTO%1|ESTRES").arg(puesto);
    CantidadDecimales = QStringLiteral("2");

    int filasRecibo = -1;
    int filasFactura = -1;
    for (int i = 0; i < vueltas && fallos.isEmpty(); ++i) {
        QStringList formulas;
        if (!GeneraAuxiliarRecibo_PagoCobranza(QStringLiteral("CB"), QStringLiteral("0001"), QStringLiteral("00000200"),
                                               QStringLiteral("X"), QString(), formulas, 1, -1))
            fallos << QStringLiteral("vuelta %1: el recibo no se preparó").arg(i);
        comparar("recibo", i, filasDelPuesto(IdentidadEquipo), filasRecibo, fallos);

        QString tc = QStringLiteral("FC");
        GeneraAuxiliarComprobantes(tc, QStringLiteral("0001"), QStringLiteral("00001003"), QStringLiteral("A"),
                                   QStringLiteral("0"), 3, QString(), QString(), QString(), QString(), QString(),
                                   QString(), QString());
        comparar("factura", i, filasDelPuesto(ClaveEstacionImpresion()), filasFactura, fallos);

        QString descripcion = QStringLiteral("ESTRES %1 %2").arg(puesto).arg(i);
        const QString codigo = ElCodigo(QStringLiteral("v_ta_rubros"), descripcion);
        if (codigo.trimmed().isEmpty())
            fallos << QStringLiteral("vuelta %1: ElCodigo no dio código").arg(i);
        else
            std::printf("%s\n", codigo.toUtf8().constData());
    }
    // The voucher rows absorb their errors into the error log: a line there is a failure too.
    QFile log(CarpetaTemporal() + QStringLiteral("KQERR.LOG"));
    if (log.open(QIODevice::ReadOnly) && log.size() > 0)
        fallos << QStringLiteral("registro de errores: ") + QString::fromLatin1(log.readAll());
    for (const QString &f : fallos)
        std::fprintf(stderr, "%s\n", f.toUtf8().constData());
    return fallos.isEmpty() ? 0 : 1;
}
