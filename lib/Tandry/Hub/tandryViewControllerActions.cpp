// The hub's actions on behalf of the pages: the interaction sheet, the composers, the address-book
// search and the avatar chooser.
#include "Hub/ChooseAvatarViewController.h"
#include "Hub/InteractViewController.h"
#include "Hub/SendMailViewController.h"
#include "Hub/SendSmsViewController.h"
#include "Hub/TandryHubForm.h"
#include "Hub/tandryViewController.h"
#include "TandryManager/client/KYApiStrings.h"
#include "hostcontacts/HostAddressBook.h"

namespace
{
// Builds a screen on first use and returns the same object on later calls. Fields therefore keep
// their values from the last opening, and a caller must set every one that matters to it.
template <typename T>
T& made(std::shared_ptr<T>& screen)
{
	if (!screen)
		screen = std::make_shared<T>();
	return *screen;
}

// Only the number 1 counts as true: a page variable of "1" gives true, "0" or "2" gives false.
bool isOne(const std::string& value) { return KY_API_ATOI(value.c_str()) == 1; }
} // namespace

// Without the container nothing is shown, yet the callers still go on to fill in their screen.
void tandryViewController::openScreen(host::HostViewController& screen)
{
	if (m_subVC)
		m_subVC->view()->addSubview(screen.view());
}

// Animates the container rather than the composer itself, so the callers run it last, once the
// composer's view is in place and filled.
void tandryViewController::addComposerTransition(const char* key)
{
	if (m_subVC)
		m_subVC->view()->addAnimation(host::SHostTransition{"moveIn", "fromTop", 0.3, "easeInEaseOut"}, key);
}

void tandryViewController::recommendGame(void* sender)
{
	if (webViews.empty())
		return;
	host::HostWebView& page = *webViews.back();
	InteractViewController& sheet = made(interactViewController);
	openScreen(sheet);
	// The sheet is shared with friendInteract, so both mode flags are written on each opening;
	// otherwise the mode of the previous use would remain.
	sheet.iGameid = page.stringByEvaluatingJavaScriptFromString("iGameId");
	sheet.sGameName = page.stringByEvaluatingJavaScriptFromString("sGameName");
	sheet.sMessage = page.stringByEvaluatingJavaScriptFromString("sMessage");
	sheet.bRecommendGame = true;
	sheet.bInteractFriend = false;
	sheet.showActionSheet(nullptr);
}

void tandryViewController::friendInteract(void* sender)
{
	if (webViews.empty())
		return;
	host::HostWebView& page = *webViews.back();
	// All five variables are read from the top page before the sheet is added to the container.
	const std::string userId = page.stringByEvaluatingJavaScriptFromString("iUserId");
	const std::string userName = page.stringByEvaluatingJavaScriptFromString("sUserName");
	const bool isFriend = isOne(page.stringByEvaluatingJavaScriptFromString("bIsFriend"));
	const bool showAdd = isOne(page.stringByEvaluatingJavaScriptFromString("bShowAdd"));
	const bool showRate = isOne(page.stringByEvaluatingJavaScriptFromString("bShowEvaluate"));
	InteractViewController& sheet = made(interactViewController);
	openScreen(sheet);
	sheet.userIdString = userId;
	sheet.userNameString = userName;
	sheet.bRecommendGame = false;
	sheet.bInteractFriend = true;
	sheet.bIsFriend = isFriend;
	sheet.bShowRate = showRate;
	sheet.bShowAddFriend = showAdd;
	sheet.showActionSheet(nullptr);
}

// On return smsController is set and initArrays has run, so callers may use the pointer unchecked
// and add their text or recipients afterwards.
void tandryViewController::openMessageComposer(bool allowAdd)
{
	SendSmsViewController& composer = made(smsController);
	openScreen(composer);
	composer.allowAddRecipients = allowAdd;
	composer.initArrays();
}

void tandryViewController::sendNewMessage(void* sender)
{
	openMessageComposer(true);
	addComposerTransition("sendsms");
}

