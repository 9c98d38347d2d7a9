#include "Game/Menus/ServiceMissionsState.h"

#include "lumora/os/Printer.h"

const char* const MissionRequestNames[EMR_COUNT] = {"start", "abandon", "abandon-then-start", "restart"};

void ServiceMissionsState::setRequest(int request)
{
	if (request < 0 || request >= EMR_COUNT)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "ServiceMissionsState: no mission request %d", request);
		return;
	}
	clearRequests();
	pending[request] = 1;
}

void ServiceMissionsState::clearRequests()
{
	for (std::uint8_t& flag : pending)
		flag = 0;
}
