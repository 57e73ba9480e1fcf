#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// One record of the lookup masks file "CONSULTAS.KQX": fixed fields of one byte per
// character (Windows-1252), blank padded, each record closed by CR LF.
struct MascaraConsulta
{
    QString Nombre; // 100
    QString Tabla;  // 100
    QString Campos; // 500, "|COL1|COL2|"
    QString Filtro; // 500, condition without WHERE
};

inline constexpr int kLargoNombreMascara = 100;
inline constexpr int kLargoTablaMascara = 100;
inline constexpr int kLargoCamposMascara = 500;
inline constexpr int kLargoFiltroMascara = 500;
inline constexpr int kLargoRegistroMascara = 1202;

// The record as it lies on disk.
QByteArray registroMascara(const MascaraConsulta &m);
// A record read from disk; a short read (partial last record) is taken as zero filled.
MascaraConsulta leerRegistroMascara(const QByteArray &registro);

// A field read from the file without the characters 0 and 255 and trimmed.
QString limpiarCampoMascara(const QString &campo);

// Appends a record: record number = whole records in the file + 1, so a partial last
// record is overwritten. Creates the file when missing.
bool AgregarMascaraConsulta(const QString &ruta, const MascaraConsulta &m);

// The record describes the table: its cleaned table equals the trimmed name (case ignored).
bool MascaraDescribe(const MascaraConsulta &m, const QString &tabla);

// First record, in file order, that acepta takes. False when the path is not a plain file or
// no record is taken.
bool PrimeraMascaraConsulta(const QString &ruta,
                            const std::function<bool(const MascaraConsulta &)> &acepta,
                            MascaraConsulta *encontrada);

// First record, in file order, that describes the table.
bool BuscarMascaraConsulta(const QString &ruta, const QString &tabla, MascaraConsulta *encontrada);

// Appends the eleven default masks to the file at ruta.
bool GeneraMascarasConsultas(const QString &ruta);

// The column list of a mask in SELECT form: "|A|B|" gives "A,B"; blank stays blank.
QString columnasDeMascara(const QString &campos);

// Appends the mask (and the column widths) of a cattle-consignment view when Tabla names
// one; any other table writes nothing. Errors are silent.
void GeneraMascaraTropa(const QString &Tabla);

// Whether a record may enter a statement: every column of its list is a column of its table in
// the catalogue of the main connection, and its filter is one condition (no ";", no comment, no
// second statement). A refused record is told to the operator and is not used.
bool MascaraConsultaAdmitida(const MascaraConsulta &m);

// Column list and first column of a table's mask in the driver's masks file, ready for a
// SELECT ("*" when no record is used and Campos came in blank; a record whose columns are not
// all in the catalogue is not used). False when the list holds a
// single column, so that there is no first column: Campos is set, PrimerCampo stays empty.
bool ObtieneCamposConsulta(const QString &Tabla, QString &Campos, QString &PrimerCampo);
