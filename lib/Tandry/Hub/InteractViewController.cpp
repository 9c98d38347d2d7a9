#include "Hub/InteractViewController.h"

#include "Hub/TandryHubForm.h"
#include "Hub/TandryHubTexts.h"
#include "Hub/tandryViewController.h"
#include "TandryManager/client/KYDebugOut.h"

namespace
{
// The buttons' texts by action; "Twitter" and "Facebook" are the same in every language.
const char* buttonTitle(InteractViewController::E_ACTION action)
{
	using tandry::hubText;
	switch (action)
	{
	case InteractViewController::EA_CHALLENGE:
		return hubText(tandry::TXT_CHALLENGE);
	case InteractViewController::EA_SEND_MESSAGE:
		return hubText(tandry::TXT_SEND_MESSAGE);
	case InteractViewController::EA_COMPARE_GAMES:
		return hubText(tandry::TXT_COMPARE_GAMES);
	case InteractViewController::EA_RATE:
		return hubText(tandry::TXT_RATE);
	case InteractViewController::EA_DELETE_FRIEND:
		return hubText(tandry::TXT_DELETE_FRIEND);
	case InteractViewController::EA_ADD_FRIEND:
		return hubText(tandry::TXT_ADD_FRIEND);
	case InteractViewController::EA_EMAIL:
		return hubText(tandry::TXT_EMAIL);
	case InteractViewController::EA_TWITTER:
		return "Twitter";
	case InteractViewController::EA_FACEBOOK:
		return "Facebook";
	default:
		return hubText(tandry::TXT_TANDRY_CANCEL);
	}
}

std::string serviceBase() { return tandryViewController::sharedSingleton()->settings.serviceBase; }
} // namespace

const char* const InteractViewController::ActionNames[EA_COUNT + 1] = {
	"challenge", "send-message", "compare-games", "rate", "delete-friend", "add-friend", "email", "twitter", "facebook", "cancel", nullptr};

InteractViewController::InteractViewController() = default;

InteractViewController::~InteractViewController()
{
	if (actionSheet && actionSheet->delegate == this)
	{
		actionSheet->delegate = nullptr;
		actionSheet->dismiss();
	}
	if (alertView && alertView->delegate == this)
	{
		alertView->delegate = nullptr;
		alertView->dismiss();
	}
}

void InteractViewController::loadView() { setView(std::make_shared<host::HostView>(host::SHostRect{0, 0, 320, 480})); }

std::vector<InteractViewController::E_ACTION> InteractViewController::sheetActions() const
{
	if (bRecommendGame)
		return {EA_EMAIL, EA_TWITTER, EA_FACEBOOK, EA_CANCEL};
	if (!bInteractFriend)
		return {};
	if (bIsFriend)
	{
		if (bShowRate)
			return {EA_CHALLENGE, EA_SEND_MESSAGE, EA_COMPARE_GAMES, EA_RATE, EA_DELETE_FRIEND, EA_CANCEL};
		return {EA_CHALLENGE, EA_SEND_MESSAGE, EA_COMPARE_GAMES, EA_DELETE_FRIEND, EA_CANCEL};
	}
	if (bShowAddFriend)
		return {EA_SEND_MESSAGE, EA_COMPARE_GAMES, EA_ADD_FRIEND, EA_CANCEL};
	return {EA_SEND_MESSAGE, EA_COMPARE_GAMES, EA_CANCEL};
}

void InteractViewController::showActionSheet(void* sender)
{
	const std::vector<E_ACTION> actions = sheetActions();
	if (actions.empty())
	{
		KY_DEBUG_OUT("[InteractViewController] no mode is set: no sheet to show\n");
		return;
	}
	if (actionSheet && actionSheet->delegate == this)
		actionSheet->dismiss();
	const char* title = bRecommendGame ? tandry::hubText(tandry::TXT_RECOMMEND_VIA) : tandry::hubText(tandry::TXT_INTERACT);
	actionSheet = std::make_shared<host::HostActionSheet>(title, this);
	for (E_ACTION action : actions)
		actionSheet->addButtonWithTitle(buttonTitle(action));
	actionSheet->cancelButtonIndex = static_cast<int>(actions.size()) - 1;
	ShownActions = actions;
	actionSheet->showInView(view().get());
}

