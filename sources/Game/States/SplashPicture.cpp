/*
 * Loads, draws and releases the splash sheet. The caller owns the sheet between Load and Release,
 * and the shared sprite scale may stay at one half for that whole time, so a Load needs its
 * Release before other sprites rely on normal scale.
 */
#include "Game/States/SplashPicture.h"

#include "Core/Application.h"
#include "Data/ASprite/ASprite.h"
#include "Data/Text/Language.h"
#include "Data/Text/StringManager.h"
#include "Game/Menus/MenuManager.h"
#include "menufx/MenuFX.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/IVideoDriver.h"

namespace
{
constexpr int kHighResolutionWidth = 960;
} // namespace

ASprite* SplashPicture::Load()
{
	int w = 0, h = 0;
	if (Application* app = Application::GetInstance())
		app->GetScreenSize(w, h);
	// Only an exact match counts: a width of 960 takes the large sheet at scale 0.5, while 1024,
	// or the 0 left when there is no application, takes the normal sheet and leaves the scale as
	// it was.
	const bool high = w == kHighResolutionWidth;
	if (high)
		ASprite::s_scale = 0.5f;
	ASprite* sheet = new ASprite(high ? "./splash960.bsprite" : "./splash.bsprite");
	sheet->setHorizontalOffset(false);
	sheet->postLoad(0, 0);
	return sheet;
}

void SplashPicture::Draw(ASprite* sheet)
{
	Application* app = Application::GetInstance();
	lumora::video::IVideoDriver* driver = app != nullptr ? app->GetVideoDriver() : nullptr;
	if (driver != nullptr && sheet != nullptr)
	{
		driver->beginScene2D();
		sheet->paintFrame(0, 0, 0, 0);
		driver->endScene2D();
	}
	const int language = app != nullptr && app->GetStringManager() != nullptr ? app->GetStringManager()->getCurrentLanguage() : 0;
	MenuFX* fx = MenuManager::getInstance().getMenuFX();
	if (fx == nullptr)
		return;
	// The marks are only switched on here; Draw does not hide them again.
	if (language == ELANG_KOREAN)
		fx->SetVisible("widgetSplashKorean", true);
	else if (language == ELANG_JAPANESE)
		fx->SetVisible("widgetSplashJapanese", true);
}

void SplashPicture::Release(ASprite*& sheet)
{
	// The 2D driver's materials still hold the picture from its last draw, and the texture manager
	// keeps a texture someone else holds: it would stay loaded long after the screen is gone.
	Application* app = Application::GetInstance();
	lumora::video::IVideoDriver* driver = app != nullptr ? app->GetVideoDriver() : nullptr;
	if (lumora::video::C2DDriver* twoD = lumora::video::C2DDriver::of(driver))
		twoD->freeTextures();
	delete sheet;
	// Clears the caller's own pointer, so a repeated Release deletes nothing.
	sheet = nullptr;
	ASprite::s_scale = 1.0f;
}
