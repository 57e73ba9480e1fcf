/*
 * Keeps one process-wide RegionalSettings, built with its defaults on first use, that regional
 * reads and setRegional overwrites.
 */
#include "platform/vb/Regional.h"

namespace vb {

namespace {
RegionalSettings &actual()
{
    static RegionalSettings settings;
    return settings;
}
} // namespace

const RegionalSettings &regional()
{
    return actual();
}

void setRegional(const RegionalSettings &settings)
{
    actual() = settings;
}

} // namespace vb
