/*
 * Logs a refusal and passes the verdict through, so callers can return on it.
 */
#include "physics/native/ValueCheck.h"

#include "lumora/os/Printer.h"

namespace physics
{

bool ValidOrRefused(bool valid, const char* call)
{
	if (!valid)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: a value is not finite or out of range; refused", call);
	return valid;
}

} // namespace physics
