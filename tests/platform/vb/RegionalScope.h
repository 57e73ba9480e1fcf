#pragma once

#include "platform/vb/Regional.h"

// Puts back the regional settings a test changed.
class RegionalScope {
public:
    explicit RegionalScope(const vb::RegionalSettings &s) : m_antes(vb::regional()) { vb::setRegional(s); }
    ~RegionalScope() { vb::setRegional(m_antes); }

private:
    vb::RegionalSettings m_antes;
};

inline vb::RegionalSettings inglesa()
{
    return {u'.', u',', QStringLiteral("MM/dd/yyyy")};
}
