#include "core/db/TransaccionCedible.h"

#include "platform/ado/Connection.h"

TransaccionCedible::TransaccionCedible(ado::Connection &cnn) : m_cnn(cnn)
{
    m_abierta = m_cnn.BeginTrans() > 0;
    if (m_abierta)
        m_espera.emplace([this] { soltar(); }, [this] { retomar(); });
}

TransaccionCedible::~TransaccionCedible()
{
    m_espera.reset();
    if (m_abierta)
        m_cnn.RollbackTrans();
}

bool TransaccionCedible::Confirmar()
{
    m_espera.reset();
    if (m_abierta)
        terminar();
    return !m_fallida;
}

void TransaccionCedible::terminar()
{
    m_abierta = false;
    if (m_fallida) {
        m_cnn.RollbackTrans();
        return;
    }
    if (m_cnn.CommitTrans())
        return;
    // A refused commit leaves the transaction open with its lock: it is undone here and then.
    m_rechazo = m_cnn.FirstError();
    m_fallida = true;
    m_cnn.RollbackTrans();
}

// The error list of the statement a box tells of stays for the code that reads it after the
// answer.
void TransaccionCedible::soltar()
{
    if (!m_abierta)
        return;
    const ado::Errors errores = m_cnn.Errors();
    terminar();
    m_cnn.Errors() = errores;
}

void TransaccionCedible::retomar()
{
    if (m_abierta)
        return;
    const ado::Errors errores = m_cnn.Errors();
    // Not begun (the file busy past the time-out), the rest runs statement by statement.
    m_abierta = m_cnn.BeginTrans() > 0;
    m_cnn.Errors() = errores;
}
