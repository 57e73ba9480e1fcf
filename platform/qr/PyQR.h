#pragma once

#include <QString>
#include <QVariant>

namespace qr {

// The QR component of electronic vouchers: one object per voucher. crearArchivo names the PNG
// file that the next GenerarImagen of the same object writes; the file goes with the object.
class PyQR {
public:
    // Where the tax authority's QR data is read: the published address, the data appended.
    static constexpr const char *kDireccionPublicada = "https://www.afip.gob.ar/fe/qr/?p=";

    PyQR();
    ~PyQR();
    PyQR(const PyQR &) = delete;
    PyQR &operator=(const PyQR &) = delete;

    void setDireccion(const QString &direccion) { m_direccion = direccion; }
    QString Direccion() const { return m_direccion; }

    // A fresh file in the temporary folder; empty when none can be made.
    QString crearArchivo();

    // The thirteen values in the order the authority publishes for its QR. The amount
    // (`importe`, 2 implied decimals) and a rate given as text (`ctz`, 6 implied decimals) are
    // zero-padded digit texts; tax id, document number and authorisation code are digits.
    // Writes the image and answers the text it holds (address + base64 of the JSON data);
    // answers an empty text, writing nothing, without an authorisation code or a file.
    QString GenerarImagen(qint16 ver, const QString &fecha, const QString &cuit, qint32 ptoVta, qint32 tipoCmp,
                          qint32 nroCmp, const QString &importe, const QString &moneda, const QVariant &ctz,
                          qint16 tipoDocRec, const QString &nroDocRec, const QString &tipoCodAut,
                          const QString &codAut);

private:
    QString m_direccion = QString::fromLatin1(kDireccionPublicada);
    QString m_archivo;
};

// The JSON data of the authority's QR, keys in the order the authority publishes.
QString DatosQR(qint16 ver, const QString &fecha, const QString &cuit, qint32 ptoVta, qint32 tipoCmp, qint32 nroCmp,
                const QString &importe, const QString &moneda, const QVariant &ctz, qint16 tipoDocRec,
                const QString &nroDocRec, const QString &tipoCodAut, const QString &codAut);

} // namespace qr
