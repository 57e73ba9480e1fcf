#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The program's first window until the cheque window takes its place: the server and database
// of the main connection and the number of received cheques.
class VentanaInicial : public QWidget {
    Q_OBJECT
public:
    explicit VentanaInicial(QWidget *parent = nullptr);

    QLabel *LblServidor = nullptr;
    QLabel *LblBase = nullptr;
    QLabel *LblCheques = nullptr;
};

// Received cheques of the company on the main connection; -1 when the view cannot be read.
int ContarChequesRecibidos();
