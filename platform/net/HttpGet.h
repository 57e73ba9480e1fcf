#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace net {

struct OpcionesHttp {
    int segundosConexion = 10; // to reach the peer
    int segundosTotal = 60;    // for the whole answer
    // Certificates trusted for HTTPS besides the system's (a PEM file); the peer's certificate
    // and name are always checked.
    QString archivoCA;
};

struct RespuestaHttp {
    bool enviada = false; // an answer came back (any status)
    long estado = 0;      // HTTP status
    QByteArray cuerpo;
    QString error;        // why no answer came back, in the suite's words
};

// A synchronous GET of `direccion` (already escaped). Only http and https are followed.
RespuestaHttp HttpGet(const QString &direccion, const OpcionesHttp &opciones = {});

// A synchronous POST of `cuerpo`, byte for byte, with the given header lines; redirections are
// not followed.
RespuestaHttp HttpPost(const QString &direccion, const QList<QPair<QByteArray, QByteArray>> &cabeceras,
                       const QByteArray &cuerpo, const OpcionesHttp &opciones = {});

} // namespace net
