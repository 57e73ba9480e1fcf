#pragma once
// A shared library opened at run time by its soname, for libraries that only some roads need:
// the program starts without them and their own dependencies. Its functions are looked up by
// name; the library stays loaded for the rest of the run.
#include <dlfcn.h>

#include <string>

namespace vb {

class BibliotecaDinamica {
public:
    explicit BibliotecaDinamica(const char *soname) : m_lib(dlopen(soname, RTLD_NOW | RTLD_LOCAL))
    {
        if (!m_lib) {
            const char *motivo = dlerror();
            m_motivo = motivo ? motivo : "";
        }
    }

    bool abierta() const { return m_lib != nullptr; }
    const std::string &motivo() const { return m_motivo; } // why it did not open
    // Whether every function looked up so far was found.
    bool completa() const { return m_completa; }

    template <typename Funcion>
    void resolver(Funcion &funcion, const char *nombre)
    {
        funcion = m_lib ? reinterpret_cast<Funcion>(dlsym(m_lib, nombre)) : nullptr;
        m_completa = m_completa && funcion;
    }

private:
    void *m_lib;
    std::string m_motivo;
    bool m_completa = true;
};

} // namespace vb
