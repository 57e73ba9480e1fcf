// Order tickets on a pseudo-terminal standing in for the serial ticket printer.
#include "printing/ImprimeEnComandera.h"

#include "core/util/Comandera.h"
#include "platform/maker/Profile.h"
#include "platform/maker/Sistema.h"
#include "platform/vb/CodePage.h"
#include "tests/core/config/BaseAbierta.h"
#include "tests/support/PseudoTerminal.h"

#include <QFile>

namespace {

// Builds the ESC/POS pair ESC ! n followed by CR, then ESC a j. Expected tickets use it wherever
// the printer's mode or alignment changes.
QByteArray M(char n, char j)
{
    return QByteArray("\x1b!", 2) + n + '\r' + QByteArray("\x1b" "a", 2) + j;
}
// The closing sequence expected at the end of every finished ticket; its absence marks an
// abandoned one.
const QByteArray kCorte("\x1dV\x00", 3);

// Text with accents is compared as Windows-1252 bytes, the form expected on the port.
QByteArray b(const QString &texto)
{
    return vb::toWindows1252(texto);
}

// One fixed-length record of Comanderas.cfg. The flag fields take "S" or "N", and the defaults
// print header, address, voucher line and footer.
struct Registro {
    QString nombre;
    QByteArray puerto = "COM3";
    QByteArray encabezado = "S";
    QByteArray textoEncabezado;
    QByteArray direccion = "S";
    QByteArray textoDireccion = "Av. Siempre Viva 742";
    QByteArray comprobante = "S";
    QByteArray cliente = "N";
    QByteArray pie = "S";
    QByteArray textoPie = "Gracias por su visita";
    QByteArray dosLineas = "N";
    QString equipo;
};

// Pads with spaces, or truncates, to exactly `largo` bytes.
QByteArray campo(const QByteArray &v, int largo)
{
    return v.leftJustified(largo, ' ', true);
}

QByteArray bytesDe(const Registro &r)
{
    // Field widths add up to 254+150+5+2+1+150+1+150+1+1+1+150+41+1+2 = 910 bytes, which must
    // match the record length the reader expects.
    QByteArray x = campo(b(r.equipo), 254) + campo(b(r.nombre), 150) + campo(r.puerto, 5) + "  "
                   + campo(r.encabezado, 1) + campo(r.textoEncabezado, 150) + campo(r.direccion, 1)
                   + campo(r.textoDireccion, 150) + campo(r.comprobante, 1) + campo(r.cliente, 1) + campo(r.pie, 1)
                   + campo(r.textoPie, 150) + QByteArray(41, ' ') + campo(r.dosLineas, 1) + "  ";
    EXPECT_EQ(x.size(), ConfigComandera::kLargoRegistro);
    return x;
}

class Comandera : public BaseAbierta {
protected:
    void SetUp() override
    {
        BaseAbierta::SetUp();
        ASSERT_TRUE(pty.valido());
        const maker::Sistema s;
        equipo = s.NombreEquipo() + u'|' + s.NombreUsuario();
        // The ini maps COM3 to the pseudo-terminal and COM4 to a path that cannot open.
        const QString ini = empresa.folder() + QStringLiteral("/tz418vk.ini");
        ASSERT_TRUE(maker::writeProfileString(ini, "PuertosSerie", "COM3", pty.nombreEsclavo()));
        ASSERT_TRUE(maker::writeProfileString(ini, "PuertosSerie", "COM4", "/no/existe/tty"));
        // A fixed clock makes every ticket's date line read "01/03/25 21:05".
        setRelojComandera([] { return QDateTime(QDate(2025, 3, 1), QTime(21, 5, 40)); });

        empresa.ejecutar(R"(
INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION) VALUES ('PE', 'Pedido');
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IdFamilia, PRECIO, PESABLE, TALLEDEFAULT) VALUES
  ('MIL-01', 'Milanesa', 'FER', 0, 0, 'C'), ('CER-01', 'Cerveza', 'FER', 0, 0, 'b'),
  ('FLA-01', 'Flan', 'FER', 0, 0, 'cb'), ('PAP-01', 'Papas', 'FER', 0, 1, 'C');
INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FECHA, IMPORTE, UNEGOCIO, USUARIO,
                       TRANSPORTE, IDVENDEDOR, NOMBRE) VALUES
  ('PE', '000100000007A', 0, '   101', '2025-03-01', 0, '   1', 'ADMIN', ' 12 ', '2', 'Juan Pérez'),
  ('FC', '000300000015B', 0, '   101', '2025-03-01', 1234.5, '   1', 'ADMIN', '4', '9', 'Juan Pérez');
INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, DESCRIPCION, CANTIDAD, CANTIDADPREPARADA,
                              CANTIDADAFACTURAR, IMPORTE) VALUES
  ('PE', '000100000007A', 'MIL-01', 'Milanesa napolitana grande con papas fritas y ensalada mixta', 2, 0, 0, 0),
  ('PE', '000100000007A', 'MIL-01', 'Ensalada mixta', 1, 1, 0, 0),
  ('PE', '000100000007A', 'FLA-01', 'Flan casero', 3, NULL, 3, 0),
  ('PE', '000100000007A', 'CER-01', 'Cerveza tirada', 2, 0, NULL, 0),
  ('PE', '000100000007A', 'FLA-01', 'Devolución flan', 1, 2, 1, 0),
  ('PE', '000100000007A', 'PAP-01', 'Papas al peso', 0.75, NULL, NULL, 0),
  ('FC', '000300000015B', 'TOR-0001', 'Tornillo autoperforante 8x1', 2, NULL, NULL, 150),
  ('FC', '000300000015B', 'TAR-0002', 'Tarugo plástico 8 mm', 12.5, NULL, NULL, 4.25);
)");
    }
    void TearDown() override
    {
        // Clears the clock hook so later tests see the real time.
        setRelojComandera({});
        BaseAbierta::TearDown();
    }
    void escribir(const QList<Registro> &registros)
    {
        QByteArray todo;
        // Records with no machine key get this machine's; they are concatenated with no separator.
        // The file is closed when `f` goes out of scope, before the routine reads it.
        for (Registro r : registros) {
            if (r.equipo.isEmpty())
                r.equipo = equipo;
            todo += bytesDe(r);
        }
        QFile f(empresa.folder() + QStringLiteral("/Comanderas.cfg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(todo);
    }
    // Header part shared by the tickets of the record defaults, up to the voucher line.
    QByteArray cabecera(const QString &tc, const QString &id, const QString &mesa, const QString &mozo) const
    {
        // TRANSPORTE ' 12 ' is printed trimmed after "MESA:", and `mozo` is the name looked up
        // from the voucher's seller.
        return M(0x20, 1) + "Comercial del Plata S.A.\n" + M(0, 1) + "Av. Siempre Viva 742\n" + M(0, 2) + "\n"
               + "01/03/25 21:05\n" + b("MESA:" + mesa + "  Mozo:" + mozo + "\n") + M(0, 2)
               + b(tc + " " + id + "\n");
    }

    PseudoTerminal pty;
    QString equipo;
};

TEST_F(Comandera, TicketDeCocinaConLoPendienteDePreparar)
{
    escribir({Registro{.nombre = "OTRA"}, Registro{.nombre = "COCINA"}});
    // Picks the COCINA record by name, regardless of case and surrounding spaces. Kitchen lines
    // print quantity minus prepared: 2-0, 3-NULL, 1-2=-1 and 0.75. Ensalada's 1-1=0 is dropped,
    // and the beer, whose TALLEDEFAULT is 'b', is left out.
    ImprimeEnComandera("PE", "000100000007A", "Comandera : cocina", true, false);

    const QByteArray esperado =
        cabecera("PE", "000100000007A", "12", QStringLiteral("Lucía Fernández"))
        + "2,00  Milanesa napolitana grande \n"
          "      con papas fritas y ensalada\n"
          "       mixta\n"
        + "3,00  Flan casero\n" + b(QStringLiteral("-1,00  Devolución flan\n")) + "0,75  Papas al peso\n" + "\n\n"
        + M(0x20, 2) + "\n" + "\n" + "** COCINA **\n" + "\n\n" + "\n\n\n" + kCorte;
    EXPECT_EQ(pty.leer(), esperado);
}

TEST_F(Comandera, TicketDeBarraSoloConLoQueFaltaFacturar)
{
    escribir({Registro{.nombre = "BARRA", .puerto = "com3"}});
    // Bar lines print quantity minus to-invoice. The beer's 2-NULL=2 prints, while both flan rows
    // (3-3 and 1-1) drop to zero; a lower-case port name still opens COM3.
    ImprimeEnComandera("PE", "000100000007A", "COMANDERA :barra", false, true);

    const QByteArray esperado = cabecera("PE", "000100000007A", "12", QStringLiteral("Lucía Fernández"))
                                + "2,00  Cerveza tirada\n" + "\n\n" + M(0x20, 2) + "\n" + "\n" + "** BARRA **\n"
                                + "\n\n" + "\n\n\n" + kCorte;
    EXPECT_EQ(pty.leer(), esperado);
}

TEST_F(Comandera, TicketConPrecioEnUnaLinea)
{
    escribir({Registro{.nombre = "CAJA", .puerto = "3"}});
    // A bare port number "3" also opens COM3. In one-line mode the description is cut so the price
    // ends at the line's width.
    ImprimeEnComandera("FC", "000300000015B", "Comandera :CAJA", false, false);

    // A mozo code without a row leaves the line ending at "Mozo:"; 12,5 x 4,25 = 53,125 goes to 53,12.
    const QByteArray esperado = cabecera("FC", "000300000015B", "4", QString())
                                + "[2,00 X $ 150,00] Tornil$  300,00\n" + "[12,50 X $ 4,25] Tarugo $   53,12\n"
                                + "\n\n" + M(0x20, 2) + "TOTAL $  1234,50\n" + "\n" + "\n\n" + M(0, 1)
                                + "Gracias por su visita\n" + "\n\n\n" + kCorte;
    EXPECT_EQ(pty.leer(), esperado);
}

TEST_F(Comandera, TicketConPrecioEnDosLineasYCliente)
{
    escribir({Registro{.nombre = "CAJA", .encabezado = "N", .direccion = "n", .comprobante = "N", .cliente = "s",
                       .pie = "N", .dosLineas = "S"}});
    // Lower-case "n" and "s" count as flags. This ticket drops header, address, voucher line and
    // footer, adds the client name, and puts each price bracket on its own line.
    ImprimeEnComandera("FC", "000300000015B", "Comandera :", false, false);

    const QByteArray esperado = M(0, 2) + "\n" + "01/03/25 21:05\n" + "MESA:4  Mozo:\n" + M(0, 0)
                                + b(QStringLiteral("Juan Pérez\n")) + "\n\n" + M(0, 0) + "[2,00 X $ 150,00]\n"
                                + "Tornillo autoperforante $  300,00\n" + M(0, 0) + "[12,50 X $ 4,25]\n"
                                + b(QStringLiteral("Tarugo plástico 8 mm    $   53,12\n")) + "\n\n" + M(0x20, 2)
                                + "TOTAL $  1234,50\n" + "\n" + "\n\n" + "\n\n\n" + kCorte;
    EXPECT_EQ(pty.leer(), esperado);
}

TEST_F(Comandera, SinRegistroDelEquipoAvisaYNoEnviaNada)
{
    // The COCINA record belongs to another machine and this machine has only BARRA, so nothing
    // matches the name asked for.
    escribir({Registro{.nombre = "COCINA", .equipo = equipo + QStringLiteral("x")}, Registro{.nombre = "BARRA"}});
    operador.aceptarAvisos();
    ImprimeEnComandera("PE", "000100000007A", "Comandera : COCINA", true, false);

    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].texto,
              "No se ha configurado una comandera en este equipo, verifiquelo y vuelva a intentarlo!!!");
    EXPECT_EQ(operador.avisos()[0].titulo, "Aviso al operador!!! - 7");
    EXPECT_EQ(operador.avisos()[0].botones, ui::vbCritical);
    EXPECT_TRUE(pty.leer(100).isEmpty());
}

