#include "Hub/SendMailViewController.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Hub/MyUIScrollView.h"
#include "Hub/TableViewController.h"
#include "Hub/TandryHubChip.h"
#include "Hub/TandryHubForm.h"
#include "Hub/TandryHubTexts.h"
#include "Hub/tandryViewController.h"
#include "TandryManager/client/KYDebugOut.h"
#include "hostui/HostTextMetric.h"
#include "hostui/HostViewAnimations.h"

namespace
{
constexpr double kMailAreaWidth = 320;
constexpr double kMailAreaHeight = 65;
constexpr int kMailWrapAt = 294;   // a chip passing this x goes to the next line

tandryViewController& mailHub() { return *tandryViewController::sharedSingleton(); }

std::shared_ptr<host::HostButton> mailBarButton(const char* title, double x, std::function<void()> action)
{
	auto button = std::make_shared<host::HostButton>(host::SHostRect{x, 10, 60, 30});
	button->title = title;
	button->addTarget([action = std::move(action)](host::HostButton*) { action(); });
	return button;
}

std::shared_ptr<host::HostLabel> mailLine(double y)
{
	auto label = std::make_shared<host::HostLabel>(host::SHostRect{0, y, 320, 1});
	label->setBackgroundColor(tandry::kGray);
	return label;
}
} // namespace

SendMailViewController::SendMailViewController() { host::HostKeyboard::Get().addObserver(this); }

SendMailViewController::~SendMailViewController()
{
	host::HostKeyboard::Get().removeObserver(this);
	if (textFieldForEdit)
		textFieldForEdit->setDelegate(nullptr);
	for (const auto& chip : recipientsTextFieldsArray)
		chip->setDelegate(nullptr);
	if (myWebView)
	{
		myWebView->stopLoading();
		myWebView->setDelegate(nullptr);
	}
}

std::string SendMailViewController::address() const
{
	const std::size_t at = urlView.find(kGameIdPlaceholder);
	if (at == std::string::npos)
		return urlView;
	return urlView.substr(0, at) + tandry::pathSegment(gameId) + urlView.substr(at + std::strlen(kGameIdPlaceholder));
}

void SendMailViewController::loadView()
{
	auto root = std::make_shared<host::HostView>(host::SHostRect{0, 0, 320, 480});
	root->setBackgroundColor(tandry::kWhite);
	setView(root);

	mailBar = std::make_shared<host::HostNavigationBar>(host::SHostRect{0, 0, 320, 50});
	mailBar->title = tandry::hubText(tandry::TXT_NEW_MESSAGE);
	cancelSendMailBarButton = mailBarButton(tandry::hubText(tandry::TXT_TANDRY_CANCEL), 5, [this] { cancelSendMail(); });
	doneSendMailBarButton = mailBarButton(tandry::hubText(tandry::TXT_SEND), 255, [this] { doneSendMail(); });
	cancelSelectMailBarButton = mailBarButton(tandry::hubText(tandry::TXT_TANDRY_CANCEL), 5, [this] { cancelSelectMail(); });
	doneSelectMailBarButton = mailBarButton(tandry::hubText(tandry::TXT_DONE), 255, [this] { doneSelectMail(); });
	mailBar->setButtons(cancelSendMailBarButton, doneSendMailBarButton);
	root->addSubview(mailBar);

	mailScrollView = std::make_shared<MyUIScrollView>(host::SHostRect{0, 50, kMailAreaWidth, kMailAreaHeight});
	mailScrollView->setBackgroundColor(tandry::kWhite);
	mailScrollView->contentSize = host::SHostSize{kMailAreaWidth, kMailAreaHeight};
	toLabel = std::make_shared<host::HostLabel>(host::SHostRect{0, 8, 40, 20});
	toLabel->text = " To: ";
	toLabel->textColor = tandry::kLightGray;
	mailScrollView->addSubview(toLabel);
	openAddressBookButton = std::make_shared<host::HostButton>(host::SHostRect{295, 6, 25, 25});
	openAddressBookButton->title = "+";
	openAddressBookButton->addTarget([this](host::HostButton*) { showPicker(); });
	addButtonTouchArea = std::make_shared<host::HostButton>(host::SHostRect{288, -1, 40, 40});
	addButtonTouchArea->addTarget([this](host::HostButton*) { showPicker(); });
	mailScrollView->addSubview(openAddressBookButton);
	mailScrollView->addSubview(addButtonTouchArea);
	root->addSubview(mailScrollView);

	lineBreakLabel = mailLine(116);
	root->addSubview(lineBreakLabel);
	subjectTitleLabel = std::make_shared<host::HostLabel>(host::SHostRect{0, 117, 75, 20});
	subjectTitleLabel->text = " Subject:";
	subjectTitleLabel->textColor = tandry::kLightGray;
	root->addSubview(subjectTitleLabel);
	subjectLabel = std::make_shared<host::HostLabel>(host::SHostRect{75, 117, 235, 20});
	subjectLabel->fontSize = 14;
	root->addSubview(subjectLabel);
	secondLineLabel = mailLine(137);
	root->addSubview(secondLineLabel);

	myWebView = std::make_shared<host::HostWebView>(host::SHostRect{0, 138, 320, 340});
	myWebView->setDelegate(this);
	root->addSubview(myWebView);
}

