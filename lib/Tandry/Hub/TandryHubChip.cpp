#include "Hub/TandryHubChip.h"

#include <algorithm>
#include <cmath>

#include "Hub/tandryViewController.h"
#include "Hub/TandryHubTexts.h"
#include "hostui/HostAlertView.h"
#include "hostui/HostTextMetric.h"

namespace tandry
{

int chipWidth(const std::string& text, double measureWidth)
{
	const double measured = host::HostTextMetric::sizeOfText(text, 17, measureWidth).width;
	return std::min(static_cast<int>(std::floor(measured + 20)), kChipMaxWidth);
}

std::shared_ptr<host::HostTextField> makeChip(const std::string& text, double measureWidth, host::IHostTextFieldDelegate* delegate)
{
	auto chip = std::make_shared<host::HostTextField>(host::SHostRect{0, 0, static_cast<double>(chipWidth(text, measureWidth)), kChipHeight});
	chip->setText(text);
	chip->fontSize = 17;
	chip->textColor = kWhite;
	chip->textAlignment = host::HostLabel::EA_CENTER;
	chip->autocorrection = false;
	chip->setBackgroundColor(host::SHostColor{0.36, 0.47, 0.73, 1});
	if (tandryViewController::sharedSingleton()->isFW3())
		chip->cornerRadius = 12;
	chip->setDelegate(delegate);
	return chip;
}

void showComposerAlert(const std::string& message)
{
	auto alert = std::make_shared<host::HostAlertView>(std::string(), message, nullptr, hubText(TXT_TANDRY_OK), std::vector<std::string>());
	alert->show();
}

} // namespace tandry
