#include "Hub/Tandry.h"

#include "Hub/tandryViewController.h"
#include "bridge/HostBridge.h"

void Tandry::loadView()
{
	auto root = std::make_shared<host::HostView>(host::SHostRect{0, 0, 320, 480});
	host::HostBridge::Get().SetStatusBarHidden(true);
	root->setBackgroundColor({1.0, 0.5, 0.0, 1.0});
	for (int i = 0; i < tandry::kHubLanguageCount; ++i)
	{
		auto button = std::make_shared<host::HostButton>(host::SHostRect{40.0 * i, 30, 40, 40});
		button->title = tandry::TXT_LANGUAGE_LIST[i];
		button->addTarget([this](host::HostButton* pressed) { startTANDRYViewController(pressed); });
		lang_buttons[i] = button.get();
		root->addSubview(button);
	}
	setView(root);
}

void Tandry::startTANDRYViewController(host::HostButton* sender)
{
	int index = 0;
	for (int i = 0; i < tandry::kHubLanguageCount; ++i)
		if (lang_buttons[i] == sender)
			index = i;
	tandryViewController* hub = tandryViewController::sharedSingleton();
	hub->startTANDRY(index, view(), &host::HostBridge::Get(), kTestDeviceToken);
	hub->saveFileName = "saveFile";
}
