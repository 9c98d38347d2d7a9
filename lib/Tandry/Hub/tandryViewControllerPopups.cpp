// The hub's popup banners: a state machine on a 0.02 s tick over the built-in message list.
#include "Hub/TandryHubResources.h"
#include "Hub/tandryViewController.h"
#include "hostloop/HostMainLoop.h"

namespace
{
enum E_POPUP_STATE
{
	EPS_IDLE = 0,
	EPS_BUILD = 1,
	EPS_SLIDE_IN = 2,
	EPS_SHOWING = 3,
	EPS_TEXT_IN = 4,
	EPS_TEXT_OUT = 5,
	EPS_FADE_OUT = 6,
	EPS_FADE_OUT_FAST = 7
};

constexpr int kWindowX = 8;
constexpr int kWindowHeight = 63;
constexpr int kSlideStep = 7;
constexpr double kFadeStep = 0.01;
constexpr double kFastFadeStep = 0.05;

//! The text split at every occurrence of the separator (empty pieces kept).
std::vector<std::string> split(const std::string& text, const std::string& separator)
{
	std::vector<std::string> pieces;
	std::size_t start = 0;
	for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start))
	{
		pieces.push_back(text.substr(start, at - start));
		start = at + separator.size();
	}
	pieces.push_back(text.substr(start));
	return pieces;
}
} // namespace

void tandryViewController::initAndPreparePopupMessages()
{
	popupMessagesJobsDone = true;
	host::stopTimer(popup_animTimer);
	popup_animTimer = host::HostMainLoop::Get().scheduleTimer(kPopupTickSeconds, true, [this](host::HostTimer* t) { updatePopupMethod(t); });
	schedulePopupPoll();
}

void tandryViewController::schedulePopupPoll()
{
	host::stopTimer(checkForPopupMessagesTimer);
	checkForPopupMessagesTimer =
		host::HostMainLoop::Get().scheduleTimer(kPopupPollSeconds, true, [this](host::HostTimer* t) { checkForPopupNewMessagesMethod(t); });
}

void tandryViewController::checkForPopupNewMessagesMethod(host::HostTimer* timer)
{
	if (!popupMessagesJobsDone || popup_AnimState == EPS_FADE_OUT_FAST)
		return;
	popup_strServerResponse = settings.popupMessageList;
	if (popup_strServerResponse.empty())
	{
		popupMessagesJobsDone = true;
		return;
	}
	popup_splittedMessagesArray = split(popup_strServerResponse, ";");
	popup_numberOfMessages = static_cast<int>(popup_splittedMessagesArray.size());
	popup_currentMessage = 0;
	getNextPopupMessage();
	popupMessagesJobsDone = false;
	popup_AnimState = EPS_BUILD;
}

void tandryViewController::getNextPopupMessage()
{
	std::vector<std::string> fields;
	if (popup_currentMessage >= 0 && popup_currentMessage < static_cast<int>(popup_splittedMessagesArray.size()))
		fields = split(popup_splittedMessagesArray[popup_currentMessage], "||");
	if (fields.size() == 3)
	{
		str_popupCurrentMessage = fields[2];
		str_popupCurrentIconURL = fields[1];
		popup_messageFrom = 1;
	}
	else
	{
		// An entry of one field (or none) has no text: the banner shows an empty line.
		str_popupCurrentMessage = fields.size() >= 2 ? fields[1] : std::string();
		str_popupCurrentIconURL.clear();
		if (popup_IconView)
			popup_IconView->image = serverPopupIcon();
		popup_messageFrom = 0;
	}
	if (popup_messageLabel)
		popup_messageLabel->text = str_popupCurrentMessage;
}

host::HostImageRef tandryViewController::popupIcon()
{
	if (popup_messageFrom == 1)
	{
		popup_imgFriendIcon = tandry::loadImageFromURL(str_popupCurrentIconURL);
		return popup_imgFriendIcon;
	}
	return serverPopupIcon();
}

const host::HostImageRef& tandryViewController::serverPopupIcon()
{
	// The same resource for every service message: read and decoded once.
	if (!popup_imgServerIcon)
		popup_imgServerIcon = loadImageFromRes("server_icon.png");
	return popup_imgServerIcon;
}

void tandryViewController::showPopupMessage()
{
	popup_AnimState = EPS_SHOWING;
	host::stopTimer(popup_waitingMessageTimer);
	popup_waitingMessageTimer =
		host::HostMainLoop::Get().scheduleTimer(kPopupShowSeconds, false, [this](host::HostTimer* t) { popupShowMessageTimeExpireMethod(t); });
}

void tandryViewController::placePopupViews()
{
	const double x = popup_windowX;
	const double y = popup_windowY;
	if (popup_windowView)
		popup_windowView->setFrame({x, y, 303, kWindowHeight});
	if (popup_messageLabel)
		popup_messageLabel->setFrame({x + 63, y, 233, kWindowHeight});
	if (popup_IconView)
		popup_IconView->setFrame({x + 12, y + 5, 48, 48});
}

void tandryViewController::showPopupAlphas()
{
	if (popup_windowView)
		popup_windowView->alpha = popup_windowAlpha;
	if (popup_messageLabel)
		popup_messageLabel->alpha = popup_messageLabelAlpha;
	if (popup_IconView)
		popup_IconView->alpha = popup_messageLabelAlpha;
}

