/*
 * Tests the serial port wrapper against a pseudo-terminal. The fixture writes a configuration file
 * into a temporary application directory, named through VALDRIX_APPDIR. That file maps COM3 to the
 * terminal's slave device and COM4 to a device that does not exist. The tests check the
 * port-to-device mapping, the line settings seen from the slave side, byte-for-byte delivery, and
 * the error codes for bad or closed ports.
 */
#include "platform/serial/MSComm.h"
#include "tests/support/PseudoTerminal.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <termios.h>

namespace {

class PuertoSerie : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.isValid());
        ASSERT_TRUE(pty.valido());
        // Set before the tests run so that the port lookup reads this temporary configuration;
        // TearDown removes it.
        qputenv("VALDRIX_APPDIR", app.path().toUtf8());
        QFile ini(app.filePath(QStringLiteral("tz418vk.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[PuertosSerie]\r\nCOM3=" + pty.nombreEsclavo().toLocal8Bit() + "\r\nCOM4=/no/existe/tty\r\n");
    }
    void TearDown() override { qunsetenv("VALDRIX_APPDIR"); }

    QTemporaryDir app;
    PseudoTerminal pty;
};

TEST_F(PuertoSerie, ElPuertoNombraElDispositivoDeLaConfiguracionOElSerieDelSistema)
{
    // A port listed in the file names its configured device. Any other port number n falls back to
    // /dev/ttyS(n-1): port 1 gives ttyS0 and port 12 gives ttyS11.
    EXPECT_EQ(serial::DispositivoDelPuerto(3), pty.nombreEsclavo());
    EXPECT_EQ(serial::DispositivoDelPuerto(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(serial::DispositivoDelPuerto(12), QStringLiteral("/dev/ttyS11"));
}

TEST_F(PuertoSerie, AbreA9600Bits8SinParidadNiControlDeFlujoYEntregaLosBytesTalCual)
{
    serial::MSComm com;
    ASSERT_TRUE(com.setCommPort(3));
    ASSERT_TRUE(com.setPortOpen(true)) << com.UltimoError().toStdString();
    termios t{};
    // The settings are read from the slave end, where the effect of opening the port is visible to
    // the device.
    ASSERT_EQ(::tcgetattr(pty.esclavo(), &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), speed_t(B9600));
    EXPECT_EQ(::cfgetispeed(&t), speed_t(B9600));
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), tcflag_t(0));
    EXPECT_EQ(t.c_oflag & OPOST, tcflag_t(0)) << "LF must not become CR LF";

    // A mix of control bytes, a newline and bytes above 0x7F. With output processing off they must
    // reach the other end unchanged.
    const QByteArray ticket("\x1b!\x20\r\x1b" "a\x01" "Hola\n\xd1\x1dV\x00", 15);
    ASSERT_TRUE(com.Output(ticket));
    // While the port is open the number cannot change; the call fails with kErrorPuertoAbierto and
    // the port stays open.
    EXPECT_FALSE(com.setCommPort(4)) << "the port number cannot change while open";
    EXPECT_EQ(com.UltimoNumeroError(), serial::MSComm::kErrorPuertoAbierto);
    ASSERT_TRUE(com.setPortOpen(false));
    EXPECT_FALSE(com.PortOpen());
    // The bytes are read after closing, and they must equal exactly what was written.
    EXPECT_EQ(pty.leer(), ticket);
}

TEST_F(PuertoSerie, UnPuertoQueNoAbreOFueraDeRangoEsUnErrorYNadaSeEscribe)
{
    serial::MSComm com;
    // Port numbers 0 and 256 are both rejected as out of range.
    EXPECT_FALSE(com.setCommPort(0));
    EXPECT_EQ(com.UltimoNumeroError(), serial::MSComm::kErrorPuertoInvalido);
    EXPECT_FALSE(com.setCommPort(256));
    // Port 4 is accepted as a number; only opening fails, and the message names the configured
    // device.
    ASSERT_TRUE(com.setCommPort(4));
    EXPECT_FALSE(com.setPortOpen(true));
    EXPECT_EQ(com.UltimoNumeroError(), serial::MSComm::kErrorPuertoInvalido);
    EXPECT_TRUE(com.UltimoError().contains(QStringLiteral("/no/existe/tty")));
    EXPECT_FALSE(com.PortOpen());
    EXPECT_FALSE(com.Output("x"));
    EXPECT_EQ(com.UltimoNumeroError(), serial::MSComm::kErrorPuertoCerrado);
    EXPECT_TRUE(com.setPortOpen(false)) << "closing a closed port does nothing";
}

} // namespace