void tandryViewController::sendNewMessageWithText(const std::string& text)
{
	openMessageComposer(true);
	smsController->refreshRecipientsList();
	smsController->smsContentView->setText(text);
	addComposerTransition("sendsms");
}

void tandryViewController::sendNewMessageToFriend(const std::string& userId, const std::string& userName)
{
	openMessageComposer(false);
	// The name and the id are pushed as a pair, so the same index in both arrays means the same
	// person.
	smsController->recipientsNamesArray.push_back(userName);
	smsController->recipientsUsersIdArray.push_back(userId);
	smsController->addTextFieldWithString(userName);
	smsController->refreshRecipientsList();
	addComposerTransition("sendsms");
}

void tandryViewController::sendMail(char unused, const std::string& gameId, const std::string& address)
{
	SendMailViewController& composer = made(sendMailViewController);
	openScreen(composer);
	// Address and game id go in before reinit, so that it runs with the new values in place.
	composer.urlView = address;
	composer.gameId = gameId;
	composer.reinit();
	browser_haveActivity = 0;
	addComposerTransition("sendmail");
}

void tandryViewController::sendMail(char unused)
{
	SendMailViewController& composer = made(sendMailViewController);
	openScreen(composer);
	composer.reinit();
	browser_haveActivity = 0;
	addComposerTransition("sendmail");
}

// The path is appended directly to serviceBase and so starts with a slash; the body must already
// be form-encoded. The top page is reused, leaving the stack depth unchanged, and with no page the
// post is dropped.
void tandryViewController::postToCurrentPage(const char* path, const std::string& body)
{
	if (webViews.empty())
		return;
	host::SHostUrlRequest request;
	request.url = settings.serviceBase + path;
	request.method = "POST";
	request.body = body;
	webViews.back()->loadRequest(request);
}

void tandryViewController::sendMails()
{
	std::string body;
	// People without an e-mail address are skipped. Three people of whom the second has none give
	// "&mail[]=A&mail[]=C", leading ampersand included; if nobody has one, an empty body is still
	// posted.
	for (const host::SHostPerson& person : host::HostAddressBook::Get().peopleSortedByName())
		if (!person.emails.empty())
			body += "&mail[]=" + tandry::formValue(person.emails.front());
	postToCurrentPage("/tandry/friends/search-friends", body);
}

void tandryViewController::openAvatarChooser(bool makePhoto)
{
	ChooseAvatarViewController& chooser = made(avatarViewController);
	chooser.setMakePhoto(makePhoto);
	openScreen(chooser);
	// The window is the topmost view above the hub's own, or null while the hub's view is not
	// loaded.
	host::HostView* window = isViewLoaded() ? view()->root() : nullptr;
	const bool started = chooser.startPhotoLibraryPiker(window, makePhoto);
	browser_haveActivity = 0;
	// The chooser's view was added before the picker was tried, so it must be taken off again here
	// or it would stay over the hub.
	if (!started)
		chooser.view()->removeFromSuperview();
}

// The button and label only leave the screen; the hub keeps its pointers to them, so
// endUploadingPhoto can put the same objects back.
void tandryViewController::startUploadingPhoto()
{
	// The chooser sends its picture through the client state, so nothing is asked of it here.
	if (m_EditButton)
		m_EditButton->removeFromSuperview();
	if (m_EditLabel)
		m_EditLabel->removeFromSuperview();
	startActivityTimer();
}

void tandryViewController::endUploadingPhoto()
{
	stopActivityTimer();
	// When the content view is gone there is nowhere to put the controls, and only the spinner is
	// stopped.
	if (m_contentView)
	{
		m_contentView->addSubview(m_EditButton);
		m_contentView->addSubview(m_EditLabel);
	}
}

unsigned char* tandryViewController::avatarPNG(int& length)
{
	// Set first so that a null result, when no chooser was ever made, comes with length 0.
	length = 0;
	// The chooser keeps its picture unchanged while the avatar job is pending.
	return avatarViewController ? ChooseAvatarViewController::UIImageToPNGBuffer(avatarViewController->myImage, length) : nullptr;
}
