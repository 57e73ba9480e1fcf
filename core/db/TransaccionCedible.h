#pragma once

#include "platform/ui/Operador.h"

#include <optional>

namespace ado {
class Connection;
}

// A write transaction for work whose rows stand whatever the operator answers (a
// workstation's print rows): written to disk once, at the end, yet with no lock of the shared
// file kept while the program waits for the operator. Before a box or modal window what is
// written is committed; once it is answered a new transaction begins. Work that must be all
// or nothing keeps a plain transaction instead. A connection that already holds a
// transaction is left to its owner: the guard then does nothing.
class TransaccionCedible {
public:
    explicit TransaccionCedible(ado::Connection &cnn);
    // What is pending and not confirmed is rolled back.
    ~TransaccionCedible();
    TransaccionCedible(const TransaccionCedible &) = delete;
    TransaccionCedible &operator=(const TransaccionCedible &) = delete;

    void Confirmar();

private:
    void soltar();
    void retomar();

    ado::Connection &m_cnn;
    bool m_abierta = false;
    std::optional<ui::MientrasEsperaOperador> m_espera;
};