TEST_F(Comandera, UnPuertoQueNoAbreAvisaYNoEnviaNada)
{
    escribir({Registro{.nombre = "COCINA", .puerto = "COM4"}});
    operador.aceptarAvisos();
    ImprimeEnComandera("PE", "000100000007A", "Comandera : COCINA", true, false);

    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_EQ(operador.avisos()[0].texto, "Error de Comunicacion con el Puerto seleccionado (COM4 ) verifiquelo y "
                                          "vuelva a intentarlo. EL COMPROBANTE NO SE HA IMPRESO");
    EXPECT_EQ(operador.avisos()[0].titulo, "Aviso al operador!!");
    EXPECT_TRUE(pty.leer(100).isEmpty());
}

TEST_F(Comandera, UnTicketAbandonadoNoSeCortaYUnoIgnoradoSigue)
{
    escribir({Registro{.nombre = "CAJA", .encabezado = "N", .direccion = "N", .comprobante = "N", .pie = "N"}});

    // No voucher row: the table line fails, and the operator abandons the ticket.
    operador.responder(ui::vbAbort);
    // 000300000099B has no voucher row. Aborting at the first error leaves the ticket with only
    // its opening lines and no cut.
    ImprimeEnComandera("FC", "000300000099B", "Comandera : CAJA", false, false);
    ASSERT_EQ(operador.avisos().size(), 1);
    EXPECT_TRUE(operador.avisos()[0].titulo.contains("ImprimeEnComandera"));
    EXPECT_EQ(pty.leer(), M(0, 2) + "\n" + "01/03/25 21:05\n");

    // Ignoring passes over the lines that need the voucher; the ticket is finished and cut.
    operador.responder(ui::vbIgnore);
    operador.responder(ui::vbIgnore);
    ImprimeEnComandera("FC", "000300000099B", "Comandera : CAJA", false, false);
    EXPECT_EQ(operador.avisos().size(), 3);
    // Two ignored errors are answered, making three warnings in all, and the rest of the ticket is
    // sent and cut.
    EXPECT_EQ(pty.leer(), M(0, 2) + "\n" + "01/03/25 21:05\n" + "\n\n" + M(0x20, 2) + "\n" + "\n\n" + "\n\n\n" + kCorte);
}