void tandryViewController::updatePopupMethod(host::HostTimer* timer)
{
	if (popup_AnimState == EPS_IDLE || browser_haveActivity)
		return;
	switch (popup_AnimState)
	{
	case EPS_BUILD:
	{
		// The views of an earlier popup are not reused.
		for (auto* view : {static_cast<host::HostView*>(popup_windowView.get()), static_cast<host::HostView*>(popup_messageLabel.get()),
						   static_cast<host::HostView*>(popup_IconView.get())})
			if (view != nullptr)
				view->removeFromSuperview();
		popup_windowX = kWindowX;
		popup_windowY = -kWindowHeight;
		popup_windowView = std::make_shared<host::HostImageView>();
		popup_windowView->image = loadImageFromRes("popup_w.png");
		popup_messageLabel = std::make_shared<host::HostLabel>();
		popup_messageLabel->setBackgroundColor({0, 0, 0, 0});
		popup_messageLabel->text = str_popupCurrentMessage;
		popup_messageLabel->textColor = {0, 0, 0, 1};
		popup_messageLabel->bold = true;
		popup_messageLabel->fontSize = 14;
		popup_messageLabel->adjustsFontSizeToFitWidth = true;
		popup_messageLabel->textAlignment = host::HostLabel::EA_CENTER;
		popup_IconView = std::make_shared<host::HostImageView>();
		popup_IconView->image = popupIcon();
		popup_windowAlpha = 1;
		popup_messageLabelAlpha = 1;
		showPopupAlphas();
		placePopupViews();
		if (m_subVC)
		{
			const std::shared_ptr<host::HostView>& container = m_subVC->view();
			container->addSubview(popup_windowView);
			container->addSubview(popup_messageLabel);
			container->addSubview(popup_IconView);
		}
		popup_AnimState = EPS_SLIDE_IN;
		break;
	}
	case EPS_SLIDE_IN:
		if (popup_windowY < 0)
			popup_windowY += kSlideStep;
		if (popup_windowY >= 0)
		{
			popup_windowY = 0;
			showPopupMessage();
			popup_windowAlpha = 1;
			popup_messageLabelAlpha = 1;
			showPopupAlphas();
		}
		placePopupViews();
		break;
	case EPS_SHOWING:
		break;
	case EPS_TEXT_IN:
		popup_messageLabelAlpha = static_cast<float>(static_cast<double>(popup_messageLabelAlpha) + kFadeStep);
		if (popup_messageLabelAlpha >= 1)
		{
			popup_messageLabelAlpha = 1;
			showPopupMessage();
		}
		showPopupAlphas();
		break;
	case EPS_TEXT_OUT:
		popup_messageLabelAlpha = static_cast<float>(static_cast<double>(popup_messageLabelAlpha) - kFadeStep);
		if (popup_messageLabelAlpha <= 0)
		{
			if (popup_messageLabel)
				popup_messageLabel->text.assign(1, ' ');
			str_popupCurrentMessage.clear();
			getNextPopupMessage();
			if (popup_numberOfMessages < popup_currentMessage)
				popup_AnimState = EPS_FADE_OUT;
			else
			{
				popup_AnimState = EPS_TEXT_IN;
				const host::HostImageRef icon = popupIcon();
				if (popup_IconView)
					popup_IconView->image = icon;
			}
		}
		showPopupAlphas();
		break;
	case EPS_FADE_OUT:
		showPopupAlphas();
		popup_windowAlpha = static_cast<float>(static_cast<double>(popup_windowAlpha) - kFadeStep);
		popup_messageLabelAlpha = static_cast<float>(static_cast<double>(popup_messageLabelAlpha) - kFadeStep);
		if (popup_windowAlpha <= 0)
		{
			popup_AnimState = EPS_IDLE;
			popupMessagesJobsDone = true;
		}
		break;
	case EPS_FADE_OUT_FAST:
		popup_windowAlpha = static_cast<float>(static_cast<double>(popup_windowAlpha) - kFastFadeStep);
		popup_messageLabelAlpha = static_cast<float>(static_cast<double>(popup_messageLabelAlpha) - kFastFadeStep);
		if (popup_windowAlpha <= 0)
		{
			popup_AnimState = EPS_IDLE;
			popupMessagesJobsDone = true;
			schedulePopupPoll();
		}
		showPopupAlphas();
		break;
	default:
		break;
	}
}

void tandryViewController::popupShowMessageTimeExpireMethod(host::HostTimer* timer)
{
	if (popup_AnimState == EPS_IDLE)
	{
		popup_currentMessage = 0;
		return;
	}
	// A banner that was told to vanish keeps vanishing.
	if (popup_AnimState == EPS_FADE_OUT_FAST)
		return;
	++popup_currentMessage;
	popup_AnimState = popup_currentMessage > popup_numberOfMessages - 1 ? EPS_FADE_OUT : EPS_TEXT_OUT;
}

void tandryViewController::cancelPopupMessages()
{
	popup_AnimState = EPS_IDLE;
	popupMessagesJobsDone = true;
	host::stopTimer(popup_waitingMessageTimer);
	schedulePopupPoll();
	popup_windowAlpha = 0;
	popup_messageLabelAlpha = 0;
	showPopupAlphas();
}

void tandryViewController::touchesBegan()
{
	if (popup_AnimState != EPS_IDLE)
		popup_AnimState = EPS_FADE_OUT_FAST;
}
