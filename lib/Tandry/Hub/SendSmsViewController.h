#ifndef TANDRY_HUB_SENDSMSVIEWCONTROLLER_H
#define TANDRY_HUB_SENDSMSVIEWCONTROLLER_H

#include <memory>
#include <string>
#include <vector>

#include "Hub/MyUITextView.h"
#include "Hub/TandryHubSender.h"
#include "hostui/HostButton.h"
#include "hostui/HostKeyboard.h"
#include "hostui/HostLabel.h"
#include "hostui/HostNavigationBar.h"
#include "hostui/HostScrollView.h"
#include "hostui/HostTextField.h"
#include "hostui/HostViewController.h"
#include "hostweb/HostWebView.h"

//! The message composer: an in-service message to players picked by user id. The hub supplies a
//! recipient for a message to one player; more come from the service's friends page, shown in a
//! web view, which answers with a link carrying the chosen player's name and id. The text field
//! grows upward with its lines up to six. Send posts the ids and the text, closes at once and,
//! once the service has answered, has the hub show the sent messages. Main thread only.
class SendSmsViewController : public host::HostViewController,
							  public host::IHostTextFieldDelegate,
							  public host::IHostTextViewDelegate,
							  public host::IHostWebViewDelegate,
							  public host::IHostKeyboardObserver
{
public:
	//! Most lines the text field grows to; more scroll.
	static constexpr int kMaxShownLines = 6;

	SendSmsViewController();
	//! Ends its keyboard subscription and lets go of the text field and the web view.
	~SendSmsViewController() override;

	//! No recipients, empty text that holds the keyboard; the add button shown and enabled only
	//! when recipients may be added.
	void initArrays();
	//! A chip for the name, appended and placed after the others.
	void addTextFieldWithString(const std::string& name);
	//! Lays every chip out again from the start.
	void refreshRecipientsList();
	//! Opens the service's friends page over the screen.
	void showFriends();
	//! The close button over the loading friends page.
	void cancelLoadFriends();
	//! Sends, or tells why not.
	void done();
	//! Closes without sending.
	void cancel();

	// The text field and the chips.
	void textViewDidChange(host::HostTextView* view) override;
	bool textFieldShouldBeginEditing(host::HostTextField* field) override;

	// The friends page.
	bool webViewShouldStartLoadWithRequest(host::HostWebView* webView, const host::SHostUrlRequest& request, int navigationType) override;
	void webViewDidStartLoad(host::HostWebView* webView) override {}
	void webViewDidFinishLoad(host::HostWebView* webView) override;
	void webViewDidFailLoadWithError(host::HostWebView* webView, const std::string& error) override {}

	void keyboardNotice(host::E_KEYBOARD_NOTICE notice) override;

	//! The send answer has come: the hub opens the sent messages.
	void connectionDidFinishLoading(const std::string& answer);

	//! The friends page's address, with the device's fixed identifier.
	static std::string friendsPageAddress();
	//! The answer address the friends page's links start with.
	static std::string signalBackAddress();

	bool allowAddRecipients = true;
	std::vector<std::string> recipientsNamesArray;
	std::vector<std::string> recipientsUsersIdArray;
	std::vector<std::shared_ptr<host::HostTextField>> recipientsTexFieldsArray;
	int cursorX = 40;
	int cursorY = 6;
	int lineHeight = 0;

	std::shared_ptr<MyUITextView> smsContentView;
	std::shared_ptr<host::HostView> backgroundView;
	std::shared_ptr<host::HostButton> sendButton;
	std::shared_ptr<host::HostLabel> sendLabel;
	std::shared_ptr<host::HostNavigationBar> navigationBar;
	std::shared_ptr<host::HostButton> cancelButton;
	std::shared_ptr<host::HostLabel> toLabel;
	std::shared_ptr<host::HostScrollView> recipientsScrollView;
	std::shared_ptr<host::HostButton> addButton;
	std::shared_ptr<host::HostButton> addButtonTouchArea;
	std::shared_ptr<host::HostWebView> myWebView;
	std::shared_ptr<host::HostButton> closeButton;
	//! The last send answer's bytes (at most TandryHubSender::kMaxAnswerBytes).
	std::string receivedData;

protected:
	void loadView() override;

private:
	void placeChip(host::HostTextField& chip);
	void afterPlacing();
	void closeFriendsPage();
	void loadEnded();
	void closeView();

	TandryHubSender Sender;
};

#endif
