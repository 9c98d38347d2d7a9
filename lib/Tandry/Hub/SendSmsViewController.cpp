#include "Hub/SendSmsViewController.h"

#include <algorithm>
#include <cmath>

#include "Hub/TandryHubChip.h"
#include "Hub/TandryHubForm.h"
#include "Hub/TandryHubSignalBack.h"
#include "Hub/TandryHubTexts.h"
#include "Hub/tandryViewController.h"
#include "TandryManager/client/KYDebugOut.h"
#include "hostdevice/HostDevice.h"
#include "hostui/HostTextMetric.h"
#include "hostui/HostViewAnimations.h"

namespace
{
constexpr double kSmsAreaWidth = 320;
constexpr double kSmsAreaOneLine = 41;    // the recipients area with one line of chips
constexpr double kSmsAreaTwoLines = 71;   // its frame once a second line is used
constexpr double kSmsTextWrapWidth = 230;

tandryViewController& smsHub() { return *tandryViewController::sharedSingleton(); }
} // namespace

SendSmsViewController::SendSmsViewController() { host::HostKeyboard::Get().addObserver(this); }

SendSmsViewController::~SendSmsViewController()
{
	host::HostKeyboard::Get().removeObserver(this);
	if (smsContentView)
		smsContentView->setDelegate(nullptr);
	if (myWebView)
	{
		myWebView->stopLoading();
		myWebView->setDelegate(nullptr);
	}
	for (const auto& chip : recipientsTexFieldsArray)
		chip->setDelegate(nullptr);
}

std::string SendSmsViewController::friendsPageAddress()
{
	return smsHub().settings.serviceBase + "/tandry/friends/?select=yes&udid=" + tandry::formValue(host::HostDevice::uniqueIdentifier());
}

std::string SendSmsViewController::signalBackAddress() { return smsHub().settings.serviceBase + "/tandry/signal-back"; }

void SendSmsViewController::loadView()
{
	auto root = std::make_shared<host::HostView>(host::SHostRect{0, 0, 320, 480});
	root->setBackgroundColor(tandry::kGray);
	setView(root);
	const bool fw3 = smsHub().isFW3();

	navigationBar = std::make_shared<host::HostNavigationBar>(host::SHostRect{0, 0, 320, 40});
	navigationBar->title = tandry::hubText(tandry::TXT_NEW_MESSAGE);
	cancelButton = std::make_shared<host::HostButton>(host::SHostRect{250, 5, 65, 30});
	cancelButton->title = tandry::hubText(tandry::TXT_TANDRY_CANCEL);
	cancelButton->addTarget([this](host::HostButton*) { cancel(); });
	navigationBar->setButtons(nullptr, cancelButton);
	root->addSubview(navigationBar);

	recipientsScrollView = std::make_shared<host::HostScrollView>(host::SHostRect{0, 40, kSmsAreaWidth, kSmsAreaOneLine});
	recipientsScrollView->setBackgroundColor(tandry::kWhite);
	toLabel = std::make_shared<host::HostLabel>(host::SHostRect{0, 8, 40, 20});
	toLabel->text = " To: ";
	toLabel->textColor = tandry::kLightGray;
	recipientsScrollView->addSubview(toLabel);
	addButton = std::make_shared<host::HostButton>(host::SHostRect{295, 6, 25, 25});
	addButton->title = "+";
	addButton->addTarget([this](host::HostButton*) { showFriends(); });
	addButtonTouchArea = std::make_shared<host::HostButton>(host::SHostRect{288, -1, 40, 40});
	addButtonTouchArea->addTarget([this](host::HostButton*) { showFriends(); });
	recipientsScrollView->addSubview(addButton);
	recipientsScrollView->addSubview(addButtonTouchArea);
	root->addSubview(recipientsScrollView);

	backgroundView = std::make_shared<host::HostView>(host::SHostRect{0, 204, 320, 60});
	backgroundView->setBackgroundColor(tandry::kLightGray);
	smsContentView = std::make_shared<MyUITextView>(host::SHostRect{15, 4, 245, 52});
	smsContentView->fontSize = 17;
	smsContentView->scrollEnabled = false;
	if (fw3)
		smsContentView->cornerRadius = 8;
	smsContentView->setDelegate(this);
	backgroundView->addSubview(smsContentView);
	root->addSubview(backgroundView);

	sendButton = std::make_shared<host::HostButton>(host::SHostRect{263, 233, 55, 23});
	sendButton->image = tandryViewController::loadImageFromRes("send_butt.png");
	sendButton->addTarget([this](host::HostButton*) { done(); });
	sendLabel = std::make_shared<host::HostLabel>(host::SHostRect{3, 0, 49, 23});
	sendLabel->text = tandry::hubText(tandry::TXT_SEND);
	sendLabel->textColor = tandry::kWhite;
	sendLabel->textAlignment = host::HostLabel::EA_CENTER;
	if (fw3)
		sendLabel->adjustsFontSizeToFitWidth = true;
	else
		sendLabel->fontSize = 14;
	sendButton->addSubview(sendLabel);
	root->addSubview(sendButton);

	myWebView = std::make_shared<host::HostWebView>(host::SHostRect{0, 0, 320, 480});
	myWebView->setDelegate(this);
	closeButton = std::make_shared<host::HostButton>(host::SHostRect{273, 2, 45, 30});
	closeButton->image = tandryViewController::loadImageFromRes("close_but.png");
	closeButton->highlightedImage = tandryViewController::loadImageFromRes("close_but_on.png");
	closeButton->addTarget([this](host::HostButton*) { cancelLoadFriends(); });

	smsContentView->becomeFirstResponder();
	lineHeight = host::HostTextMetric::lineHeight(smsContentView->fontSize);
}

