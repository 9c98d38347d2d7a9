#ifndef TANDRY_HUB_INTERACTVIEWCONTROLLER_H
#define TANDRY_HUB_INTERACTVIEWCONTROLLER_H

#include <memory>
#include <string>
#include <vector>

#include "hostui/HostActionSheet.h"
#include "hostui/HostAlertView.h"
#include "hostui/HostViewController.h"

//! The small native menu the hub opens when a page asks to act on another player or to recommend
//! a game: one action sheet whose buttons follow what the page said of the player, which turns
//! the chosen button into a service page for the hub to open (rating and deleting after a
//! confirming alert), or into a call back to the hub (the message composer, the mail composer, a
//! Facebook status). It sends nothing itself. The hub sets the fields, shows the view and calls
//! showActionSheet. Main thread only.
class InteractViewController : public host::HostViewController, public host::IHostActionSheetDelegate, public host::IHostAlertViewDelegate
{
public:
	//! Where the mail composer puts the game id into the recommend-by-mail template.
	static constexpr const char* kGameIdPlaceholder = "%@";

	//! What a button of the sheet does.
	enum E_ACTION
	{
		EA_CHALLENGE,
		EA_SEND_MESSAGE,
		EA_COMPARE_GAMES,
		EA_RATE,
		EA_DELETE_FRIEND,
		EA_ADD_FRIEND,
		EA_EMAIL,
		EA_TWITTER,
		EA_FACEBOOK,
		EA_CANCEL,
		EA_COUNT
	};
	//! The actions' names, for logs and tests; null-terminated.
	static const char* const ActionNames[EA_COUNT + 1];

	InteractViewController();
	//! Takes away a sheet or alert of this screen still up, so that none answers to it later.
	~InteractViewController() override;

	//! Shows the sheet of the current mode in the screen's view (nothing without a mode).
	void showActionSheet(void* sender);
	//! The buttons' actions of the sheet of the current mode and flags, in index order.
	std::vector<E_ACTION> sheetActions() const;

	void actionSheetClickedButtonAtIndex(host::HostActionSheet* sheet, int buttonIndex) override;
	void alertViewClickedButtonAtIndex(host::HostAlertView* alert, int buttonIndex) override;

	// The service page addresses: the hub's service base and the action's path, with the ids
	// escaped so that each stays one value.
	std::string challengeAddress() const;
	std::string compareGamesAddress() const;
	std::string addFriendAddress() const;
	//! value: 1 thumbs up, 0 thumbs down.
	std::string rateAddress(int value) const;
	std::string deleteFriendAddress() const;
	std::string recommendViaTwitterAddress() const;
	//! The recommend-by-mail template, with kGameIdPlaceholder where the id goes.
	std::string recommendViaMailTemplate() const;

	std::string userIdString;
	std::string userNameString;
	std::string iGameid;
	std::string sGameName;   // set by the hub, not read here
	std::string sMessage;
	bool bRecommendGame = false;
	bool bInteractFriend = false;
	bool bIsFriend = false;
	bool bShowAddFriend = false;
	bool bShowRate = false;

	//! The sheet shown last and the alert shown last (kept for the answer).
	std::shared_ptr<host::HostActionSheet> actionSheet;
	std::shared_ptr<host::HostAlertView> alertView;

protected:
	//! A transparent plain view over the whole screen.
	void loadView() override;

private:
	//! Opens the address as a new page of the hub.
	static void openPage(const std::string& address);
	void showRateAlert();
	void showDeleteAlert();

	//! The actions of the sheet shown, fixed when it was shown.
	std::vector<E_ACTION> ShownActions;
};

#endif
