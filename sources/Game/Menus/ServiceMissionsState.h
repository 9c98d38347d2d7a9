#ifndef GAME_MENUS_SERVICEMISSIONSSTATE_H
#define GAME_MENUS_SERVICEMISSIONSSTATE_H

#include <cstdint>
#include <vector>

#include "Game/Menus/ServiceMenuState.h"

class Script;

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

//! The mission list tab of the service menu: one page per waiting mission, shown in the mission
//! pane (widget 6) under the page arrows (18) and the mission's title (15).
class ServiceMissionsState : public ServiceMenuState
{
public:
	static constexpr int kPaneWidget = 6;
	static constexpr int kTitleWidget = 15;
	static constexpr int kNoMissionTitle = 4180;

	explicit ServiceMissionsState(const char* name = "ServiceMissions") : ServiceMenuState(name)
	{
		addWidget(kPaneWidget);
		addWidget(18);
		addWidget(kTitleWidget);
	}

	int getTabIndex() const override { return 0; }

	//! Takes the arrows on their first page and shows that page; the push depth stays 0, so the
	//! back button's sound comes from the service tabs' note.
	void onPush() override;
	//! The panel on tab 0, then one page per waiting mission with a record. With none waiting,
	//! the running mission's script (or the one that started it) is chosen and current.
	void onActivate() override;
	//! Arrows (page turned or count set): the waiting mission of that page is chosen.
	bool onWidgetEvent(MenuWidget* widget, int code) override;
	//! Fills withRecord with the running story scripts waiting at a mission's start that have a
	//! mission record, in bank order; answers how many were waiting, with a record or not.
	static int collectMissions(std::vector<Script*>& withRecord);

	//! Raises one pending request and lowers the others; a value outside the table is refused.
	void setRequest(int request);
	bool isRequested(int request) const { return request >= 0 && request < EMR_COUNT && pending[request] != 0; }
	void clearRequests();
	//! Acts on the answer of "Confirm" to each raised request, lowering it first.
	void update(int milliseconds) override;

protected:
	void act(int request, bool yes);
	//! The title shows the chosen mission's name, or 4180 while the pane has none.
	void showTitle();

	std::uint8_t pending[EMR_COUNT] = {};
	int missionValue = 0;
};

#endif