void SendMailViewController::dropTyping()
{
	if (!textFieldForEdit)
		return;
	const std::shared_ptr<host::HostTextField> field = std::move(textFieldForEdit);
	field->setText(std::string());
	field->resignFirstResponder();
	field->removeFromSuperview();
}

void SendMailViewController::reinit()
{
	view();
	// A typing left from the last opening is dropped, not committed.
	dropTyping();
	for (const auto& chip : recipientsTextFieldsArray)
		chip->removeFromSuperview();
	recipientsTextFieldsArray.clear();
	recipientsNamesArray.clear();
	if (urlView.empty())
		KY_DEBUG_OUT("[SendMailViewController] no preview address; the preview stays empty\n");
	else
	{
		host::SHostUrlRequest request;
		request.url = address();
		myWebView->loadRequest(request);
	}
	refreshRecipientsList();
	subjectLabel->text.clear();
}

bool SendMailViewController::startAddMail()
{
	view();
	if (textFieldForEdit && textFieldForEdit->isFirstResponder())
	{
		removeEntryField();
		return false;
	}
	removeEntryField();
	auto field = std::make_shared<host::HostTextField>();
	field->textColor = host::SHostColor{0, 0, 0, 1};
	field->fontSize = 17;
	field->textAlignment = host::HostLabel::EA_LEFT;
	field->autocorrection = false;
	field->setDelegate(this);
	if (cursorX + 30 > kMailWrapAt)
		field->setFrame(host::SHostRect{8, static_cast<double>(cursorY + 30), 30, tandry::kChipHeight});
	else
		field->setFrame(host::SHostRect{static_cast<double>(cursorX), static_cast<double>(cursorY), 30, tandry::kChipHeight});
	textFieldForEdit = field;
	mailScrollView->addSubview(field);
	field->becomeFirstResponder();
	return true;
}

void SendMailViewController::removeEntryField()
{
	if (!textFieldForEdit)
		return;
	const std::shared_ptr<host::HostTextField> field = textFieldForEdit;
	if (field->isFirstResponder())
		field->resignFirstResponder();   // its end commits it
	else
		commitEntry(*field);
}

void SendMailViewController::commitEntry(host::HostTextField& field)
{
	if (textFieldForEdit.get() != &field)
		return;
	const std::shared_ptr<host::HostTextField> keep = std::move(textFieldForEdit);
	field.removeFromSuperview();
	const std::string text = field.text();
	if (text.empty())
		return;
	recipientsNamesArray.push_back(tandry::typedContact(text));
	addTextFieldWithString(text);
	refreshRecipientsList();
}

bool SendMailViewController::isChip(const host::HostTextField* field) const
{
	return std::any_of(recipientsTextFieldsArray.begin(), recipientsTextFieldsArray.end(), [field](const auto& chip) { return chip.get() == field; });
}

