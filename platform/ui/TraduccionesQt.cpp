#include "platform/ui/TraduccionesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

bool cargarTraduccionesDeQt()
{
    auto *traductor = new QTranslator(QCoreApplication::instance());
    if (!traductor->load(QStringLiteral("qt_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traductor;
        return false;
    }
    return QCoreApplication::installTranslator(traductor);
}

} // namespace ui
