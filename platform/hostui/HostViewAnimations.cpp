#include "hostui/HostViewAnimations.h"

namespace host
{

namespace
{
bool Enabled = true;
int Changes = 0;
} // namespace

void HostViewAnimations::setEnabled(bool enabled)
{
	Enabled = enabled;
	++Changes;
}

bool HostViewAnimations::enabled() { return Enabled; }

int HostViewAnimations::changes() { return Changes; }

void HostViewAnimations::reset()
{
	Enabled = true;
	Changes = 0;
}

} // namespace host
