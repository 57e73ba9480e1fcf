// Several workstations writing at once on one embedded company file: receipt and voucher print
// rows and new category codes, each workstation a process of its own. None may fail, lose or
// double a row. VALDRIX_VUELTAS_PUESTOS makes the run longer than the suite's short one.
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "sql/DemoData.h"
#include "tests/support/NombreCaso.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Runs sql through Execute and returns the first column of the first row as an int, or -1 when it
// fails or returns no rows.
int contar(ado::Connection &cnn, const QString &sql)
{
    ado::Recordset rs;
    if (!cnn.Execute(sql, nullptr, &rs) || rs.Eof())
        return -1;
    return rs.Fields()[0].Value().toInt();
}

// The parameter is the number of workstations, each its own process.
class VariosPuestos : public ::testing::TestWithParam<int> {};

TEST_P(VariosPuestos, EscribenALaVezSinFallosNiFilasPerdidasODobles)
{
    const int puestos = GetParam();
    // 12 rounds per workstation unless VALDRIX_VUELTAS_PUESTOS gives another count.
    const int vueltas = qEnvironmentVariableIsSet("VALDRIX_VUELTAS_PUESTOS")
                            ? qEnvironmentVariableIntValue("VALDRIX_VUELTAS_PUESTOS")
                            : 12;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A small demo company is created in the temporary folder; all workstations share its file.
    demo::Opciones opciones;
    opciones.clientes = 20;
    opciones.chequesRecibidos = 50;
    opciones.chequesPropios = 10;
    QString error;
    ASSERT_TRUE(demo::crearBaseDemo(dir.path(), QString::fromLatin1(demo::kBaseDemo), opciones, &error))
        << error.toStdString();

    // All processes start before any is awaited, so they write at once. Each gets its own TEMP and
    // TMP folder and its own USER; all point VALDRIX_APPDIR at the company folder and use the
    // offscreen platform.
    std::vector<std::unique_ptr<QProcess>> procesos;
    for (int p = 1; p <= puestos; ++p) {
        const QString temporal = dir.filePath(QStringLiteral("tmp%1").arg(p));
        ASSERT_TRUE(QDir().mkpath(temporal));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VALDRIX_APPDIR"), dir.path());
        env.insert(QStringLiteral("USER"), QStringLiteral("puesto%1").arg(p));
        env.insert(QStringLiteral("TEMP"), temporal);
        env.insert(QStringLiteral("TMP"), temporal);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        auto proceso = std::make_unique<QProcess>();
        proceso->setProcessEnvironment(env);
        proceso->start(QStringLiteral(VALDRIX_PUESTO_CONCURRENTE),
                       {dir.path(), QString::number(p), QString::number(vueltas)});
        procesos.push_back(std::move(proceso));
    }
    QSet<QString> codigos;
    int dados = 0;
    for (auto &proceso : procesos) {
        // Waits with no time-out; on a nonzero exit code the process's standard error, where it
        // writes its failures, is printed.
        ASSERT_TRUE(proceso->waitForFinished(-1));
        EXPECT_EQ(proceso->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(proceso->exitCode(), 0) << proceso->readAllStandardError().toStdString();
        // Each non-empty output line is one code a workstation added. dados counts them all and
        // codigos keeps the distinct ones: 4 workstations × 12 rounds should give 48 lines and 48
        // distinct codes, none handed to two workstations.
        for (const QByteArray &linea : proceso->readAllStandardOutput().split('\n')) {
            if (linea.isEmpty())
                continue;
            ++dados;
            codigos.insert(QString::fromUtf8(linea));
        }
    }
    EXPECT_EQ(dados, puestos * vueltas);
    EXPECT_EQ(codigos.size(), dados) << "every workstation got codes of its own";

    // After every process has ended, the file is read directly. Each row's description "ESTRES p
    // i" is unique to its workstation and round, so both the count and the distinct count must
    // equal puestos × vueltas: none lost and none doubled.
    ado::Connection cnn;
    ASSERT_TRUE(cnn.Open(QStringLiteral("Provider=SQLOLEDB;Data Source=sqlite:%1;Initial Catalog=%2;")
                             .arg(dir.path(), QString::fromLatin1(demo::kBaseDemo))));
    EXPECT_EQ(contar(cnn, QStringLiteral("SELECT COUNT(*) FROM V_TA_RUBROS WHERE Descripcion LIKE 'ESTRES %'")),
              puestos * vueltas);
    EXPECT_EQ(contar(cnn, QStringLiteral("SELECT COUNT(DISTINCT Descripcion) FROM V_TA_RUBROS WHERE Descripcion LIKE 'ESTRES %'")),
              puestos * vueltas);
}

// Runs with 2 and 4 workstations; nombreDeCaso builds the instance names.
INSTANTIATE_TEST_SUITE_P(DosYCuatro, VariosPuestos, ::testing::Values(2, 4),
                         [](const ::testing::TestParamInfo<int> &i) {
                             return nombreDeCaso(i.index, QStringLiteral("%1 puestos").arg(i.param));
                         });

} // namespace
