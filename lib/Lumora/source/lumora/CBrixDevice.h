#ifndef LUMORA_CBRIXDEVICE_H
#define LUMORA_CBRIXDEVICE_H

#include "lumora/ICursorControl.h"
#include "lumora/IDevice.h"
#include "lumora/core/dimension2d.h"

namespace brix
{
class App;
class Mouse;
struct PlatformInfo;
}

namespace lumora
{

//! The device bound to the framework application: its settings choose the driver, its folders
//! give the file system, its window size is passed on to the driver.
class CBrixDevice : public IDevice
{
public:
	//! The pointer as the framework's first mouse reports it.
	class CCursorControl : public gui::ICursorControl
	{
	public:
		CCursorControl(brix::Mouse* mouse, CBrixDevice* device, std::int32_t width, std::int32_t height);

		void setVisible(bool visible) override {}
		bool isVisible() const override { return Visible; }
		void setPosition(const core::position2d<float>& position) override;
		void setPosition(const core::position2d<int>& position) override;
		void setPosition(int x, int y) override {}
		core::position2d<int> getPosition() override;
		core::position2d<float> getRelativePosition() override;
		void setReferenceRect(core::rect<int>* rect) override {}

	private:
		brix::Mouse* Mouse;
		CBrixDevice* Device;
		std::int32_t Width;
		std::int32_t Height;
		bool Visible = true;
	};

	//! Builds the device over the application: parameters from its creation settings, the file
	//! system, the cursor control, the driver, then the 2D driver, GUI and scene when a driver exists.
	explicit CBrixDevice(brix::App* app);

	//! The engine driver type for the framework's driverType bits (see the table in the .cpp).
	static std::int32_t chooseDriverType(int settingsDriverType);

	void yield() override;
	void sleep(std::uint32_t milliseconds, bool pauseTimer) override;
	void setWindowCaption(const wchar_t* text) override {}
	bool isWindowActive() const override { return true; }
	bool isWindowFocused() const override { return true; }
	bool isWindowMinimized() const override { return false; }
	void closeDevice() override {}
	void setResizeAble(bool resizable) override {}
	//! Ticks the engine clock and passes a changed window size to the driver.
	bool runImpl() override;

	//! The application's platform handles, which the OpenGL drivers copy.
	const brix::PlatformInfo* getPlatformInfo() const;
	brix::App* getApp() const { return App; }

protected:
	//! The window size as the application reports it.
	virtual void readWindowSize(std::int32_t& width, std::int32_t& height) const;
	//! Makes the video driver of the chosen type; logs when none could be made.
	void createDriver();

private:
	brix::App* App;
	// Starts at 0 x 0, so a window that reports no size is never passed on.
	core::dimension2d<std::int32_t> RememberedWindowSize;
};

//! Makes the device over the application; null (with the driver's log line) when no video driver
//! could be made. The caller owns the one reference.
IDevice* createDeviceEx(brix::App* app);

} // namespace lumora

#endif