void SendMailViewController::addTextFieldWithString(const std::string& text)
{
	view();
	auto chip = tandry::makeChip(text, tandry::kChipMaxWidth, this);
	recipientsTextFieldsArray.push_back(chip);
	mailScrollView->addSubview(chip);
	placeChip(*chip);
	afterPlacing();
}

void SendMailViewController::refreshRecipientsList()
{
	view();
	cursorX = 40;
	cursorY = 6;
	mailScrollView->scrollEnabled = false;
	mailScrollView->contentSize = host::SHostSize{kMailAreaWidth, kMailAreaHeight};
	host::SHostRect frame = mailScrollView->frame();
	frame.width = kMailAreaWidth;
	frame.height = kMailAreaHeight;
	mailScrollView->setFrame(frame);
	for (const auto& chip : recipientsTextFieldsArray)
		placeChip(*chip);
	afterPlacing();
}

void SendMailViewController::placeChip(host::HostTextField& chip)
{
	const int width = static_cast<int>(chip.frame().width);
	if (width + cursorX > kMailWrapAt)
	{
		cursorX = 8;
		cursorY += 30;
	}
	chip.setFrame(host::SHostRect{static_cast<double>(cursorX), static_cast<double>(cursorY), static_cast<double>(width), tandry::kChipHeight});
	cursorX += width + 5;
}

void SendMailViewController::afterPlacing()
{
	if (cursorY + 30 > kMailAreaHeight)
	{
		mailScrollView->scrollEnabled = true;
		mailScrollView->contentSize = host::SHostSize{kMailAreaWidth, static_cast<double>(cursorY + 60)};
	}
	else
		mailScrollView->contentSize = host::SHostSize{kMailAreaWidth, kMailAreaHeight};
	mailScrollView->addSubview(openAddressBookButton);
	mailScrollView->addSubview(addButtonTouchArea);
}

void SendMailViewController::addSelectedMails(const std::vector<tandry::HubContact>& contacts)
{
	// A contact ticked again in a later opening is already a recipient: it is sent once.
	for (const tandry::HubContact& contact : contacts)
	{
		if (!contact || tandry::containsContact(recipientsNamesArray, contact))
			continue;
		recipientsNamesArray.push_back(contact);
		addTextFieldWithString(tandry::contactDisplayName(contact));
	}
}

bool SendMailViewController::textFieldShouldBeginEditing(host::HostTextField* field)
{
	if (!isChip(field))
		return true;
	// A touch on a chip removes that recipient; the chip itself is never edited.
	removeEntryField();
	const auto found = std::find_if(recipientsTextFieldsArray.begin(), recipientsTextFieldsArray.end(), [field](const auto& chip) { return chip.get() == field; });
	if (found == recipientsTextFieldsArray.end())
		return false;
	const std::size_t index = static_cast<std::size_t>(found - recipientsTextFieldsArray.begin());
	const std::shared_ptr<host::HostTextField> chip = *found;
	chip->removeFromSuperview();
	recipientsTextFieldsArray.erase(found);
	if (index < recipientsNamesArray.size())
		recipientsNamesArray.erase(recipientsNamesArray.begin() + static_cast<std::ptrdiff_t>(index));
	refreshRecipientsList();
	return false;
}

bool SendMailViewController::textFieldShouldChangeCharacters(host::HostTextField* field, std::size_t location, std::size_t length, const std::string& replacement)
{
	if (field != textFieldForEdit.get())
		return false;
	if (!replacement.empty() && std::string(" ;,").find(replacement) != std::string::npos)
	{
		removeEntryField();
		return false;
	}
	return true;
}

void SendMailViewController::textFieldTextDidChange(host::HostTextField* field)
{
	if (field != textFieldForEdit.get())
		return;
	int available = std::max(tandry::kChipMaxWidth - cursorX, 30);
	if (cursorX + available > 295)
		available = tandry::kChipMaxWidth;
	const double measured = host::HostTextMetric::sizeOfText(field->text(), 17, tandry::kChipMaxWidth).width;
	const int width = std::min(static_cast<int>(std::floor(measured + 20)), available);
	host::SHostRect frame = field->frame();
	frame.width = width;
	frame.height = tandry::kChipHeight;
	field->setFrame(frame);
}