void SendSmsViewController::initArrays()
{
	view();
	for (const auto& chip : recipientsTexFieldsArray)
		chip->removeFromSuperview();
	recipientsTexFieldsArray.clear();
	recipientsNamesArray.clear();
	recipientsUsersIdArray.clear();
	refreshRecipientsList();
	smsContentView->setText(std::string());
	smsContentView->editable = true;
	smsContentView->becomeFirstResponder();
	for (const auto& button : {addButton, addButtonTouchArea})
	{
		button->hidden = !allowAddRecipients;
		button->enabled = allowAddRecipients;
	}
}

void SendSmsViewController::addTextFieldWithString(const std::string& name)
{
	view();
	auto chip = tandry::makeChip(name, 320, this);
	recipientsTexFieldsArray.push_back(chip);
	recipientsScrollView->addSubview(chip);
	placeChip(*chip);
	afterPlacing();
}

void SendSmsViewController::refreshRecipientsList()
{
	view();
	cursorX = 40;
	cursorY = 6;
	recipientsScrollView->scrollEnabled = false;
	recipientsScrollView->contentSize = host::SHostSize{kSmsAreaWidth, kSmsAreaOneLine};
	host::SHostRect frame = recipientsScrollView->frame();
	frame.width = kSmsAreaWidth;
	frame.height = kSmsAreaOneLine;
	recipientsScrollView->setFrame(frame);
	for (const auto& chip : recipientsTexFieldsArray)
		placeChip(*chip);
	afterPlacing();
}

void SendSmsViewController::placeChip(host::HostTextField& chip)
{
	const int width = static_cast<int>(chip.frame().width);
	if (width + cursorX > 292)
	{
		cursorX = 8;
		cursorY += 30;
	}
	chip.setFrame(host::SHostRect{static_cast<double>(cursorX), static_cast<double>(cursorY), static_cast<double>(width), tandry::kChipHeight});
	cursorX += width + 5;
}

void SendSmsViewController::afterPlacing()
{
	const double height = cursorY + 30;
	host::SHostRect frame = recipientsScrollView->frame();
	if (height > frame.height)
	{
		recipientsScrollView->scrollEnabled = height > kSmsAreaTwoLines;
		recipientsScrollView->contentSize = host::SHostSize{kSmsAreaWidth, height};
		frame.width = kSmsAreaWidth;
		frame.height = kSmsAreaTwoLines;
		recipientsScrollView->setFrame(frame);
	}
	addButton->setFrame(host::SHostRect{295, static_cast<double>(cursorY), 25, 25});
	addButtonTouchArea->setFrame(host::SHostRect{288, static_cast<double>(cursorY - 7), 40, 40});
	recipientsScrollView->addSubview(addButton);
	recipientsScrollView->addSubview(addButtonTouchArea);
}

void SendSmsViewController::textViewDidChange(host::HostTextView* field)
{
	if (field != smsContentView.get() || field->text().empty() || lineHeight <= 0)
		return;
	const std::string& text = field->text();
	int lines = static_cast<int>(host::HostTextMetric::sizeOfText(text, field->fontSize, kSmsTextWrapWidth).height) / lineHeight;
	if (text.back() == '\n')
		++lines;
	const int shown = static_cast<int>(field->frame().height - 10) / lineHeight;
	if (lines != shown && lines > 1 && lines <= kMaxShownLines)
	{
		host::SHostRect frame = field->frame();
		frame.height = lines * lineHeight + 10;
		field->setFrame(frame);
		host::SHostRect band = backgroundView->frame();
		band.y -= (lines - shown) * lineHeight;
		band.height = lines * lineHeight + 18;
		backgroundView->setFrame(band);
		field->setContentOffset(host::SHostPoint());
		field->scrollEnabled = false;
	}
	else if (lines > kMaxShownLines)
	{
		field->scrollEnabled = true;
		if (field->caret() == text.size())
			field->scrollRectToVisible(host::SHostRect{0, field->contentHeight() - 1, field->frame().width, 1});
	}
	else
	{
		field->setContentOffset(host::SHostPoint());
		field->scrollEnabled = false;
	}
}

