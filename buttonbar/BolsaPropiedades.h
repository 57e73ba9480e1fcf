#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

// The saved properties of a control in its host window: named, typed entries matched without
// regard to case. An entry equal to its write default is not stored; a read of a missing entry
// gives the read default. On disk a bag is a JSON object whose names are in small letters.
class BolsaPropiedades
{
public:
    QVariant ReadProperty(const QString &nombre, const QVariant &porDefecto = QVariant()) const;
    // An invalid default means "no default": the entry is always written.
    void WriteProperty(const QString &nombre, const QVariant &valor, const QVariant &porDefecto = QVariant());

    bool contiene(const QString &nombre) const;
    int cantidad() const { return int(m_entradas.size()); }
    // Names in the order they were written, in small letters.
    QStringList nombres() const;

    bool guardar(const QString &archivo, QString *error = nullptr) const;
    bool cargar(const QString &archivo, QString *error = nullptr);

    // The saved data of the bars that the system's windows carry: ("FrmValdrix", "TBarRep1"),
    // ("FrmArtAlta", "UtilNet1") and ("FrmEnviar", "UtilNet1"); an empty bag for any other.
    static BolsaPropiedades deHost(const QString &formulario, const QString &control);

private:
    struct Entrada
    {
        QString nombre;
        QVariant valor;
    };
    int indice(const QString &nombre) const;
    QVector<Entrada> m_entradas;
};

// Conversions of a saved or assigned value as the suite's runtime made them; false when the
// value does not convert (type mismatch).
bool VarianteABooleano(const QVariant &valor, bool *resultado);
bool VarianteANumero(const QVariant &valor, double *resultado);