void InteractViewController::actionSheetClickedButtonAtIndex(host::HostActionSheet* sheet, int buttonIndex)
{
	if (isViewLoaded())
		view()->removeFromSuperview();
	if (sheet != actionSheet.get() || buttonIndex < 0 || buttonIndex >= static_cast<int>(ShownActions.size()))
	{
		KY_DEBUG_OUT("[InteractViewController] no button %d on the sheet shown\n", buttonIndex);
		return;
	}
	tandryViewController* hub = tandryViewController::sharedSingleton();
	switch (ShownActions[static_cast<std::size_t>(buttonIndex)])
	{
	case EA_CHALLENGE:
		openPage(challengeAddress());
		break;
	case EA_COMPARE_GAMES:
		openPage(compareGamesAddress());
		break;
	case EA_ADD_FRIEND:
		openPage(addFriendAddress());
		break;
	case EA_TWITTER:
		openPage(recommendViaTwitterAddress());
		break;
	case EA_SEND_MESSAGE:
		hub->sendNewMessageToFriend(userIdString, userNameString);
		break;
	case EA_RATE:
		showRateAlert();
		break;
	case EA_DELETE_FRIEND:
		showDeleteAlert();
		break;
	case EA_EMAIL:
		hub->sendMail(0, iGameid, recommendViaMailTemplate());
		break;
	case EA_FACEBOOK:
		hub->setFaceBookStatus(sMessage);
		break;
	default:
		break;
	}
}

void InteractViewController::showRateAlert()
{
	using tandry::hubText;
	alertView = std::make_shared<host::HostAlertView>(
		"", hubText(tandry::TXT_RATE), this, "",
		std::vector<std::string>{hubText(tandry::TXT_RATE_UP), hubText(tandry::TXT_RATE_DOWN), hubText(tandry::TXT_TANDRY_CANCEL)});
	alertView->show();
}

void InteractViewController::showDeleteAlert()
{
	using tandry::hubText;
	alertView = std::make_shared<host::HostAlertView>("", hubText(tandry::TXT_DELETE_FRIEND), this, hubText(tandry::TXT_TANDRY_CANCEL),
													  std::vector<std::string>{hubText(tandry::TXT_TANDRY_OK)});
	alertView->show();
}

void InteractViewController::alertViewClickedButtonAtIndex(host::HostAlertView* alert, int buttonIndex)
{
	if (alert == nullptr)
		return;
	if (alert->numberOfButtons() == 3)
	{
		if (buttonIndex == 0 || buttonIndex == 1)
			openPage(rateAddress(buttonIndex == 0 ? 1 : 0));
		return;
	}
	if (buttonIndex == 1)
		openPage(deleteFriendAddress());
}

void InteractViewController::openPage(const std::string& address)
{
	tandry::urlAddressTandry = address;
	tandryViewController::sharedSingleton()->gotoUrlAddress(false);
}

std::string InteractViewController::challengeAddress() const
{
	return serviceBase() + "/tandry/challenges/create-challenge?challenged_user_id=" + tandry::formValue(userIdString);
}

std::string InteractViewController::compareGamesAddress() const { return serviceBase() + "/tandry/games/compare/uid/" + tandry::pathSegment(userIdString); }

std::string InteractViewController::addFriendAddress() const { return serviceBase() + "/tandry/account/add-friend/uid/" + tandry::pathSegment(userIdString); }

std::string InteractViewController::rateAddress(int value) const
{
	return serviceBase() + "/tandry/friends/evaluate/fid/" + tandry::pathSegment(userIdString) + "/value/" + (value != 0 ? "1" : "0") + "/iDelete=1";
}

std::string InteractViewController::deleteFriendAddress() const
{
	return serviceBase() + "/tandry/friends/delete-friend/uid/" + tandry::pathSegment(userIdString);
}

std::string InteractViewController::recommendViaTwitterAddress() const
{
	return serviceBase() + "/tandry/games/recommend-via-twitter/id/" + tandry::pathSegment(iGameid);
}

std::string InteractViewController::recommendViaMailTemplate() const { return serviceBase() + "/tandry/games/recommend-via-mail/id/" + kGameIdPlaceholder; }
