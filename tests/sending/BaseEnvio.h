#pragma once
// The test company open on the main connection for the user ADMIN, with a scripted operator.

#include "core/config/Configuracion.h"
#include "core/db/ModuloCompartido.h"
#include "platform/maker/Credenciales.h"
#include "platform/maker/Profile.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/OperadorGuion.h"
#include "tests/support/ConexionPrincipal.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/ImprimirTexto.h"

#include <gtest/gtest.h>

#include "tests/support/TextoPdf.h"

#include <QProcess>
#include <QStringList>
#include "tests/support/Plazo.h"

class BaseEnvio : public ::testing::Test {
protected:
    EmpresaPrueba empresa;
    ui::OperadorGuion operador;

    void SetUp() override
    {
        abrirConexionPrincipal(empresa);
        ASSERT_TRUE(gDll.gOpenFlag);
        UsuarioActual = QStringLiteral("ADMIN");
    }
    void TearDown() override { gDll.gCnn().Close(); }

    // ADMIN's mail account on the test peer at localhost:`puerto`, its CA trusted, the password
    // sealed as the program stores it.
    void cuentaSmtpDePrueba(const QString &ca, int puerto, const QString &usuario, const QString &clave)
    {
        maker::writeProfileString(empresa.folder() + QStringLiteral("/tz418vk.ini"), QStringLiteral("CorreoEnvio"),
                                  QStringLiteral("Certificados"), ca);
        empresa.ejecutar(QStringLiteral("UPDATE TA_USUARIOS SET eMail_Server = 'Otro', email_ServerOtro = 'localhost', "
                                        "email_usuario = '%1', email_Password = '%2' WHERE NOMBRE = 'ADMIN'")
                             .arg(usuario, maker::cifrarCredencial(clave)));
        GrabaDfg(QStringLiteral("email_puerto"), QString::number(puerto), QString(), false, QStringLiteral("DATOS"), true,
                 false);
    }

    // The rows of a query, each as its values joined by "|".
    QStringList filas(const QString &sql)
    {
        ado::Recordset rs;
        gDll.AbrirRecordset(sql, rs);
        QStringList r;
        for (; rs.State() == ado::adStateOpen && !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.Fields().Count(); ++i)
                f << rs.Fields()[i].Value().toString();
            r << f.join(QLatin1Char('|'));
        }
        return r;
    }

    // The text pdftotext reads from the first attachment of a saved mail, which must be a PDF;
    // its file name goes to `nombre`.
    static QString textoDelPdfAdjunto(const QString &eml, const QString &destino, QString *nombre = nullptr)
    {
        QProcess py;
        py.start(QStringLiteral(VALDRIX_PYTHON3),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys,email,email.policy\n"
                                 "m=email.message_from_binary_file(open(sys.argv[1],'rb'),policy=email.policy.default)\n"
                                 "p=[x for x in m.iter_attachments()][0]\n"
                                 "assert p.get_content_type()=='application/pdf', p.get_content_type()\n"
                                 "open(sys.argv[2],'wb').write(p.get_payload(decode=True))\n"
                                 "print(p.get_filename())\n"),
                  eml, destino});
        if (!py.waitForFinished(plazo::kProgramaMs) || py.exitCode() != 0) {
            ADD_FAILURE() << py.readAllStandardError().toStdString();
            return QString();
        }
        if (nombre)
            *nombre = QString::fromUtf8(py.readAllStandardOutput()).trimmed();
        return pdfATexto(destino);
    }
};
