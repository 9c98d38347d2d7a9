#ifndef LUMORA_STANDIN_CNULLDRIVERSTANDIN_H
#define LUMORA_STANDIN_CNULLDRIVERSTANDIN_H

#include "lumora/core/rect.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace video
{

//! Stands in for the video drivers until they are built: keeps the options, orientation, screen
//! size and frame counters, and draws nothing.
class CNullDriverStandin : public IVideoDriver
{
public:
	explicit CNullDriverStandin(const core::dimension2d<std::int32_t>& screenSize);
	~CNullDriverStandin() override;

	//! The stand-in behind a driver pointer, or null for any other driver (a test's recording driver).
	static CNullDriverStandin* fromDriver(IVideoDriver* driver);

	//! Fills a rectangle in screen pixels; the null driver only counts it.
	virtual void fillRectangle(SColor color, const core::rect<std::int32_t>& rectangle,
							   const core::rect<std::int32_t>* clip)
	{
		count2DDraw();
	}

	E_DRIVER_TYPE getDriverType() const override { return EDT_NULL; }
	void setClearColor(SColor color) override { ClearColor = color; }
	void beginScene() override;
	void clearBuffers(std::uint32_t mask) override {}
	void beginScene2D() override {}
	void endScene2D() override {}
	void endScene() override {}
	void swapBuffers(std::int32_t flags) override;
	void setOption(std::uint32_t option, bool on) override;
	bool getOption(std::uint32_t option) const override { return (Options & option) == option; }
	void setOrientation(std::int32_t orientation) override { Orientation = orientation; }
	std::int32_t getOrientation() const override { return Orientation; }
	core::dimension2d<std::int32_t> getCurrentRenderTargetSize() const override { return ScreenSize; }
	void onResize(const core::dimension2d<std::int32_t>& size) override { ScreenSize = size; }
	CTextureManager* getTextureManager() const override { return nullptr; }
	std::int32_t getFPS() const override { return 0; }
	std::uint32_t getPrimitiveCountDrawn() const override { return 0; }
	std::uint32_t getDrawCallCount() const override { return 0; }
	std::uint32_t get2DDrawCallCount() const override { return Draw2DCalls; }

	//! Counts a 2D draw (the 2D driver calls it).
	void count2DDraw() { ++Draw2DCalls; }
	std::uint32_t getFrameCount() const { return Frames; }

protected:
	core::dimension2d<std::int32_t> ScreenSize;
	SColor ClearColor;
	std::uint32_t Options = 0;
	std::int32_t Orientation = 0;
	std::uint32_t Draw2DCalls = 0;
	std::uint32_t Frames = 0;
};

} // namespace video
} // namespace lumora

#endif
