#include "Core/GameDelegate.h"

#include "Core/Application.h"

brix::App* GameDelegate::CreateApplication()
{
	return ::CreateApplication(argc, argv);
}