bool SendMailViewController::textFieldShouldReturn(host::HostTextField* field)
{
	if (field == textFieldForEdit.get())
		removeEntryField();
	return false;
}

void SendMailViewController::textFieldDidEndEditing(host::HostTextField* field)
{
	if (field != nullptr && field == textFieldForEdit.get())
		commitEntry(*field);
}

void SendMailViewController::showPicker()
{
	view();
	removeEntryField();
	mailController = std::make_shared<TableViewController>(TableViewController::ETS_PLAIN);
	mailController->listOfItems = tandry::addressBookContactsWithMail();
	view()->addSubview(mailController->view());
	mailBar->title = tandry::hubText(tandry::TXT_CHOOSE_MAIL);
	mailBar->setButtons(cancelSelectMailBarButton, doneSelectMailBarButton);
}

void SendMailViewController::doneSelectMail()
{
	if (!mailController)
		return;
	const std::shared_ptr<TableViewController> picker = std::move(mailController);
	mailBar->title = tandry::hubText(tandry::TXT_NEW_MESSAGE);
	mailBar->setButtons(cancelSendMailBarButton, doneSendMailBarButton);
	addSelectedMails(picker->selectedItems);
	picker->view()->removeFromSuperview();
}

void SendMailViewController::cancelSelectMail()
{
	if (!mailController)
		return;
	const std::shared_ptr<TableViewController> picker = std::move(mailController);
	mailBar->title = tandry::hubText(tandry::TXT_NEW_MESSAGE);
	mailBar->setButtons(cancelSendMailBarButton, doneSendMailBarButton);
	picker->view()->removeFromSuperview();
}

void SendMailViewController::doneSendMail()
{
	view();
	removeEntryField();
	if (recipientsNamesArray.empty())
	{
		tandry::showComposerAlert(tandry::hubText(tandry::TXT_NO_RECIEPIENTS));
		return;
	}
	host::SHostUrlRequest request;
	request.url = address();
	request.method = "POST";
	request.timeoutSeconds = 10;
	std::string mails;
	std::string names;
	for (const tandry::HubContact& recipient : recipientsNamesArray)
	{
		mails += "&email[]=" + tandry::formValue(tandry::contactMail(recipient));
		names += "&name[]=" + tandry::formValue(tandry::contactDisplayName(recipient));
	}
	request.body = mails + names;
	Sender.send(request, [this](const std::string& answer) { receivedData = answer; });
	closeView();
}

void SendMailViewController::cancelSendMail()
{
	view();
	dropTyping();
	closeView();
}

void SendMailViewController::closeView()
{
	const std::shared_ptr<host::HostView>& root = view();
	if (host::HostView* parent = root->superview())
		parent->addAnimation(host::SHostTransition{"reveal", "fromBottom", 0.3, "easeOut"}, "close");
	root->removeFromSuperview();
}

bool SendMailViewController::webViewShouldStartLoadWithRequest(host::HostWebView* webView, const host::SHostUrlRequest& request, int navigationType)
{
	// The preview only shows the mail; it is not browsed.
	return navigationType != host::EHNT_LINK_CLICKED;
}

void SendMailViewController::webViewDidStartLoad(host::HostWebView* webView)
{
	mailHub().browser_haveActivity = 1;
	mailHub().startActivityTimer();
}

void SendMailViewController::webViewDidFinishLoad(host::HostWebView* webView)
{
	mailHub().browser_haveActivity = 0;
	mailHub().stopActivityTimer();
	if (webView == myWebView.get())
		subjectLabel->text = webView->stringByEvaluatingJavaScriptFromString("sSubject");
}

void SendMailViewController::webViewDidFailLoadWithError(host::HostWebView* webView, const std::string& error)
{
	mailHub().browser_haveActivity = 0;
	mailHub().stopActivityTimer();
}

void SendMailViewController::keyboardNotice(host::E_KEYBOARD_NOTICE notice)
{
	if (notice == host::EKN_WILL_SHOW && textFieldForEdit)
		textFieldForEdit->keyboardType = host::EKT_EMAIL_ADDRESS;
	host::HostViewAnimations::setEnabled(notice == host::EKN_DID_SHOW);
}
