// The pass of the suite under the users' locale opens with this: it is red unless the process
// really runs as on an Argentine desktop, so that pass can never run as C, where every
// conversion writes a point by construction.
#include "startup/ConfiguracionRegional.h"
#include "tests/support/LocaleComa.h"

#include <QLocale>

#include <clocale>

#include <gtest/gtest.h>

TEST(LocaleDelUsuario, ElProcesoCorreBajoElDeUnEscritorioArgentino)
{
    // The application object has set the C library's locale from the environment; nothing of
    // the program's has touched it yet.
    EXPECT_TRUE(LocaleComa::escribeComa()) << "LC_NUMERIC is " << std::setlocale(LC_NUMERIC, nullptr);
    EXPECT_EQ(QLocale::system().name(), QStringLiteral("es_AR"));
    const vb::RegionalSettings r = RegionalDeLocale(QLocale::system());
    EXPECT_EQ(r.decimal, u',');
    EXPECT_EQ(r.group, u'.');
}
