#pragma once

#include <QDateTime>
#include <QString>

// The error being handled, as a trapped error hands it to the reporters.
struct ErrorInfo {
    qint32 Number = 0;
    QString Description;
    QString Source;
};

// Default buttons of the reporters: Abort, Retry and Ignore with the critical icon.
inline constexpr int BotonesErrorPorDefecto = 18;

// Shows the error to the operator and appends one line to KQERR.LOG in the temporary folder.
// Returns the operator's answer (ui::vbAbort, vbRetry, vbIgnore, ...), or 0 for error number 0,
// which shows and writes nothing. The caller retries on vbRetry, goes on with the next statement
// on vbIgnore and leaves on any other answer.
int RegistraError(const ErrorInfo &err, int botones = BotonesErrorPorDefecto,
                  const QString &rutina = QString());

// One line in KQERR.LOG of the temporary folder, without asking the operator (the answer word is
// left empty): for routines that absorb their errors but must not lose them.
void AnotaError(const ErrorInfo &err, const QString &rutina);

// The shared body of RegistraError and DB_Dll::TratamientoErrores: marca is the title mark
// (" Aviso al operador!!! - 2 " or " - 5 "), archivoLog the whole path of the log file.
int InformarError(const ErrorInfo &err, int botones, const QString &rutina, const QString &marca,
                  const QString &archivoLog);

// The log line of one reported error, without the closing CR LF.
QString LineaLogErrores(const QDateTime &momento, const QString &rutina, const QString &mensaje,
                        int respuesta);