TEST_F(Comandera, UnPuertoQueNoEsNumeroOQueElControlRechazaVaAlInformeDeErrores)
{
    struct Caso {
        QByteArray puerto;
        int numero;
    };
    // A non-numeric port and port zero fail differently. Each error number must appear in the
    // warning, and nothing may reach the port.
    for (const Caso &c : {Caso{"COMX", 13}, Caso{"COM0", 8002}}) {
        escribir({Registro{.nombre = "COCINA", .puerto = c.puerto}});
        ui::OperadorGuion guion;
        guion.responder(ui::vbAbort);
        ImprimeEnComandera("PE", "000100000007A", "Comandera : COCINA", true, false);
        ASSERT_EQ(guion.avisos().size(), 1) << c.puerto.constData();
        EXPECT_TRUE(guion.avisos()[0].texto.contains(QString::number(c.numero))) << guion.avisos()[0].texto.toStdString();
        EXPECT_TRUE(guion.avisos()[0].titulo.contains("ImprimeEnComandera"));
        EXPECT_TRUE(pty.leer(100).isEmpty());
    }
}

TEST_F(Comandera, ElDriverMandaLosPedidosComoPEConSuTipoDeComandaYNoImprimeOtrosDestinos)
{
    escribir({Registro{.nombre = "COCINA"}});
    // A destination that does not name a ticket printer returns false and sends nothing.
    EXPECT_FALSE(ImprimeSiEsComandera("PECO", "000100000007A", "Impresora Laser|LPT1"));
    EXPECT_TRUE(pty.leer(100).isEmpty());

    // The type's prefix is matched regardless of case, and the voucher line still prints as PE.
    EXPECT_TRUE(ImprimeSiEsComandera("peco", "000100000007A", "COMANDERA : Cocina"));
    const QByteArray cocina = pty.leer();
    EXPECT_TRUE(cocina.contains("** COCINA **\n")) << cocina.constData();
    EXPECT_TRUE(cocina.contains(M(0, 2) + "PE 000100000007A\n"));

    // The BR suffix prints the bar ticket even though the destination names Cocina.
    EXPECT_TRUE(ImprimeSiEsComandera("PEBR", "000100000007A", "Comandera : Cocina"));
    EXPECT_TRUE(pty.leer().contains("2,00  Cerveza tirada\n\n\n" + M(0x20, 2) + "\n\n** BARRA **\n"));

    // Another PE type prints every row priced, with the total.
    EXPECT_TRUE(ImprimeSiEsComandera("PEXX", "000100000007A", "Comandera : Cocina"));
    const QByteArray otro = pty.leer();
    EXPECT_TRUE(otro.contains("TOTAL $     0,00\n")) << otro.constData();
    EXPECT_FALSE(otro.contains("**"));
}

TEST(LineaConPrecio, AlineaElImporteEnLaColumnaDelAncho)
{
    struct Caso {
        QString texto;
        vb::Importe importe;
        double ancho;
        QString linea;
    };
    // Text is padded or cut so the price ends at the width: "Texto que no cabe en la " keeps 24
    // characters before the 9-character price, 33 in all. -5.5 prints as -5,50, 12345.678 rounds
    // to 12345,68, and empty text gives only the price.
    const QList<Caso> casos = {
        {"Tornillo", vb::Importe(300), 33, "Tornillo                $  300,00"},
        {"Texto que no cabe en la linea", vb::Importe::fromPlainText("-5.5"), 33, "Texto que no cabe en la $   -5,50"},
        {"ab", vb::Importe::fromPlainText("12345.678"), 15, "ab    $ 12345,68"},
        {"", vb::Importe(1), 33, "$    1,00"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(LineaConPrecio(c.texto, c.importe, c.ancho), c.linea) << c.texto.toStdString();
}

} // namespace