bool SendSmsViewController::textFieldShouldBeginEditing(host::HostTextField* field)
{
	const auto found = std::find_if(recipientsTexFieldsArray.begin(), recipientsTexFieldsArray.end(), [field](const auto& chip) { return chip.get() == field; });
	if (found == recipientsTexFieldsArray.end())
		return false;
	const std::size_t index = static_cast<std::size_t>(found - recipientsTexFieldsArray.begin());
	const std::shared_ptr<host::HostTextField> chip = *found;
	chip->removeFromSuperview();
	recipientsTexFieldsArray.erase(found);
	if (index < recipientsNamesArray.size())
		recipientsNamesArray.erase(recipientsNamesArray.begin() + static_cast<std::ptrdiff_t>(index));
	if (index < recipientsUsersIdArray.size())
		recipientsUsersIdArray.erase(recipientsUsersIdArray.begin() + static_cast<std::ptrdiff_t>(index));
	refreshRecipientsList();
	return false;
}

void SendSmsViewController::showFriends()
{
	view();
	host::SHostUrlRequest request;
	request.url = friendsPageAddress();
	myWebView->loadRequest(request);
	view()->addSubview(myWebView);
	smsContentView->resignFirstResponder();
	smsHub().browser_haveActivity = 1;
	smsHub().startActivityTimer();
	closeButton->setFrame(host::SHostRect{273, 2, 45, 30});
	view()->addSubview(closeButton);
}

void SendSmsViewController::loadEnded()
{
	smsHub().browser_haveActivity = 0;
	smsHub().stopActivityTimer();
}

void SendSmsViewController::cancelLoadFriends()
{
	myWebView->stopLoading();
	myWebView->removeFromSuperview();
	smsContentView->becomeFirstResponder();
	loadEnded();
	closeButton->removeFromSuperview();
}

void SendSmsViewController::webViewDidFinishLoad(host::HostWebView* webView)
{
	if (webView != myWebView.get())
		return;
	loadEnded();
	closeButton->removeFromSuperview();
}

void SendSmsViewController::closeFriendsPage()
{
	myWebView->stopLoading();
	myWebView->removeFromSuperview();
	smsContentView->becomeFirstResponder();
	loadEnded();
	closeButton->removeFromSuperview();
}

bool SendSmsViewController::webViewShouldStartLoadWithRequest(host::HostWebView* webView, const host::SHostUrlRequest& request, int navigationType)
{
	if (navigationType != host::EHNT_LINK_CLICKED)
		return true;
	const tandry::SSignalBack answer = tandry::readSignalBack(request.url, signalBackAddress());
	switch (answer.kind)
	{
	case tandry::ESB_CLOSE:
		closeFriendsPage();
		return false;
	case tandry::ESB_ANSWER:
		recipientsNamesArray.push_back(answer.name);
		recipientsUsersIdArray.push_back(answer.id);
		addTextFieldWithString(answer.name);
		closeFriendsPage();
		return false;
	case tandry::ESB_OTHER:
		break;
	}
	KY_DEBUG_OUT("[SendSmsViewController] a friends-page link of neither answer form is ignored\n");
	return false;
}

void SendSmsViewController::done()
{
	view();
	const std::string& text = smsContentView->text();
	if (recipientsUsersIdArray.empty() || text.empty())
	{
		tandry::showComposerAlert(tandry::hubText(text.empty() ? tandry::TXT_EMPTY_MESSAGE : tandry::TXT_NO_RECIEPIENTS));
		return;
	}
	host::SHostUrlRequest request;
	request.url = smsHub().settings.serviceBase + "/tandry/messages/send-message";
	request.method = "POST";
	request.timeoutSeconds = 10;
	for (const std::string& id : recipientsUsersIdArray)
		request.body += "&user_id[]=" + tandry::formValue(id);
	request.body += "&message=" + tandry::formValue(text);
	Sender.send(request, [this](const std::string& answer) { connectionDidFinishLoading(answer); });
	smsContentView->resignFirstResponder();
	closeView();
}

void SendSmsViewController::connectionDidFinishLoading(const std::string& answer)
{
	// The answer itself means nothing to the composer.
	receivedData = answer;
	tandry::urlAddressTandry = smsHub().settings.serviceBase + "/tandry/messages/sent/iDelete=1";
	smsHub().gotoUrlAddress(true);
}

void SendSmsViewController::cancel()
{
	view();
	smsContentView->resignFirstResponder();
	closeView();
}

void SendSmsViewController::closeView()
{
	const std::shared_ptr<host::HostView>& root = view();
	if (host::HostView* parent = root->superview())
		parent->addAnimation(host::SHostTransition{"reveal", "fromBottom", 0.3, "easeOut"}, "close");
	root->removeFromSuperview();
}

void SendSmsViewController::keyboardNotice(host::E_KEYBOARD_NOTICE notice)
{
	host::HostViewAnimations::setEnabled(notice == host::EKN_DID_SHOW);
}
