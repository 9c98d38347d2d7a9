#ifndef BRIX_CREATIONSETTINGS_H
#define BRIX_CREATIONSETTINGS_H

namespace brix
{

//! How the application wants its window, view and context made. The application constructor sets
//! the defaults; the game overwrites them in its Init before calling the base Init, which writes
//! the window size in pixels and the screen scale.
struct CreationSettings
{
	static constexpr int kUnset = 0x12345678; // a window field not yet written
	static constexpr int kParamCount = 8;
	static constexpr int kTextSize = 64;

	int windowPosX;
	int windowPosY;
	int windowWidth;
	int windowHeight;
	bool createWindow;
	bool waitVSync;
	bool useInterlace;
	bool useStencilbuffer;
	bool isFullScreen;
	bool iphoneUseDisplayLink;
	float screenScale;
	int driverType;          // bit 0: OpenGL ES 1.1 allowed, bit 1: OpenGL ES 2.0 allowed
	unsigned char pixelSize; // colour bits
	unsigned char zBufferSize;
	int antiAliasSetting;
	int bufferingMode;
	char appName[kTextSize];
	char params[kParamCount][kTextSize];
	unsigned numParams;

	//! Bits of driverType.
	enum
	{
		DRIVER_GLES1 = 1,
		DRIVER_GLES2 = 2
	};

	//! The defaults of the application constructor.
	void SetDefaults();
};

} // namespace brix

#endif
