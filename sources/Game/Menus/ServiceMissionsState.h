#ifndef GAME_MENUS_SERVICEMISSIONSSTATE_H
#define GAME_MENUS_SERVICEMISSIONSSTATE_H

#include <cstdint>

#include "Game/Menus/ServiceMenuState.h"

//! What the mission widget asked "Confirm" about; the list acts on the answer.
enum E_MISSION_REQUEST
{
	EMR_START = 0,
	EMR_ABANDON = 1,
	EMR_ABANDON_THEN_START = 2,
	EMR_RESTART = 3,
	EMR_COUNT
};
extern const char* const MissionRequestNames[EMR_COUNT];

//! The mission list tab of the service menu.
class ServiceMissionsState : public ServiceMenuState
{
public:
	explicit ServiceMissionsState(const char* name = "ServiceMissions") : ServiceMenuState(name)
	{
		addWidget(6);
		addWidget(18);
		addWidget(15);
	}

	int getTabIndex() const override { return 0; }

	//! Raises one pending request and lowers the others; a value outside the table is refused.
	void setRequest(int request);
	bool isRequested(int request) const { return request >= 0 && request < EMR_COUNT && pending[request] != 0; }
	void clearRequests();
	//! Acts on the answer of "Confirm" to each raised request, lowering it first.
	void update(int milliseconds) override;

protected:
	void act(int request, bool yes);

	std::uint8_t pending[EMR_COUNT] = {};
	int missionValue = 0;
};

#endif
