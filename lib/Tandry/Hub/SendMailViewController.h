#ifndef TANDRY_HUB_SENDMAILVIEWCONTROLLER_H
#define TANDRY_HUB_SENDMAILVIEWCONTROLLER_H

#include <memory>
#include <string>
#include <vector>

#include "Hub/TandryHubContact.h"
#include "Hub/TandryHubSender.h"
#include "hostui/HostButton.h"
#include "hostui/HostKeyboard.h"
#include "hostui/HostLabel.h"
#include "hostui/HostNavigationBar.h"
#include "hostui/HostTextField.h"
#include "hostui/HostViewController.h"
#include "hostweb/HostWebView.h"

class MyUIScrollView;
class TableViewController;

//! The mail invitation composer: shows the service's preview of the mail and its subject,
//! collects recipients (contacts picked from the address book, or addresses typed in) and posts
//! their addresses and names to the address the preview came from. The service writes and sends
//! the mail. Main thread only.
class SendMailViewController : public host::HostViewController,
							   public host::IHostTextFieldDelegate,
							   public host::IHostWebViewDelegate,
							   public host::IHostKeyboardObserver
{
public:
	//! What the address template holds where the game id goes.
	static constexpr const char* kGameIdPlaceholder = "%@";

	SendMailViewController();
	//! Ends its keyboard subscription and lets go of its fields and the preview.
	~SendMailViewController() override;

	//! Forgets every recipient, loads the preview, lays the area out again, empties the subject.
	void reinit();
	//! A touch that ended on the recipients area: ends a typing in progress (answer false), else
	//! opens a new entry field (answer true).
	bool startAddMail();
	//! Opens the contact picker over the composer.
	void showPicker();
	//! Closes the picker taking its ticked contacts, or not.
	void doneSelectMail();
	void cancelSelectMail();
	//! Sends, or tells why not.
	void doneSendMail();
	//! Closes without sending.
	void cancelSendMail();
	//! A chip for the text, appended and placed after the others.
	void addTextFieldWithString(const std::string& text);
	//! Lays every chip out again from the start.
	void refreshRecipientsList();
	//! Appends the contacts not yet recipients, in their order, each with its chip.
	void addSelectedMails(const std::vector<tandry::HubContact>& contacts);

	//! The preview's and the send request's address: the template with the game id in place of
	//! its placeholder; a template without one as it is.
	std::string address() const;

	// The entry field and the chips.
	bool textFieldShouldBeginEditing(host::HostTextField* field) override;
	bool textFieldShouldChangeCharacters(host::HostTextField* field, std::size_t location, std::size_t length, const std::string& replacement) override;
	void textFieldTextDidChange(host::HostTextField* field) override;
	bool textFieldShouldReturn(host::HostTextField* field) override;
	void textFieldDidEndEditing(host::HostTextField* field) override;

	// The preview.
	bool webViewShouldStartLoadWithRequest(host::HostWebView* webView, const host::SHostUrlRequest& request, int navigationType) override;
	void webViewDidStartLoad(host::HostWebView* webView) override;
	void webViewDidFinishLoad(host::HostWebView* webView) override;
	void webViewDidFailLoadWithError(host::HostWebView* webView, const std::string& error) override;

	void keyboardNotice(host::E_KEYBOARD_NOTICE notice) override;

	std::string urlView;
	std::string gameId;
	std::vector<tandry::HubContact> recipientsNamesArray;
	std::vector<std::shared_ptr<host::HostTextField>> recipientsTextFieldsArray;
	int cursorX = 40;
	int cursorY = 6;

	std::shared_ptr<host::HostButton> openAddressBookButton;
	std::shared_ptr<host::HostButton> addButtonTouchArea;
	std::shared_ptr<TableViewController> mailController;
	std::shared_ptr<host::HostNavigationBar> mailBar;
	std::shared_ptr<host::HostButton> cancelSelectMailBarButton, doneSelectMailBarButton;
	std::shared_ptr<host::HostButton> cancelSendMailBarButton, doneSendMailBarButton;
	std::shared_ptr<MyUIScrollView> mailScrollView;
	std::shared_ptr<host::HostLabel> toLabel;
	std::shared_ptr<host::HostLabel> lineBreakLabel;
	std::shared_ptr<host::HostLabel> subjectTitleLabel;
	std::shared_ptr<host::HostLabel> subjectLabel;
	std::shared_ptr<host::HostLabel> secondLineLabel;
	std::shared_ptr<host::HostWebView> myWebView;
	std::shared_ptr<host::HostTextField> textFieldForEdit;
	//! The last send answer's bytes (at most TandryHubSender::kMaxAnswerBytes), dropped.
	std::string receivedData;

protected:
	void loadView() override;

private:
	//! The entry field goes without its text being committed.
	void dropTyping();
	void placeChip(host::HostTextField& chip);
	void afterPlacing();
	//! Takes the entry field off the screen, which ends its editing and commits its text.
	void removeEntryField();
	void commitEntry(host::HostTextField& field);
	void closeView();
	bool isChip(const host::HostTextField* field) const;

	TandryHubSender Sender;
};

#endif
