#ifndef TANDRY_HUB_TANDRYVIEWCONTROLLER_H
#define TANDRY_HUB_TANDRYVIEWCONTROLLER_H

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Hub/STandryHubSettings.h"
#include "TandryManager/ITandryHub.h"
#include "bridge/HostBridge.h"
#include "hostloop/HostTimer.h"
#include "hostui/HostActivityIndicator.h"
#include "hostui/HostButton.h"
#include "hostui/HostImageView.h"
#include "hostui/HostLabel.h"
#include "hostui/HostViewController.h"
#include "hostweb/HostWebView.h"

class BadgeNumber;
struct FaceBookUsersFields;
class ChooseAvatarViewController;
class FaceBookFriendsTableViewController;
class FaceBookSessionViewController;
class InteractViewController;
class SendMailViewController;
class SendSmsViewController;

namespace tandry
{
//! The hub language index 0 to 7 (EN, FR, DE, IT, SP, JP, KR, CN); written only by startTANDRY.
extern int _gamelanguage;
//! The current page address: a template, filled in place by getTANDRYLink and opened by
//! gotoUrlAddress. The native screens set it to open their own service pages.
extern std::string urlAddressTandry;
} // namespace tandry

//! The online hub: the game's full-screen window onto the online service, laid over the game's view
//! (320 x 480 points). The service's pages are shown one at a time in web views kept as a stack;
//! a native header (title, back, close and one context button) and a footer of four tabs (home,
//! inbox, friends, games) with badges frame them. Pages drive the hub by navigating to command
//! addresses, which the request filter catches, and by page variables that the hub reads when a
//! page has finished. Behind the hub the online client state runs its worker loop on a thread the
//! hub starts at each opening and ends at each closing.
//!
//! One instance per process, never destroyed (sharedSingleton). Everything runs on the main
//! thread except startAlert and reloadPage, which any thread may call, and the worker loop.
//! Commands and the login, user and posting variables are honoured only from the service's own
//! pages (STandryHubSettings::serviceBase); a page of another site is shown but cannot act.
class tandryViewController : public host::HostViewController,
							 public ITandryHub,
							 public host::IHostWebViewDelegate,
							 public host::IHostConnectionObserver
{
public:
	//! Bytes of the buffers the remembered login is read into: the longest name the profile keeps
	//! and its terminator, and a password of up to 255 bytes.
	static constexpr int kUserBufferSize = 17;
	static constexpr int kPasswordBufferSize = 256;
	//! Most ids read from the search-friends page's list.
	static constexpr int kMaxNotFoundIds = 5000;
	//! Seconds of the start and connection watchdogs.
	static constexpr double kWatchdogSeconds = 25.0;
	//! Seconds before the page-load spinner shows.
	static constexpr double kSpinnerDelaySeconds = 0.5;
	//! Seconds of the popup poll, of the popup animation tick and of one message's display.
	static constexpr double kPopupPollSeconds = 15.0;
	static constexpr double kPopupTickSeconds = 0.02;
	static constexpr double kPopupShowSeconds = 2.0;

	// Single instance (this class's lock serialises both).
	//! The instance, made on first use.
	static tandryViewController* sharedSingleton();
	//! Makes the one instance; null once it exists.
	static tandryViewController* allocWithZone();

	// Opening and closing.
	//! Opens the hub over hostView with the hub language index (0 to 7), the application (not held)
	//! and the device token (query value "device_token"). Ignored, with a log line, while open.
	void startTANDRY(int language, const std::shared_ptr<host::HostView>& hostView, host::HostBridge* app, const std::string& token);
	//! The same with an empty device token.
	void startTANDRY(int language, const std::shared_ptr<host::HostView>& hostView, host::HostBridge* app);
	//! Closes the hub (the close button, the game, the stand-alone host).
	void quitTANDRY(void* sender);
	//! Tears the screen down, restores the status bar orientation and ends the worker loop.
	void releaseAllObjectsFromSuperview();
	bool isInTandry() const { return bIsInTandry; }
	//! True when the system version's first character, read as a number, is greater than 2.
	bool isFW3() const;

	// Pages and the page stack.
	//! Fills every placeholder of urlAddressTandry in place (TandryHubLink).
	void getTANDRYLink();
	//! Opens urlAddressTandry as a new page on the stack, or as the only page when clearStack.
	void gotoUrlAddress(bool clearStack);
	//! Returns to the page under the current one.
	void goBack(void* sender);
	//! Opens the pressed tab's page as the only page.
	void footerActionMethod(host::HostView* sender);
	//! Pushes the account-edit, add-friends or info page for the pressed header button.
	void openLink(host::HostView* sender);
	//! Gives the tab's label (0 to 3) its grey colour again.
	void resetButtonsImage(int tab);
	//! A press of the home tab.
	void reloadHomePage();
	//! Reloads the current page, when there is one.
	void reloadCurrentWebView();
	//! reloadCurrentWebView on the main thread, without waiting; any thread.
	void reloadPage() override;
	//! Loads urlAddressTandry into the current page without pushing.
	void viewDidAppear();
	void gotoAddress(void* sender) {}
	void goForward(void* sender) {}

	// The request filter and page events.
	bool webViewShouldStartLoadWithRequest(host::HostWebView* webView, const host::SHostUrlRequest& request, int navigationType) override;
	void webViewDidStartLoad(host::HostWebView* webView) override;
	void webViewDidFinishLoad(host::HostWebView* webView) override;
	void webViewDidFailLoadWithError(host::HostWebView* webView, const std::string& error) override;
	//! The start watchdog: closes the hub with the no-connection alert when no page has loaded.
	void showHTTPErrorConnection(host::HostTimer* timer);
	//! The connection watchdog: the no-connection alert once per stalled navigation.
	void showHTTPNotConnected(host::HostTimer* timer);
	//! Hides the spinner now and shows it after half a second while a load lasts.
	void startActivityTimer();
	void stopActivityTimer();
	void startActivityNotificationMethod(host::HostTimer* timer);

	// Answers of the background posts (discarded).
	void connectionDidReceiveData(const std::string& bytes);
	void connectionDidFinishLoading();
	void ConnectionReceivedResponse() override;
	void ConnectionReceivedData(const std::string& bytes) override { connectionDidReceiveData(bytes); }
	void ConnectionFinishedLoading() override { connectionDidFinishLoading(); }
	void ConnectionFailed(const std::string& description, const std::string& failingUrl) override {}

	// Popup messages: banners that slide down from the top, show each entry of the message list
	// for kPopupShowSeconds, cross-fade to the next and fade away. Nothing starts until
	// initAndPreparePopupMessages is called (the hub itself does not call it).
	//! Starts the animation tick and the poll.
	void initAndPreparePopupMessages();
	//! The poll: starts showing the message list when no popup is active.
	void checkForPopupNewMessagesMethod(host::HostTimer* timer);
	//! Reads entry popup_currentMessage: its text and its icon (a friend's address or the server's).
	void getNextPopupMessage();
	//! One animation tick (states 1 to 7); frozen while a page loads.
	void updatePopupMethod(host::HostTimer* timer);
	//! End of one message's display time: the next entry, or the banner fades out.
	void popupShowMessageTimeExpireMethod(host::HostTimer* timer);
	//! Ends an active popup at once.
	void cancelPopupMessages();
	//! A touch on the hub's own view (and the back button): an active popup fades out fast.
	void touchesBegan();

	// Actions on behalf of the pages (tandryViewControllerActions.cpp, tandryViewControllerFacebook.cpp).
	// A screen opens by adding its view to the container; it takes its view away itself.
	//! The interaction sheet for the game the current page shows ("iGameId", "sGameName", "sMessage").
	void recommendGame(void* sender);
	//! The interaction sheet for the user the current page shows ("iUserId", "sUserName", flags).
	void friendInteract(void* sender);
	//! The message composer, recipients to be added.
	void sendNewMessage(void* sender);
	//! The same with the text in the composer.
	void sendNewMessageWithText(const std::string& text);
	//! The message composer for one user (no recipients may be added).
	void sendNewMessageToFriend(const std::string& userId, const std::string& userName);
	//! The mail composer with its preview address and game id.
	void sendMail(char unused, const std::string& gameId, const std::string& address);
	void sendMail(char unused);
	//! Posts the first e-mail address of every person of the address book to the search-friends
	//! page, loaded into the current page.
	void sendMails();
	//! The Facebook screen, searching the friends.
	void getFacebookFriends();
	//! The Facebook screen, posting the text as the user's status.
	void setFaceBookStatus(const std::string& text);
	//! The Facebook screen, logging in or out; a log-out without a session opens the service's
	//! facebook-logout page instead.
	void facebookLogin(bool login);
	//! The friends list of the Facebook friends the service did not find.
	void viewFacebookFriends(void* sender);
	//! Posts the friends' Facebook ids to the search-friends page, loaded into the current page.
	void sendForSearchFacebookData(const std::vector<FaceBookUsersFields>& friends);
	//! Loads the service's facebook-login page for the uid and name into the current page.
	void gotoUrlForSaveFacebookData(const std::string& uid, const std::string& name);
	//! Posts the uid and name in the background (answer discarded): to save-facebook-data, or to
	//! facebook-login after an automatic login.
	void sendForSaveFacebookData(const std::string& uid, const std::string& name);
	void sendForSaveFacebookDataFromAutoLogin(const std::string& uid, const std::string& name);
	//! The choose-photo and user-camera commands: the avatar chooser from the library or camera.
	void openAvatarChooser(bool makePhoto);
	//! The avatar upload began: the edit button goes and the spinner waits half a second.
	void startUploadingPhoto();
	//! The avatar upload ended: the spinner stops and the edit button is back.
	void endUploadingPhoto();
	//! The logout command: keeps the stored user name, drops the remembered password.
	void logoutFromService();
	//! Shows an alert with the message and the OK button of the hub language.
	void showAlert(const std::string& message);
	//! showAlert on the main thread without waiting; any thread.
	void startAlert(const char* message) override;
	//! A picture of the application's resources by file name; null when there is none.
	static host::HostImageRef loadImageFromRes(const char* name);
	unsigned char* avatarPNG(int& length) override;

	// Bridges to the online client state (made on first use).
	bool SaveUserInfo(bool autologin, const char* userName, const char* password);
	bool ReadUserInfo(char* userName, int userNameSize, char* password, int passwordSize);
	void NotifyTrophy(int trophy);
	//! The state fetches the stored save from the service into the named file.
	void downloadSaveFile(const std::string& name);
	//! The state sends the named local save to the service.
	void uploadSaveFile(const std::string& name);
	//! Makes the state when missing and starts its worker loop on a new thread.
	void startTandryManager();
	//! The worker thread's body: the state's loop, until the quit flag.
	void startThread();

	// Fields (the native screens and hosts use them as the hub's properties).
	STandryHubSettings settings;
	std::shared_ptr<host::HostImageView> blankView;
	std::shared_ptr<host::HostWebView> fakeWebView;
	std::unique_ptr<host::HostViewController> m_subVC;
	std::shared_ptr<host::HostActivityIndicator> activityIndicator;
	std::shared_ptr<host::HostImageView> m_headerView;
	std::shared_ptr<host::HostImageView> m_headerGrayBarView;
	std::shared_ptr<host::HostImageView> m_footerView;
	std::shared_ptr<host::HostImageView> back_button_view;   // never made
	std::shared_ptr<host::HostView> m_contentView;
	std::shared_ptr<host::HostLabel> m_titleLabel;
	std::shared_ptr<host::HostButton> m_closeButton;
	std::shared_ptr<host::HostButton> m_backButton;
	std::shared_ptr<host::HostButton> m_facebookFriendsButton;
	std::shared_ptr<host::HostLabel> m_facebookFriendsLabel;
	std::shared_ptr<host::HostButton> m_recommendGameButton;
	std::shared_ptr<host::HostButton> m_interactFriendButton;
	std::vector<std::string> m_IdsFromFBFriends;
	std::shared_ptr<host::HostImageView> selectedImage;
	std::vector<std::shared_ptr<host::HostImageView>> unselectedImage;
	std::shared_ptr<host::HostButton> m_inboxButton, m_friendsButton, m_gamesButton, m_homeButton;
	std::shared_ptr<host::HostImageView> m_inboxView, m_friendsView, m_gamesView, m_homeView;
	std::shared_ptr<host::HostButton> m_EditButton;
	std::shared_ptr<host::HostLabel> m_EditLabel;
	std::shared_ptr<host::HostButton> m_AddFriends;
	std::shared_ptr<host::HostButton> m_NewMessage;
	std::shared_ptr<host::HostButton> m_infoButton;
	std::shared_ptr<host::HostLabel> m_inboxLabel, m_friendsLabel, m_gamesLabel, m_homeLabel;
	std::shared_ptr<host::HostLabel> back_button_label;
	host::HostImageRef img_activityIndicatorLoading;
	// Popup messages (tandryViewControllerPopups.cpp).
	bool popupMessagesJobsDone = true;
	std::shared_ptr<host::HostTimer> checkForPopupMessagesTimer;
	std::shared_ptr<host::HostTimer> popup_animTimer;
	std::shared_ptr<host::HostTimer> popup_waitingMessageTimer;
	host::HostImageRef img_popupWindow;   // not used
	std::shared_ptr<host::HostImageView> popup_windowView;
	std::shared_ptr<host::HostLabel> popup_messageLabel;
	std::string popup_strServerResponse;
	std::vector<std::string> popup_splittedMessagesArray;
	std::string str_popupCurrentMessage;
	std::string str_popupCurrentIconURL;
	host::HostImageRef popup_imgServerIcon;
	host::HostImageRef popup_imgFriendIcon;
	std::shared_ptr<host::HostImageView> popup_IconView;
	int popup_currentMessage = 0;
	int popup_numberOfMessages = 0;
	int popup_AnimState = 0;
	int popup_windowX = 0;
	int popup_windowY = 0;
	float popup_windowAlpha = 0;
	float popup_messageLabelAlpha = 0;
	int popup_messageFrom = 0;
	std::shared_ptr<ChooseAvatarViewController> avatarViewController;
	std::shared_ptr<InteractViewController> interactViewController;
	std::shared_ptr<FaceBookSessionViewController> faceBookViewController;
	std::shared_ptr<FaceBookFriendsTableViewController> facebookFriendsTableView;
	int nTransition = 1;
	int nPagesToRemove = 0;
	char bNoBackground = 0;
	bool connection_was_ok = false;
	bool isStillConnected = true;
	std::shared_ptr<SendMailViewController> sendMailViewController;
	std::shared_ptr<SendSmsViewController> smsController;
	std::vector<std::shared_ptr<host::HostWebView>> webViews;
	std::vector<std::string> webPagesTitles;
	std::shared_ptr<host::HostTimer> tandry_timer;
	std::shared_ptr<host::HostTimer> connectionTimer;
	std::shared_ptr<host::HostTimer> activityNotificationTimer;
	std::unique_ptr<std::string> receivedData;
	char browser_haveActivity = 0;
	int nCurrentPage = 0;
	bool bIsInTandry = false;
	int orientationBefore = 0;
	host::HostBridge* application = nullptr;
	std::string deviceToken;
	std::shared_ptr<BadgeNumber> inboxBadge, friendsBadge, gamesBadge;
	std::string saveFileName;
	bool showCloseButton = false;
	std::string mPassword;
	std::string mUsername;
	char bAutologin = 0;

protected:
	//! The root view: 320 x 480 at the origin; hides the status bar.
	void loadView() override;

private:
	tandryViewController();
	~tandryViewController() override;

	void buildScreen();
	void buildTab(int tab, double centreX, const char* icon, double iconTop, const char* text, bool white);
	std::shared_ptr<host::HostWebView> newPage(const host::SHostRect& frame);
	void followLink(const std::string& address);
	void pageShown(host::HostWebView* page);
	void removeContextControls(bool closeButtonToo);
	void showContextControl(const std::string& sButton);
	//! The page's "sButton", or empty for a page outside the service.
	std::string contextButtonOf(host::HostWebView* page) const;
	void addPushTransition(host::HostView* layer, const char* timing);
	void readLoginVariables(host::HostWebView* page);
	void openScreen(host::HostViewController& screen);
	void addComposerTransition(const char* key);
	void openMessageComposer(bool allowAdd);
	//! Loads a POST of body to the service address of path into the current page.
	void postToCurrentPage(const char* path, const std::string& body);
	void postInBackground(const char* path, const std::string& uid, const std::string& name);
	FaceBookSessionViewController& facebookScreen();
	void showFacebookScreen();
	void schedulePopupPoll();
	//! State 3 with the display timer running.
	void showPopupMessage();
	void placePopupViews();
	void showPopupAlphas();
	host::HostImageRef popupIcon();
	//! The server icon of service messages, loaded on first use.
	const host::HostImageRef& serverPopupIcon();
	//! Hands the named save file to the client state for an upload or a download.
	void handSaveFile(const std::string& name, bool upload);
	void removeFacebookFriendsButtonFor(host::HostWebView* page);
	std::string templateAddress(const char* path) const;
	std::string searchFriendsPrefix() const;
	static void wipe(std::string& secret);

	int m_vrn = 0;                 // the game's VRN, read from the client when the hub opens
	std::thread m_worker;          // the worker loop of this opening
};

//! The hook for starting a game with the invited user; does nothing.
void autoStartGame(int mode, const char* userName);

#endif
